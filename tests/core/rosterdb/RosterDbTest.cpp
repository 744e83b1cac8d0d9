#include "core/rosterdb/RosterDb.h"
#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfWriter.h"
#include "core/rosterdb/table/TableLock.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

namespace {

void markDeleted(const QString &path, int row)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray header = f.read(12);
    const auto u16 = [&](int at) {
        return static_cast<unsigned char>(header[at]) | static_cast<unsigned char>(header[at + 1])
                                                            << 8;
    };
    ASSERT_TRUE(f.seek(u16(8) + qint64(row) * u16(10)));
    ASSERT_EQ(f.write("*", 1), 1);
}

// players.dbf of five records; record 3 (PLAYERID 12) is deleted. SPEED of the
// last record is blank (Null), NUMBER is a nullable VFP column, so the table has a
// hidden _NullFlags column.
QString makePlayers(const TempDir &dir, const QString &fileName = QStringLiteral("players.dbf"))
{
    const std::vector<DbfColumnDef> columns = {
        {QStringLiteral("PLAYERID"), 'N', 5, 0, false},
        {QStringLiteral("NAME"), 'C', 10, 0, false},
        {QStringLiteral("POSITION"), 'N', 2, 0, false},
        {QStringLiteral("POSITION2"), 'N', 2, 0, false},
        {QStringLiteral("SPEED"), 'N', 3, 0, false},
        {QStringLiteral("CHEMTYPE"), 'N', 3, 0, false},
        {QStringLiteral("RATING"), 'N', 7, 2, false},
        {QStringLiteral("NUMBER"), 'N', 3, 0, true},
    };
    const auto n = [](double v) { return DbValue::number(v); };
    const auto t = [](const char *s) { return DbValue::text(QString::fromLatin1(s)); };
    const DbValue null;
    const std::vector<std::vector<DbValue>> rows = {
        {n(10), t("Rossi"), n(0), n(1), n(50), n(3), n(1.5), n(23)},
        {n(11), t("Bianchi"), n(0), n(2), n(60), n(4), n(2.25), null},
        {n(12), t("Verdi"), n(0), n(1), n(70), n(5), n(0), n(7)},
        {n(13), t("Neri"), n(0), n(1), n(80), n(6), n(-1), n(5)},
        {n(-1), t("Gialli"), n(4), n(4), null, n(7), n(3), n(9)},
    };
    const QString path = dir.file(fileName);
    createDbfTable(path, DbfFlavour::VisualFoxPro, columns, rows);
    markDeleted(path, 2);
    return path;
}

QString show(const DbValue &v)
{
    if (v.isNull())
        return QStringLiteral("null");
    if (v.isText())
        return v.toText();
    return QString::number(v.toNumber());
}

// One column of a SELECT, walked the way the loader walks it.
QStringList column(RosterDb &db, const char *name, const char *statement = "SELECT * FROM players")
{
    QStringList values;
    RowSet rs = db.select(QString::fromLatin1(statement));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        values << show(rs.field(QString::fromLatin1(name)));
    return values;
}

QStringList column(const QString &folder, const char *name)
{
    RosterDb db;
    db.openFolder(folder);
    return column(db, name);
}

QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const DbError &e) {
        return e.message();
    }
    return QStringLiteral("(nessun errore)");
}

QStringList list(const char *commaSeparated)
{
    return QString::fromLatin1(commaSeparated).split(u',');
}

TEST(RosterDbSelect, AllUserColumnsInTableOrderLiveRowsInRecordOrder)
{
    TempDir dir;
    makePlayers(dir);
    RosterDb db;
    db.openFolder(dir.path());
    RowSet rs = db.select(QStringLiteral("Select * from players"));
    ASSERT_EQ(rs.fieldCount(), 8); // _NullFlags is not a column of the row set
    QStringList names;
    for (int i = 0; i < rs.fieldCount(); ++i)
        names << rs.fieldName(i);
    EXPECT_EQ(names, list("PLAYERID,NAME,POSITION,POSITION2,SPEED,CHEMTYPE,RATING,NUMBER"));

    EXPECT_EQ(column(db, "PLAYERID"), list("10,11,13,-1"));
    EXPECT_EQ(column(db, "NAME"), list("Rossi     ,Bianchi   ,Neri      ,Gialli    ")); // as stored
    EXPECT_EQ(column(db, "SPEED"), list("50,60,80,null"));
    EXPECT_EQ(column(db, "RATING"), list("1.5,2.25,-1,3"));
    EXPECT_EQ(column(db, "NUMBER"), list("23,null,5,9"));
}

TEST(RosterDbSelect, ColumnListNamesAndCase)
{
    TempDir dir;
    makePlayers(dir);
    RosterDb db;
    db.openFolder(dir.path());
    RowSet rs =
        db.select(QStringLiteral("SELECT players.CHEMTYPE,players.Speed, PlayerId FROM Players"));
    ASSERT_EQ(rs.fieldCount(), 3);
    EXPECT_EQ(rs.fieldName(1), QLatin1String("SPEED")); // the table's spelling
    rs.moveFirst();
    EXPECT_EQ(show(rs.field(u"ChemType")), QLatin1String("3"));
    EXPECT_EQ(show(rs.field(u"speed")), QLatin1String("50"));
    EXPECT_EQ(show(rs.field(2)), QLatin1String("10"));
    // Selected out of the list: not readable, though the table has it.
    EXPECT_TRUE(errorOf([&] { rs.field(u"Name"); }).contains(QStringLiteral("«Name»")));
    EXPECT_TRUE(errorOf([&] { rs.field(u"CHEMTYP"); }).contains(QStringLiteral("«CHEMTYP»")));
    EXPECT_TRUE(errorOf([&] { rs.field(3); }).contains(QLatin1String("campo numero 4")));

    EXPECT_EQ(column(db, "SPEED", "SELECT players.SPEED, players.SPEED FROM players"),
              list("50,60,80,null"));
}

// Any order and spelling of the names finds the same fields, row after row.
TEST(RosterDbSelect, FieldByNameInAnyOrderAndSpelling)
{
    TempDir dir;
    makePlayers(dir);
    RosterDb db;
    db.openFolder(dir.path());
    RowSet rs = db.select(QStringLiteral("SELECT * FROM players"));
    const QStringList spellings = {
        QStringLiteral("PlayerId"), QStringLiteral("name"),     QStringLiteral("POSITION2"),
        QStringLiteral("Position"), QStringLiteral("SPEED"),    QStringLiteral("ChemType"),
        QStringLiteral("rating"),   QStringLiteral("Number"),   QStringLiteral("PLAYERID"),
        QStringLiteral("speed"),    QStringLiteral("chemtype"), QStringLiteral("nUmBeR")};
    const int fields[] = {0, 1, 3, 2, 4, 5, 6, 7, 0, 4, 5, 7};
    int row = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++row) {
        // Row by row: the whole list, then every other name, then backwards.
        std::vector<int> order;
        for (int i = 0; i < int(spellings.size()); ++i)
            order.push_back(row == 1   ? 2 * i % int(spellings.size())
                            : row == 2 ? int(spellings.size()) - 1 - i
                                       : i);
        for (const int i : order) {
            // A fresh string each time: the same buffer may come back with other text.
            const QString name = spellings[i] + QString();
            EXPECT_EQ(rs.field(name), rs.field(fields[i])) << row << " " << name.toStdString();
        }
    }
    EXPECT_EQ(row, 4);
}

TEST(RosterDbSelect, ForwardWalk)
{
    TempDir dir;
    makePlayers(dir);
    RosterDb db;
    db.openFolder(dir.path());
    RowSet rs = db.select(QStringLiteral("SELECT players.PLAYERID FROM players"));
    rs.moveFirst();
    int rows = 0;
    while (!rs.eof()) {
        ++rows;
        rs.moveNext();
    }
    EXPECT_EQ(rows, 4);
    rs.moveNext(); // stays at the end
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(errorOf([&] { rs.field(u"PLAYERID"); }).contains(QLatin1String("ultima riga")));
    rs.moveFirst();
    EXPECT_EQ(show(rs.field(0)), QLatin1String("10"));
    rs.close();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.fieldCount(), 0);
    EXPECT_TRUE(errorOf([&] { rs.field(0); }).contains(QLatin1String("chiuso")));
}

// A row set never filled, or closed, has no fields to find by name.
TEST(RosterDbSelect, NoFieldByNameWithoutColumns)
{
    const RowSet none;
    EXPECT_EQ(none.fieldIndex(u"PLAYERID"), -1);

    TempDir dir;
    makePlayers(dir);
    RosterDb db;
    db.openFolder(dir.path());
    RowSet rs = db.select(QStringLiteral("SELECT players.PLAYERID FROM players"));
    EXPECT_EQ(rs.fieldIndex(u"playerid"), 0);
    rs.close();
    EXPECT_EQ(rs.fieldIndex(u"PLAYERID"), -1);
    EXPECT_TRUE(errorOf([&] { rs.field(u"PLAYERID"); }).contains(QLatin1String("chiuso")));
}

TEST(RosterDbSelect, StatementsRefusedAgainstTheTable)
{
    TempDir dir;
    makePlayers(dir);
    RosterDb db;
    db.openFolder(dir.path());
    struct Case
    {
        const char *statement;
        const char *fragment;
    };
    const Case cases[] = {
        {"SELECT teams.NAME FROM players", "posizione 8 "},
        {"SELECT teams.NAME FROM players", "teams.NAME è di un'altra tabella"},
        {"SELECT players.HEIGHT FROM players", "la tabella players non ha la colonna HEIGHT"},
        {"SELECT * FROM teams",
         "la tabella teams non esiste: manca il file teams.dbf nella cartella"},
        {"SELECT * FROM ../players", "posizione 15 "},
        {"UPDATE players SET SPEED=1", "qui è attesa una SELECT"},
    };
    for (const Case &c : cases) {
        const QString message = errorOf([&] { db.select(QString::fromLatin1(c.statement)); });
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.fragment))) << c.statement << "\n"
                                                                     << message.toStdString();
    }
    EXPECT_TRUE(errorOf([&] {
                    db.select(QStringLiteral("SELECT * FROM teams"));
                }).contains(QDir::toNativeSeparators(dir.path())));
}

TEST(RosterDbSelect, TableFileFoundWithoutRegardToCase)
{
    TempDir dir;
    makePlayers(dir, QStringLiteral("PLAYERS.DBF"));
    EXPECT_EQ(column(dir.path(), "PLAYERID"), list("10,11,13,-1"));
}

TEST(RosterDbUpdate, RowsChangedAndValuesStored)
{
    struct Case
    {
        const char *statement;
        int changed;
        const char *column;
        const char *after; // live rows, record order
    };
    const Case cases[] = {
        {"UPDATE players SET SPEED=SPEED+(   1)", 4, "SPEED", "51,61,81,null"},
        {"UPDATE players SET SPEED = 99 WHERE PLAYERID=11", 1, "SPEED", "50,99,80,null"},
        {"UPDATE players SET SPEED=1 WHERE POSITION=0 AND POSITION2=1", 2, "SPEED", "1,60,1,null"},
        {"UPDATE players SET SPEED=2 WHERE PLAYERID=-1", 1, "SPEED", "50,60,80,2"},
        {"UPDATE players SET SPEED=3 WHERE PLAYERID=12", 0, "SPEED", "50,60,80,null"}, // deleted
        {"UPDATE players SET SPEED=3 WHERE PLAYERID=12.5", 0, "SPEED", "50,60,80,null"},
        {"UPDATE players SET SPEED=4 WHERE NUMBER=23", 1, "SPEED", "4,60,80,null"},
        {"UPDATE players SET CHEMTYPE=0 WHERE SPEED=0", 0, "CHEMTYPE", "3,4,6,7"}, // Null is not 0
        {"UPDATE players SET RATING=RATING*(10)/100", 4, "RATING", "0.15,0.23,-0.1,0.3"},
        {"UPDATE players SET RATING=((SPEED-50) * ((75-55) / (93-50))+55) WHERE POSITION=0", 3,
         "RATING", "55,59.65,68.95,3"},
        {"UPDATE players SET NUMBER=NUMBER+SPEED", 4, "NUMBER", "73,null,85,null"},
        {"UPDATE players SET RATING=RATING WHERE RATING=2.25", 1, "RATING", "1.5,2.25,-1,3"},
        {"update PLAYERS set speed=position2, position2=speed where playerid=10", 1, "POSITION2",
         "50,2,1,4"},
    };
    for (const Case &c : cases) {
        TempDir dir;
        makePlayers(dir);
        {
            RosterDb db;
            db.openFolder(dir.path());
            EXPECT_EQ(db.update(QString::fromLatin1(c.statement)), c.changed) << c.statement;
            db.close();
        }
        EXPECT_EQ(column(dir.path(), c.column), list(c.after)) << c.statement;
    }
}

// The live rows: PLAYERID 10, 11, 13, -1; SPEED 50, 60, 80, Null; NUMBER 23, Null, 5,
// 9; NAME Rossi, Bianchi, Neri, Gialli; CHEMTYPE 3, 4, 6, 7; POSITION2 1, 2, 1, 4;
// RATING 1.5, 2.25, -1, 3. Record 3 (PLAYERID 12) is deleted.
//
// One table of conditions for both statements: a SELECT and an UPDATE with the same
// WHERE choose the same rows.
struct WhereCase
{
    const char *where;
    const char *selected; // the PLAYERIDs chosen, in record order
};

const WhereCase WhereCases[] = {
    {"SPEED > 55", "11,13"},
    {"SPEED >= 60 AND SPEED <= 60", "11"},
    {"SPEED < 60", "10"},
    // Null is neither equal nor unequal, and NOT Null is Null.
    {"SPEED <> 50", "11,13"},
    {"NOT SPEED = 50", "11,13"},
    {"NOT SPEED <> 50", "10"},
    {"NOT NUMBER = 9", "10,13"},
    {"SPEED > 100 OR NUMBER > 0", "10,13,-1"},        // Null OR True is True
    {"NOT (SPEED > 100 AND NUMBER > 0)", "10,11,13"}, // False AND Null is False
    // NOT before AND before OR.
    {"SPEED = 50 OR SPEED = 60 AND POSITION2 = 1", "10"},
    {"(SPEED = 50 OR SPEED = 60) AND POSITION2 = 2", "11"},
    {"NOT SPEED = 50 AND POSITION2 = 1", "13"},
    {"NOT (SPEED = 50 AND POSITION2 = 1)", "11,13,-1"},
    // The trial's look before a write: AND over a parenthesised OR.
    {"SPEED > 55 AND (POSITION2 = 1 OR POSITION2 = 4)", "13"},
    // Texts: trailing blanks and letter case do not count.
    {"NAME = 'rossi'", "10"},
    {"name = 'ROSSI   '", "10"},
    {"NAME > 'M'", "10,13"},
    {"NAME <> 'neri' AND NAME < 'c'", "11"},
    {"NAME = 'Ross'", ""},
    {"'neri' = NAME", "13"},
    // Columns and arithmetic on both sides.
    {"SPEED > CHEMTYPE * 10", "10,11,13"},
    {"RATING < 0", "13"},
    {"-RATING > 0 OR PLAYERID = -1", "13,-1"},
    // Equalities with a number rule rows out before the condition is evaluated; a
    // deleted record is never chosen.
    {"PLAYERID = 11 AND (NAME = 'x' OR SPEED = 60)", "11"},
    {"PLAYERID = 12", ""},
    {"POSITION = 0 AND POSITION2 = 1", "10,13"},
    // The side that decides alone spares the other one's division by zero.
    {"SPEED - 60 <> 0 AND 120 / (SPEED - 60) > 5", "13"},
    {"SPEED = 60 OR 120 / (SPEED - 60) > 5", "11,13"},
};

// Conditions that neither statement can run, with the same message.
const WhereCase RefusedWhereCases[] = {
    {"120 / (SPEED - 60) > 5",
     "divisione per zero calcolando la condizione 120 / (SPEED - 60) > 5 per il record 2"},
    {"NAME = 1", "la colonna NAME è di tipo C, non numerica: non si può confrontare con un numero"},
    {"SPEED = 'a'", "'a' è un testo, non un numero: non si può confrontare con un numero"},
    {"NAME + 1 > 2", "la colonna NAME è di tipo C, non numerica: non si può usare in un calcolo"},
    {"teams.PLAYERID = 1", "di un'altra tabella"},
    {"SPEED > 1 AND FOO = 2", "la tabella players non ha la colonna FOO"},
    {"SPEED", "qui va una condizione"},
};

QStringList ids(const char *commaSeparated)
{
    return *commaSeparated ? list(commaSeparated) : QStringList();
}

TEST(RosterDbWhere, SelectAndUpdateChooseTheSameRows)
{
    for (const WhereCase &c : WhereCases) {
        SCOPED_TRACE(c.where);
        const QString where = QString::fromUtf8(c.where);
        const QStringList expected = ids(c.selected);
        TempDir dir;
        makePlayers(dir);
        RosterDb db;
        db.openFolder(dir.path());
        const QByteArray select =
            (QStringLiteral("SELECT PLAYERID FROM players WHERE ") + where).toUtf8();
        EXPECT_EQ(column(db, "PLAYERID", select.constData()), expected);

        // The UPDATE marks the rows it chose: no CHEMTYPE is 0 before.
        EXPECT_EQ(db.update(QStringLiteral("UPDATE players SET CHEMTYPE=0 WHERE ") + where),
                  static_cast<int>(expected.size()));
        EXPECT_EQ(column(db, "PLAYERID", "SELECT PLAYERID FROM players WHERE CHEMTYPE = 0"),
                  expected);
        db.discard();
    }
}

TEST(RosterDbWhere, SelectAndUpdateRefuseTheSameConditions)
{
    for (const WhereCase &c : RefusedWhereCases) {
        SCOPED_TRACE(c.where);
        const QString where = QString::fromUtf8(c.where);
        const QString fragment = QString::fromUtf8(c.selected);
        TempDir dir;
        const QByteArray before = TempDir::readFile(makePlayers(dir));
        {
            RosterDb db;
            db.openFolder(dir.path());
            const QString selectError = errorOf(
                [&] { db.select(QStringLiteral("SELECT PLAYERID FROM players WHERE ") + where); });
            EXPECT_TRUE(selectError.contains(fragment)) << selectError.toStdString();
            const QString updateError = errorOf(
                [&] { db.update(QStringLiteral("UPDATE players SET CHEMTYPE=0 WHERE ") + where); });
            EXPECT_TRUE(updateError.contains(fragment)) << updateError.toStdString();
            db.close();
        }
        EXPECT_EQ(dir.read(QStringLiteral("players.dbf")), before);
    }
    // Each says what it left undone.
    TempDir dir;
    makePlayers(dir);
    RosterDb db;
    db.openFolder(dir.path());
    EXPECT_TRUE(errorOf([&] {
                    db.select(QStringLiteral("SELECT * FROM players WHERE 1 / (SPEED - 60) > 0"));
                }).endsWith(QStringLiteral("nessuna riga è stata letta.")));
    EXPECT_TRUE(errorOf([&] {
                    db.update(
                        QStringLiteral("UPDATE players SET SPEED=1 WHERE 1 / (SPEED - 60) > 0"));
                }).endsWith(QStringLiteral("nessuna riga è stata modificata.")));
}

// players.dbf for ORDER BY: names in mixed case with a tie and a Null, speeds with
// ties and a Null, fractions; the sixth record is deleted.
QString makeSortable(const TempDir &dir)
{
    const std::vector<DbfColumnDef> columns = {
        {QStringLiteral("PLAYERID"), 'N', 3, 0, false}, {QStringLiteral("NAME"), 'C', 10, 0, true},
        {QStringLiteral("SPEED"), 'N', 3, 0, true},     {QStringLiteral("TEAM"), 'N', 2, 0, false},
        {QStringLiteral("RATING"), 'N', 5, 2, false},
    };
    const auto n = [](double v) { return DbValue::number(v); };
    const auto t = [](const char *s) { return DbValue::text(QString::fromLatin1(s)); };
    const DbValue null;
    const std::vector<std::vector<DbValue>> rows = {
        {n(1), t("neri"), n(70), n(1), n(2.5)},     {n(2), t("Bianchi"), null, n(2), n(1)},
        {n(3), t("ROSSI"), n(50), n(1), n(1)},      {n(4), null, n(70), n(2), n(-1)},
        {n(5), t("bianchi  "), n(50), n(1), n(10)}, {n(6), t("Abate"), n(1), n(1), n(0)},
    };
    const QString path = dir.file(QStringLiteral("players.dbf"));
    createDbfTable(path, DbfFlavour::VisualFoxPro, columns, rows);
    markDeleted(path, 5);
    return path;
}

TEST(RosterDbSelect, OrderByColumns)
{
    struct Case
    {
        const char *tail; // after "SELECT PLAYERID FROM players "
        const char *ids;
    };
    const Case cases[] = {
        {"", "1,2,3,4,5"},
        // Texts without regard to case, Null first; Bianchi and bianchi tie and keep
        // their record order.
        {"ORDER BY NAME", "4,2,5,1,3"},
        {"ORDER BY NAME ASC", "4,2,5,1,3"},
        {"ORDER BY NAME DESC", "3,1,2,5,4"},
        // Numbers by value: 10 after 2.5.
        {"ORDER BY RATING", "4,2,3,1,5"},
        {"ORDER BY SPEED", "2,3,5,1,4"},
        {"ORDER BY SPEED DESC", "1,4,3,5,2"},
        // The second column orders the ties of the first.
        {"ORDER BY SPEED, NAME", "2,5,3,4,1"},
        {"ORDER BY SPEED DESC, NAME ASC", "4,1,5,3,2"},
        {"order by Team, rating desc", "5,1,3,2,4"},
        {"ORDER BY players.TEAM DESC", "2,4,1,3,5"},
        // With a WHERE, the rows it chose.
        {"WHERE SPEED >= 50 ORDER BY NAME", "4,5,1,3"},
        {"WHERE TEAM = 1 AND NOT NAME = 'neri' ORDER BY RATING DESC;", "5,3"},
    };
    TempDir dir;
    makeSortable(dir);
    RosterDb db;
    db.openFolder(dir.path());
    for (const Case &c : cases) {
        const QByteArray statement = QByteArray("SELECT PLAYERID FROM players ") + c.tail;
        EXPECT_EQ(column(db, "PLAYERID", statement.constData()), list(c.ids)) << c.tail;
    }
    // The columns of a SELECT * come in table order whatever the order of the rows.
    RowSet rs = db.select(QStringLiteral("SELECT * FROM players ORDER BY SPEED DESC"));
    EXPECT_EQ(rs.fieldName(0), QStringLiteral("PLAYERID"));
    EXPECT_EQ(show(rs.field(u"NAME")), QStringLiteral("neri      "));

    const Case refused[] = {
        {"ORDER BY FOO", "la tabella players non ha la colonna FOO"},
        {"ORDER BY teams.NAME", "di un'altra tabella"},
        {"WHERE FOO = 1 ORDER BY NAME", "la tabella players non ha la colonna FOO"},
    };
    for (const Case &c : refused) {
        const QString message = errorOf([&] {
            db.select(QStringLiteral("SELECT PLAYERID FROM players ") + QLatin1String(c.tail));
        });
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.ids))) << c.tail << "\n"
                                                                << message.toStdString();
    }
}

TEST(RosterDbUpdate, StatementsRefusedWriteNothing)
{
    struct Case
    {
        const char *statement;
        const char *fragment;
    };
    const Case cases[] = {
        {"UPDATE players SET RATING=((SPEED-50) * ((75-55) / (50-50))+55) WHERE POSITION=0",
         "divisione per zero calcolando RATING = ((SPEED-50) * ((75-55) / (50-50))+55) per il "
         "record 1"},
        {"UPDATE players SET SPEED=1, RATING=RATING/(SPEED-60)", "per il record 2"},
        {"UPDATE players SET SPEED=SPEED*100", "SPEED"}, // 5000 does not fit N(3)
        {"UPDATE players SET SPEED=1 WHERE NAME=1",
         "la colonna NAME è di tipo C, non numerica: non si può confrontare con un numero"},
        {"UPDATE players SET NAME=1", "NAME è di tipo C, non numerica: non le si può assegnare"},
        {"UPDATE players SET SPEED=NAME+1", "NAME è di tipo C, non numerica: non si può usare"},
        {"UPDATE players SET CHEMSTRY=1", "la tabella players non ha la colonna CHEMSTRY"},
        {"UPDATE players SET SPEED=1, Speed=2", "SPEED è assegnata due volte"},
        {"UPDATE players SET teams.SPEED=1", "di un'altra tabella"},
        {"UPDATE players SET SPEED=1 WHERE teams.PLAYERID=1", "di un'altra tabella"},
        {"UPDATE players SET SPEED=SPEED 1", "posizione 32 "},
        {"UPDATE players SET SPEED=1 WHERE SPEED = 'a'",
         "posizione 42 di «UPDATE players SET SPEED=1 WHERE SPEED = 'a'»: 'a' è un testo, non "
         "un numero: non si può confrontare con un numero"},
        {"UPDATE players SET SPEED=1 WHERE NAME + 1 > 2",
         "posizione 34 di «UPDATE players SET SPEED=1 WHERE NAME + 1 > 2»: la colonna NAME è "
         "di tipo C, non numerica: non si può usare in un calcolo"},
        {"UPDATE players SET SPEED=1 WHERE -NAME < 0", "posizione 35 "},
        {"UPDATE players SET SPEED='x'",
         "'x' è un testo, non un numero: non si può assegnare a una colonna numerica"},
        {"UPDATE players SET SPEED=NAME", "NAME è di tipo C, non numerica: non si può assegnare"},
        {"UPDATE players SET SPEED=1 WHERE 120 / (SPEED - 60) > 5",
         "divisione per zero calcolando la condizione 120 / (SPEED - 60) > 5 per il record 2"},
        {"UPDATE players SET SPEED=1 WHERE SPEED > 1 AND FOO = 2",
         "la tabella players non ha la colonna FOO"},
        {"UPDATE playmap SET OFF_1 = 1 WHERE TEAMNUM=5", "manca il file playmap.dbf"},
        {"SELECT * FROM players", "qui è atteso un UPDATE"},
    };
    for (const Case &c : cases) {
        TempDir dir;
        const QByteArray before = TempDir::readFile(makePlayers(dir));
        {
            RosterDb db;
            db.openFolder(dir.path());
            const QString message = errorOf([&] { db.update(QString::fromLatin1(c.statement)); });
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.fragment))) << c.statement << "\n"
                                                                         << message.toStdString();
            // The connection goes on: the refused statement left nothing pending.
            EXPECT_EQ(column(db, "SPEED"), list("50,60,80,null")) << c.statement;
            db.close();
        }
        EXPECT_EQ(dir.read(QStringLiteral("players.dbf")), before) << c.statement;
    }
}

TEST(RosterDbUpdate, EarlierStatementsStayWrittenWhenALaterOneFails)
{
    TempDir dir;
    makePlayers(dir);
    {
        RosterDb db;
        db.openFolder(dir.path());
        EXPECT_EQ(db.update(QStringLiteral("UPDATE players SET SPEED=5 WHERE PLAYERID=10")), 1);
        EXPECT_THROW(db.update(QStringLiteral("UPDATE players SET SPEED=SPEED/0")), DbError);
        // Record 1 is written before record 2 fails: it goes back to the 5 staged before.
        EXPECT_THROW(db.update(QStringLiteral(
                         "UPDATE players SET SPEED=SPEED+1, CHEMTYPE=CHEMTYPE/(SPEED-60)")),
                     DbError);
        EXPECT_EQ(column(db, "SPEED"), list("5,60,80,null"));
        EXPECT_EQ(db.update(QStringLiteral("UPDATE players SET CHEMTYPE=9 WHERE PLAYERID=13")), 1);
        // Not closed: the destructor commits.
    }
    EXPECT_EQ(column(dir.path(), "SPEED"), list("5,60,80,null"));
    EXPECT_EQ(column(dir.path(), "CHEMTYPE"), list("3,4,9,7"));
}

TEST(RosterDbUpdate, LaterStatementsSeeEarlierOnes)
{
    TempDir dir;
    const QString path = makePlayers(dir);
    const QByteArray before = TempDir::readFile(path);
    RosterDb db;
    db.openFolder(dir.path());
    RowSet open = db.select(QStringLiteral("SELECT players.NAME FROM players"));

    // A WHERE on a column that an earlier statement changed finds the new values.
    EXPECT_EQ(db.update(QStringLiteral("UPDATE players SET PLAYERID=77 WHERE PLAYERID=10")), 1);
    EXPECT_EQ(db.update(QStringLiteral("UPDATE players SET PLAYERID=10 WHERE PLAYERID=10")), 0);
    EXPECT_EQ(db.update(QStringLiteral("UPDATE players SET SPEED=7 WHERE PLAYERID=77")), 1);
    EXPECT_EQ(db.update(QStringLiteral("UPDATE players SET SPEED=SPEED+1 WHERE SPEED=7")), 1);
    EXPECT_EQ(column(db, "PLAYERID"), list("77,11,13,-1"));
    EXPECT_EQ(column(db, "SPEED"), list("8,60,80,null"));
    EXPECT_EQ(TempDir::readFile(path), before); // written at close

    // Many single-row statements on one connection, as a team save sends them.
    for (const int id : {11, 13, -1, 11})
        db.update(
            QStringLiteral("UPDATE players SET CHEMTYPE=CHEMTYPE+1 WHERE PLAYERID=%1").arg(id));
    db.close();
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(column(dir.path(), "CHEMTYPE"), list("3,6,7,8"));
    EXPECT_EQ(column(dir.path(), "PLAYERID"), list("77,11,13,-1"));

    // The row set taken before is still walkable after the connection closed.
    open.moveFirst();
    EXPECT_EQ(show(open.field(u"name")), QLatin1String("Rossi     "));
}

TEST(RosterDbUpdate, DeletedRecordKeepsItsBytes)
{
    TempDir dir;
    const QString path = makePlayers(dir);
    const QByteArray before = TempDir::readFile(path);
    {
        RosterDb db;
        db.openFolder(dir.path());
        EXPECT_EQ(db.update(QStringLiteral("UPDATE players SET SPEED=1, RATING=2, NUMBER=3")), 4);
    }
    const QByteArray after = TempDir::readFile(path);
    ASSERT_EQ(after.size(), before.size());
    const auto u16 = [&](int at) {
        return static_cast<unsigned char>(before[at]) | static_cast<unsigned char>(before[at + 1])
                                                            << 8;
    };
    const int recordLength = u16(10);
    const int deleted = u16(8) + 2 * recordLength;
    EXPECT_EQ(after.mid(deleted, recordLength), before.mid(deleted, recordLength));
    EXPECT_NE(after.mid(deleted - recordLength, recordLength),
              before.mid(deleted - recordLength, recordLength));
}

// --- Two connections on one table ------------------------------------------------------

TEST(RosterDbSharing, AnUpdateComputesFromTheFileAsItIsNow)
{
    TempDir dir;
    makePlayers(dir);
    RosterDb first;
    first.openFolder(dir.path());
    EXPECT_EQ(column(first, "SPEED"), list("50,60,80,null")); // read, not yet written
    {
        RosterDb second;
        second.openFolder(dir.path());
        second.update(QStringLiteral("UPDATE players SET SPEED = SPEED + 1"));
        second.close();
    }
    // The first connection's image is older than the file: it reads the table again
    // before it computes, so the other program's change is not undone.
    first.update(QStringLiteral("UPDATE players SET SPEED = SPEED + 1"));
    first.close();
    EXPECT_EQ(column(dir.path(), "SPEED"), list("52,62,82,null"));
}

TEST(RosterDbSharing, AReaderInTheSameProgramDoesNotWaitForItsOwnWriter)
{
    TempDir dir;
    makePlayers(dir);
    RosterDb writer;
    writer.openFolder(dir.path());
    writer.setLockTimeout(100);
    writer.update(QStringLiteral("UPDATE players SET SPEED = 1"));
    // The editor's load while its own save holds the lock: the committed values, at once.
    RosterDb reader;
    reader.openFolder(dir.path());
    EXPECT_EQ(column(reader, "SPEED"), list("50,60,80,null"));
    reader.close();
    writer.close();
    EXPECT_EQ(column(dir.path(), "SPEED"), list("1,1,1,1"));
}

TEST(RosterDbSharing, ATableInUseRefusesTheUpdateAndWritesNothing)
{
    TempDir dir;
    const QString path = makePlayers(dir);
    const QByteArray before = TempDir::readFile(path);
    TableLock other = TableLock::acquire(path, TableLock::Mode::Exclusive, 0);
    RosterDb db;
    db.openFolder(dir.path());
    db.setLockTimeout(100);
    EXPECT_EQ(errorOf([&] { db.update(QStringLiteral("UPDATE players SET SPEED = 1")); }),
              QStringLiteral("La tabella players.dbf è in uso da un altro programma: riprovare"));
    db.close();
    other.release();
    EXPECT_EQ(TempDir::readFile(path), before);
}

TEST(RosterDbSharing, ATableDeletedAfterTheReadIsNotCreatedAgain)
{
    TempDir dir;
    const QString path = makePlayers(dir);
    RosterDb db;
    db.openFolder(dir.path());
    column(db, "SPEED");
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(errorOf([&] {
                    db.update(QStringLiteral("UPDATE players SET SPEED = 1"));
                }).contains(QStringLiteral("players.dbf non c'è più")));
    db.close();
    EXPECT_FALSE(QFile::exists(path));
}

TEST(RosterDbSharing, AWriteRequiresTheTableThatWasLoaded)
{
    TempDir dir;
    const QString path = makePlayers(dir);
    TableIdentity loaded;
    {
        RosterDb db;
        db.openFolder(dir.path());
        RowSet rows = db.select(QStringLiteral("SELECT PLAYERID FROM players"));
        loaded = rows.tableIdentity();
        db.close();
    }
    ASSERT_TRUE(loaded.isValid());

    // Unchanged: the write goes ahead, and the connection's own commit moves the
    // expectation along for its next statement.
    {
        RosterDb db;
        db.openFolder(dir.path());
        db.expectTable(QStringLiteral("PLAYERS"), loaded);
        EXPECT_EQ(db.update(QStringLiteral("UPDATE players SET SPEED = 1 WHERE PLAYERID = 10")), 1);
        db.commit();
        EXPECT_EQ(db.update(QStringLiteral("UPDATE players SET SPEED = 2 WHERE PLAYERID = 11")), 1);
        db.close();
    }
    EXPECT_EQ(column(dir.path(), "SPEED"), list("1,2,80,null"));

    // Changed by another program since the load: refused, the file as that program
    // left it.
    {
        RosterDb other;
        other.openFolder(dir.path());
        other.update(QStringLiteral("UPDATE players SET CHEMTYPE = 9 WHERE PLAYERID = 13"));
    }
    const QByteArray outside = TempDir::readFile(path);
    RosterDb db;
    db.openFolder(dir.path());
    db.expectTable(QStringLiteral("players"), loaded);
    EXPECT_EQ(errorOf([&] { db.update(QStringLiteral("UPDATE players SET SPEED = 3")); }),
              QStringLiteral("players.dbf è stato modificato da un altro programma dopo il "
                             "caricamento: ricaricare con Aggiorna Percorsi"));
    db.close();
    EXPECT_EQ(TempDir::readFile(path), outside);
}

TEST(RosterDbConnection, OpenThroughADsnFile)
{
    TempDir roster;
    makePlayers(roster);
    TempDir program;
    const QByteArray lines = "[ODBC]\r\n"
                             "Driver={Driver para o Microsoft Visual FoxPro}\r\n"
                             "SourceDB=" +
                             roster.path().toLocal8Bit() +
                             "\r\n"
                             "SourceType = DBF\r\n"
                             "Exclusive = No\r\n"
                             "[Microsoft Office]\r\n"
                             "DefaultTable = Appearance\r\n";
    program.write(QStringLiteral("DBCurrent.dsn"), lines);
    program.write(QStringLiteral("senza.dsn"), "[ODBC]\r\nSourceType = DBF\r\n");

    RosterDb db;
    db.open(QStringLiteral("FileDSN=") + program.file(QStringLiteral("DBCurrent.dsn")));
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(column(db, "PLAYERID"), list("10,11,13,-1"));
    EXPECT_TRUE(
        errorOf([&] { db.openFolder(roster.path()); }).contains(QStringLiteral("già aperta")));
    db.close();

    struct Case
    {
        QString connection;
        const char *fragment;
    };
    const Case cases[] = {
        {QStringLiteral("FileDSN=") + program.file(QStringLiteral("manca.dsn")), "manca.dsn"},
        {QStringLiteral("FileDSN=") + program.file(QStringLiteral("senza.dsn")), "SourceDB"},
        {QStringLiteral("DSN=roster"), "«DSN=roster»"},
        {QStringLiteral("FileDSN="), "FileDSN="},
    };
    for (const Case &c : cases) {
        RosterDb failing;
        EXPECT_TRUE(
            errorOf([&] { failing.open(c.connection); }).contains(QString::fromUtf8(c.fragment)))
            << c.connection.toStdString();
        EXPECT_FALSE(failing.isOpen());
    }
    RosterDb nowhere;
    EXPECT_TRUE(errorOf([&] {
                    nowhere.openFolder(roster.file(QStringLiteral("manca")));
                }).contains(QLatin1String("non esiste")));
}

TEST(RosterDbConnection, StatementOnAClosedConnection)
{
    TempDir dir;
    makePlayers(dir);
    RosterDb db;
    EXPECT_TRUE(errorOf([&] {
                    db.select(QStringLiteral("SELECT * FROM players"));
                }).contains(QStringLiteral("connessione al database è chiusa")));
    db.openFolder(dir.path());
    db.close();
    db.close(); // a second close does nothing
    EXPECT_TRUE(errorOf([&] {
                    db.update(QStringLiteral("UPDATE players SET SPEED=1"));
                }).contains(QStringLiteral("connessione al database è chiusa")));
    db.openFolder(dir.path()); // a closed connection opens again
    EXPECT_EQ(std::get<int>(db.execute(QStringLiteral("UPDATE players SET SPEED=1"))), 4);
    EXPECT_EQ(std::get<RowSet>(db.execute(QStringLiteral("SELECT * FROM players"))).fieldCount(),
              8);
}

} // namespace
