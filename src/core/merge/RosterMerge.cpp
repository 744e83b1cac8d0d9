#include "core/merge/RosterMerge.h"

#include "core/merge/CellValues.h"
#include "core/merge/MergeError.h"
#include "core/merge/MergeParts.h"
#include "core/merge/RosterPairing.h"
#include "core/roster/TextValues.h"
#include "core/rosterdb/table/DbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <map>

namespace {

// The texts of this file, in the translations' context RosterMerge.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(RosterMerge)
};

// A memo field points into a side file (.fpt, .dbt) that the merge does not read.
bool isMemo(const DbfField &f)
{
    return f.type == 'M' || f.type == 'G' || f.type == 'P' || f.type == 'W' ||
           (f.type == 'B' && f.length != 8);
}

// A Mio column and where the other rosters keep it.
struct ColumnMap
{
    int mio = 0;
    int base = -1; // -1: compared without the base
    int altro = 0;
};

// One row of a table in each roster, by its position among the live rows; base -1
// when it has none.
struct RowTriple
{
    int mio = 0;
    int base = -1;
    int altro = 0;
    int entry = 0;
};

class FolderMerge
{
public:
    FolderMerge(std::shared_ptr<const RosterTables> base, std::shared_ptr<const RosterTables> mio,
                std::shared_ptr<const RosterTables> altro, const MergeOptions &options)
        : m_base(std::move(base))
        , m_mio(std::move(mio))
        , m_altro(std::move(altro))
        , m_options(options)
        , m_parts(std::make_shared<MergeParts>())
    {
        m_parts->mio = m_mio;
        m_parts->altro = m_altro;
        m_parts->labelPrefix = Text::tr("Unisci");
        const QString name = QFileInfo(QDir::cleanPath(m_altro->folder())).fileName();
        m_parts->sourceName = name.isEmpty() ? QDir::toNativeSeparators(m_altro->folder()) : name;
    }

    std::shared_ptr<MergeParts> build();

private:
    MergeTableSummary &summaryOf(RosterTable table)
    {
        return m_parts->summary[static_cast<std::size_t>(table)];
    }
    int addEntry(MergeEntry entry)
    {
        m_parts->entries.push_back(std::move(entry));
        return static_cast<int>(m_parts->entries.size()) - 1;
    }
    void addUnmatched(MergeUnmatched::Kind kind, RosterTable table, int entry, int candidates)
    {
        m_parts->unmatched.push_back({kind, table, entry, candidates});
    }
    MergeEntry playerEntry(const PlayerRecord &r, qint16 team) const;
    int teamEntry(qint16 teamNum);

    std::vector<RowTriple> pairPlayers();
    std::vector<RowTriple> pairTeams(RosterTable table);
    std::vector<ColumnMap> mapColumns(RosterTable table);
    void mergeRows(RosterTable table, const std::vector<RowTriple> &rows);

    std::shared_ptr<const RosterTables> m_base;
    std::shared_ptr<const RosterTables> m_mio;
    std::shared_ptr<const RosterTables> m_altro;
    MergeOptions m_options;
    std::shared_ptr<MergeParts> m_parts;
    QHash<qint16, QString> m_teamLabels;
    QHash<qint16, int> m_teamEntries;
};

MergeEntry FolderMerge::playerEntry(const PlayerRecord &r, qint16 team) const
{
    MergeEntry e;
    e.kind = MergeEntry::Kind::Player;
    e.playerId = r.PlayerId;
    e.name = trimTrailingBlanks(r.Name);
    e.fName = trimTrailingBlanks(r.FName);
    e.teamNum = team;
    e.team = m_teamLabels.value(team);
    return e;
}

int FolderMerge::teamEntry(qint16 teamNum)
{
    if (const auto it = m_teamEntries.constFind(teamNum); it != m_teamEntries.cend())
        return *it;
    MergeEntry e;
    e.kind = MergeEntry::Kind::Team;
    e.teamNum = teamNum;
    e.team = m_teamLabels.value(teamNum);
    const int entry = addEntry(std::move(e));
    m_teamEntries.insert(teamNum, entry);
    return entry;
}

std::vector<RowTriple> FolderMerge::pairPlayers()
{
    const std::vector<PlayerRecord> mio = playerIdentities(*m_mio);
    const std::vector<PlayerRecord> base = playerIdentities(*m_base);
    const std::vector<PlayerRecord> altro = playerIdentities(*m_altro);
    const std::vector<qint16> mioTeams = playerTeams(*m_mio);
    const std::vector<qint16> altroTeams = playerTeams(*m_altro);
    const PlayerIndex baseIndex(base);
    const PlayerIndex altroIndex(altro);

    std::vector<std::vector<int>> inAltro(mio.size());
    std::vector<int> owners(altro.size(), 0); // Mio rows whose one counterpart it is
    std::vector<bool> reached(altro.size(), false);
    for (std::size_t i = 0; i < mio.size(); ++i) {
        inAltro[i] = altroIndex.counterparts(mio[i], static_cast<int>(i), m_options.numIdMax,
                                             m_options.numIdMaxRex);
        for (const int a : inAltro[i])
            reached[static_cast<std::size_t>(a)] = true;
        if (inAltro[i].size() == 1)
            ++owners[static_cast<std::size_t>(inAltro[i].front())];
    }

    std::vector<RowTriple> rows;
    rows.reserve(mio.size());
    const RosterTable players = RosterTable::Players;
    for (std::size_t i = 0; i < mio.size(); ++i) {
        const int entry = addEntry(playerEntry(mio[i], mioTeams[i]));
        const std::vector<int> &a = inAltro[i];
        const auto inBase = [&] {
            return !baseIndex
                        .counterparts(mio[i], static_cast<int>(i), m_options.numIdMax,
                                      m_options.numIdMaxRex)
                        .empty();
        };
        if (a.empty()) {
            addUnmatched(inBase() ? MergeUnmatched::Kind::GoneFromAltro
                                  : MergeUnmatched::Kind::NewInMio,
                         players, entry, 0);
            continue;
        }
        if (a.size() > 1) {
            addUnmatched(MergeUnmatched::Kind::SeveralInAltro, players, entry,
                         static_cast<int>(a.size()));
            continue;
        }
        if (const int n = owners[static_cast<std::size_t>(a.front())]; n > 1) {
            addUnmatched(MergeUnmatched::Kind::SeveralInMio, players, entry, n);
            continue;
        }
        const std::vector<int> b = baseIndex.counterparts(
            mio[i], static_cast<int>(i), m_options.numIdMax, m_options.numIdMaxRex);
        if (b.size() != 1)
            addUnmatched(MergeUnmatched::Kind::NotInBase, players, entry,
                         static_cast<int>(b.size()));
        rows.push_back({static_cast<int>(i), b.size() == 1 ? b.front() : -1, a.front(), entry});
    }
    for (std::size_t k = 0; k < altro.size(); ++k) {
        if (reached[k])
            continue;
        const bool inBase = !baseIndex
                                 .counterparts(altro[k], static_cast<int>(k), m_options.numIdMax,
                                               m_options.numIdMaxRex)
                                 .empty();
        addUnmatched(inBase ? MergeUnmatched::Kind::GoneFromMio : MergeUnmatched::Kind::NewInAltro,
                     players, addEntry(playerEntry(altro[k], altroTeams[k])), 0);
    }
    return rows;
}

std::vector<RowTriple> FolderMerge::pairTeams(RosterTable table)
{
    const auto byNumber = [&](const RosterTables &roster) {
        std::map<qint16, std::vector<int>> rows;
        const std::vector<qint16> numbers = teamNumbers(roster, table);
        for (std::size_t k = 0; k < numbers.size(); ++k)
            rows[numbers[k]].push_back(static_cast<int>(k));
        return rows;
    };
    const std::map<qint16, std::vector<int>> mio = byNumber(*m_mio);
    const std::map<qint16, std::vector<int>> base = byNumber(*m_base);
    const std::map<qint16, std::vector<int>> altro = byNumber(*m_altro);
    const auto rowsOf = [](const std::map<qint16, std::vector<int>> &rows, qint16 key) {
        const auto it = rows.find(key);
        return it == rows.end() ? std::vector<int>() : it->second;
    };

    std::vector<RowTriple> rows;
    for (const auto &[key, mioRows] : mio) {
        const int entry = teamEntry(key);
        const std::vector<int> a = rowsOf(altro, key);
        const std::vector<int> b = rowsOf(base, key);
        if (mioRows.size() > 1) {
            addUnmatched(MergeUnmatched::Kind::SeveralInMio, table, entry,
                         static_cast<int>(mioRows.size()));
        } else if (a.empty()) {
            addUnmatched(b.empty() ? MergeUnmatched::Kind::NewInMio
                                   : MergeUnmatched::Kind::GoneFromAltro,
                         table, entry, 0);
        } else if (a.size() > 1) {
            addUnmatched(MergeUnmatched::Kind::SeveralInAltro, table, entry,
                         static_cast<int>(a.size()));
        } else {
            if (b.size() != 1)
                addUnmatched(MergeUnmatched::Kind::NotInBase, table, entry,
                             static_cast<int>(b.size()));
            rows.push_back({mioRows.front(), b.size() == 1 ? b.front() : -1, a.front(), entry});
        }
    }
    for (const auto &[key, altroRows] : altro) {
        if (!mio.count(key))
            addUnmatched(base.count(key) ? MergeUnmatched::Kind::GoneFromMio
                                         : MergeUnmatched::Kind::NewInAltro,
                         table, teamEntry(key), 0);
    }
    // In row order of Mio, as the conflicts are listed.
    std::sort(rows.begin(), rows.end(),
              [](const RowTriple &x, const RowTriple &y) { return x.mio < y.mio; });
    return rows;
}

std::vector<ColumnMap> FolderMerge::mapColumns(RosterTable table)
{
    MergeTableSummary &summary = summaryOf(table);
    const DbfTable &mio = *(*m_mio)[table].table;
    const DbfTable &base = *(*m_base)[table].table;
    const DbfTable &altro = *(*m_altro)[table].table;
    std::vector<ColumnMap> columns;
    for (int c = 0; c < mio.columnCount(); ++c) {
        const DbfField &f = mio.column(c);
        if (isIdentityColumn(table, f.name))
            continue;
        const auto skip = [&](const QString &why) {
            summary.skippedColumns << QStringLiteral("%1: %2").arg(f.name, why);
        };
        if (isMemo(f)) {
            skip(Text::tr("rimanda a un file memo, che l'unione non legge"));
            continue;
        }
        const int a = altro.columnIndex(f.name);
        if (a < 0) {
            skip(Text::tr("manca nel roster altro"));
            continue;
        }
        if (const QString why = storageDifference(mio, f, altro, altro.column(a)); !why.isEmpty()) {
            skip(why);
            continue;
        }
        if (const QString why = mio.writeRefusal(c); !why.isEmpty()) {
            skip(why);
            continue;
        }
        int b = base.columnIndex(f.name);
        if (b >= 0 && !storageDifference(mio, f, base, base.column(b)).isEmpty())
            b = -1;
        if (b < 0)
            summary.columnsWithoutBase << f.name;
        columns.push_back({c, b, a});
    }
    for (int c = 0; c < altro.columnCount(); ++c) {
        const QString &name = altro.column(c).name;
        if (mio.columnIndex(name) < 0 && !isIdentityColumn(table, name))
            summary.skippedColumns << Text::tr("%1: manca nel roster mio").arg(name);
    }
    return columns;
}

void FolderMerge::mergeRows(RosterTable table, const std::vector<RowTriple> &rows)
{
    MergeTableSummary &summary = summaryOf(table);
    const std::vector<ColumnMap> columns = mapColumns(table);
    const TableRead &mio = (*m_mio)[table];
    const TableRead &base = (*m_base)[table];
    const TableRead &altro = (*m_altro)[table];
    summary.merged = true;
    for (const RowTriple &row : rows) {
        const std::int64_t m = mio.live[static_cast<std::size_t>(row.mio)];
        const std::int64_t a = altro.live[static_cast<std::size_t>(row.altro)];
        const std::int64_t b = row.base >= 0 ? base.live[static_cast<std::size_t>(row.base)] : -1;
        ++summary.rowsPaired;
        for (const ColumnMap &c : columns) {
            const DbfField &mf = mio.table->column(c.mio);
            const StoredCell mc = storedCell(*mio.table, m, mf);
            const StoredCell ac = storedCell(*altro.table, a, altro.table->column(c.altro));
            const bool hasBase = b >= 0 && c.base >= 0;
            const StoredCell bc =
                hasBase ? storedCell(*base.table, b, base.table->column(c.base)) : StoredCell();
            if (mc == ac) {
                if (hasBase && !(mc == bc))
                    ++summary.cellsAlike;
                continue;
            }
            if (hasBase && ac == bc) {
                ++summary.cellsKept;
                continue;
            }
            // Taken, now or when the user chooses Altro: its bytes must be a value.
            try {
                altro.table->value(a, c.altro);
            } catch (const DbError &e) {
                throw MergeError(
                    Text::tr("Nel %1: %2")
                        .arg(rosterLabel(m_altro->role(), m_altro->folder()), e.message()));
            }
            PendingCell cell;
            cell.table = table;
            cell.record = m;
            cell.column = c.mio;
            cell.bytes = ac.bytes.toByteArray();
            cell.null = ac.null;
            cell.shortValue = ac.shortValue;
            cell.entry = row.entry;
            cell.sourceRecord = a;
            cell.sourceColumn = c.altro;
            if (hasBase && mc == bc) {
                ++summary.cellsTaken;
            } else {
                MergeConflict conflict;
                conflict.table = table;
                conflict.entry = row.entry;
                conflict.column = mf.name;
                conflict.hasBase = hasBase;
                if (hasBase)
                    conflict.base = shownText(cellText(*base.table, b, c.base));
                conflict.mio = shownText(cellText(*mio.table, m, c.mio));
                conflict.altro = shownText(cellText(*altro.table, a, c.altro));
                m_parts->addConflict(cell, summary, std::move(conflict));
            }
            m_parts->cells.push_back(std::move(cell));
        }
    }
}

std::shared_ptr<MergeParts> FolderMerge::build()
{
    for (const RosterTable t : AllRosterTables) {
        m_parts->summary.push_back(MergeParts::tableSummary(t, (*m_mio)[t]));
    }
    m_teamLabels = teamLabels(*m_mio);

    const std::vector<RowTriple> players = pairPlayers();
    mergeRows(RosterTable::Players, players);

    // appearance row k belongs to players row k, in each roster.
    std::vector<RowTriple> appearance;
    const auto has = [&](const RosterTables &r, int row) {
        return row >= 0 && static_cast<std::size_t>(row) < r[RosterTable::Appearance].live.size();
    };
    for (const RowTriple &p : players) {
        if (!has(*m_mio, p.mio) || !has(*m_altro, p.altro)) {
            ++summaryOf(RosterTable::Appearance).rowsUnpaired;
            continue;
        }
        appearance.push_back({p.mio, has(*m_base, p.base) ? p.base : -1, p.altro, p.entry});
    }
    mergeRows(RosterTable::Appearance, appearance);

    mergeRows(RosterTable::Teams, pairTeams(RosterTable::Teams));

    const RosterTable playmap = RosterTable::Playmap;
    QStringList missing;
    for (const auto *roster : {m_base.get(), m_mio.get(), m_altro.get()}) {
        if (!(*roster)[playmap].present() && !missing.contains(roster->role()))
            missing << roster->role();
    }
    if (missing.isEmpty())
        mergeRows(playmap, pairTeams(playmap));
    else
        summaryOf(playmap).why =
            Text::tr("non unita: manca nel roster %1").arg(missing.join(QStringLiteral(", ")));
    return m_parts;
}

bool isTaken(const MergeParts &parts, const PendingCell &cell)
{
    return cell.conflict < 0 ||
           parts.conflicts[static_cast<std::size_t>(cell.conflict)].choice == MergeSide::Altro;
}

void setBit(QByteArray &flags, int bit, bool on)
{
    if (bit < 0)
        return;
    char &byte = flags[bit / 8];
    const auto mask = static_cast<char>(1 << (bit % 8));
    byte = static_cast<char>(on ? (byte | mask) : (byte & ~mask));
}

// The ranges of one table that the taken cells change, and the records they touch.
RawTableWrite rangesOf(const MergeParts &parts, RosterTable table)
{
    RawTableWrite raw;
    raw.table = rosterTableName(table);
    const TableRead &read = (*parts.mio)[table];
    if (!read.present())
        return raw;
    const DbfTable &t = *read.table;
    std::map<std::int64_t, std::vector<const PendingCell *>> byRecord;
    for (const PendingCell &cell : parts.cells) {
        if (cell.table == table && isTaken(parts, cell))
            byRecord[cell.record].push_back(&cell);
    }
    const int flagsAt = t.nullFlagsOffset();
    for (const auto &[record, cells] : byRecord) {
        const QByteArrayView rec = t.recordBytes(record);
        const std::int64_t start = t.recordOffset(record);
        QByteArray flags =
            flagsAt >= 0 ? rec.sliced(flagsAt, t.nullFlagsLength()).toByteArray() : QByteArray();
        const QByteArray oldFlags = flags;
        bool changed = false;
        for (const PendingCell *cell : cells) {
            const DbfField &f = t.column(cell->column);
            const QByteArrayView now = rec.sliced(f.offset, f.length);
            if (now != cell->bytes) {
                raw.changes.push_back({start + f.offset, now.toByteArray(), cell->bytes});
                changed = true;
            }
            setBit(flags, f.nullBit, cell->null);
            setBit(flags, f.varLengthBit, cell->shortValue);
        }
        if (flags != oldFlags) {
            raw.changes.push_back({start + flagsAt, oldFlags, flags});
            changed = true;
        }
        if (changed)
            ++raw.rows;
    }
    return raw;
}

} // namespace

MergeTableSummary MergeParts::tableSummary(RosterTable table, const TableRead &read)
{
    MergeTableSummary s;
    s.table = table;
    s.fileName =
        read.present() ? read.fileName : QString(rosterTableName(table)) + QStringLiteral(".dbf");
    return s;
}

void MergeParts::addConflict(PendingCell &cell, MergeTableSummary &tableSummary,
                             MergeConflict conflict)
{
    cell.conflict = static_cast<int>(conflicts.size());
    conflicts.push_back(std::move(conflict));
    ++tableSummary.conflicts;
}

QStringList identityColumns(RosterTable table)
{
    switch (table) {
    case RosterTable::Players:
        return {QStringLiteral("PlayerId"), QStringLiteral("Name"), QStringLiteral("FName")};
    case RosterTable::Teams:
    case RosterTable::Playmap:
        return {QStringLiteral("TEAMNUM")};
    case RosterTable::Appearance:
        return {};
    }
    return {};
}

bool isIdentityColumn(RosterTable table, QStringView column)
{
    const QStringList columns = identityColumns(table);
    return std::any_of(columns.begin(), columns.end(), [&](const QString &c) {
        return column.compare(c, Qt::CaseInsensitive) == 0;
    });
}

std::shared_ptr<MergeParts> mergeTables(std::shared_ptr<const RosterTables> base,
                                        std::shared_ptr<const RosterTables> mio,
                                        std::shared_ptr<const RosterTables> altro,
                                        const MergeOptions &options)
{
    FolderMerge merge(std::move(base), std::move(mio), std::move(altro), options);
    return merge.build();
}

RosterMerge RosterMerge::ofFolders(const QString &base, const QString &mio, const QString &altro,
                                   const MergeOptions &options)
{
    // The rosters' roles, as the messages name them.
    return RosterMerge(mergeTables(RosterTables::read(base, Text::tr("base")),
                                   RosterTables::read(mio, Text::tr("mio")),
                                   RosterTables::read(altro, Text::tr("altro")), options));
}

RosterMerge::RosterMerge(std::shared_ptr<MergeParts> parts)
    : m_parts(std::move(parts))
{
}

RosterMerge::~RosterMerge() = default;
RosterMerge::RosterMerge(RosterMerge &&) noexcept = default;
RosterMerge &RosterMerge::operator=(RosterMerge &&) noexcept = default;

const QString &RosterMerge::mioFolder() const
{
    return m_parts->mio->folder();
}

QString RosterMerge::historyLabel() const
{
    return m_parts->labelPrefix + QStringLiteral(": ") + m_parts->sourceName;
}

const std::vector<MergeTableSummary> &RosterMerge::summary() const
{
    return m_parts->summary;
}

const std::vector<MergeEntry> &RosterMerge::entries() const
{
    return m_parts->entries;
}

const std::vector<MergeConflict> &RosterMerge::conflicts() const
{
    return m_parts->conflicts;
}

const std::vector<MergeUnmatched> &RosterMerge::unmatched() const
{
    return m_parts->unmatched;
}

void RosterMerge::choose(std::size_t conflict, MergeSide side)
{
    if (conflict < m_parts->conflicts.size())
        m_parts->conflicts[conflict].choice = side;
}

int RosterMerge::chooseColumn(RosterTable table, QStringView column, MergeSide side)
{
    int set = 0;
    for (MergeConflict &c : m_parts->conflicts) {
        if (c.table == table && c.column.compare(column, Qt::CaseInsensitive) == 0) {
            c.choice = side;
            ++set;
        }
    }
    return set;
}

int RosterMerge::chooseEntry(int entry, MergeSide side)
{
    int set = 0;
    for (MergeConflict &c : m_parts->conflicts) {
        if (c.entry == entry) {
            c.choice = side;
            ++set;
        }
    }
    return set;
}

int RosterMerge::chooseAll(MergeSide side)
{
    for (MergeConflict &c : m_parts->conflicts)
        c.choice = side;
    return static_cast<int>(m_parts->conflicts.size());
}

RosterMerge::Pending RosterMerge::pending(RosterTable table) const
{
    const RawTableWrite raw = rangesOf(*m_parts, table);
    Pending p;
    p.rows = raw.rows;
    for (const PendingCell &cell : m_parts->cells) {
        if (cell.table == table && isTaken(*m_parts, cell))
            ++p.cells;
    }
    return p;
}

bool RosterMerge::hasChanges() const
{
    for (const RosterTable t : AllRosterTables) {
        if (!rangesOf(*m_parts, t).changes.empty())
            return true;
    }
    return false;
}

std::vector<MergeChange> RosterMerge::changes() const
{
    std::vector<MergeChange> out;
    for (const RosterTable t : AllRosterTables) {
        std::vector<const PendingCell *> cells;
        for (const PendingCell &cell : m_parts->cells) {
            if (cell.table == t && isTaken(*m_parts, cell))
                cells.push_back(&cell);
        }
        std::stable_sort(
            cells.begin(), cells.end(), [](const PendingCell *a, const PendingCell *b) {
                return a->record != b->record ? a->record < b->record : a->column < b->column;
            });
        const DbfTable *mio = (*m_parts->mio)[t].table.get();
        const DbfTable *altro = m_parts->altro ? (*m_parts->altro)[t].table.get() : nullptr;
        for (const PendingCell *cell : cells) {
            MergeChange c;
            c.table = t;
            c.entry = cell->entry;
            c.column = mio->column(cell->column).name;
            c.before = shownText(cellText(*mio, cell->record, cell->column));
            c.after = cell->sourceRecord >= 0 && altro
                          ? shownText(cellText(*altro, cell->sourceRecord, cell->sourceColumn))
                          : cell->shownAfter;
            c.conflict = cell->conflict;
            out.push_back(std::move(c));
        }
    }
    return out;
}

const QStringList &RosterMerge::notices() const
{
    return m_parts->notices;
}

bool RosterMerge::fromPatch() const
{
    return m_parts->fromPatch;
}

WriteRequest RosterMerge::writeRequest(const QString &programDir, const QString &label) const
{
    WriteRequest request(programDir, WriteDsn::Current, m_parts->mio->folder(), {}, label);
    for (const RosterTable t : AllRosterTables) {
        const TableRead &read = (*m_parts->mio)[t];
        if (!read.present())
            continue;
        request.expectedTables.push_back({QString(rosterTableName(t)), read.identity});
        RawTableWrite raw = rangesOf(*m_parts, t);
        if (!raw.changes.empty())
            request.rawWrites.push_back(std::move(raw));
    }
    return request;
}

QString RosterMerge::unmatchedText(MergeUnmatched::Kind kind) const
{
    const bool patch = m_parts->fromPatch;
    switch (kind) {
    case MergeUnmatched::Kind::NewInAltro:
        return patch ? Text::tr("nella patch ma non nel roster: non applicato")
                     : Text::tr("nuovo nel roster altro: non aggiunto");
    case MergeUnmatched::Kind::GoneFromAltro:
        return Text::tr("tolto dal roster altro: resta nel mio com'è");
    case MergeUnmatched::Kind::NewInMio:
        return Text::tr("nuovo nel roster mio: resta com'è");
    case MergeUnmatched::Kind::GoneFromMio:
        return patch ? Text::tr("nella patch ma non nel roster: non applicato")
                     : Text::tr("tolto dal roster mio, ancora nell'altro: non aggiunto");
    case MergeUnmatched::Kind::NotInBase:
        return Text::tr("non nel roster base: ogni differenza è un conflitto");
    case MergeUnmatched::Kind::SeveralInAltro:
        return patch ? Text::tr("più righe corrispondenti nella patch: non applicato")
                     : Text::tr("più righe corrispondenti nel roster altro: non unito");
    case MergeUnmatched::Kind::SeveralInMio:
        return patch ? Text::tr("più righe corrispondenti nel roster: non applicato")
                     : Text::tr("più righe corrispondenti nel roster mio: non unito");
    }
    return QString();
}

QString sideText(MergeSide side)
{
    return side == MergeSide::Mio ? Text::tr("mio") : Text::tr("altro");
}
