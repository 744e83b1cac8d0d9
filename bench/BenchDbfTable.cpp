// The table engine alone, on a players-sized table (2001 records of 205 columns):
// open + reading 62 columns of every record, a durable update of one column in every
// record, and 2000 single-record updates made durable by one commit. The read of the
// raw file is there as the floor (about what `cat` costs).

#include "core/rosterdb/table/DbfTable.h"
#include "core/rosterdb/table/DbfWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 2001;
constexpr int kColumns = 205;
constexpr int kRead = 62;

struct Fixture
{
    QTemporaryDir dir;
    QString file;
    std::vector<QString> readNames;

    Fixture()
    {
        file = dir.filePath(QStringLiteral("players.dbf"));
        std::vector<DbfColumnDef> columns;
        for (int c = 0; c < kColumns; ++c) {
            const QString name = QStringLiteral("COL%1").arg(c);
            if (c < 8)
                columns.push_back({name, 'C', 20});
            else if (c % 10 == 0)
                columns.push_back({name, 'N', 6, 2});
            else
                columns.push_back({name, 'N', 3});
        }
        std::vector<std::vector<DbValue>> rows;
        for (int r = 0; r < kRows; ++r) {
            std::vector<DbValue> row;
            for (int c = 0; c < kColumns; ++c) {
                row.push_back(c < 8 ? DbValue::text(QStringLiteral("Giocatore %1").arg(r))
                                    : DbValue::number((r + c) % 100));
            }
            rows.push_back(std::move(row));
        }
        createDbfTable(file, DbfFlavour::VisualFoxPro, columns, rows);
        for (int i = 0; i < kRead; ++i)
            readNames.push_back(QStringLiteral("col%1").arg(i * 3));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_ReadRawFile(benchmark::State &state)
{
    for (auto _ : state) {
        QFile f(fixture().file);
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(f.readAll());
    }
}

void BM_OpenAndRead62Columns(benchmark::State &state)
{
    for (auto _ : state) {
        const auto t = DbfTable::open(fixture().file);
        std::vector<int> columns;
        for (const QString &name : fixture().readNames)
            columns.push_back(t->columnIndex(name));
        double sum = 0;
        for (std::int64_t r = 0; r < t->recordCount(); ++r) {
            for (int c : columns) {
                const DbValue v = t->value(r, c);
                sum += v.toNumber() + static_cast<double>(v.toText().size());
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_UpdateOneColumnOfEveryRecord(benchmark::State &state)
{
    double value = 0;
    for (auto _ : state) {
        const auto t = DbfTable::open(fixture().file);
        const int column = t->columnIndex(u"COL100");
        std::vector<DbfTable::CellWrite> writes;
        value = value == 1 ? 2 : 1;
        for (std::int64_t r = 0; r < t->recordCount(); ++r)
            writes.push_back({r, column, value});
        t->stage(writes);
        t->commit();
    }
}

void BM_2000SingleRecordUpdatesOneCommit(benchmark::State &state)
{
    double value = 0;
    for (auto _ : state) {
        const auto t = DbfTable::open(fixture().file);
        const int column = t->columnIndex(u"COL101");
        value = value == 1 ? 2 : 1;
        for (std::int64_t r = 0; r < 2000; ++r)
            t->stage({{r, column, value + static_cast<double>(r % 7)}});
        t->commit();
    }
}

} // namespace

BENCHMARK(BM_ReadRawFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndRead62Columns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateOneColumnOfEveryRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_2000SingleRecordUpdatesOneCommit)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
