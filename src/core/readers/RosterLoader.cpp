#include "core/readers/RosterLoader.h"

#include "core/readers/PlayersStatement.h"
#include "core/readers/TableReading.h"
#include "core/roster/CodeTables.h"
#include "core/roster/PlayerColumns.h"
#include "core/roster/TextValues.h"
#include "core/rosterdb/DsnFile.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <future>
#include <iterator>
#include <system_error>
#include <utility>

#include <vector>

namespace {

// The texts of this file, in the translations' context RosterLoader.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(RosterLoader)
};

const QLatin1StringView PlayersTable("players");
const QLatin1StringView AppearanceTable("appearance");
const QLatin1StringView TeamsTable("teams");

// Where the load stands, for the message of a failure.
using Cursor = ReadPlace<LoadError>;

// `source`: the roster read, or empty.
Cursor cursor(const QString &source)
{
    Cursor at;
    at.heading = Text::tr("Caricamento dei roster interrotto");
    at.source = source;
    return at;
}

// Runs work on a thread of its own, or where none can be had, when it is waited for.
template <typename Work> auto startAside(const Work &work) -> std::future<decltype(work())>
{
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error &) {
        return std::async(std::launch::deferred, work);
    }
}

// The tables a load reads, by roster.
struct NeededTable
{
    QString RosterPaths::*folder;
    QLatin1StringView table;
};
const NeededTable NeededTables[] = {
    {&RosterPaths::newDir, PlayersTable},    {&RosterPaths::newDir, AppearanceTable},
    {&RosterPaths::newDir, TeamsTable},      {&RosterPaths::oldDir, PlayersTable},
    {&RosterPaths::oldDir, AppearanceTable},
};

bool rosterTablesPresent(const RosterPaths &paths)
{
    return std::all_of(
        std::begin(NeededTables), std::end(NeededTables),
        [&paths](const NeededTable &t) { return tablePresent(paths.*t.folder, t.table); });
}

// "a", "a e b", "a, b e c".
QString listed(const QStringList &names)
{
    if (names.size() < 2)
        return names.join(QString());
    return Text::tr("%1 e %2").arg(names.mid(0, names.size() - 1).join(QStringLiteral(", ")),
                                   names.back());
}

void readTeams(RosterDb &db, Cursor &at, TeamTable &teams, QStringList &labels)
{
    at.table = TeamsTable;
    at.row = 0;
    RowSet rows = db.select(QStringLiteral("Select * from teams"));
    const int teamNum = columnIndex(rows, QLatin1StringView("TEAMNUM"), at);
    const int teamName = columnIndex(rows, QLatin1StringView("TEAMNAME"), at);
    const int cityName = columnIndex(rows, QLatin1StringView("CITYNAME"), at);
    rows.moveFirst();
    for (int i = 0; !rows.eof(); ++i) {
        at.row = i + 1;
        if (i >= TeamCapacity) {
            fail(at, Text::tr("ci sono più di %1 squadre, il massimo che il programma "
                              "può tenere")
                         .arg(TeamCapacity));
        }
        TeamEntry team;
        team.Index = static_cast<qint16>(i);
        at.column = QLatin1StringView("TEAMNUM");
        team.TEAMNUM = wholeNumber(rows, teamNum, at, NumberRule::NumberOrText);
        at.column = QLatin1StringView("TEAMNAME");
        team.TEAMNAME = trimBlanks(text(rows.field(teamName), at));
        at.column = QLatin1StringView("CITYNAME");
        team.CITYNAME = trimBlanks(text(rows.field(cityName), at));
        at.column = {};

        labels.append(teamLabel(team.CITYNAME, team.TEAMNAME));
        auto &row = teams[static_cast<std::size_t>(i)];
        row[0] = team;
        row[1] = team;
        rows.moveNext();
    }
    at.row = 0;
    rows.close();
}

bool hasHotspotColumns(RosterDb &db, Cursor &at)
{
    at.table = PlayersTable;
    at.row = 0;
    RowSet rows = db.select(QStringLiteral("SELECT * FROM players"));
    const bool result = rows.fieldCount() == PlayersColumnsWithHotspots;
    rows.close();
    return result;
}

// `identity`, when given, receives what players.dbf was when its rows were read; the
// old roster is never written, so its table's bytes are not hashed.
void readPlayers(RosterDb &db, Cursor &at, bool hasHotspots, PlayerArray &players,
                 TableIdentity *identity)
{
    at.table = PlayersTable;
    at.row = 0;
    RowSet rows = db.select(playersSelectStatement(hasHotspots));

    struct NumberColumn
    {
        const PlayerColumn *column;
        int index;
    };
    std::vector<NumberColumn> numbers;
    std::vector<int> numberIndexes;
    numbers.reserve(PlayerColumns.size());
    for (const PlayerColumn &c : PlayerColumns) {
        if (c.isHotSpot() && !hasHotspots)
            continue;
        numbers.push_back({&c, columnIndex(rows, c.column, at)});
        numberIndexes.push_back(numbers.back().index);
    }
    std::vector<double> rowNumbers(numbers.size());
    const QLatin1StringView nameColumn("Name");
    const QLatin1StringView fNameColumn("FName");
    const int name = columnIndex(rows, nameColumn, at);
    const int fName = columnIndex(rows, fNameColumn, at);
    rows.moveFirst();

    at.table = AppearanceTable;
    RowSet appearance = db.select(QStringLiteral(
        "SELECT appearance.Height,appearance.Weight,appearance.APPEARID FROM appearance"));
    const QLatin1StringView heightColumn("Height");
    const QLatin1StringView weightColumn("Weight");
    const int height = columnIndex(appearance, heightColumn, at);
    const int weight = columnIndex(appearance, weightColumn, at);
    appearance.moveFirst();

    for (int k = 0; !rows.eof(); ++k) {
        at.table = PlayersTable;
        at.row = k + 1;
        if (k >= PlayerCapacity) {
            fail(at, Text::tr("il roster ha più di %1 giocatori, il massimo che il "
                              "programma può tenere")
                         .arg(PlayerCapacity));
        }
        PlayerRecord &r = players[static_cast<std::size_t>(k)];
        at.column = nameColumn;
        r.Name = text(rows.field(name), at);
        at.column = fNameColumn;
        const DbValue first = rows.field(fName);
        r.FName = first.isNull() ? QString() : text(first, at);
        // The whole row at once when every field is a whole number, as nearly always;
        // field by field, with its checks, where one is not.
        const bool allNumbers =
            rows.numbers(numberIndexes.data(), numberIndexes.size(), rowNumbers.data());
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const NumberColumn &n = numbers[i];
            const double number = rowNumbers[i];
            if (allNumbers && number >= -32768.0 && number <= 32767.0) {
                const auto whole = static_cast<qint16>(number);
                if (whole == number) {
                    r.*(n.column->member) = whole;
                    continue;
                }
            }
            at.column = n.column->column;
            const NumberRule rule = n.column->kind == PlayerColumn::NullReadsZero
                                        ? NumberRule::NullReadsZero
                                        : NumberRule::NumberOrText;
            r.*(n.column->member) = wholeNumber(rows, n.index, at, rule);
        }
        at.column = {};

        // Row k of appearance belongs to row k of players: there is no key to join on.
        at.table = AppearanceTable;
        if (appearance.eof()) {
            fail(at, Text::tr("la tabella ha meno righe di players: manca la riga "
                              "del giocatore della riga %1 di players")
                         .arg(k + 1));
        }
        at.column = heightColumn;
        r.Height = HeightLabel(wholeNumber(appearance, height, at, NumberRule::NumberOrText));
        at.column = weightColumn;
        r.Weight = wholeNumber(appearance, weight, at, NumberRule::NumberOrText);
        at.column = {};

        r.InUse = true;
        rows.moveNext();
        appearance.moveNext();
    }
    at.table = {};
    at.row = 0;
    if (identity)
        *identity = rows.tableIdentity();
    rows.close();
    appearance.close();
}

} // namespace

std::future<std::optional<LoadResult>> loadRostersAside(const RosterPaths &paths)
{
    return startAside([paths] { return loadRosters(paths); });
}

QString missingTablesMessage(const RosterPaths &paths)
{
    QStringList lines;
    if (paths.oldDir.isEmpty())
        lines.append(Text::tr("Non è indicata la cartella del roster Vecchio."));
    if (paths.newDir.isEmpty())
        lines.append(Text::tr("Non è indicata la cartella del roster Nuovo."));
    // By folder, in the order of the tables; one folder may be both rosters.
    QStringList folders;
    std::vector<QStringList> missing;
    for (const NeededTable &t : NeededTables) {
        const QString &folder = paths.*t.folder;
        if (folder.isEmpty() || tablePresent(folder, t.table))
            continue;
        qsizetype at = folders.indexOf(folder);
        if (at < 0) {
            at = folders.size();
            folders.append(folder);
            missing.emplace_back();
        }
        QStringList &files = missing[static_cast<std::size_t>(at)];
        const QString file = t.table + QStringLiteral(".dbf");
        if (!files.contains(file))
            files.append(file);
    }
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QStringList &files = missing[static_cast<std::size_t>(i)];
        lines.append((files.size() == 1 ? Text::tr("Nella cartella %1 manca %2.")
                                        : Text::tr("Nella cartella %1 mancano %2."))
                         .arg(QDir::toNativeSeparators(folders[i]), listed(files)));
    }
    return lines.join(QLatin1Char('\n'));
}

std::optional<LoadResult> loadRosters(const RosterPaths &paths)
{
    if (!rosterTablesPresent(paths))
        return std::nullopt;

    LoadResult result;
    RosterModel &model = result.model;
    bool newHasHotspots = false;
    bool oldHasHotspots = false;

    const Cursor start = cursor(QString());
    guarded(start, [&] {
        CreaDSNsuFile(dsnFilePath(paths.programDir, DsnCurrent), paths.newDir);
        CreaDSNsuFile(dsnFilePath(paths.programDir, DsnOlder), paths.oldDir);
    });

    Cursor newAt =
        cursor(Text::tr("roster nuovo (%1)").arg(QDir::toNativeSeparators(paths.newDir)));
    Cursor oldAt =
        cursor(Text::tr("roster vecchio (%1)").arg(QDir::toNativeSeparators(paths.oldDir)));

    // The old roster is read beside the new one: the two share no object, and a
    // failure of the new one is still the one reported when both fail. Declared after
    // all it writes to, so that leaving early waits for it before they go.
    std::future<void> olderRead = startAside([&] {
        RosterDb older;
        guarded(oldAt, [&] { older.open(dsnConnectionString(paths.programDir, DsnOlder)); });
        oldHasHotspots = guarded(oldAt, [&] { return hasHotspotColumns(older, oldAt); });
        guarded(oldAt,
                [&] { readPlayers(older, oldAt, oldHasHotspots, model.OldPlayers(), nullptr); });
        guarded(oldAt, [&] { older.close(); });
    });

    RosterDb current;
    guarded(newAt, [&] { current.open(dsnConnectionString(paths.programDir, DsnCurrent)); });
    guarded(newAt, [&] { readTeams(current, newAt, model.Teams(), result.teamLabels); });
    newHasHotspots = guarded(newAt, [&] { return hasHotspotColumns(current, newAt); });
    TableIdentity newPlayers;
    guarded(newAt,
            [&] { readPlayers(current, newAt, newHasHotspots, model.NewPlayers(), &newPlayers); });
    model.setNewCodePage(guarded(newAt, [&] { return current.tableCodePage(PlayersTable); }));
    guarded(newAt, [&] { current.close(); });
    olderRead.get();

    model.setNewHasHotspots(newHasHotspots);
    model.setNewRosterDir(paths.newDir);
    model.setNewPlayersIdentity(newPlayers);
    model.setOldHasHotspots(oldHasHotspots);
    return result;
}
