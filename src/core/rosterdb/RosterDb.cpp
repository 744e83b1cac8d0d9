#include "core/rosterdb/RosterDb.h"

#include "core/rosterdb/DsnFile.h"
#include "core/rosterdb/query/SqlError.h"
#include "core/rosterdb/query/SqlParser.h"
#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <unordered_map>

namespace {

// The texts of this file, in the translations' context RosterDb.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(RosterDb)
};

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
        if (double n = 0; m_table.number(row, column, n))
            return n;
        const DbValue v = m_table.value(row, column);
        if (v.isNumber())
            return v.toNumber();
        if (v.isNull())
            return std::nullopt;
        // Bound columns are numeric: only a damaged field gets here.
        throw DbError(Text::tr("Il campo %1 del record %2 della tabella %3 non contiene un "
                               "numero («%4»): l'istruzione «%5» non è stata eseguita.")
                          .arg(m_table.column(column).name)
                          .arg(row + 1)
                          .arg(m_tableName, v.toText(), sqlExcerpt(m_statement, 0)));
    }

    std::optional<QString> text(int column) const override
    {
        DbValue v = m_table.value(row, column);
        if (v.isNull())
            return std::nullopt;
        return v.toText(); // bound as a text: the column reads as one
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

    void buildIndex();
    int find(QStringView name) const;
    void requireRow() const
    {
        if (!table || current >= rows.size())
            failNoRow();
    }
    [[noreturn]] void failNoRow() const;
    void requirePlace(std::size_t row) const
    {
        if (!table || row >= rows.size())
            failNoPlace(row);
    }
    [[noreturn]] void failNoPlace(std::size_t row) const;
    void requireField(int index) const
    {
        if (index < 0 || static_cast<size_t>(index) >= columns.size())
            failNoField(index);
    }
    [[noreturn]] void failNoField(int index) const;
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

void RowSet::Impl::failNoRow() const
{
    if (!table)
        throw DbError(Text::tr("Il risultato della SELECT è già stato chiuso."));
    throw DbError(Text::tr("Nessuna riga corrente nel risultato della SELECT su %1: "
                           "la lettura ha superato l'ultima riga.")
                      .arg(tableName));
}

void RowSet::Impl::failNoPlace(std::size_t row) const
{
    if (!table)
        throw DbError(Text::tr("Il risultato della SELECT è già stato chiuso."));
    throw DbError(Text::tr("Il risultato della SELECT su %1 non ha la riga n. %2: le righe "
                           "sono %3.")
                      .arg(tableName)
                      .arg(row + 1)
                      .arg(rows.size()));
}

void RowSet::Impl::failNoField(int index) const
{
    throw DbError(Text::tr("Il risultato della SELECT su %1 non ha il campo numero %2: "
                           "i campi sono %3.")
                      .arg(tableName)
                      .arg(index + 1)
                      .arg(columns.size()));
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
        throw DbError(Text::tr("Il risultato della SELECT è già stato chiuso."));
    d->requireRow();
    d->requireField(index);
    return d->table->value(d->rows[d->current], d->columns[static_cast<size_t>(index)]);
}

bool RowSet::number(int index, double &out) const
{
    if (!d || !d->table || d->current >= d->rows.size() || index < 0 ||
        static_cast<size_t>(index) >= d->columns.size()) {
        const DbValue v = field(index); // throws what field() throws
        out = v.toNumber();
        return v.isNumber();
    }
    return d->table->number(d->rows[d->current], d->columns[static_cast<size_t>(index)], out);
}

bool RowSet::numbers(const int *indexes, std::size_t count, double *out) const
{
    if (!d || !d->table || d->current >= d->rows.size())
        return false;
    const std::size_t width = d->columns.size();
    std::array<int, 256> columns; // filled as far as used
    for (std::size_t start = 0; start < count; start += columns.size()) {
        const std::size_t n = std::min(count - start, columns.size());
        for (std::size_t i = 0; i < n; ++i) {
            const int index = indexes[start + i];
            if (index < 0 || static_cast<size_t>(index) >= width)
                return false;
            columns[i] = d->columns[static_cast<size_t>(index)];
        }
        if (!d->table->numbers(d->rows[d->current], columns.data(), n, out + start))
            return false;
    }
    return true;
}

void RowSet::plainValues(PlainValue *out) const
{
    if (!d || !d->table || d->current >= d->rows.size()) {
        std::fill_n(out, fieldCount(), PlainValue());
        return;
    }
    d->table->plainValues(d->rows[d->current], d->columns.data(), d->columns.size(), out);
}

std::vector<PlainField> RowSet::plainFields() const
{
    if (!d || !d->table)
        return {};
    return d->table->plainFields(d->columns.data(), d->columns.size());
}

std::size_t RowSet::rowCount() const
{
    return d && d->table ? d->rows.size() : 0;
}

QByteArrayView RowSet::recordBytesAt(std::size_t row) const
{
    if (!d)
        throw DbError(Text::tr("Il risultato della SELECT è già stato chiuso."));
    d->requirePlace(row);
    return d->table->recordBytes(d->rows[row]);
}

DbValue RowSet::fieldAt(std::size_t row, int index) const
{
    if (!d)
        throw DbError(Text::tr("Il risultato della SELECT è già stato chiuso."));
    d->requirePlace(row);
    d->requireField(index);
    return d->table->value(d->rows[row], d->columns[static_cast<size_t>(index)]);
}

DbValue RowSet::field(QStringView name) const
{
    if (!d)
        throw DbError(Text::tr("Il risultato della SELECT è già stato chiuso."));
    d->requireRow();
    const int index = d->find(name);
    if (index < 0) {
        throw DbError(Text::tr("Il campo «%1» non è tra le colonne lette dalla SELECT su %2.")
                          .arg(name, d->tableName));
    }
    return d->table->value(d->rows[d->current], d->columns[static_cast<size_t>(index)]);
}

TableIdentity RowSet::tableIdentity() const
{
    return d && d->table ? d->table->identity() : TableIdentity();
}

int RowSet::fieldIndex(QStringView name) const
{
    return d && d->table ? d->find(name) : -1;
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
    // The values of columns that WHERE clauses compare for equality with a number,
    // by physical record; NaN for Null and for deleted records, so that neither ever
    // matches. A save sends one UPDATE per player, each scanning PLAYERID over the
    // whole table: reading the column once per connection keeps that to comparisons
    // of doubles. Empty for a column holding NaN or an infinity, which the WHERE
    // must see and refuse. A column is dropped from here when a statement writes it.
    std::unordered_map<int, std::vector<double>> keyColumns;
};

struct RowFilter;

} // namespace

struct RosterDb::Impl
{
    QString folder;
    bool open = false;
    int lockTimeoutMs = TableLock::kDefaultTimeoutMs;
    std::map<QString, OpenTable> tables;       // by lower-case name
    std::map<QString, TableIdentity> expected; // by lower-case name
    // The last commits as recorded, turned into TableCommits when first asked for;
    // the table is kept for its identity, which hashes every byte and is rarely asked.
    struct Committed
    {
        QString filePath;
        CommitRecord record;
        std::shared_ptr<const DbfTable> table;
    };
    std::vector<Committed> commitRecords;
    mutable std::optional<std::vector<RosterDb::TableCommit>> lastCommits;

    void requireOpen(const QString &statement) const;
    QString tablePath(const QString &name, const QString &statement, qsizetype position) const;
    OpenTable &table(const QString &name, const QString &statement, qsizetype position);
    OpenTable &tableForWrite(const QString &name, const QString &statement, qsizetype position);
    void commitTables();
    RowSet select(SqlSelect s, const QString &statement);
    int update(SqlUpdate u, const QString &statement);
    // The rows a WHERE selects, shared by SELECT and UPDATE (defined below).
    static RowFilter rowFilter(OpenTable &t, const QString &tableName,
                               std::optional<SqlExpression> where, const QString &statement);
    static const std::vector<double> &keyColumn(OpenTable &t, int column, const QString &statement,
                                                const QString &tableName);
};

void RosterDb::Impl::requireOpen(const QString &statement) const
{
    if (!open) {
        throw DbError(Text::tr("La connessione al database è chiusa: l'istruzione «%1» non "
                               "è stata eseguita.")
                          .arg(sqlExcerpt(statement, 0)));
    }
}

QString RosterDb::Impl::tablePath(const QString &name, const QString &statement,
                                  qsizetype position) const
{
    const QString path = DbfTable::findTableFile(folder, name);
    if (path.isEmpty()) {
        throw sqlStatementError(statement, position,
                                Text::tr("la tabella %1 non esiste: manca il file %1.dbf "
                                         "nella cartella %2")
                                    .arg(name, nativeFolder(folder)));
    }
    return path;
}

OpenTable &RosterDb::Impl::table(const QString &name, const QString &statement, qsizetype position)
{
    const QString key = name.toLower();
    if (const auto it = tables.find(key); it != tables.end())
        return it->second;
    OpenTable t;
    t.table = DbfTable::open(tablePath(name, statement, position), lockTimeoutMs);
    return tables.emplace(key, std::move(t)).first->second;
}

// The table under its exclusive lock, as the file holds it now: read again when
// another program changed it since this connection read it. Row sets already handed
// out keep the image they were made from.
OpenTable &RosterDb::Impl::tableForWrite(const QString &name, const QString &statement,
                                         qsizetype position)
{
    const QString key = name.toLower();
    auto it = tables.find(key);
    if (it == tables.end()) {
        OpenTable t;
        t.table = DbfTable::openForWrite(tablePath(name, statement, position), lockTimeoutMs);
        it = tables.emplace(key, std::move(t)).first;
    } else if (!it->second.table->lockForWrite()) {
        OpenTable t;
        t.table = DbfTable::openForWrite(it->second.table->filePath(), lockTimeoutMs);
        it->second = std::move(t);
    }
    DbfTable &table = *it->second.table;
    if (const auto e = expected.find(key); e != expected.end() && table.identity() != e->second) {
        table.commit(); // nothing is staged: this only gives the lock back
        throw DbError(Text::tr("%1 è stato modificato da un altro programma dopo il "
                               "caricamento: ricaricare con Aggiorna Percorsi")
                          .arg(QFileInfo(table.filePath()).fileName()));
    }
    return it->second;
}

// Every table gets its commit even when an earlier one fails; the first failure is
// reported.
void RosterDb::Impl::commitTables()
{
    std::optional<DbError> failure;
    commitRecords.clear();
    lastCommits.reset();
    for (auto &[key, t] : tables) {
        if (!t.table->hasPendingChanges() && !t.table->holdsWriteLock())
            continue;
        try {
            t.table->commit();
            if (!t.table->lastCommit().empty())
                commitRecords.push_back({t.table->filePath(), t.table->lastCommit(), t.table});
            if (const auto e = expected.find(key); e != expected.end())
                e->second = t.table->identity();
        } catch (const DbError &e) {
            if (!failure)
                failure = e;
        }
    }
    if (failure)
        throw *failure;
}

namespace {

// Finds the column in the statement's table: a qualifier must name that table.
int bindColumn(const DbfTable &table, const QString &tableName, const SqlColumnRef &ref,
               const QString &statement)
{
    if (!ref.qualifier.isEmpty() && ref.qualifier.compare(tableName, Qt::CaseInsensitive) != 0) {
        throw sqlStatementError(statement, ref.position,
                                Text::tr("la colonna %1.%2 è di un'altra tabella: "
                                         "l'istruzione lavora sulla tabella %3")
                                    .arg(ref.qualifier, ref.name, tableName));
    }
    const int column = table.columnIndex(ref.name);
    if (column < 0) {
        throw sqlStatementError(
            statement, ref.position,
            Text::tr("la tabella %1 non ha la colonna %2").arg(tableName, ref.name));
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
                                Text::tr("la colonna %1 è di tipo %2, non numerica: %3")
                                    .arg(field.name, QChar(QLatin1Char(field.type)), use));
    }
    return column;
}

// Binds the columns of an expression, then checks that its operands go together.
SqlExpression bindExpression(const DbfTable &table, const QString &tableName, SqlExpression e,
                             const QString &statement)
{
    for (SqlColumnRef &ref : e.columns()) {
        ref.column = bindColumn(table, tableName, ref, statement);
        ref.type = table.column(ref.column).type;
        ref.text = !isNumericType(ref.type);
    }
    if (const std::optional<SqlTypeError> error = e.checkTypes())
        throw sqlStatementError(statement, error->position, error->detail);
    return e;
}

QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return Text::tr("NaN (non è un numero)");
    return value > 0 ? Text::tr("infinito") : Text::tr("meno infinito");
}

// What a refused statement left undone, at the end of its message.
enum class Undone { Read, Written };

QString undoneText(Undone undone)
{
    return undone == Undone::Read ? Text::tr("nessuna riga è stata letta")
                                  : Text::tr("nessuna riga è stata modificata");
}

// A column holding NaN or an infinity (a B field may) where it is computed with,
// compared or ordered: the whole statement is refused.
[[noreturn]] void failNotFinite(const SqlColumnRef &ref, std::int64_t row, double value,
                                const QString &statement, Undone undone)
{
    throw sqlStatementError(
        statement, ref.position,
        Text::tr("il record %1 ha nella colonna %2 il valore %3, che non si può usare "
                 "in un calcolo né in un confronto; %4")
            .arg(row + 1)
            .arg(ref.name, nonFiniteText(value), undoneText(undone)));
}

// A row on which an expression failed: the whole statement is refused. `what` says
// what was being computed ("SPEED = SPEED + 1", "la condizione Overall > 80").
[[noreturn]] void failEvaluation(const SqlResult &r, const SqlExpression &e, std::int64_t row,
                                 const QString &what, const QString &statement, Undone undone)
{
    if (r.status == SqlResult::Status::NotFiniteOperand)
        failNotFinite(e.columns()[static_cast<size_t>(r.ref)], row, r.value, statement, undone);
    const QString cause = r.status == SqlResult::Status::DivisionByZero
                              ? Text::tr("divisione per zero")
                              : Text::tr("risultato fuori dall'intervallo dei numeri");
    throw sqlStatementError(statement, e.position(),
                            Text::tr("%1 calcolando %2 per il record %3; %4")
                                .arg(cause, what)
                                .arg(row + 1)
                                .arg(undoneText(undone)));
}

// The WHERE of a statement bound to its table, and the columns that its top-level
// `column = number` terms compare, read once per connection (keyColumn): a row
// whose value differs in one of them is passed over without evaluating the
// condition. A SELECT and an UPDATE choose their rows through the same filter.
struct RowFilter
{
    std::optional<SqlExpression> where;
    std::vector<std::pair<const std::vector<double> *, double>> keys;
    QString whereText; // "la condizione Overall > 80", for messages
};

// Calls use(row) for every live row the filter selects, in record order, with
// reader.row set to it. A row on which the condition fails refuses the statement.
template <typename Use>
void forEachSelectedRow(const DbfTable &table, const RowFilter &filter, TableRow &reader,
                        const QString &statement, Undone undone, Use &&use)
{
    const std::int64_t count = table.recordCount();
    // The first key is read straight from its column: with one key (a save's
    // PLAYERID) the scan of the rows is one comparison of doubles each.
    const auto &keys = filter.keys;
    const double *firstKey = keys.empty() ? nullptr : keys.front().first->data();
    const double firstValue = keys.empty() ? 0.0 : keys.front().second;
    for (std::int64_t row = 0; row < count; ++row) {
        if (firstKey && !(firstKey[row] == firstValue))
            continue;
        bool match = true;
        for (size_t k = 1; k < keys.size() && match; ++k)
            match = (*keys[k].first)[static_cast<size_t>(row)] == keys[k].second;
        if (!match || table.isDeleted(row))
            continue;
        reader.row = row;
        if (filter.where) {
            const SqlResult r = filter.where->evaluate(reader);
            if (r.failed())
                failEvaluation(r, *filter.where, row, filter.whereText, statement, undone);
            if (r.status != SqlResult::Status::True)
                continue;
        }
        use(row);
    }
}

// The value of an ORDER BY column in one row: Null, a number or a text.
struct SortValue
{
    bool null = true;
    double number = 0.0;
    QString text;
};

// Orders rows (record numbers, in record order) by the keys: numbers by value, texts
// as a condition compares them (compareSqlTexts), Null before any value, each key
// reversed by DESC; rows equal in every key keep their record order.
void orderRows(const DbfTable &table, const QString &tableName, const QString &statement,
               const std::vector<SqlOrderKey> &orderBy, std::vector<std::int64_t> &rows)
{
    struct Key
    {
        bool text = false;
        bool descending = false;
        std::vector<SortValue> values; // by place in rows
    };
    std::vector<Key> keys;
    TableRow reader(table, statement, tableName);
    for (const SqlOrderKey &o : orderBy) {
        Key key;
        const int column = bindColumn(table, tableName, o.column, statement);
        key.text = !isNumericType(table.column(column).type);
        key.descending = o.descending;
        key.values.resize(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            reader.row = rows[i];
            SortValue &v = key.values[i];
            if (key.text) {
                if (std::optional<QString> t = reader.text(column)) {
                    v.null = false;
                    v.text = std::move(*t);
                }
            } else if (const std::optional<double> n = reader.number(column)) {
                // As in a condition: such a value cannot be compared.
                if (!std::isfinite(*n))
                    failNotFinite(o.column, rows[i], *n, statement, Undone::Read);
                v.null = false;
                v.number = *n;
            }
        }
        keys.push_back(std::move(key));
    }
    const auto order = [](const Key &key, const SortValue &a, const SortValue &b) {
        if (a.null || b.null)
            return int(b.null) - int(a.null);
        if (key.text)
            return compareSqlTexts(a.text, b.text);
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    };
    std::vector<size_t> place(rows.size());
    for (size_t i = 0; i < place.size(); ++i)
        place[i] = i;
    std::stable_sort(place.begin(), place.end(), [&](size_t a, size_t b) {
        for (const Key &key : keys) {
            const int c = order(key, key.values[a], key.values[b]);
            if (c != 0)
                return key.descending ? c > 0 : c < 0;
        }
        return false;
    });
    std::vector<std::int64_t> sorted;
    sorted.reserve(rows.size());
    for (const size_t i : place)
        sorted.push_back(rows[i]);
    rows = std::move(sorted);
}

} // namespace

RowFilter RosterDb::Impl::rowFilter(OpenTable &t, const QString &tableName,
                                    std::optional<SqlExpression> where, const QString &statement)
{
    RowFilter filter;
    if (!where)
        return filter;
    filter.where = bindExpression(*t.table, tableName, std::move(*where), statement);
    for (const SqlExpression::KeyTerm &term : filter.where->keyTerms()) {
        const std::vector<double> &key = keyColumn(
            t, filter.where->columns()[static_cast<size_t>(term.ref)].column, statement, tableName);
        if (!key.empty())
            filter.keys.emplace_back(&key, term.value);
    }
    filter.whereText =
        Text::tr("la condizione %1")
            .arg(QStringView(statement).sliced(filter.where->position(), filter.where->length()));
    return filter;
}

RowSet RosterDb::Impl::select(SqlSelect s, const QString &statement)
{
    OpenTable &t = table(s.table, statement, s.tablePosition);
    const DbfTable &table = *t.table;
    RowSet result;
    RowSet::Impl &r = *result.d;
    r.table = t.table;
    r.tableName = s.table;
    if (s.allColumns) {
        for (int c = 0; c < table.columnCount(); ++c)
            r.columns.push_back(c);
    } else {
        for (const SqlColumnRef &ref : s.columns)
            r.columns.push_back(bindColumn(table, s.table, ref, statement));
    }
    const std::int64_t count = table.recordCount();
    if (!s.where) {
        // What the loader reads: every live row, nothing to evaluate.
        r.rows.reserve(static_cast<size_t>(count));
        for (std::int64_t row = 0; row < count; ++row) {
            if (!table.isDeleted(row))
                r.rows.push_back(row);
        }
    } else {
        const RowFilter filter = rowFilter(t, s.table, std::move(s.where), statement);
        TableRow reader(table, statement, s.table);
        forEachSelectedRow(table, filter, reader, statement, Undone::Read,
                           [&r](std::int64_t row) { r.rows.push_back(row); });
    }
    if (!s.orderBy.empty())
        orderRows(table, s.table, statement, s.orderBy, r.rows);
    r.buildIndex();
    return result;
}

int RosterDb::Impl::update(SqlUpdate u, const QString &statement)
{
    OpenTable &t = tableForWrite(u.table, statement, u.tablePosition);
    DbfTable &table = *t.table;

    // Bind everything before touching a row, so that a wrong name fails the same way
    // on an empty table as on a full one.
    std::vector<int> targets;
    std::vector<SqlExpression> values;
    for (SqlAssignment &a : u.assignments) {
        const int column = bindNumericColumn(table, u.table, a.target, statement,
                                             Text::tr("non le si può assegnare un numero"));
        for (size_t i = 0; i < targets.size(); ++i) {
            if (targets[i] == column) {
                throw sqlStatementError(
                    statement, a.target.position,
                    Text::tr("la colonna %1 è assegnata due volte").arg(table.column(column).name));
            }
        }
        targets.push_back(column);
        values.push_back(bindExpression(table, u.table, std::move(a.value), statement));
    }
    const RowFilter filter = rowFilter(t, u.table, std::move(u.where), statement);

    // Every target row is computed and written, and taken back when a row fails: a
    // failing row leaves the table as it was. An arithmetic value whose columns all hold numbers in
    // a row is computed from them alone, without a row to ask.
    struct Value
    {
        bool arithmetic = false;
        std::vector<int> columns; // of the table, per column of the expression
    };
    std::vector<Value> plans(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        plans[i].arithmetic = values[i].isArithmetic();
        for (const SqlColumnRef &c : values[i].columns())
            plans[i].columns.push_back(c.column);
    }
    std::vector<double> operands;
    std::vector<std::optional<double>> computed(values.size());
    DbfTable::Writes writes(table);
    if (!filter.where) // every live row: the changes' room at once
        writes.reserve(table.recordCount(), targets);
    TableRow reader(table, statement, u.table);
    int changed = 0;
    forEachSelectedRow(table, filter, reader, statement, Undone::Written, [&](std::int64_t row) {
        // Every value from the row as it was, then the row's writes.
        for (size_t i = 0; i < values.size(); ++i) {
            const Value &plan = plans[i];
            operands.resize(plan.columns.size());
            const SqlResult r = plan.arithmetic &&
                                        table.numbers(row, plan.columns.data(), plan.columns.size(),
                                                      operands.data()) &&
                                        std::all_of(operands.begin(), operands.end(),
                                                    [](double v) { return std::isfinite(v); })
                                    ? values[i].evaluateNumbers(operands.data())
                                    : values[i].evaluate(reader);
            if (r.failed()) {
                const QString what = QStringLiteral("%1 = %2").arg(
                    table.column(targets[i]).name,
                    QStringView(statement).sliced(values[i].position(), values[i].length()));
                failEvaluation(r, values[i], row, what, statement, Undone::Written);
            }
            computed[i] = r.status == SqlResult::Status::Value ? std::optional<double>(r.value)
                                                               : std::nullopt;
        }
        for (size_t i = 0; i < values.size(); ++i)
            writes.add(row, targets[i], computed[i]);
        ++changed;
    });
    if (!writes.empty()) {
        table.stage(writes);
        for (const int column : targets)
            t.keyColumns.erase(column);
    }
    return changed;
}

const std::vector<double> &RosterDb::Impl::keyColumn(OpenTable &t, int column,
                                                     const QString &statement,
                                                     const QString &tableName)
{
    if (const auto it = t.keyColumns.find(column); it != t.keyColumns.end())
        return it->second;
    const DbfTable &table = *t.table;
    const std::int64_t count = table.recordCount();
    std::vector<double> key(static_cast<size_t>(count), std::numeric_limits<double>::quiet_NaN());
    TableRow reader(table, statement, tableName);
    for (std::int64_t row = 0; row < count; ++row) {
        if (table.isDeleted(row))
            continue;
        reader.row = row;
        if (const std::optional<double> v = reader.number(column)) {
            if (!std::isfinite(*v)) {
                key.clear();
                break;
            }
            key[static_cast<size_t>(row)] = *v;
        }
    }
    return t.keyColumns.emplace(column, std::move(key)).first->second;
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
        throw DbError(Text::tr("Stringa di connessione «%1» non riconosciuta: è attesa "
                               "«FileDSN=» seguita dal percorso di un file DSN.")
                          .arg(connectionString));
    }
    openFolder(readDsnSourceDb(text.sliced(FileDsnKey.size()).trimmed()));
}

void RosterDb::openFolder(const QString &folder)
{
    if (d->open) {
        throw DbError(Text::tr("La connessione al database è già aperta sulla cartella %1.")
                          .arg(nativeFolder(d->folder)));
    }
    if (!QFileInfo(folder).isDir()) {
        throw DbError(
            Text::tr("La cartella del database %1 non esiste.").arg(nativeFolder(folder)));
    }
    d->folder = folder;
    d->tables.clear();
    d->open = true;
}

bool RosterDb::isOpen() const
{
    return d->open;
}

int RosterDb::tableCodePage(const QString &table)
{
    d->requireOpen(table);
    return d->table(table, table, 0).table->codePage();
}

RowSet RosterDb::select(const QString &statement)
{
    d->requireOpen(statement);
    SqlStatement parsed = parseSql(statement);
    auto *s = std::get_if<SqlSelect>(&parsed);
    if (!s) {
        throw sqlStatementError(statement, 0, Text::tr("è un UPDATE, ma qui è attesa una SELECT"));
    }
    return d->select(std::move(*s), statement);
}

int RosterDb::update(const QString &statement)
{
    d->requireOpen(statement);
    SqlStatement parsed = parseSql(statement);
    auto *u = std::get_if<SqlUpdate>(&parsed);
    if (!u) {
        throw sqlStatementError(statement, 0, Text::tr("è una SELECT, ma qui è atteso un UPDATE"));
    }
    return d->update(std::move(*u), statement);
}

std::variant<RowSet, int> RosterDb::execute(const QString &statement)
{
    d->requireOpen(statement);
    SqlStatement parsed = parseSql(statement);
    if (auto *s = std::get_if<SqlSelect>(&parsed))
        return d->select(std::move(*s), statement);
    return d->update(std::get<SqlUpdate>(std::move(parsed)), statement);
}

void RosterDb::setLockTimeout(int milliseconds)
{
    d->lockTimeoutMs = milliseconds;
}

void RosterDb::expectTable(const QString &tableName, const TableIdentity &identity)
{
    d->expected[tableName.toLower()] = identity;
}

void RosterDb::checkExpectedTables()
{
    if (!d->open)
        throw DbError(Text::tr("La connessione al database è chiusa: non è stato scritto "
                               "nulla."));
    for (const auto &[key, identity] : d->expected) {
        if (DbfTable::findTableFile(d->folder, key).isEmpty())
            throw DbError(Text::tr("La tabella %1 non c'è più nella cartella %2: non è "
                                   "stato scritto nulla.")
                              .arg(key, nativeFolder(d->folder)));
        d->tableForWrite(key, QString(), 0);
    }
}

void RosterDb::commit()
{
    if (d->open)
        d->commitTables();
}

void RosterDb::close()
{
    if (!d->open)
        return;
    std::optional<DbError> failure;
    try {
        d->commitTables();
    } catch (const DbError &e) {
        failure = e;
    }
    d->tables.clear();
    d->expected.clear();
    d->open = false;
    if (failure)
        throw *failure;
}

void RosterDb::applyRanges(const QString &tableName, const std::vector<RangeChange> &changes,
                           DbfTable::RawDate date)
{
    if (!d->open)
        throw DbError(Text::tr("La connessione al database è chiusa: la tabella %1 non è "
                               "stata scritta.")
                          .arg(tableName));
    if (DbfTable::findTableFile(d->folder, tableName).isEmpty())
        throw DbError(Text::tr("La tabella %1 non esiste: manca il file %1.dbf nella "
                               "cartella %2.")
                          .arg(tableName, nativeFolder(d->folder)));
    // Under the table's write lock, the file read again if another program changed it:
    // the ranges are checked against the bytes it holds now.
    OpenTable &t = d->tableForWrite(tableName, QString(), 0);
    t.table->stageRawRanges(changes, date);
    // The bytes under the cached key columns may have changed.
    t.keyColumns.clear();
}

void RosterDb::discard()
{
    d->tables.clear();
    d->open = false;
}

const std::vector<RosterDb::TableCommit> &RosterDb::lastCommits() const
{
    if (!d->lastCommits) {
        std::vector<TableCommit> commits;
        commits.reserve(d->commitRecords.size());
        for (const Impl::Committed &c : d->commitRecords)
            commits.push_back(
                {c.filePath, c.record.changes(), c.table->identity(), c.table->fileBytes()});
        d->lastCommits = std::move(commits);
    }
    return *d->lastCommits;
}
