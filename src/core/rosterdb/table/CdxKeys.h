#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Just enough of a compound index (.cdx) to know what its keys are made of.
//
// Layout relied on (all nodes 512 bytes, pointers are file offsets):
//  - file header (1024 bytes) of the tag directory: u32 root node at 0, u16 key
//    length at 12 (the tag-name length), options at 14 (0x20 compact, 0x40 compound);
//  - directory nodes: u16 attributes at 0 (bit 1: leaf), u16 key count at 2;
//    interior nodes hold, from byte 12, entries of key + u32 record + u32 child, both
//    big-endian; leaf (exterior) nodes hold at 14 the u32 record-number mask, at 18..23
//    the duplicate and trailing count masks, the bit counts of record number,
//    duplicate count and trailing count, and the bytes per entry; the entries start
//    at 24, and the key bytes are packed backwards from the end of the node, each key
//    giving (key length - duplicate - trailing) new bytes;
//  - a directory key is a tag name and its "record number" the offset of the tag's
//    own header, whose bytes 512.. hold the key expression as text, ended by NUL,
//    and then the FOR expression when option 0x08 is set.
namespace cdx {

struct Tag
{
    QString name;
    QString keyExpression;
    QString forExpression;
};

// nullopt (and `error` set, in Italian) when the file is not a compound index we
// can follow.
std::optional<std::vector<Tag>> readTags(const QByteArray &bytes, QString *error);

// Names in an expression outside quoted strings ("UPPER(NAME)+STR(TEAM)" gives
// UPPER, NAME, STR, TEAM); for "alias.field" and "alias->field" both names.
QStringList identifiers(const QString &expression);

} // namespace cdx
