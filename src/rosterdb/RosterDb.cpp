#include "rosterdb/RosterDb.h"

#include "rosterdb/DbError.h"
#include "rosterdb/DbfTable.h"
#include "rosterdb/DsnFile.h"
#include "rosterdb/SqlError.h"
#include "rosterdb/SqlParser.h"

#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <unordered_map>

namespace {

const QLatin1String FileDsnKey("FileDSN=");

// Columns whose values read as numbers; the others (text, dates, memos) may not be
// computed with, compared with a number or assigned a number.
bool isNumericType(char type)
{
    switch (type) {
    case 'N':
    case 'F':
    case 'I':
    case 'B':
    case 'Y':
    case 'L':
        return true;
    default:
        return false;
    }
}

char32_t foldedUnit(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= u'A' && u <= u'Z') ? char32_t(u + 0x20) : char32_t(u);
    return c.toCaseFolded().unicode();
}

// Folds unit by unit as QStringView::compare(..., Qt::CaseInsensitive) does, so
// that names it finds equal hash alike.
std::uint32_t foldedHash(QStringView name)
{
    std::uint32_t h = 2166136261u;
    for (const QChar c : name) {
        h ^= foldedUnit(c);
        h *= 16777619u;
    }
    return h;
}

QString nativeFolder(const QString &folder)
{
    return QDir::toNativeSeparators(folder);
}

// The row of a table as an expression reads it.
class TableRow final : public SqlRow
{
public:
    TableRow(const DbfTable &table, QStringView statement, const QString &tableName)
        : m_table(table)
        , m_statement(statement)
        , m_tableName(tableName)
    {
    }
    std::int64_t row = 0;

    std::optional<double> number(int column) const override
    {
        const DbValue v = m_table.value(row, column);
        if (v.isNumber())
            return v.toNumber();
        if (v.isNull())
            return std::nullopt;
        // Bound columns are numeric: only a damaged field gets here.
        throw DbError(QStringLiteral("Il campo %1 del record %2 della tabella %3 non contiene un "
                                     "numero («%4»): l'istruzione «%5» non è stata eseguita.")
                          .arg(m_table.column(column).name)
                          .arg(row + 1)
                          .arg(m_tableName, v.toText(), sqlExcerpt(m_statement, 0)));
    }

private:
    const DbfTable &m_table;
    QStringView m_statement;
    const QString &m_tableName;
};

} // namespace

// ---------------------------------------------------------------------------
// RowSet

struct RowSet::Impl
{
    std::shared_ptr<DbfTable> table;
    QString tableName;
    std::vector<int> columns;       // table column of each field
    std::vector<std::int64_t> rows; // the live records, in record order
    size_t current = 0;
    // Open addressing over the field names: a hash and one case-insensitive
    // comparison per lookup.
    std::vector<int> buckets;
    std::uint32_t mask = 0;

    // A load reads the same 62 names in the same order on each of 2001 rows. The
    // spellings asked for are remembered in the order of asking, and the next call
    // is expected to ask for the one after the last: an exact comparison then
    // finds the field, with no hashing, no case folding and no allocation.
    struct Spelling
    {
        QString text;
        int field;
    };
    mutable std::vector<Spelling> asked;
    mutable size_t expected = 0;

    void buildIndex();
    int find(QStringView name) const;
    int lookup(QStringView name) const;
    void requireRow() const
    {
        if (!table || current >= rows.size())
            failNoRow();
    }
    [[noreturn]] void failNoRow() const;
};

void RowSet::Impl::buildIndex()
{
    std::uint32_t size = 8;
    while (size < 2 * columns.size())
        size *= 2;
    buckets.assign(size, -1);
    mask = size - 1;
    for (size_t i = 0; i < columns.size(); ++i) {
        const QString &name = table->column(columns[i]).name;
        if (find(name) >= 0)
            continue; // a column selected twice: its name finds the first
        std::uint32_t s = foldedHash(name) & mask;
        while (buckets[s] >= 0)
            s = (s + 1) & mask;
        buckets[s] = static_cast<int>(i);
    }
}

int RowSet::Impl::find(QStringView name) const
{
    for (std::uint32_t s = foldedHash(name) & mask; buckets[s] >= 0; s = (s + 1) & mask) {
        const int field = buckets[s];
        if (name.compare(table->column(columns[static_cast<size_t>(field)]).name,
                         Qt::CaseInsensitive) == 0) {
            return field;
        }
    }
    return -1;
}

namespace {

bool sameSpelling(const QString &a, QStringView b)
{
    return a.size() == b.size() &&
           std::memcmp(a.constData(), b.data(), static_cast<size_t>(b.size()) * sizeof(QChar)) == 0;
}

} // namespace

int RowSet::Impl::lookup(QStringView name) const
{
    if (expected < asked.size() && sameSpelling(asked[expected].text, name))
        return asked[expected++].field;
    if (!asked.empty() && sameSpelling(asked.front().text, name)) { // the next row begins
        expected = 1;
        return asked.front().field;
    }
    const int field = find(name);
    if (field < 0)
        return -1;
    for (size_t i = 0; i < asked.size(); ++i) {
        if (sameSpelling(asked[i].text, name)) {
            expected = i + 1;
            return field;
        }
    }
    // Bounded, so that a caller building names on the fly cannot grow it forever.
    if (asked.size() < 4 * columns.size() + 16) {
        asked.push_back(Spelling{name.toString(), field});
        expected = asked.size();
    }
    return field;
}

void RowSet::Impl::failNoRow() const
{
    if (!table)
        throw DbError(QStringLiteral("Il risultato della SELECT è già stato chiuso."));
    throw DbError(QStringLiteral("Nessuna riga corrente nel risultato della SELECT su %1: "
                                 "la lettura ha superato l'ultima riga.")
                      .arg(tableName));
}

RowSet::RowSet()
    : d(std::make_unique<Impl>())
{
}

RowSet::~RowSet() = default;
RowSet::RowSet(RowSet &&) noexcept = default;
RowSet &RowSet::operator=(RowSet &&) noexcept = default;

void RowSet::moveFirst()
{
    if (d)
        d->current = 0;
}

bool RowSet::eof() const
{
    return !d || !d->table || d->current >= d->rows.size();
}

void RowSet::moveNext()
{
    if (!eof())
        ++d->current;
}

int RowSet::fieldCount() const
{
    return d && d->table ? static_cast<int>(d->columns.size()) : 0;
}

QString RowSet::fieldName(int index) const
{
    if (index < 0 || index >= fieldCount())
        return QString();
    return d->table->column(d->columns[static_cast<size_t>(index)]).name;
}

DbValue RowSet::field(int index) const
{
    if (!d)
        throw DbError(QStringLiteral("Il risultato della SELECT è già stato chiuso."));
    d->requireRow();
    if (index < 0 || index >= fieldCount()) {
        throw DbError(QStringLiteral("Il risultato della SELECT su %1 non ha il campo numero %2: "
                                     "i campi sono %3.")
                          .arg(d->tableName)
                          .arg(index + 1)
                          .arg(fieldCount()));
    }
    return d->table->value(d->rows[d->current], d->columns[static_cast<size_t>(index)]);
}

DbValue RowSet::field(QStringView name) const
{
    if (!d)
        throw DbError(QStringLiteral("Il risultato della SELECT è già stato chiuso."));
    d->requireRow();
    const int index = d->lookup(name);
    if (index < 0) {
        throw DbError(QStringLiteral("Il campo «%1» non è tra le colonne lette dalla SELECT su %2.")
                          .arg(name, d->tableName));
    }
    return d->table->value(d->rows[d->current], d->columns[static_cast<size_t>(index)]);
}

int RowSet::fieldIndex(QStringView name) const
{
    return d ? d->lookup(name) : -1;
}

void RowSet::close()
{
    if (d)
        *d = Impl();
}

// ---------------------------------------------------------------------------
// RosterDb

namespace {

struct OpenTable
{
    std::shared_ptr<DbfTable> table;
    // The values of columns that WHERE clauses compare, by physical record; NaN for
    // Null and for deleted records, so that neither ever matches. A save sends one
    // UPDATE per player, each scanning PLAYERID over the whole table: reading the
    // column once per connection keeps that to comparisons of doubles. A column is
    // dropped from here when a statement writes it.
    std::unordered_map<int, std::vector<double>> keyColumns;
};

} // namespace

struct RosterDb::Impl
{
    QString folder;
    bool open = false;
    std::map<QString, OpenTable> tables; // by lower-case name
    std::vector<RosterDb::TableCommit> lastCommits;

    void requireOpen(const QString &statement) const;
    OpenTable &table(const QString &name, const QString &statement, qsizetype position);
    RowSet select(const SqlSelect &s, const QString &statement);
    int update(const SqlUpdate &u, const QString &statement);
};

void RosterDb::Impl::requireOpen(const QString &statement) const
{
    if (!open) {
        throw DbError(QStringLiteral("La connessione al database è chiusa: l'istruzione «%1» non "
                                     "è stata eseguita.")
                          .arg(sqlExcerpt(statement, 0)));
    }
}

OpenTable &RosterDb::Impl::table(const QString &name, const QString &statement, qsizetype position)
{
    const QString key = name.toLower();
    if (const auto it = tables.find(key); it != tables.end())
        return it->second;
    const QString path = DbfTable::findTableFile(folder, name);
    if (path.isEmpty()) {
        throw sqlStatementError(statement, position,
                                QStringLiteral("la tabella %1 non esiste: manca il file %1.dbf "
                                               "nella cartella %2")
                                    .arg(name, nativeFolder(folder)));
    }
    OpenTable t;
    t.table = DbfTable::open(path);
    return tables.emplace(key, std::move(t)).first->second;
}

namespace {

// Finds the column in the statement's table: a qualifier must name that table.
int bindColumn(const DbfTable &table, const QString &tableName, const SqlColumnRef &ref,
               const QString &statement)
{
    if (!ref.qualifier.isEmpty() && ref.qualifier.compare(tableName, Qt::CaseInsensitive) != 0) {
        throw sqlStatementError(statement, ref.position,
                                QStringLiteral("la colonna %1.%2 è di un'altra tabella: "
                                               "l'istruzione lavora sulla tabella %3")
                                    .arg(ref.qualifier, ref.name, tableName));
    }
    const int column = table.columnIndex(ref.name);
    if (column < 0) {
        throw sqlStatementError(
            statement, ref.position,
            QStringLiteral("la tabella %1 non ha la colonna %2").arg(tableName, ref.name));
    }
    return column;
}

int bindNumericColumn(const DbfTable &table, const QString &tableName, const SqlColumnRef &ref,
                      const QString &statement, const QString &use)
{
    const int column = bindColumn(table, tableName, ref, statement);
    const DbfField &field = table.column(column);
    if (!isNumericType(field.type)) {
        throw sqlStatementError(statement, ref.position,
                                QStringLiteral("la colonna %1 è di tipo %2, non numerica: %3")
                                    .arg(field.name, QChar(QLatin1Char(field.type)), use));
    }
    return column;
}

} // namespace

RowSet RosterDb::Impl::select(const SqlSelect &s, const QString &statement)
{
    OpenTable &t = table(s.table, statement, s.tablePosition);
    RowSet result;
    RowSet::Impl &r = *result.d;
    r.table = t.table;
    r.tableName = s.table;
    if (s.allColumns) {
        for (int c = 0; c < t.table->columnCount(); ++c)
            r.columns.push_back(c);
    } else {
        for (const SqlColumnRef &ref : s.columns)
            r.columns.push_back(bindColumn(*t.table, s.table, ref, statement));
    }
    const std::int64_t count = t.table->recordCount();
    r.rows.reserve(static_cast<size_t>(count));
    for (std::int64_t row = 0; row < count; ++row) {
        if (!t.table->isDeleted(row))
            r.rows.push_back(row);
    }
    r.buildIndex();
    return result;
}

int RosterDb::Impl::update(const SqlUpdate &u, const QString &statement)
{
    OpenTable &t = table(u.table, statement, u.tablePosition);
    DbfTable &table = *t.table;

    // Bind everything before touching a row, so that a wrong name fails the same way
    // on an empty table as on a full one.
    std::vector<int> targets;
    std::vector<SqlExpression> values;
    for (const SqlAssignment &a : u.assignments) {
        const int column = bindNumericColumn(table, u.table, a.target, statement,
                                             QStringLiteral("non le si può assegnare un numero"));
        for (size_t i = 0; i < targets.size(); ++i) {
            if (targets[i] == column) {
                throw sqlStatementError(statement, a.target.position,
                                        QStringLiteral("la colonna %1 è assegnata due volte")
                                            .arg(table.column(column).name));
            }
        }
        targets.push_back(column);
        SqlExpression value = a.value;
        for (SqlColumnRef &ref : value.columns()) {
            ref.column = bindNumericColumn(table, u.table, ref, statement,
                                           QStringLiteral("non si può usare in un calcolo"));
        }
        values.push_back(std::move(value));
    }
    std::vector<std::pair<const std::vector<double> *, double>> conditions;
    for (const SqlCondition &c : u.conditions) {
        const int column =
            bindNumericColumn(table, u.table, c.column, statement,
                              QStringLiteral("non si può confrontare con un numero"));
        auto it = t.keyColumns.find(column);
        if (it == t.keyColumns.end()) {
            const std::int64_t count = table.recordCount();
            std::vector<double> key(static_cast<size_t>(count),
                                    std::numeric_limits<double>::quiet_NaN());
            TableRow reader(table, statement, u.table);
            for (std::int64_t row = 0; row < count; ++row) {
                if (table.isDeleted(row))
                    continue;
                reader.row = row;
                if (const std::optional<double> v = reader.number(column))
                    key[static_cast<size_t>(row)] = *v;
            }
            it = t.keyColumns.emplace(column, std::move(key)).first;
        }
        conditions.emplace_back(&it->second, c.value);
    }

    // Every target row is computed before anything is staged: a failing row leaves
    // the table as it was.
    std::vector<DbfTable::CellWrite> writes;
    TableRow reader(table, statement, u.table);
    int changed = 0;
    const std::int64_t count = table.recordCount();
    for (std::int64_t row = 0; row < count; ++row) {
        bool match = true;
        for (const auto &[key, value] : conditions) {
            if (!((*key)[static_cast<size_t>(row)] == value)) {
                match = false;
                break;
            }
        }
        if (!match || table.isDeleted(row))
            continue;
        reader.row = row;
        for (size_t i = 0; i < values.size(); ++i) {
            const SqlResult r = values[i].evaluate(reader);
            if (r.status == SqlResult::Status::DivisionByZero ||
                r.status == SqlResult::Status::OutOfRange) {
                const QString expression = QStringView(statement)
                                               .sliced(values[i].position(), values[i].length())
                                               .toString();
                const QString cause =
                    r.status == SqlResult::Status::DivisionByZero
                        ? QStringLiteral("divisione per zero")
                        : QStringLiteral("risultato fuori dall'intervallo dei numeri");
                throw sqlStatementError(
                    statement, values[i].position(),
                    QStringLiteral("%1 calcolando %2 = %3 per il record %4; nessuna riga è "
                                   "stata modificata")
                        .arg(cause, table.column(targets[i]).name, expression)
                        .arg(row + 1));
            }
            DbfTable::CellWrite w;
            w.row = row;
            w.column = targets[i];
            if (r.status == SqlResult::Status::Value)
                w.value = r.value;
            writes.push_back(w);
        }
        ++changed;
    }
    if (!writes.empty()) {
        table.stage(writes);
        for (const int column : targets)
            t.keyColumns.erase(column);
    }
    return changed;
}

RosterDb::RosterDb()
    : d(std::make_unique<Impl>())
{
}

RosterDb::~RosterDb()
{
    try {
        close();
    } catch (const DbError &) {
        // A destructor cannot report; whoever needs to know calls close() first.
    }
}

void RosterDb::open(const QString &connectionString)
{
    const QString text = connectionString.trimmed();
    if (!text.startsWith(FileDsnKey, Qt::CaseInsensitive) ||
        text.sliced(FileDsnKey.size()).trimmed().isEmpty()) {
        throw DbError(QStringLiteral("Stringa di connessione «%1» non riconosciuta: è attesa "
                                     "«FileDSN=» seguita dal percorso di un file DSN.")
                          .arg(connectionString));
    }
    openFolder(readDsnSourceDb(text.sliced(FileDsnKey.size()).trimmed()));
}

void RosterDb::openFolder(const QString &folder)
{
    if (d->open) {
        throw DbError(QStringLiteral("La connessione al database è già aperta sulla cartella %1.")
                          .arg(nativeFolder(d->folder)));
    }
    if (!QFileInfo(folder).isDir()) {
        throw DbError(
            QStringLiteral("La cartella del database %1 non esiste.").arg(nativeFolder(folder)));
    }
    d->folder = folder;
    d->tables.clear();
    d->open = true;
}

bool RosterDb::isOpen() const
{
    return d->open;
}

RowSet RosterDb::select(const QString &statement)
{
    d->requireOpen(statement);
    const SqlStatement parsed = parseSql(statement);
    const auto *s = std::get_if<SqlSelect>(&parsed);
    if (!s) {
        throw sqlStatementError(statement, 0,
                                QStringLiteral("è un UPDATE, ma qui è attesa una SELECT"));
    }
    return d->select(*s, statement);
}

int RosterDb::update(const QString &statement)
{
    d->requireOpen(statement);
    const SqlStatement parsed = parseSql(statement);
    const auto *u = std::get_if<SqlUpdate>(&parsed);
    if (!u) {
        throw sqlStatementError(statement, 0,
                                QStringLiteral("è una SELECT, ma qui è atteso un UPDATE"));
    }
    return d->update(*u, statement);
}

std::variant<RowSet, int> RosterDb::execute(const QString &statement)
{
    d->requireOpen(statement);
    const SqlStatement parsed = parseSql(statement);
    if (const auto *s = std::get_if<SqlSelect>(&parsed))
        return d->select(*s, statement);
    return d->update(std::get<SqlUpdate>(parsed), statement);
}

void RosterDb::close()
{
    if (!d->open)
        return;
    // Every table gets its commit even when an earlier one fails; the first failure
    // is reported.
    std::optional<DbError> failure;
    d->lastCommits.clear();
    for (auto &[key, t] : d->tables) {
        if (!t.table->hasPendingChanges())
            continue;
        try {
            t.table->commit();
            if (!t.table->lastCommit().empty())
                d->lastCommits.push_back({t.table->filePath(), t.table->lastCommit()});
        } catch (const DbError &e) {
            if (!failure)
                failure = e;
        }
    }
    d->tables.clear();
    d->open = false;
    if (failure)
        throw *failure;
}

void RosterDb::applyRanges(const QString &tableName, const std::vector<RangeChange> &changes)
{
    if (!d->open)
        throw DbError(QStringLiteral("La connessione al database è chiusa: la tabella %1 non è "
                                     "stata scritta.")
                          .arg(tableName));
    const QString key = tableName.toLower();
    auto it = d->tables.find(key);
    if (it == d->tables.end()) {
        const QString path = DbfTable::findTableFile(d->folder, tableName);
        if (path.isEmpty())
            throw DbError(QStringLiteral("La tabella %1 non esiste: manca il file %1.dbf nella "
                                         "cartella %2.")
                              .arg(tableName, nativeFolder(d->folder)));
        OpenTable t;
        t.table = DbfTable::open(path);
        it = d->tables.emplace(key, std::move(t)).first;
    }
    it->second.table->stageRawRanges(changes);
    // The bytes under the cached key columns may have changed.
    it->second.keyColumns.clear();
}

void RosterDb::discard()
{
    d->tables.clear();
    d->open = false;
}

const std::vector<RosterDb::TableCommit> &RosterDb::lastCommits() const
{
    return d->lastCommits;
}
