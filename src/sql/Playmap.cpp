#include "sql/Playmap.h"

#include "roster/CodeTables.h"
#include "roster/WholeNumber.h"
#include "rosterdb/DbError.h"
#include "rosterdb/DbfTable.h"
#include "rosterdb/DsnFile.h"
#include "rosterdb/RosterDb.h"

#include <QDir>

#include <cmath>

namespace {

const QLatin1StringView TeamNumColumn("TEAMNUM");

[[noreturn]] void fail(const QString &directory, const QString &cause)
{
    QString text = QStringLiteral("Lettura di playmap.dbf nella cartella %1 interrotta: %2")
                       .arg(QDir::toNativeSeparators(directory), cause);
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    throw PlaymapError(text);
}

int columnIndex(const RowSet &rows, QLatin1StringView name, const QString &directory)
{
    if (const int i = rows.fieldIndex(QString(name)); i >= 0)
        return i;
    fail(directory, QStringLiteral("la tabella non ha la colonna %1").arg(name));
}

qint16 wholeNumber(const DbValue &value, int row, QLatin1StringView column,
                   const QString &directory)
{
    const QString where = QStringLiteral("riga %1, colonna %2: ").arg(row).arg(column);
    if (!value.isNumber())
        fail(directory, where + (value.isNull() ? QStringLiteral("manca il valore")
                                                : QStringLiteral("il valore non è un numero")));
    const std::optional<qint16> whole = toInt16(value.toNumber());
    if (!whole) {
        fail(directory, where + QStringLiteral("il valore %1 non sta tra -32768 e 32767")
                                    .arg(value.toNumber(), 0, 'g', 15));
    }
    return *whole;
}

PlaymapRows readRows(RosterDb &db, const QString &directory)
{
    RowSet rows = db.select(QStringLiteral("Select * from playmap"));
    const int teamNum = columnIndex(rows, TeamNumColumn, directory);
    std::array<int, ShownPlaybooks> off{};
    for (std::size_t j = 0; j < off.size(); ++j)
        off[j] = columnIndex(rows, PlaybookColumns[j], directory);

    PlaymapRows result;
    rows.moveFirst();
    if (rows.eof())
        fail(directory, QStringLiteral("la tabella è vuota"));
    for (; !rows.eof(); rows.moveNext()) {
        if (result.count == PlaymapCapacity) {
            fail(directory, QStringLiteral("la tabella ha più di %1 righe, il massimo che il "
                                           "programma può tenere")
                                .arg(PlaymapCapacity));
        }
        const int row = result.count + 1;
        PlaymapEntry &e = result.entries[static_cast<std::size_t>(result.count)];
        e.TEAMNUM = wholeNumber(rows.field(teamNum), row, TeamNumColumn, directory);
        for (std::size_t j = 0; j < off.size(); ++j)
            e.OFF[j] = wholeNumber(rows.field(off[j]), row, PlaybookColumns[j], directory);
        ++result.count;
    }
    rows.close();
    return result;
}

} // namespace

PlaymapError::PlaymapError(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

const PlaymapEntry *findPlaymapEntry(const PlaymapRows &rows, qint16 teamNum)
{
    for (int i = 0; i < rows.count; ++i) {
        if (rows.entries[static_cast<std::size_t>(i)].TEAMNUM == teamNum)
            return &rows.entries[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

std::optional<PlaymapRows> readPlaymap(const QString &programDir, const QString &directory)
{
    // An empty setting names no folder (QDir would take it for the current one).
    if (directory.isEmpty())
        return std::nullopt;
    try {
        // Found without regard to letter case, as the engine opens it.
        if (DbfTable::findTableFile(directory, QStringLiteral("playmap")).isEmpty())
            return std::nullopt;
        CreaDSNsuFile(dsnFilePath(programDir, DsnOffPlaybook), directory);
        RosterDb db;
        db.open(dsnConnectionString(programDir, DsnOffPlaybook));
        PlaymapRows rows = readRows(db, directory);
        db.close();
        return rows;
    } catch (const DbError &e) {
        fail(directory, e.message());
    }
}

std::vector<PlaybookTeam> playbookTeams(const TeamTable &teams)
{
    std::vector<PlaybookTeam> listed;
    for (std::size_t r = 0; r < teams.size(); ++r) {
        const TeamEntry &t = teams[r][0];
        if (t.TEAMNAME.isEmpty() && t.CITYNAME.isEmpty())
            continue;
        listed.push_back({static_cast<int>(r), t.TEAMNUM, teamLabel(t.CITYNAME, t.TEAMNAME)});
    }
    return listed;
}

int playbookListIndex(qint16 code)
{
    return code >= 0 && code < static_cast<int>(PlaybookNames.size()) ? code : -1;
}

std::array<int, ShownPlaybooks> playbookCodesToSave(const std::array<int, ShownPlaybooks> &chosen,
                                                    const PlaymapEntry &stored)
{
    std::array<int, ShownPlaybooks> codes{};
    for (std::size_t j = 0; j < codes.size(); ++j)
        codes[j] = chosen[j] >= 0 ? chosen[j] : stored.OFF[j];
    return codes;
}
