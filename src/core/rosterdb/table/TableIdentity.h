#pragma once

#include <QByteArray>

#include <cstdint>

// What a table file was when it was read: its size, its modification time and a hash
// of its bytes. A window remembers it at load and a write refuses a file that is no
// longer the same one, so that changes made by another program are never overwritten.
struct TableIdentity
{
    std::int64_t size = -1;
    std::int64_t modifiedMs = 0; // milliseconds since 1970 (UTC)
    std::uint64_t checksum = 0;

    // The identity of `bytes`, read from a file last modified at `modifiedMs`.
    static TableIdentity of(const QByteArray &bytes, std::int64_t modifiedMs);
    bool isValid() const { return size >= 0; }

    friend bool operator==(const TableIdentity &, const TableIdentity &) = default;
};
