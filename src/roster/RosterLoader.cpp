#include "roster/RosterLoader.h"

#include "roster/CodeTables.h"
#include "roster/PlayerColumns.h"
#include "roster/PlayersStatement.h"
#include "roster/WholeNumber.h"
#include "rosterdb/DbError.h"
#include "rosterdb/DbValue.h"
#include "rosterdb/DbfTable.h"
#include "rosterdb/DsnFile.h"
#include "rosterdb/RosterDb.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <cmath>
#include <vector>

namespace {

const QLatin1StringView PlayersTable("players");
const QLatin1StringView AppearanceTable("appearance");
const QLatin1StringView TeamsTable("teams");

// Where the load stands, for the message of a failure.
struct Cursor
{
    QLatin1StringView roster; // "nuovo" or "vecchio"; empty before a roster is read
    QString directory;
    QLatin1StringView table;
    qint64 row = 0; // from 1; 0 when no row is read yet
    QLatin1StringView column;
};

QString keptText()
{
    return QStringLiteral("Restano in uso i roster caricati prima.");
}

QString placeText(const Cursor &at)
{
    QStringList parts;
    if (!at.roster.isEmpty()) {
        parts.append(QStringLiteral("roster %1 (%2)")
                         .arg(QString(at.roster), QDir::toNativeSeparators(at.directory)));
    }
    if (!at.table.isEmpty())
        parts.append(QStringLiteral("tabella ") + at.table);
    if (at.row > 0)
        parts.append(QStringLiteral("riga ") + QString::number(at.row));
    if (!at.column.isEmpty())
        parts.append(QStringLiteral("colonna ") + at.column);
    return parts.join(QStringLiteral(", "));
}

[[noreturn]] void fail(const Cursor &at, const QString &cause)
{
    QString text = QStringLiteral("Caricamento dei roster interrotto");
    const QString place = placeText(at);
    if (!place.isEmpty())
        text += QStringLiteral(": ") + place;
    text += QStringLiteral(": ") + cause;
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    throw LoadError(text + QLatin1Char(' ') + keptText());
}

QString numberText(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(value, 'f', 0);
    return QString::number(value, 'g', 15);
}

enum class NullRule { Refuse, ReadsZero };

// Everything but a number that fits: kept out of line, so that the common case below
// stays a few instructions per field.
Q_NEVER_INLINE qint16 unusualWholeNumber(const DbValue &value, const Cursor &at, NullRule nullRule)
{
    double number = 0.0;
    switch (value.type()) {
    case DbValue::Type::Null:
        if (nullRule == NullRule::ReadsZero)
            return 0;
        fail(at, QStringLiteral("manca il valore (Null), serve un numero"));
    case DbValue::Type::Number:
        number = value.toNumber();
        break;
    case DbValue::Type::Text: {
        // A number kept in a character column (TEAMNUM may be one) is taken trimmed.
        bool ok = false;
        number = trimBlanks(value.toText()).toDouble(&ok);
        if (!ok || !std::isfinite(number))
            fail(at,
                 QStringLiteral("il testo «%1» non è un numero").arg(trimBlanks(value.toText())));
        break;
    }
    }
    const std::optional<qint16> whole = toInt16(number);
    if (!whole)
        fail(at, QStringLiteral("il valore %1 non sta tra -32768 e 32767").arg(numberText(number)));
    return *whole;
}

qint16 wholeNumber(const DbValue &value, const Cursor &at, NullRule nullRule)
{
    if (value.isNumber()) {
        if (const std::optional<qint16> whole = toInt16(value.toNumber()))
            return *whole;
    }
    return unusualWholeNumber(value, at, nullRule);
}

QString text(const DbValue &value, const Cursor &at)
{
    if (value.isNull())
        fail(at, QStringLiteral("manca il testo (Null)"));
    if (!value.isText())
        fail(at, QStringLiteral("la colonna non contiene un testo"));
    return value.toText();
}

// The row set's columns are resolved once by name; the rows are then read by index.
int columnIndex(const RowSet &rows, QLatin1StringView name, Cursor &at)
{
    if (const int i = rows.fieldIndex(QString(name)); i >= 0)
        return i;
    at.column = name;
    fail(at, QStringLiteral("la colonna manca"));
}

// The engine finds a table without regard to letter case (a roster copied from
// Windows may say PLAYERS.DBF), so the check before the load does the same; the exact
// name is tried first, which spares a listing of the folder. An empty directory
// setting (first start) has no tables. A folder or a FIFO of the table's name is
// there, if not as a file: the load goes on and the engine says what it is.
bool tablePresent(const QString &directory, QLatin1StringView table)
{
    if (directory.isEmpty())
        return false;
    if (QFileInfo(QDir(directory).filePath(table + QStringLiteral(".dbf"))).isFile())
        return true;
    return !DbfTable::findTableFile(directory, QString(table)).isEmpty();
}

bool rosterTablesPresent(const RosterPaths &paths)
{
    return tablePresent(paths.newDir, PlayersTable) &&
           tablePresent(paths.newDir, AppearanceTable) && tablePresent(paths.newDir, TeamsTable) &&
           tablePresent(paths.oldDir, PlayersTable) && tablePresent(paths.oldDir, AppearanceTable);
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
            fail(at, QStringLiteral("ci sono più di %1 squadre, il massimo che il programma "
                                    "può tenere")
                         .arg(TeamCapacity));
        }
        TeamEntry team;
        team.Index = static_cast<qint16>(i);
        at.column = QLatin1StringView("TEAMNUM");
        team.TEAMNUM = wholeNumber(rows.field(teamNum), at, NullRule::Refuse);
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

void readPlayers(RosterDb &db, Cursor &at, bool hasHotspots, PlayerArray &players)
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
    numbers.reserve(PlayerColumns.size());
    for (const PlayerColumn &c : PlayerColumns) {
        if (c.isHotSpot() && !hasHotspots)
            continue;
        numbers.push_back({&c, columnIndex(rows, c.column, at)});
    }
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
            fail(at, QStringLiteral("il roster ha più di %1 giocatori, il massimo che il "
                                    "programma può tenere")
                         .arg(PlayerCapacity));
        }
        PlayerRecord &r = players[static_cast<std::size_t>(k)];
        at.column = nameColumn;
        r.Name = text(rows.field(name), at);
        at.column = fNameColumn;
        const DbValue first = rows.field(fName);
        r.FName = first.isNull() ? QString() : text(first, at);
        for (const NumberColumn &n : numbers) {
            at.column = n.column->column;
            const NullRule rule = n.column->kind == PlayerColumn::NullReadsZero
                                      ? NullRule::ReadsZero
                                      : NullRule::Refuse;
            r.*(n.column->member) = wholeNumber(rows.field(n.index), at, rule);
        }
        at.column = {};

        // Row k of appearance belongs to row k of players: there is no key to join on.
        at.table = AppearanceTable;
        if (appearance.eof()) {
            fail(at, QStringLiteral("la tabella ha meno righe di players: manca la riga "
                                    "del giocatore della riga %1 di players")
                         .arg(k + 1));
        }
        at.column = heightColumn;
        r.Height = HeightLabel(wholeNumber(appearance.field(height), at, NullRule::Refuse));
        at.column = weightColumn;
        r.Weight = wholeNumber(appearance.field(weight), at, NullRule::Refuse);
        at.column = {};

        r.InUse = true;
        rows.moveNext();
        appearance.moveNext();
    }
    at.table = {};
    at.row = 0;
    rows.close();
    appearance.close();
}

// Runs one step of the load; an engine error becomes a LoadError that says where.
template <typename Step> auto guarded(const Cursor &at, Step &&step)
{
    try {
        return step();
    } catch (const DbError &e) {
        fail(at, e.message());
    }
}

} // namespace

LoadError::LoadError(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

std::optional<LoadResult> loadRosters(const RosterPaths &paths)
{
    if (!rosterTablesPresent(paths))
        return std::nullopt;

    LoadResult result;
    RosterModel &model = result.model;
    bool newHasHotspots = false;
    bool oldHasHotspots = false;

    const Cursor start;
    guarded(start, [&] {
        CreaDSNsuFile(dsnFilePath(paths.programDir, DsnCurrent), paths.newDir);
        CreaDSNsuFile(dsnFilePath(paths.programDir, DsnOlder), paths.oldDir);
    });

    Cursor newAt;
    newAt.roster = QLatin1StringView("nuovo");
    newAt.directory = paths.newDir;
    Cursor oldAt;
    oldAt.roster = QLatin1StringView("vecchio");
    oldAt.directory = paths.oldDir;

    RosterDb current;
    guarded(newAt, [&] { current.open(dsnConnectionString(paths.programDir, DsnCurrent)); });
    guarded(newAt, [&] { readTeams(current, newAt, model.Teams(), result.teamLabels); });
    newHasHotspots = guarded(newAt, [&] { return hasHotspotColumns(current, newAt); });
    guarded(newAt, [&] { readPlayers(current, newAt, newHasHotspots, model.NewPlayers()); });
    model.setNewCodePage(guarded(newAt, [&] { return current.tableCodePage(PlayersTable); }));

    RosterDb older;
    guarded(oldAt, [&] { older.open(dsnConnectionString(paths.programDir, DsnOlder)); });
    oldHasHotspots = guarded(oldAt, [&] { return hasHotspotColumns(older, oldAt); });
    guarded(oldAt, [&] { readPlayers(older, oldAt, oldHasHotspots, model.OldPlayers()); });

    guarded(newAt, [&] { current.close(); });
    guarded(oldAt, [&] { older.close(); });

    model.setNewHasHotspots(newHasHotspots);
    model.setNewRosterDir(paths.newDir);
    model.setOldHasHotspots(oldHasHotspots);
    return result;
}
