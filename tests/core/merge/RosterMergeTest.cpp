#include "core/merge/RosterMerge.h"
#include "core/merge/MergeError.h"
#include "core/rosterdb/RosterDb.h"
#include "core/rosterdb/table/DbfTable.h"
#include "core/write/RosterWrite.h"

#include "MergeFolders.h"
#include "PlaymapFixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

const MergeOptions Options{300, 0};

using Edit = std::function<void(FixtureRoster &)>;
using Touch = std::function<void(const MergeFolders &)>;

struct Expected
{
    MergeUnmatched::Kind kind;
    RosterTable table;
    const char *name; // the player's Name, or the team's label
};

struct Case
{
    const char *what;
    Edit base;
    Edit mio;
    Edit altro;
    Touch touch; // after the folders are written
    int conflicts;
    std::vector<Expected> unmatched;
};

void none(FixtureRoster &)
{
}

QString nameOf(const RosterMerge &merge, const MergeUnmatched &u)
{
    const MergeEntry &e = merge.entries()[static_cast<std::size_t>(u.entry)];
    return e.kind == MergeEntry::Kind::Player ? e.name : e.team;
}

// Rewrites the bytes of one field of a table in place, as another program would.
void rewriteField(const QString &path, int row, const char *column, const QByteArray &bytes)
{
    const auto table = DbfTable::open(path);
    const std::int64_t at = table->recordOffset(row) +
                            table->column(table->columnIndex(QString::fromLatin1(column))).offset;
    QByteArray image = TempDir::readFile(path);
    image.replace(at, bytes.size(), bytes);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(image);
}

void writePlaymaps(const MergeFolders &f, int altroTeam, int altroOff1)
{
    for (const QString &folder : {f.base(), f.mio()})
        writePlaymap(QDir(folder).filePath(QStringLiteral("playmap.dbf")), playmapLeague(3));
    std::vector<PlaymapFixtureRow> rows = playmapLeague(3);
    rows[static_cast<std::size_t>(altroTeam)].playbooks[0] = altroOff1;
    writePlaymap(QDir(f.altro()).filePath(QStringLiteral("playmap.dbf")), rows);
}

std::vector<Case> cases()
{
    using K = MergeUnmatched::Kind;
    const RosterTable P = RosterTable::Players;
    return {
        {"only the other changed a rating",
         none,
         none,
         [](FixtureRoster &r) { setValue(r, 1, "OverAllRtg", DbValue::number(75)); },
         nullptr,
         0,
         {}},
        {"only mine changed one",
         none,
         [](FixtureRoster &r) { setValue(r, 2, "Speed", DbValue::number(99)); },
         none,
         nullptr,
         0,
         {}},
        {"both changed it alike",
         none,
         [](FixtureRoster &r) { setValue(r, 1, "OverAllRtg", DbValue::number(80)); },
         [](FixtureRoster &r) { setValue(r, 1, "OverAllRtg", DbValue::number(80)); },
         nullptr,
         0,
         {}},
        {"both changed it, each its own way",
         none,
         [](FixtureRoster &r) { setValue(r, 1, "OverAllRtg", DbValue::number(71)); },
         [](FixtureRoster &r) { setValue(r, 1, "OverAllRtg", DbValue::number(72)); },
         nullptr,
         1,
         {}},
        {"a Null taken, and a value over a Null",
         [](FixtureRoster &r) { setValue(r, 402, "Number", DbValue()); },
         [](FixtureRoster &r) { setValue(r, 402, "Number", DbValue()); },
         [](FixtureRoster &r) {
             setValue(r, 1, "Number", DbValue());
             setValue(r, 402, "Number", DbValue::number(9));
         },
         nullptr,
         0,
         {}},
        {"names and ids are never merged",
         none,
         none,
         [](FixtureRoster &r) {
             playerOf(r, 1).name = QStringLiteral("Rossini");
             setValue(r, 1, "OverAllRtg", DbValue::number(77));
         },
         nullptr,
         0,
         {}},
        {"players paired by name in another row order, their appearance with them",
         none,
         [](FixtureRoster &r) { setValue(r, 402, "Jump", DbValue::number(11)); },
         [](FixtureRoster &r) {
             std::reverse(r.players.begin(), r.players.end());
             setValue(r, 401, "Speed", DbValue::number(12));
             playerOf(r, 401).height = DbValue::number(84);
         },
         nullptr,
         0,
         {}},
        {"a team move in mine and a rating change in the other, for one player",
         none,
         [](FixtureRoster &r) { setValue(r, 2, "Team", DbValue::number(50)); },
         [](FixtureRoster &r) { setValue(r, 2, "OverAllRtg", DbValue::number(68)); },
         nullptr,
         0,
         {}},
        {"a player new in the other, and one gone from it",
         none,
         none,
         [](FixtureRoster &r) { r.players.back() = ratedPlayer(403, "Nuovo", "Arrivato", 50, 40); },
         nullptr,
         0,
         {{K::GoneFromAltro, P, "Neri"}, {K::NewInAltro, P, "Nuovo"}}},
        {"a player new in mine, in the place of one the other still has",
         none,
         [](FixtureRoster &r) { r.players.back() = ratedPlayer(404, "Giovane", "Leo", 50, 45); },
         [](FixtureRoster &r) { setValue(r, 402, "Speed", DbValue::number(33)); },
         nullptr,
         0,
         {{K::NewInMio, P, "Giovane"}, {K::GoneFromMio, P, "Neri"}}},
        {"a player above NumIdMax renamed in the other: gone, and new",
         none,
         none,
         [](FixtureRoster &r) {
             playerOf(r, 401).name = QStringLiteral("Verdini");
             setValue(r, 401, "OverAllRtg", DbValue::number(90));
         },
         nullptr,
         0,
         {{K::GoneFromAltro, P, "Verdi"}, {K::NewInAltro, P, "Verdini"}}},
        {"a column the windows do not load",
         [](FixtureRoster &r) { r.playersColumns = 64; },
         [](FixtureRoster &r) {
             r.playersColumns = 64;
             setValue(r, 1, "FILLER_002", DbValue::number(5));
         },
         [](FixtureRoster &r) {
             r.playersColumns = 64;
             setValue(r, 2, "FILLER_001", DbValue::number(7));
             setValue(r, 1, "FILLER_002", DbValue::number(6));
         },
         nullptr,
         1,
         {}},
        {"two rows of the other pair with one of mine",
         none,
         none,
         [](FixtureRoster &r) {
             FixturePlayer twin = playerOf(r, 401);
             twin.set.emplace_back(QStringLiteral("Speed"), DbValue::number(1));
             r.players.push_back(twin);
             setValue(r, 401, "Speed", DbValue::number(2));
         },
         nullptr,
         0,
         {{K::SeveralInAltro, P, "Verdi"}}},
        {"a player the base does not have",
         [](FixtureRoster &r) { r.players.pop_back(); },
         [](FixtureRoster &r) { setValue(r, 402, "Speed", DbValue::number(80)); },
         [](FixtureRoster &r) { setValue(r, 402, "Speed", DbValue::number(90)); },
         nullptr,
         1,
         {{K::NotInBase, P, "Neri"}}},
        {"teams by TEAMNUM, in another order",
         none,
         [](FixtureRoster &r) { r.teams[0].teamName = QStringLiteral("Aironi Blu"); },
         [](FixtureRoster &r) {
             std::reverse(r.teams.begin(), r.teams.end());
             r.teams[0].cityName = QStringLiteral("Montefalco");
         },
         nullptr,
         0,
         {}},
        {"a column the other lacks",
         none,
         none,
         [](FixtureRoster &r) {
             r.playersColumns = 48;
             setValue(r, 2, "OverAllRtg", DbValue::number(61));
         },
         nullptr,
         0,
         {}},
        {"the other's own way of writing a number",
         none,
         none,
         none,
         [](const MergeFolders &f) {
             rewriteField(f.in(f.altro(), "players.dbf"), 0, "OverAllRtg", "   075.00");
         },
         0,
         {}},
        {"playbooks by TEAMNUM",
         none,
         none,
         none,
         [](const MergeFolders &f) { writePlaymaps(f, 1, 29); },
         0,
         {}},
        {"mine has no appearance row for its last player",
         none,
         [](FixtureRoster &r) { r.appearanceRows = 3; },
         [](FixtureRoster &r) { playerOf(r, 402).weight = DbValue::number(250); },
         nullptr,
         0,
         {}},
    };
}

// The merge of the case's folders, written into Mio with every conflict taking `side`.
RosterMerge mergeAndWrite(const MergeFolders &f, MergeSide side)
{
    RosterMerge merge = RosterMerge::ofFolders(f.base(), f.mio(), f.altro(), Options);
    merge.chooseAll(side);
    if (merge.hasChanges()) {
        const WriteResult r = writeToRoster(merge.writeRequest(f.program(), merge.historyLabel()));
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
    }
    return merge;
}

void writeCase(const MergeFolders &f, const Case &c)
{
    // Each edit starts from the same league.
    FixtureRoster base = mergeLeague();
    FixtureRoster mio = base;
    FixtureRoster altro = base;
    c.base(base);
    c.mio(mio);
    c.altro(altro);
    f.write(base, mio, altro);
    if (c.touch)
        c.touch(f);
}

TEST(RosterMerge, EveryTableEndsAsAnIndependentReadingOfTheThreeFoldersSays)
{
    for (const Case &c : cases()) {
        for (const MergeSide side : {MergeSide::Mio, MergeSide::Altro}) {
            SCOPED_TRACE(std::string(c.what) + ", conflicts to " + sideText(side).toStdString());
            MergeFolders f;
            writeCase(f, c);
            const QString expected = f.dir.file(QStringLiteral("atteso"));
            const QByteArray summary =
                runFixtureScript("merge_with_python.py", {f.base(), f.mio(), f.altro(), expected,
                                                          sideText(side), QStringLiteral("300")});
            const RosterMerge merge = mergeAndWrite(f, side);

            for (const QString &table : mergedTables()) {
                const QString ours = QDir(f.mio()).filePath(table);
                if (!QFile::exists(ours))
                    continue;
                EXPECT_EQ(withoutDate(TempDir::readFile(ours)),
                          withoutDate(TempDir::readFile(QDir(expected).filePath(table))))
                    << table.toStdString();
            }
            int pythonConflicts = 0;
            const QJsonObject tables = QJsonDocument::fromJson(summary).object();
            for (auto it = tables.begin(); it != tables.end(); ++it)
                pythonConflicts += it.value().toObject().value(QStringLiteral("conflicts")).toInt();
            EXPECT_EQ(static_cast<int>(merge.conflicts().size()), c.conflicts);
            EXPECT_EQ(pythonConflicts, c.conflicts);

            std::vector<std::pair<MergeUnmatched::Kind, QString>> unmatched;
            for (const MergeUnmatched &u : merge.unmatched())
                unmatched.emplace_back(u.kind, nameOf(merge, u));
            std::vector<std::pair<MergeUnmatched::Kind, QString>> wanted;
            for (const Expected &e : c.unmatched)
                wanted.emplace_back(e.kind, QString::fromUtf8(e.name));
            EXPECT_EQ(unmatched, wanted);
        }
    }
}

// Changes to every table of the league, with a Null, a team move, a number written
// another way and a playbook.
FixtureRoster changedLeague()
{
    FixtureRoster r = mergeLeague();
    setValue(r, 1, "OverAllRtg", DbValue::number(75));
    setValue(r, 2, "Number", DbValue());
    setValue(r, 401, "Team", DbValue::number(0));
    setValue(r, 402, "Speed", DbValue::number(1));
    playerOf(r, 2).height = DbValue::number(85);
    r.teams[2].teamName = QStringLiteral("Falchi Neri");
    return r;
}

std::vector<QByteArray> tablesOf(const QString &folder)
{
    std::vector<QByteArray> out;
    for (const QString &t : mergedTables())
        out.push_back(withoutDate(TempDir::readFile(QDir(folder).filePath(t))));
    return out;
}

TEST(RosterMerge, EqualRostersGiveNothingToWrite)
{
    MergeFolders f;
    f.write(changedLeague(), changedLeague(), changedLeague());
    for (const QString &folder : {f.base(), f.mio(), f.altro()})
        writePlaymap(f.in(folder, "playmap.dbf"), playmapLeague(3));
    const RosterMerge merge = RosterMerge::ofFolders(f.base(), f.mio(), f.altro(), Options);
    EXPECT_TRUE(merge.conflicts().empty());
    EXPECT_TRUE(merge.unmatched().empty());
    EXPECT_FALSE(merge.hasChanges());
    EXPECT_TRUE(merge.changes().empty());
    EXPECT_TRUE(merge.writeRequest(f.program(), merge.historyLabel()).rawWrites.empty());
    for (const MergeTableSummary &s : merge.summary())
        EXPECT_EQ(s.cellsTaken + s.cellsKept + s.cellsAlike + s.conflicts, 0)
            << s.fileName.toStdString();
}

TEST(RosterMerge, MioAsTheBaseEndsWithTheOthersValuesInEveryCell)
{
    MergeFolders f;
    f.write(mergeLeague(), mergeLeague(), changedLeague());
    writePlaymaps(f, 1, 29);
    rewriteField(f.in(f.altro(), "players.dbf"), 0, "OverAllRtg", "   075.00");
    mergeAndWrite(f, MergeSide::Mio);
    EXPECT_EQ(tablesOf(f.mio()), tablesOf(f.altro()));
}

TEST(RosterMerge, TheOtherAsTheBaseChangesNothing)
{
    MergeFolders f;
    f.write(mergeLeague(), changedLeague(), mergeLeague());
    const std::vector<QByteArray> before = tablesOf(f.mio());
    const RosterMerge merge = RosterMerge::ofFolders(f.base(), f.mio(), f.altro(), Options);
    EXPECT_TRUE(merge.conflicts().empty());
    EXPECT_FALSE(merge.hasChanges());
    EXPECT_GT(merge.summary()[0].cellsKept, 0);
    EXPECT_EQ(tablesOf(f.mio()), before);
}

TEST(RosterMerge, TheSameFoldersGiveTheSameMergeEveryTime)
{
    MergeFolders f;
    FixtureRoster mio = mergeLeague();
    setValue(mio, 1, "OverAllRtg", DbValue::number(71));
    setValue(mio, 402, "Jump", DbValue::number(9));
    FixtureRoster altro = changedLeague();
    altro.players.back() = ratedPlayer(403, "Nuovo", "Arrivato", 50, 40);
    f.write(mergeLeague(), mio, altro);
    const auto described = [&] {
        RosterMerge merge = RosterMerge::ofFolders(f.base(), f.mio(), f.altro(), Options);
        merge.chooseAll(MergeSide::Altro);
        QStringList text;
        for (const MergeChange &c : merge.changes())
            text << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(c.entry)
                        .arg(c.column, c.before, c.after)
                        .arg(c.conflict);
        for (const MergeUnmatched &u : merge.unmatched())
            text << QStringLiteral("u %1 %2").arg(static_cast<int>(u.kind)).arg(u.entry);
        for (const RawTableWrite &w : merge.writeRequest(f.program(), QString()).rawWrites) {
            for (const RangeChange &r : w.changes)
                text << w.table + QString::number(r.offset) +
                            QString::fromLatin1(r.written.toHex());
        }
        return text;
    };
    const QStringList first = described();
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(described(), first);
}

TEST(RosterMerge, TheOtherRostersBytesAreTakenAsTheyAre)
{
    MergeFolders f;
    const FixtureRoster base = mergeLeague();
    f.write(base, base, base);
    rewriteField(f.in(f.altro(), "players.dbf"), 0, "OverAllRtg", "   075.00");
    mergeAndWrite(f, MergeSide::Mio);
    EXPECT_TRUE(TempDir::readFile(f.in(f.mio(), "players.dbf")).contains("   075.00"));
}

TEST(RosterMerge, SummaryConflictsAndUnmatchedAsTheWindowShowsThem)
{
    MergeFolders f;
    FixtureRoster base = mergeLeague();
    FixtureRoster mio = base;
    FixtureRoster altro = base;
    setValue(mio, 1, "Speed", DbValue::number(71));
    setValue(altro, 1, "Speed", DbValue::number(72));
    setValue(altro, 1, "OverAllRtg", DbValue::number(90));
    altro.playersColumns = 48;
    f.write(base, mio, altro);
    const RosterMerge merge = RosterMerge::ofFolders(f.base(), f.mio(), f.altro(), Options);

    const MergeTableSummary &players = merge.summary()[0];
    EXPECT_EQ(players.fileName, QStringLiteral("players.dbf"));
    EXPECT_TRUE(players.merged);
    EXPECT_EQ(players.rowsPaired, 4);
    EXPECT_EQ(players.cellsTaken, 1);
    EXPECT_EQ(players.conflicts, 1);
    EXPECT_EQ(players.skippedColumns.size(), 14); // the hot spots
    EXPECT_EQ(players.skippedColumns.front(), QStringLiteral("HOTSPOT_0: manca nel roster altro"));
    EXPECT_EQ(merge.summary()[3].why,
              QStringLiteral("non unita: manca nel roster base, mio, altro"));

    ASSERT_EQ(merge.conflicts().size(), 1u);
    const MergeConflict &c = merge.conflicts().front();
    EXPECT_EQ(c.column, QStringLiteral("SPEED")); // as the table spells it
    EXPECT_EQ(c.base,
              QStringLiteral("%1").arg(defaultValue(QStringLiteral("Speed"), 1), 0, 'f', 2));
    EXPECT_EQ(c.mio, QStringLiteral("71.00"));
    EXPECT_EQ(c.altro, QStringLiteral("72.00"));
    EXPECT_EQ(c.choice, MergeSide::Mio);
    const MergeEntry &who = merge.entries()[static_cast<std::size_t>(c.entry)];
    EXPECT_EQ(who.name, QStringLiteral("Rossi"));
    EXPECT_EQ(who.fName, QString::fromUtf8("Niccolò"));
    EXPECT_EQ(who.team, QStringLiteral("Valdimare Aironi"));
    EXPECT_EQ(merge.historyLabel(), QStringLiteral("Unisci: altro"));
}

TEST(RosterMerge, ChoicesByConflictColumnAndPlayerDecideWhatIsWritten)
{
    MergeFolders f;
    FixtureRoster base = mergeLeague();
    FixtureRoster mio = base;
    FixtureRoster altro = base;
    for (const int id : {1, 2, 401}) {
        setValue(mio, id, "Speed", DbValue::number(10 + id % 10));
        setValue(altro, id, "Speed", DbValue::number(20 + id % 10));
        setValue(mio, id, "Jump", DbValue::number(30 + id % 10));
        setValue(altro, id, "Jump", DbValue::number(40 + id % 10));
    }
    f.write(base, mio, altro);
    RosterMerge merge = RosterMerge::ofFolders(f.base(), f.mio(), f.altro(), Options);
    ASSERT_EQ(merge.conflicts().size(), 6u);
    EXPECT_FALSE(merge.hasChanges());
    EXPECT_EQ(merge.chooseColumn(RosterTable::Players, u"jump", MergeSide::Altro), 3);
    EXPECT_EQ(merge.chooseEntry(merge.conflicts().front().entry, MergeSide::Altro), 2);
    merge.choose(merge.conflicts().size() - 1, MergeSide::Mio); // player 401's Jump back
    const RosterMerge::Pending pending = merge.pending(RosterTable::Players);
    EXPECT_EQ(pending.cells, 3);
    EXPECT_EQ(pending.rows, 2);

    ASSERT_TRUE(writeToRoster(merge.writeRequest(f.program(), merge.historyLabel())).ok());
    RosterDb db;
    db.openFolder(f.mio());
    RowSet rows = db.select(QStringLiteral("SELECT players.Speed, players.Jump FROM players"));
    std::vector<std::pair<double, double>> values;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        values.emplace_back(rows.field(0).toNumber(), rows.field(1).toNumber());
    EXPECT_EQ(values[0], std::make_pair(21.0, 41.0)); // the player: both Altro
    EXPECT_EQ(values[1], std::make_pair(12.0, 42.0)); // the column
    EXPECT_EQ(values[2], std::make_pair(11.0, 31.0)); // chosen back
}

TEST(RosterMerge, UndoGivesMioBackByteForByte)
{
    MergeFolders f;
    FixtureRoster base = mergeLeague();
    FixtureRoster mio = base;
    FixtureRoster altro = base;
    setValue(altro, 1, "OverAllRtg", DbValue::number(75));
    setValue(altro, 402, "Number", DbValue());
    playerOf(altro, 2).height = DbValue::number(85);
    altro.teams[2].teamName = QStringLiteral("Falchi Neri");
    f.write(base, mio, altro);
    writePlaymaps(f, 2, 17);
    std::vector<QByteArray> before;
    for (const QString &t : mergedTables())
        before.push_back(TempDir::readFile(QDir(f.mio()).filePath(t)));

    const RosterMerge merge = mergeAndWrite(f, MergeSide::Mio);
    for (const RosterTable t : AllRosterTables)
        EXPECT_EQ(merge.pending(t).cells, t == RosterTable::Players ? 2 : 1)
            << rosterTableName(t).data();
    const WriteRequest where(f.program(), WriteDsn::Current, f.mio(), {});
    const WriteResult undo = moveInHistory(where, HistoryMove::Undo);
    ASSERT_TRUE(undo.ok()) << undo.error.toStdString();
    EXPECT_EQ(undo.label, QStringLiteral("Unisci: altro"));
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(
            TempDir::readFile(QDir(f.mio()).filePath(mergedTables()[static_cast<qsizetype>(i)])),
            before[i])
            << mergedTables()[static_cast<qsizetype>(i)].toStdString();
    // The backup before the run's first write is there too.
    EXPECT_FALSE(QDir(QDir(f.program()).filePath(QStringLiteral("backup")))
                     .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                     .isEmpty());
}

TEST(RosterMerge, AnyTableOfMioChangedAfterTheReadRefusesTheWholeWrite)
{
    MergeFolders f;
    FixtureRoster base = mergeLeague();
    FixtureRoster altro = base;
    setValue(altro, 1, "OverAllRtg", DbValue::number(75));
    f.write(base, base, altro);
    const RosterMerge merge = RosterMerge::ofFolders(f.base(), f.mio(), f.altro(), Options);
    {
        // teams.dbf, which the merge reads but does not write.
        RosterDb other;
        other.openFolder(f.mio());
        other.update(QStringLiteral("UPDATE teams SET TEAMNUM = 8 WHERE TEAMNUM = 7"));
    }
    const QByteArray players = TempDir::readFile(f.in(f.mio(), "players.dbf"));
    const WriteResult r = writeToRoster(merge.writeRequest(f.program(), merge.historyLabel()));
    EXPECT_EQ(r.stage, WriteResult::Stage::Refused);
    EXPECT_TRUE(r.error.startsWith(QString::fromUtf8("teams.dbf è stato modificato")))
        << r.error.toStdString();
    EXPECT_EQ(TempDir::readFile(f.in(f.mio(), "players.dbf")), players);
}

TEST(RosterMerge, ATableWithAnIndexTheEngineCannotReadIsLeftAsItIs)
{
    MergeFolders f;
    FixtureRoster base = mergeLeague();
    FixtureRoster altro = base;
    setValue(altro, 1, "OverAllRtg", DbValue::number(75));
    playerOf(altro, 1).height = DbValue::number(88);
    f.write(base, base, altro);
    f.dir.write(QStringLiteral("mio/players.cdx"), QByteArray("non un indice"));
    const RosterMerge merge = mergeAndWrite(f, MergeSide::Altro);
    const MergeTableSummary &players = merge.summary()[0];
    EXPECT_EQ(players.cellsTaken, 0);
    ASSERT_FALSE(players.skippedColumns.isEmpty());
    EXPECT_TRUE(players.skippedColumns.front().contains(QStringLiteral("indice")))
        << players.skippedColumns.front().toStdString();
    EXPECT_EQ(merge.summary()[1].cellsTaken, 1); // appearance has no index
}

TEST(RosterMerge, AMissingTableOrAnUnreadableIdSaysWhichRosterAndRow)
{
    struct Failure
    {
        const char *what;
        Touch touch;
        std::vector<const char *> message; // parts of it
    };
    const Failure failures[] = {
        {"no teams in the other",
         [](const MergeFolders &f) { QFile::remove(f.in(f.altro(), "teams.dbf")); },
         {"Manca la tabella teams.dbf nel roster altro (", "non è stato scritto nulla"}},
        {"a PlayerId that is no number",
         [](const MergeFolders &f) {
             rewriteField(f.in(f.base(), "players.dbf"), 2, "PlayerId", "     abc ");
         },
         {"Nel roster base (", "tabella players.dbf, riga 3, colonna PLAYERID", "«     abc »"}},
    };
    for (const Failure &c : failures) {
        MergeFolders f;
        const FixtureRoster base = mergeLeague();
        f.write(base, base, base);
        c.touch(f);
        QString message;
        try {
            RosterMerge::ofFolders(f.base(), f.mio(), f.altro(), Options);
        } catch (const MergeError &e) {
            message = e.message();
        }
        for (const char *part : c.message)
            EXPECT_TRUE(message.contains(QString::fromUtf8(part)))
                << c.what << ": " << message.toStdString();
    }
}

} // namespace
