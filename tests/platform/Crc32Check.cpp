// The journal's checksum cross-built for Windows (scripts/wine-test.sh): its fast path
// is chosen by the processor at run time, so it is built and run there too, against
// the checksum computed bit by bit, below and above the length where that path starts.
// Natively the same is pinned by the table engine's tests.
#include "core/rosterdb/table/Crc32.h"

#include <cstdio>
#include <vector>

namespace {

std::uint32_t bitwise(const char *data, std::size_t size)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        c ^= static_cast<unsigned char>(data[i]);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

} // namespace

int main()
{
    std::vector<char> bytes(4099);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 131 + 7);
    int failures = 0;
    const std::size_t lengths[] = {0,
                                   9,
                                   journal::kFoldedCrcFrom - 1,
                                   journal::kFoldedCrcFrom,
                                   journal::kFoldedCrcFrom + 17,
                                   1000,
                                   4096};
    for (const std::size_t length : lengths) {
        for (std::size_t at = 0; at < 3; ++at) {
            if (journal::crc32(bytes.data() + at, length) != bitwise(bytes.data() + at, length)) {
                std::printf("CRC-32 wrong over %zu bytes from %zu\n", length, at);
                ++failures;
            }
        }
    }
    if (journal::crc32("123456789", 9) != 0xCBF43926u) {
        std::printf("CRC-32 of \"123456789\" wrong\n");
        ++failures;
    }
    std::printf("%s\n", failures == 0 ? "CRC-32: all lengths agree" : "CRC-32: FAILED");
    return failures == 0 ? 0 : 1;
}
