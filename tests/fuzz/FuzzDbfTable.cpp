// libFuzzer target: any bytes as a table image, then every value read and a write
// staged into every column. A damaged image must end in DbError, never in a crash.
// The same bytes also go through the .cdx reader.

#include "core/rosterdb/table/CdxKeys.h"
#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfTable.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QString error;
    (void)cdx::readTags(bytes, &error);

    std::shared_ptr<DbfTable> table;
    try {
        table = DbfTable::fromBytes(bytes, QStringLiteral("fuzz.dbf"));
    } catch (const DbError &) {
        return 0;
    }
    for (int c = 0; c < table->columnCount(); ++c) {
        if (table->columnIndex(table->column(c).name) < 0)
            __builtin_trap(); // every column is found by its own name
    }
    for (std::int64_t r = 0; r < table->recordCount(); ++r) {
        (void)table->isDeleted(r);
        for (int c = 0; c < table->columnCount(); ++c) {
            try {
                (void)table->value(r, c);
            } catch (const DbError &) {
            }
        }
    }
    if (table->recordCount() > 0) {
        const std::int64_t last = table->recordCount() - 1;
        for (int c = 0; c < table->columnCount(); ++c) {
            for (const std::optional<double> v :
                 {std::optional<double>(-2.5), std::optional<double>(),
                  std::optional<double>(1e9)}) {
                try {
                    table->stage({{last, c, v}});
                    (void)table->value(last, c);
                } catch (const DbError &) {
                }
            }
        }
        table->commit(); // in memory only
    }
    return 0;
}
