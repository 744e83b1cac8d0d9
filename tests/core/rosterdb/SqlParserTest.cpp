#include "core/rosterdb/query/SqlParser.h"
#include "core/rosterdb/table/DbError.h"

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
        case SqlExpression::Op::Text:
            parts << u'\'' + e.texts()[static_cast<size_t>(s.ref)] + u'\'';
            break;
        case SqlExpression::Op::Equal:
            parts << QStringLiteral("=");
            break;
        case SqlExpression::Op::NotEqual:
            parts << QStringLiteral("<>");
            break;
        case SqlExpression::Op::Less:
            parts << QStringLiteral("<");
            break;
        case SqlExpression::Op::Greater:
            parts << QStringLiteral(">");
            break;
        case SqlExpression::Op::LessOrEqual:
            parts << QStringLiteral("<=");
            break;
        case SqlExpression::Op::GreaterOrEqual:
            parts << QStringLiteral(">=");
            break;
        case SqlExpression::Op::Not:
            parts << QStringLiteral("not");
            break;
        case SqlExpression::Op::And:
            parts << QStringLiteral("and");
            break;
        case SqlExpression::Op::Or:
            parts << QStringLiteral("or");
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
        std::string text = "SELECT " +
                           (s->allColumns ? std::string("*") : cols.join(u',').toStdString()) +
                           " FROM " + s->table.toStdString();
        if (s->where)
            text += " WHERE " + postfix(*s->where);
        QStringList keys;
        for (const SqlOrderKey &k : s->orderBy)
            keys << columnText(k.column) + (k.descending ? QStringLiteral(" DESC") : QString());
        if (!keys.isEmpty())
            text += " ORDER BY " + keys.join(QStringLiteral(", ")).toStdString();
        return text;
    }
    const auto &u = std::get<SqlUpdate>(statement);
    std::string text = "UPDATE " + u.table.toStdString() + " SET";
    for (const SqlAssignment &a : u.assignments)
        text += " " + columnText(a.target).toStdString() + " := " + postfix(a.value) + ";";
    if (u.where)
        text += " WHERE " + postfix(*u.where);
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
         "UPDATE players SET ROSTERPOS := 0; TEAM := 7; ISPLAYABLE := 1; WHERE PLAYERID 812 ="},
        {"UPDATE players SET ROSTERPOS = 3,TEAM = 12, ISPLAYABLE = "
         "1,POSITION=2,OVERALLRTG=77,SPEED=60 WHERE PLAYERID=812",
         "UPDATE players SET ROSTERPOS := 3; TEAM := 12; ISPLAYABLE := 1; POSITION := 2; "
         "OVERALLRTG := 77; SPEED := 60; WHERE PLAYERID 812 ="},
        {"UPDATE players SET TEAM = 50, ISPLAYABLE = 0 WHERE PLAYERID=0",
         "UPDATE players SET TEAM := 50; ISPLAYABLE := 0; WHERE PLAYERID 0 ="},
        // Bulk update: constant, percentage, range mapping, with and without filters,
        // and the value list's negative entries with their leading blanks.
        {"UPDATE players SET OVERALLRTG=OVERALLRTG+(   1)",
         "UPDATE players SET OVERALLRTG := OVERALLRTG 1 +;"},
        {"UPDATE players SET SPEED=SPEED+(-100) WHERE POSITION2=4",
         "UPDATE players SET SPEED := SPEED 100 neg +; WHERE POSITION2 4 ="},
        {"UPDATE players SET OVERALLRTG=OVERALLRTG+(OVERALLRTG*(  10)/100) WHERE POSITION=3",
         "UPDATE players SET OVERALLRTG := OVERALLRTG OVERALLRTG 10 * 100 / +; WHERE POSITION 3 ="},
        {"UPDATE players SET HOTSPOT_13=HOTSPOT_13+(HOTSPOT_13*( -10)/100)",
         "UPDATE players SET HOTSPOT_13 := HOTSPOT_13 HOTSPOT_13 10 neg * 100 / +;"},
        {"UPDATE players SET OVERALLRTG=((OVERALLRTG-50) * ((75-55) / (93-50))+55) WHERE "
         "POSITION=0 AND POSITION2=1",
         "UPDATE players SET OVERALLRTG := OVERALLRTG 50 - 75 55 - 93 50 - / * 55 +; WHERE "
         "POSITION 0 = POSITION2 1 = and"},
        {"UPDATE players SET CHEMSTRY=((CHEMSTRY- 1) * ((99- 1) / ( 9- 1))+ 1)",
         "UPDATE players SET CHEMSTRY := CHEMSTRY 1 - 99 1 - 9 1 - / * 1 +;"},
        // Playbook save, also with nothing selected in the lists.
        {"UPDATE playmap SET OFF_1 = 1,OFF_2 = 7,OFF_3 = 0,OFF_4 = 29 WHERE TEAMNUM=5",
         "UPDATE playmap SET OFF_1 := 1; OFF_2 := 7; OFF_3 := 0; OFF_4 := 29; WHERE TEAMNUM 5 ="},
        {"UPDATE playmap SET OFF_1 = -1,OFF_2 = -1,OFF_3 = -1,OFF_4 = -1 WHERE TEAMNUM=0",
         "UPDATE playmap SET OFF_1 := 1 neg; OFF_2 := 1 neg; OFF_3 := 1 neg; OFF_4 := 1 neg; WHERE "
         "TEAMNUM 0 ="},
        // Not sent by the program, but part of the subset.
        {"update Players set Speed = Speed + (   1) where Position = 0 and Position2 = 1;",
         "UPDATE Players SET Speed := Speed 1 +; WHERE Position 0 = Position2 1 = and"},
        {"UPDATE players SET players.SPEED=players.QUICK WHERE players.PLAYERID=-1",
         "UPDATE players SET players.SPEED := players.QUICK; WHERE players.PLAYERID 1 neg ="},
        {"select Name,players.FName from players", "SELECT Name,players.FName FROM players"},
        // The shell's look before a write: the UPDATE's WHERE, and ORDER BY.
        {"SELECT PlayerId, Name FROM players WHERE OverAllRtg > 80 AND (Position = 4 OR "
         "Position = 3)",
         "SELECT PlayerId,Name FROM players WHERE OverAllRtg 80 > Position 4 = Position 3 = or "
         "and"},
        {"SELECT * FROM players ORDER BY Name", "SELECT * FROM players ORDER BY Name"},
        {"select Name from players where Team = 3 order by OverAllRtg desc, players.Name asc;",
         "SELECT Name FROM players WHERE Team 3 = ORDER BY OverAllRtg DESC, players.Name"},
        // ORDER, BY, ASC and DESC stay free for columns.
        {"SELECT Desc, Order FROM players WHERE Asc = 1 ORDER BY Desc DESC, By",
         "SELECT Desc,Order FROM players WHERE Asc 1 = ORDER BY Desc DESC, By"},
        {"UPDATE t SET A=\t1.25\r\n,B=0.5 WHERE C=-0.75",
         "UPDATE t SET A := 1.25; B := 0.5; WHERE C 0.75 neg ="},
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
        ASSERT_TRUE(u.where.has_value());
        EXPECT_EQ(postfix(*u.where), "PLAYERID 12 =");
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
        {"SELECT * FROM players WHERE", 28, "atteso un numero, una colonna o '('"},
        {"SELECT * FROM players WHERE Speed", 29, "qui va una condizione"},
        {"SELECT * FROM players ORDER Name", 29, "atteso BY dopo «ORDER», trovato «Name»"},
        {"SELECT * FROM players ORDER BY", 31,
         "atteso il nome di una colonna dopo «BY», ma l'istruzione è finita"},
        {"SELECT * FROM players ORDER BY Name,", 37, "atteso il nome di una colonna"},
        {"SELECT * FROM players ORDER BY 2", 32, "atteso il nome di una colonna"},
        {"SELECT * FROM players ORDER BY Name DESC ASC", 42, "attesa la fine dell'istruzione"},
        {"SELECT * FROM players ORDER BY Name WHERE Speed = 1", 37,
         "attesa la fine dell'istruzione"},
        {"UPDATE players SET SPEED=1 ORDER BY Name", 28, "ORDER BY è ammesso solo in una SELECT"},
        {"SELECT FROM players", 8, "atteso il nome di una colonna dopo «SELECT», trovato «FROM»"},
        {"SELECT *, Name FROM players", 9, "atteso FROM dopo «*», trovato «,»"},
        {"SELECT players.* FROM players", 16, "atteso il nome di una colonna"},
        {"SELECT Name FROM", 17,
         "atteso il nome di una tabella dopo «FROM», ma l'istruzione è finita"},
        {"SELECT Name,, FName FROM players", 13, "atteso il nome di una colonna"},
        {"SELECT * FROM ../players", 15, "atteso il nome di una tabella"},
        {"SELECT * FROM players, teams", 22, "attesa la fine dell'istruzione"},
        {"SELECT * FROM 'players'", 15, "atteso il nome di una tabella"},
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
        {"UPDATE players SET SPEED='60", 26, "manca l'apice che chiude il testo iniziato qui"},
        {"UPDATE players SET SPEED=1 WHERE NAME='O''Neil", 39, "manca l'apice"},
        {"UPDATE players SET SPEED=Velocità", 33, "carattere «à» non ammesso"},
        {"UPDATE players SET SPEED=+1", 26, "atteso un numero"},
        {"UPDATE players SET SPEED=SET", 26, "atteso un numero, una colonna o '('"},
        {"UPDATE players SET SPEED=1 WHERE", 33, "atteso un numero, una colonna o '('"},
        {"UPDATE players SET SPEED=1 WHERE PLAYERID=1 AND", 48, "atteso un numero"},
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

TEST(SqlParser, WhereConditionsInPostfixOrder)
{
    struct Case
    {
        const char *where;
        const char *expected;
    };
    const Case cases[] = {
        // NOT before AND before OR; comparisons before all three.
        {"A = 1 OR B = 2 AND C = 3", "A 1 = B 2 = C 3 = and or"},
        {"(A = 1 OR B = 2) AND C = 3", "A 1 = B 2 = or C 3 = and"},
        {"NOT A = 1 AND B = 2", "A 1 = not B 2 = and"},
        {"NOT (A = 1 AND B = 2)", "A 1 = B 2 = and not"},
        {"A = 1 OR NOT B = 2 OR C = 3", "A 1 = B 2 = not or C 3 = or"},
        {"NOT NOT A = 1", "A 1 = not not"},
        {"((A = 1))", "A 1 ="},
        {"a<b and a<=b and a>b and a>=b or a<>b",
         "a b < a b <= and a b > and a b >= and a b <> or"},
        // Arithmetic binds tighter than a comparison, on either side.
        {"A + 1 * 2 >= B - 3", "A 1 2 * + B 3 - >="},
        {"(A + 1) * 2 <> -4", "A 1 + 2 * 4 neg <>"},
        {"-(A) < (B)", "A neg B <"},
        // Texts: '' is a quote, trailing blanks go, other characters stay.
        {"NAME = 'O''Neil  '", "NAME 'O'Neil' ="},
        {"NAME = ''", "NAME '' ="},
        {"NAME = '   '", "NAME '' ="},
        {"'città, è' < t.NAME", "'città, è' t.NAME <"},
        {"NAME='AND'AND NAME<>'x'", "NAME 'AND' = NAME 'x' <> and"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(describe(QStringLiteral("UPDATE t SET X=1 WHERE ") + QString::fromUtf8(c.where)),
                  std::string("UPDATE t SET X := 1; WHERE ") + c.expected)
            << c.where;
    }
}

TEST(SqlParser, RefusedConditionsShowWhere)
{
    struct Case
    {
        const char *where; // after "UPDATE t SET X=1 WHERE ", 24 characters
        int position;      // from 1, in the whole statement
        const char *fragment;
    };
    const Case cases[] = {
        {"A", 24, "qui va una condizione, per esempio un confronto come Overall > 80"},
        {"A = 1 AND B", 34, "qui va una condizione"},
        {"A AND B = 1", 24, "qui va una condizione"},
        {"A = 1 OR 2", 33, "qui va una condizione"},
        {"NOT A", 28, "qui va una condizione"},
        {"'x'", 24, "qui va una condizione"},
        {"A < B < C", 30, "due confronti di seguito: vanno uniti con AND"},
        {"A = 1 = 2", 30, "due confronti di seguito"},
        {"(A = 1) = 2", 24, "qui va un numero, una colonna o un testo, non una condizione"},
        {"(A = 1) + 1 > 0", 24, "non una condizione"},
        {"A = -(B = 1)", 29, "non una condizione"},
        {"A = 'abc", 28, "manca l'apice che chiude il testo iniziato qui"},
        {"A = 'it''s", 28, "manca l'apice"},
        {"A = = 1", 28, "atteso un numero, una colonna o '('"},
        {"A = NOT B", 28, "atteso un numero, una colonna o '('"},
        {"A => 1", 27, "atteso un numero, una colonna o '('"},
        {"A != 1", 26, "carattere «!» non ammesso"},
        {"A = 1 OR", 32, "atteso un numero, una colonna o '(' dopo «OR», ma l'istruzione è finita"},
        {"(A = 1", 30, "attesa ')'"},
        {"A = 1)", 29, "attesa la fine dell'istruzione"},
        {"A = \"x\"", 28, "carattere «\"» non ammesso"},
        {"OR = 1", 24, "atteso un numero, una colonna o '('"},
    };
    for (const Case &c : cases) {
        const QString message =
            errorOf(QStringLiteral("UPDATE t SET X=1 WHERE ") + QString::fromUtf8(c.where));
        EXPECT_TRUE(message.startsWith(
            QStringLiteral("Errore di sintassi alla posizione %1 di «").arg(c.position)))
            << c.where << "\n"
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.fragment))) << c.where << "\n"
                                                                     << message.toStdString();
    }
    // A value is assigned, not a condition.
    EXPECT_TRUE(errorOf(QStringLiteral("UPDATE t SET X = A > 1"))
                    .startsWith(QStringLiteral("Errore di sintassi alla posizione 18 ")));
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

TEST(SqlParser, NumbersOutOfReachOrNestedTooDeep)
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
    QString nots;
    for (int i = 0; i < 5000; ++i)
        nots += QStringLiteral("NOT ");
    EXPECT_TRUE(errorOf(QStringLiteral("UPDATE t SET a=1 WHERE ") + nots + QStringLiteral("a=1"))
                    .contains(QStringLiteral("annidata oltre 100 livelli")));
    EXPECT_TRUE(errorOf(QStringLiteral("UPDATE t SET a=1 WHERE ") + QString(5000, u'(') +
                        QStringLiteral("a=1") + QString(5000, u')'))
                    .contains(QStringLiteral("annidata oltre 100 livelli")));
    EXPECT_TRUE(errorOf(QStringLiteral("UPDATE t SET a=0.") + QString(400, u'0') + u'1')
                    .contains(QStringLiteral("troppo vicino a zero")));
    EXPECT_EQ(
        std::get<SqlUpdate>(parseSql(QStringLiteral("UPDATE t SET a=0.") + QString(300, u'0')))
            .assignments[0]
            .value.steps()[0]
            .number,
        0.0);
}

// A row of four columns: A, B, N (Null) and Z (zero).
class FakeRow : public SqlRow
{
public:
    std::optional<double> number(int column) const override
    {
        return values.at(static_cast<size_t>(column));
    }
    std::optional<QString> text(int column) const override
    {
        return texts.at(static_cast<size_t>(column));
    }
    std::vector<std::optional<double>> values{7.0, 2.0, std::nullopt, 0.0};
    std::vector<std::optional<QString>> texts{4};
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

SqlResult evaluateWhere(const QString &condition, double a = 7.0)
{
    auto update =
        std::get<SqlUpdate>(parseSql(QStringLiteral("UPDATE t SET x=1 WHERE ") + condition));
    SqlExpression &e = *update.where;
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

// A = 7, B = 2, N Null, Z = 0.
TEST(SqlExpression, ThreeValuedConditions)
{
    using S = SqlResult::Status;
    struct Case
    {
        const char *condition;
        S expected;
    };
    const Case cases[] = {
        {"A = 7 AND B = 2", S::True},
        {"A = 7 AND B = 3", S::False},
        {"A <= 6 OR B >= 2", S::True},
        {"N = 1", S::Null},
        {"N <> 1", S::Null},
        {"NOT N = 1", S::Null},
        {"N + 1 > 0", S::Null},
        {"N = 1 AND Z = 1", S::False},
        {"N = 1 AND A = 7", S::Null},
        {"N = 1 OR A = 7", S::True},
        {"N = 1 OR Z = 1", S::Null},
        {"NOT (N = 1 OR Z = 1)", S::Null},
        // A failure counts only where the other side does not decide alone.
        {"1 / Z = 1 AND Z = 1", S::False},
        {"Z = 0 OR 1 / Z = 1", S::True},
        {"1 / Z = 1 AND A = 7", S::DivisionByZero},
        {"NOT 1 / Z = 1", S::DivisionByZero},
        {"1 / Z = 1 AND N = 1", S::DivisionByZero},
        {"1 / Z = 1 OR N = 1", S::DivisionByZero},
    };
    for (const Case &c : cases)
        EXPECT_EQ(evaluateWhere(QLatin1String(c.condition)).status, c.expected) << c.condition;

    const QString huge = QString(300, u'9');
    EXPECT_EQ(evaluateWhere(huge + u'*' + huge + QStringLiteral(" > 1")).status, S::OutOfRange);

    // NaN and infinities of a column are refused wherever they are used.
    for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        const SqlResult r = evaluateWhere(QStringLiteral("B = 2 AND A > 0"), bad);
        EXPECT_EQ(r.status, S::NotFiniteOperand);
        EXPECT_EQ(r.ref, 1);
        EXPECT_EQ(evaluate(QStringLiteral("A * 0"), bad).status, S::NotFiniteOperand);
        EXPECT_EQ(evaluate(QStringLiteral("A"), bad).status, S::NotFiniteOperand);
    }
}

TEST(SqlExpression, KeyTermsAreTheEqualitiesEveryMatchNeeds)
{
    struct Case
    {
        const char *condition;
        const char *terms;
    };
    const Case cases[] = {
        {"PLAYERID=12", "PLAYERID=12"},
        {"POSITION=0 AND POSITION2=-1", "POSITION=0 POSITION2=-1"},
        {"A = 1 AND (B = 2 AND C > 3)", "A=1 B=2"},
        {"1 = A AND B + 0 = 2", "A=1"},
        {"A = 1 OR B = 2", ""},
        {"NOT A = 1", ""},
        {"A = B", ""},
        {"A = --1", ""},
    };
    for (const Case &c : cases) {
        const auto u = std::get<SqlUpdate>(
            parseSql(QStringLiteral("UPDATE t SET x=1 WHERE ") + QLatin1String(c.condition)));
        QStringList terms;
        for (const SqlExpression::KeyTerm &t : u.where->keyTerms())
            terms << u.where->columns()[static_cast<size_t>(t.ref)].name + u'=' +
                         QString::number(t.value);
        EXPECT_EQ(terms.join(u' ').toStdString(), c.terms) << c.condition;
    }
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
