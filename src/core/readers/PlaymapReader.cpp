#include "core/readers/PlaymapReader.h"

#include "core/readers/TableReading.h"
#include "core/rosterdb/DsnFile.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// The texts of this file, in the translations' context PlaymapReader.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PlaymapReader)
};

const QLatin1StringView PlaymapTable("playmap");
const QLatin1StringView TeamNumColumn("TEAMNUM");

using Place = ReadPlace<PlaymapError>;

PlaymapRows readRows(RosterDb &db, Place &at)
{
    RowSet rows = db.select(QStringLiteral("Select * from playmap"));
    const int teamNum = columnIndex(rows, TeamNumColumn, at);
    std::array<int, ShownPlaybooks> off{};
    for (std::size_t j = 0; j < off.size(); ++j)
        off[j] = columnIndex(rows, PlaybookColumns[j], at);

    PlaymapRows result;
    rows.moveFirst();
    if (rows.eof())
        fail(at, Text::tr("la tabella è vuota"));
    for (; !rows.eof(); rows.moveNext()) {
        if (result.count == PlaymapCapacity) {
            fail(at, Text::tr("la tabella ha più di %1 righe, il massimo che il "
                              "programma può tenere")
                         .arg(PlaymapCapacity));
        }
        at.row = result.count + 1;
        PlaymapEntry &e = result.entries[static_cast<std::size_t>(result.count)];
        at.column = TeamNumColumn;
        e.TEAMNUM = wholeNumber(rows, teamNum, at, NumberRule::NumberOnly);
        for (std::size_t j = 0; j < off.size(); ++j) {
            at.column = PlaybookColumns[j];
            e.OFF[j] = wholeNumber(rows, off[j], at, NumberRule::NumberOnly);
        }
        at.column = {};
        ++result.count;
    }
    at.row = 0;
    result.identity = rows.tableIdentity();
    rows.close();
    return result;
}

} // namespace

std::optional<PlaymapRows> readPlaymap(const QString &programDir, const QString &directory)
{
    if (!tablePresent(directory, PlaymapTable))
        return std::nullopt;
    Place at;
    at.heading = Text::tr("Lettura di playmap.dbf nella cartella %1 interrotta")
                     .arg(QDir::toNativeSeparators(directory));
    return guarded(at, [&] {
        CreaDSNsuFile(dsnFilePath(programDir, DsnOffPlaybook), directory);
        RosterDb db;
        db.open(dsnConnectionString(programDir, DsnOffPlaybook));
        PlaymapRows rows = readRows(db, at);
        db.close();
        return rows;
    });
}
