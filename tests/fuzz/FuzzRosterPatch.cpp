// libFuzzer target: any bytes as a roster patch. The input is the manifest, then, after
// each line "%%", the bytes of players.csv, appearance.csv, teams.csv and playmap.csv in
// turn; a file past the last part is missing. A patch that reads must have kept to the
// reader's bounds; one that does not must say why, as a MergeError.

#include "core/merge/MergeError.h"
#include "core/merge/PatchCsv.h"
#include "core/merge/RosterPatch.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    std::vector<QByteArray> files;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = input.indexOf("\n%%\n", from);
        if (at < 0) {
            files.push_back(input.mid(from));
            break;
        }
        files.push_back(input.mid(from, at - from));
        from = at + 4;
    }
    const char *names[] = {"players.csv", "appearance.csv", "teams.csv", "playmap.csv"};
    try {
        const RosterPatch patch =
            parsePatch(files.front(), [&](const QString &name) -> std::optional<QByteArray> {
                for (std::size_t i = 0; i < 4; ++i) {
                    if (name == QLatin1StringView(names[i]))
                        return i + 1 < files.size() ? std::optional<QByteArray>(files[i + 1])
                                                    : std::nullopt;
                }
                return std::nullopt;
            });
        for (const PatchTable &t : patch.tables) {
            check(t.rows.size() <= static_cast<std::size_t>(patchcsv::MaxRecords));
            for (const PatchRow &r : t.rows) {
                for (const PatchChange &c : r.changes)
                    check(c.column >= 0 && c.column < t.columns.size());
                for (const PatchValue &v : r.unchanged)
                    check(v.column >= 0 && v.column < t.columns.size());
                check(r.changes.size() + r.unchanged.size() ==
                      static_cast<std::size_t>(t.columns.size()));
            }
        }
    } catch (const MergeError &e) {
        check(!e.message().isEmpty());
    }
    return 0;
}
