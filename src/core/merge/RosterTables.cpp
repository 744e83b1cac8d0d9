#include "core/merge/RosterTables.h"

#include "core/merge/MergeError.h"
#include "core/rosterdb/table/DbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The texts of this file, in the translations' context RosterTables.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(RosterTables)
};

} // namespace

QLatin1StringView rosterTableName(RosterTable table)
{
    switch (table) {
    case RosterTable::Players:
        return QLatin1StringView("players");
    case RosterTable::Appearance:
        return QLatin1StringView("appearance");
    case RosterTable::Teams:
        return QLatin1StringView("teams");
    case RosterTable::Playmap:
        return QLatin1StringView("playmap");
    }
    return QLatin1StringView();
}

bool rosterTableOfName(QStringView name, RosterTable &table)
{
    for (const RosterTable t : AllRosterTables) {
        if (name.compare(rosterTableName(t), Qt::CaseInsensitive) == 0) {
            table = t;
            return true;
        }
    }
    return false;
}

QString rosterLabel(const QString &role, const QString &folder)
{
    return Text::tr("roster %1 (%2)").arg(role, QDir::toNativeSeparators(folder));
}

std::shared_ptr<const RosterTables> RosterTables::read(const QString &folder, const QString &role)
{
    auto tables = std::make_shared<RosterTables>();
    tables->m_folder = folder;
    tables->m_role = role;
    if (!QFileInfo(folder).isDir())
        throw MergeError(Text::tr("La cartella del roster %1 non esiste: %2.")
                             .arg(role, QDir::toNativeSeparators(folder)));
    for (const RosterTable t : AllRosterTables) {
        const QString name = rosterTableName(t);
        TableRead &read = tables->m_tables[static_cast<std::size_t>(t)];
        try {
            const QString path = DbfTable::findTableFile(folder, name);
            if (path.isEmpty()) {
                if (t == RosterTable::Playmap)
                    continue;
                throw MergeError(Text::tr("Manca la tabella %1.dbf nel %2: non è stato "
                                          "scritto nulla.")
                                     .arg(name, rosterLabel(role, folder)));
            }
            read.table = DbfTable::open(path);
            read.fileName = QFileInfo(path).fileName();
            read.identity = read.table->identity();
            const std::int64_t count = read.table->recordCount();
            read.live.reserve(static_cast<std::size_t>(count));
            for (std::int64_t row = 0; row < count; ++row) {
                if (!read.table->isDeleted(row))
                    read.live.push_back(row);
            }
        } catch (const DbError &e) {
            throw MergeError(Text::tr("La tabella %1.dbf del %2 non si può leggere: %3")
                                 .arg(name, rosterLabel(role, folder), e.message()));
        }
    }
    return tables;
}
