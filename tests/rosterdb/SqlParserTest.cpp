#include "rosterdb/SqlParser.h"
#include "rosterdb/DbError.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <map>
#include <string>

namespace {

// The statement in a compact form: expressions in postfix order, so that the
// tests see precedence and grouping, not just acceptance.
std::string postfix(const SqlExpression &e)
{
    QStringList parts;
    for (const SqlExpression::Step &s : e.steps()) {
        switch (s.op) {
        case SqlExpression::Op::Number:
            parts << QString::number(s.number, 'g', 17);
            break;
        case SqlExpression::Op::Column: {
            const SqlColumnRef &c = e.columns()[static_cast<size_t>(s.ref)];
            parts << (c.qualifier.isEmpty() ? c.name : c.qualifier + u'.' + c.name);
            break;
        }
        case SqlExpression::Op::Negate:
            parts << QStringLiteral("neg");
            break;
        case SqlExpression::Op::Add:
            parts << QStringLiteral("+");
            break;
        case SqlExpression::Op::Subtract:
            parts << QStringLiteral("-");
            break;
        case SqlExpression::Op::Multiply:
            parts << QStringLiteral("*");
            break;
        case SqlExpression::Op::Divide:
            parts << QStringLiteral("/");
            break;
        }
    }
    return parts.join(u' ').toStdString();
}

QString columnText(const SqlColumnRef &c)
{
    return c.qualifier.isEmpty() ? c.name : c.qualifier + u'.' + c.name;
}

std::string describe(const SqlStatement &statement)
{
    if (const auto *s = std::get_if<SqlSelect>(&statement)) {
        QStringList cols;
        for (const SqlColumnRef &c : s->columns)
            cols << columnText(c);
        return "SELECT " + (s->allColumns ? std::string("*") : cols.join(u',').toStdString()) +
               " FROM " + s->table.toStdString();
    }
    const auto &u = std::get<SqlUpdate>(statement);
    std::string text = "UPDATE " + u.table.toStdString() + " SET";
    for (const SqlAssignment &a : u.assignments)
        text += " " + columnText(a.target).toStdString() + " := " + postfix(a.value) + ";";
    for (const SqlCondition &c : u.conditions)
        text += " IF " + columnText(c.column).toStdString() + "=" +
                QString::number(c.value).toStdString();
    return text;
}

std::string describe(const QString &text)
{
    return describe(parseSql(text));
}

QString errorOf(const QString &text)
{
    try {
        parseSql(text);
    } catch (const DbError &e) {
        return e.message();
    }
    return QString();
}

// The 42 assignments of the player save, then the 14 hot spots.
const char *const SaveColumns[] = {
    "POSITION",   "POSITION2",  "NUMBER",     "OVERALLRTG", "PLAYRVALUE", "FGPBASE",
    "THREEPTBAS", "FTPBASE",    "DNKABILITY", "STLABILITY", "BLKABILITY", "OREABILITY",
    "DREABILITY", "BALABILITY", "OFFABILITY", "DEFABILITY", "SPEED",      "QUICK",
    "JUMP",       "DRIBBLE",    "DSTRENGTH",  "DHARDY",     "DSHOOTRANG", "FATIGUE",
    "INSIDESC",   "PRIMACY",    "THREEPTATT", "THREEPTSTY", "CLUTCH",     "SUPERSTAR",
    "VALIDSSTAR", "SCOREAREA",  "DUNKPACK",   "CHEMTYPE",   "SSTAR_HF",   "SSTAR_PW",
    "SSTAR_PM",   "SSTAR_SH",   "SSTAR_SCO",  "SSTAR_SCI",  "SSTAR_STO",  "SSTAR_STI"};

QString playerSave(bool hotspots)
{
    // Every third value is the -1 of an empty position list.
    QStringList assignments;
    for (int i = 0; i < int(std::size(SaveColumns)); ++i)
        assignments << QLatin1String(SaveColumns[i]) + u'=' + QString::number(i % 3 == 0 ? -1 : i);
    if (hotspots) {
        for (int i = 0; i <= 13; ++i)
            assignments << QStringLiteral("HOTSPOT_%1=%2.5").arg(i).arg(i);
    }
    return QStringLiteral("UPDATE players SET ") + assignments.join(u',') +
           QStringLiteral(" WHERE PLAYERID=12");
}

const char PlayersSelect[] =
    "SELECT players.BALAbility, "
    "players.BLKAbility,players.DEFAbility,players.DHardy,players.DNKAbility,players.STLAbility, "
    "players.DREAbility,players.Dribble,players.DShootRang,players.DStrength,players.DunkPack, "
    "players.Fatigue,players.FGPBase,players.FName,players.FTPBase,players.InsideSc, "
    "players.Jump,players.Name,players.Number,players.OFFAbility,players.OREAbility, "
    "players.OverAllRtg,players.PlayerId,players.PlayRValue,players.Position,players.Position2, "
    "players.Primacy,players.Quick,players.RosterPos,players.ScoreArea,players.Speed, "
    "players.Team,players.ThreePtBas,players.ThreePTAtt,players.ThreePTSty,players.Clutch,"
    "players.IsPlayable,players.Superstar,players.Validsstar, "
    "players.CHEMTYPE,players.SSTAR_HF,players.SSTAR_PM,players.SSTAR_PW,players.SSTAR_SH, "
    "players.SSTAR_STO,players.SSTAR_STI,players.SSTAR_SCO,players.SSTAR_SCI";
const char HotspotSelect[] =
    ", players.HOTSPOT_0,players.HOTSPOT_1,players.HOTSPOT_2,players.HOTSPOT_3, "
    "players.HOTSPOT_4,players.HOTSPOT_5,players.HOTSPOT_6,players.HOTSPOT_7, "
    "players.HOTSPOT_8,players.HOTSPOT_9,players.HOTSPOT_10,players.HOTSPOT_11,players.HOTSPOT_12,"
    "players.HOTSPOT_13";

TEST(SqlParser, EveryStatementFormTheProgramSends)
{
    struct Case
    {
        const char *text;
        const char *expected;
    };
    const Case cases[] = {
        {"Select * from teams", "SELECT * FROM teams"},
        {"SELECT * FROM players", "SELECT * FROM players"},
        {"Select * from playmap", "SELECT * FROM playmap"},
        {"SELECT appearance.Height,appearance.Weight,appearance.APPEARID FROM appearance",
         "SELECT appearance.Height,appearance.Weight,appearance.APPEARID FROM appearance"},
        // Team save, import (trades, trades + ratings, not found).
        {"UPDATE players SET ROSTERPOS = 0,TEAM = 7, ISPLAYABLE = 1 WHERE PLAYERID=812",
         "UPDATE players SET ROSTERPOS := 0; TEAM := 7; ISPLAYABLE := 1; IF PLAYERID=812"},
        {"UPDATE players SET ROSTERPOS = 3,TEAM = 12, ISPLAYABLE = 1,POSITION=2,OVERALLRTG=77,"
         "SPEED=60 WHERE PLAYERID=812",
         "UPDATE players SET ROSTERPOS := 3; TEAM := 12; ISPLAYABLE := 1; POSITION := 2; "
         "OVERALLRTG := 77; SPEED := 60; IF PLAYERID=812"},
        {"UPDATE players SET TEAM = 50, ISPLAYABLE = 0 WHERE PLAYERID=0",
         "UPDATE players SET TEAM := 50; ISPLAYABLE := 0; IF PLAYERID=0"},
        // Bulk update: constant, percentage, range mapping, with and without filters,
        // and the value list's negative entries with their leading blanks.
        {"UPDATE players SET OVERALLRTG=OVERALLRTG+(   1)",
         "UPDATE players SET OVERALLRTG := OVERALLRTG 1 +;"},
        {"UPDATE players SET SPEED=SPEED+(-100) WHERE POSITION2=4",
         "UPDATE players SET SPEED := SPEED 100 neg +; IF POSITION2=4"},
        {"UPDATE players SET OVERALLRTG=OVERALLRTG+(OVERALLRTG*(  10)/100) WHERE POSITION=3",
         "UPDATE players SET OVERALLRTG := OVERALLRTG OVERALLRTG 10 * 100 / +; IF POSITION=3"},
        {"UPDATE players SET HOTSPOT_13=HOTSPOT_13+(HOTSPOT_13*( -10)/100)",
         "UPDATE players SET HOTSPOT_13 := HOTSPOT_13 HOTSPOT_13 10 neg * 100 / +;"},
        {"UPDATE players SET OVERALLRTG=((OVERALLRTG-50) * ((75-55) / (93-50))+55) WHERE "
         "POSITION=0 AND POSITION2=1",
         "UPDATE players SET OVERALLRTG := OVERALLRTG 50 - 75 55 - 93 50 - / * 55 +; IF "
         "POSITION=0 IF POSITION2=1"},
        {"UPDATE players SET CHEMSTRY=((CHEMSTRY- 1) * ((99- 1) / ( 9- 1))+ 1)",
         "UPDATE players SET CHEMSTRY := CHEMSTRY 1 - 99 1 - 9 1 - / * 1 +;"},
        // Playbook save, also with nothing selected in the lists.
        {"UPDATE playmap SET OFF_1 = 1,OFF_2 = 7,OFF_3 = 0,OFF_4 = 29 WHERE TEAMNUM=5",
         "UPDATE playmap SET OFF_1 := 1; OFF_2 := 7; OFF_3 := 0; OFF_4 := 29; IF TEAMNUM=5"},
        {"UPDATE playmap SET OFF_1 = -1,OFF_2 = -1,OFF_3 = -1,OFF_4 = -1 WHERE TEAMNUM=0",
         "UPDATE playmap SET OFF_1 := 1 neg; OFF_2 := 1 neg; OFF_3 := 1 neg; OFF_4 := 1 neg; IF "
         "TEAMNUM=0"},
        // Not sent by the program, but part of the subset.
        {"update Players set Speed = Speed + (   1) where Position = 0 and Position2 = 1;",
         "UPDATE Players SET Speed := Speed 1 +; IF Position=0 IF Position2=1"},
        {"UPDATE players SET players.SPEED=players.QUICK WHERE players.PLAYERID=-1",
         "UPDATE players SET players.SPEED := players.QUICK; IF players.PLAYERID=-1"},
        {"select Name,players.FName from players", "SELECT Name,players.FName FROM players"},
        {"UPDATE t SET A=\t1.25\r\n,B=0.5 WHERE C=-0.75",
         "UPDATE t SET A := 1.25; B := 0.5; IF C=-0.75"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(describe(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(SqlParser, GeneratedLoadAndSaveStatements)
{
    for (const bool hotspots : {false, true}) {
        const QString select = QLatin1String(PlayersSelect) +
                               (hotspots ? QLatin1String(HotspotSelect) : QLatin1String()) +
                               QLatin1String(" FROM players");
        const auto s = std::get<SqlSelect>(parseSql(select));
        ASSERT_EQ(s.columns.size(), hotspots ? 62u : 48u);
        EXPECT_EQ(s.columns.front().name, QLatin1String("BALAbility"));
        EXPECT_EQ(s.columns.back().name,
                  hotspots ? QLatin1String("HOTSPOT_13") : QLatin1String("SSTAR_SCI"));
        for (const SqlColumnRef &c : s.columns)
            EXPECT_EQ(c.qualifier, QLatin1String("players"));

        const auto u = std::get<SqlUpdate>(parseSql(playerSave(hotspots)));
        ASSERT_EQ(u.assignments.size(), hotspots ? 56u : 42u);
        for (size_t i = 0; i < std::size(SaveColumns); ++i)
            EXPECT_EQ(u.assignments[i].target.name, QLatin1String(SaveColumns[i]));
        EXPECT_EQ(postfix(u.assignments[0].value), "1 neg");
        EXPECT_EQ(postfix(u.assignments[1].value), "1");
        if (hotspots) {
            EXPECT_EQ(postfix(u.assignments.back().value), "13.5");
        }
        ASSERT_EQ(u.conditions.size(), 1u);
        EXPECT_EQ(u.conditions[0].column.name, QLatin1String("PLAYERID"));
        EXPECT_EQ(u.conditions[0].value, 12.0);
    }
}

TEST(SqlParser, RefusedStatementsShowWhere)
{
    struct Case
    {
        const char *text;
        int position; // from 1, as the message shows it
        const char *fragment;
    };
    const Case cases[] = {
        {"", 1, "solo le istruzioni SELECT e UPDATE"},
        {"   ", 4, "solo le istruzioni SELECT e UPDATE"},
        {"DELETE FROM players", 1, "solo le istruzioni SELECT e UPDATE"},
        {"INSERT INTO players VALUES (1)", 1, "solo le istruzioni SELECT e UPDATE"},
        {"SELECT * FROM players WHERE PLAYERID=1", 23, "WHERE e ORDER BY non sono ammessi"},
        {"SELECT * FROM players ORDER BY Name", 23, "WHERE e ORDER BY non sono ammessi"},
        {"SELECT FROM players", 8, "atteso il nome di una colonna dopo «SELECT», trovato «FROM»"},
        {"SELECT *, Name FROM players", 9, "atteso FROM dopo «*», trovato «,»"},
        {"SELECT players.* FROM players", 16, "atteso il nome di una colonna"},
        {"SELECT Name FROM", 17,
         "atteso il nome di una tabella dopo «FROM», ma l'istruzione è finita"},
        {"SELECT Name,, FName FROM players", 13, "atteso il nome di una colonna"},
        {"SELECT * FROM ../players", 15, "atteso il nome di una tabella"},
        {"SELECT * FROM players, teams", 22, "attesa la fine dell'istruzione"},
        {"SELECT * FROM 'players'", 15, "carattere «'» non ammesso"},
        {"SELECT * FROM players;;", 23, "attesa la fine dell'istruzione"},
        {"UPDATE players SET SPEED 60 WHERE PLAYERID=1", 26,
         "atteso '=' dopo «SPEED», trovato «60»"},
        {"UPDATE SET SPEED=1", 8, "atteso il nome di una tabella"},
        {"UPDATE players SPEED=1", 16, "atteso SET"},
        {"UPDATE players SET SPEED=", 26, "atteso un numero, una colonna o '('"},
        {"UPDATE players SET SPEED=(1", 28, "attesa ')'"},
        {"UPDATE players SET SPEED=1)", 27, "attesa la fine dell'istruzione"},
        {"UPDATE players SET SPEED=SPEED+", 32, "atteso un numero"},
        {"UPDATE players SET SPEED=2**3", 28, "atteso un numero"},
        {"UPDATE players SET SPEED=1,", 28, "atteso il nome di una colonna"},
        {"UPDATE players SET SPEED=1.e5", 27, "attesa la fine dell'istruzione"},
        {"UPDATE players SET SPEED=1e5", 27, "attesa la fine dell'istruzione"},
        {"UPDATE players SET SPEED=1.5.5", 29, "attesa la fine dell'istruzione"},
        {"UPDATE players SET SPEED=.5", 26, "atteso un numero"},
        {"UPDATE players SET SPEED='60'", 26, "carattere «'» non ammesso"},
        {"UPDATE players SET SPEED=Velocità", 33, "carattere «à» non ammesso"},
        {"UPDATE players SET SPEED=+1", 26, "atteso un numero"},
        {"UPDATE players SET SPEED=SET", 26, "atteso un numero, una colonna o '('"},
        {"UPDATE players SET SPEED=1 WHERE", 33, "atteso il nome di una colonna"},
        {"UPDATE players SET SPEED=1 WHERE PLAYERID=1 OR PLAYERID=2", 45, "solo con AND"},
        {"UPDATE players SET SPEED=1 WHERE PLAYERID>1", 42, "carattere «>» non ammesso"},
        {"UPDATE players SET SPEED=1 WHERE PLAYERID=SPEED", 43, "atteso un numero"},
        {"UPDATE players SET SPEED=1 WHERE PLAYERID=(1)", 43, "atteso un numero"},
        {"UPDATE players SET SPEED=1 WHERE PLAYERID=1 AND", 48, "atteso il nome di una colonna"},
        {"UPDATE players SET SPEED=1; SELECT * FROM players", 29, "attesa la fine"},
        {"UPDATE players SET SPEED=1 /* commento */", 29, "atteso un numero"},
    };
    for (const Case &c : cases) {
        const QString message = errorOf(QString::fromUtf8(c.text));
        EXPECT_TRUE(message.startsWith(
            QStringLiteral("Errore di sintassi alla posizione %1 di «").arg(c.position)))
            << c.text << "\n"
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.fragment))) << c.text << "\n"
                                                                     << message.toStdString();
    }
}

TEST(SqlParser, MessageQuotesTheSpotOfALongStatement)
{
    QString text = playerSave(true);
    const qsizetype spot = text.indexOf(QLatin1String("JUMP=")) + 4;
    text[spot] = u' '; // "JUMP -1"
    const QString message = errorOf(text);
    EXPECT_TRUE(message.contains(QStringLiteral("posizione %1 ").arg(spot + 2)))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral(",QUICK=17,JUMP -1,DRIBBLE=19,")))
        << message.toStdString();
    EXPECT_LT(message.size(), 160) << message.toStdString();

    // Line breaks of a statement do not reach the message.
    EXPECT_TRUE(errorOf(QStringLiteral("UPDATE players\r\nSET x="))
                    .contains(QStringLiteral("«UPDATE players  SET x=»")));
}

TEST(SqlParser, NumbersTooLargeOrNestedTooDeep)
{
    EXPECT_TRUE(errorOf(QStringLiteral("UPDATE t SET a=") + QString(400, u'9'))
                    .contains(QStringLiteral("troppo grande")));
    const auto nested = [](int levels) {
        return QStringLiteral("UPDATE t SET a=") + QString(levels, u'(') + u'1' +
               QString(levels, u')');
    };
    EXPECT_NO_THROW(parseSql(nested(100)));
    EXPECT_TRUE(errorOf(nested(5000)).contains(QStringLiteral("annidata oltre 100 livelli")));
    EXPECT_TRUE(errorOf(QStringLiteral("UPDATE t SET a=") + QString(5000, u'-') + u'1')
                    .contains(QStringLiteral("annidata")));
}

// A row of four columns: A, B, N (Null) and Z (zero).
class FakeRow : public SqlRow
{
public:
    std::optional<double> number(int column) const override
    {
        return values.at(static_cast<size_t>(column));
    }
    std::vector<std::optional<double>> values{7.0, 2.0, std::nullopt, 0.0};
};

SqlResult evaluate(const QString &expression, double a = 7.0)
{
    auto update = std::get<SqlUpdate>(parseSql(QStringLiteral("UPDATE t SET x=") + expression));
    SqlExpression &e = update.assignments.at(0).value;
    const std::map<QString, int> names{{QStringLiteral("A"), 0},
                                       {QStringLiteral("B"), 1},
                                       {QStringLiteral("N"), 2},
                                       {QStringLiteral("Z"), 3}};
    for (SqlColumnRef &c : e.columns())
        c.column = names.at(c.name);
    FakeRow row;
    row.values[0] = a;
    return e.evaluate(row);
}

TEST(SqlExpression, ArithmeticInDoublePrecision)
{
    struct Case
    {
        const char *expression;
        double a;
        double expected;
    };
    const Case cases[] = {
        {"(75-55)/(93-50)", 0, 20.0 / 43.0}, // real division, not 0
        {"A*(10)/100", 7, 0.7},
        {"A+(A*(  10)/100)", 55, 60.5},
        {"A+(A*(-100)/100)", 55, 0},
        {"((A-50) * ((75-55) / (93-50))+55)", 93, 75},
        {"((A-50) * ((75-55) / (93-50))+55)", 50, 55},
        {"((A-50) * ((75-55) / (93-50))+55)", 40, 55 - 10 * 20.0 / 43.0},
        {"2+3*4", 0, 14},
        {"(2+3)*4", 0, 20},
        {"2-3-4", 0, -5},
        {"8/4/2", 0, 1},
        {"-2*3", 0, -6},
        {"2*-3", 0, -6},
        {"--2", 0, 2},
        {"-(2+3)", 0, -5},
        {"1-  -1", 0, 2},
        {"A-B*A", 7, -7},
        {"-A", 0, 0}, // no negative zero reaches the table
        {"0.1+0.2", 0, 0.1 + 0.2},
    };
    for (const Case &c : cases) {
        const SqlResult r = evaluate(QLatin1String(c.expression), c.a);
        EXPECT_EQ(r.status, SqlResult::Status::Value) << c.expression;
        EXPECT_EQ(r.value, c.expected) << c.expression;
        EXPECT_FALSE(std::signbit(r.value) && r.value == 0.0) << c.expression;
    }
}

TEST(SqlExpression, NullDivisionByZeroAndOverflow)
{
    using S = SqlResult::Status;
    struct Case
    {
        const char *expression;
        S expected;
    };
    const Case cases[] = {
        {"N", S::Null},
        {"N+1", S::Null},
        {"N*0", S::Null},
        {"-N", S::Null},
        {"1+(A*N)/100", S::Null},
        {"N/0", S::Null}, // Null wins over the zero it is divided by
        {"1/(N-N)", S::Null},
        {"1/0", S::DivisionByZero},
        {"0/0", S::DivisionByZero},
        {"A/Z", S::DivisionByZero},
        {"A/(B-B)", S::DivisionByZero},
        {"(A/(B-2))*N", S::DivisionByZero}, // found before the Null operand is reached
        {"1/-0", S::DivisionByZero},
        {"A/0.000001", S::Value},
    };
    for (const Case &c : cases)
        EXPECT_EQ(evaluate(QLatin1String(c.expression)).status, c.expected) << c.expression;

    const QString huge = QString(300, u'9');
    EXPECT_EQ(evaluate(huge + u'*' + huge).status, S::OutOfRange);
    EXPECT_EQ(evaluate(huge + u'*' + huge + QStringLiteral("-") + huge + u'*' + huge).status,
              S::OutOfRange);
}

TEST(SqlExpression, LongExpressionNeedsNoRecursion)
{
    QStringList terms;
    for (int i = 0; i < 20000; ++i)
        terms << QStringLiteral("A");
    const SqlResult r = evaluate(terms.join(u'+'), 0.5);
    EXPECT_EQ(r.status, SqlResult::Status::Value);
    EXPECT_EQ(r.value, 10000.0);

    // A deep right-leaning expression needs a deep stack: more than the inline one.
    QString deep = QStringLiteral("1");
    for (int i = 0; i < 90; ++i)
        deep = QStringLiteral("1+(") + deep + u')';
    EXPECT_EQ(evaluate(deep).value, 91.0);
}

} // namespace
