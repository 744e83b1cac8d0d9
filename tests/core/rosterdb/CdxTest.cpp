#include "core/rosterdb/table/CdxKeys.h"
#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfTable.h"

#include "DbfImage.h"
#include "ErrorOf.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct TagSpec
{
    QByteArray name;
    QByteArray key;
    QByteArray filter; // FOR expression, may be empty
};

void putBigU32(QByteArray &b, int at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((v >> (8 * (3 - i))) & 0xFF);
}

// A compound index as the reader expects it (see CdxKeys.h): a 1024-byte header, the
// tag directory's leaf nodes (optionally under one interior root), then one
// 1024-byte header per tag with its expressions at byte 512.
QByteArray buildCdx(const std::vector<TagSpec> &tags, bool interiorRoot = false)
{
    const int keyLength = 10;
    const std::size_t half = interiorRoot ? tags.size() / 2 : tags.size();
    const std::vector<std::vector<TagSpec>> leaves =
        interiorRoot ? std::vector<std::vector<TagSpec>>{{tags.begin(),
                                                          tags.begin() + static_cast<long>(half)},
                                                         {tags.begin() + static_cast<long>(half),
                                                          tags.end()}}
                     : std::vector<std::vector<TagSpec>>{tags};
    const int firstLeaf = 1024 + (interiorRoot ? 512 : 0);
    const int firstTag = firstLeaf + 512 * static_cast<int>(leaves.size());
    QByteArray b(firstTag + 1024 * static_cast<int>(tags.size()), '\0');
    putU32(b, 0, interiorRoot ? 1024u : static_cast<std::uint32_t>(firstLeaf));
    putU32(b, 4, 0xFFFFFFFFu);
    putU16(b, 12, keyLength);
    b[14] = '\x60'; // compact, compound

    const auto padded = [](const QByteArray &name) { return name.leftJustified(10, ' '); };
    int tagIndex = 0;
    for (std::size_t l = 0; l < leaves.size(); ++l) {
        const int node = firstLeaf + 512 * static_cast<int>(l);
        putU16(b, node, interiorRoot ? 2 : 3); // leaf (and root)
        putU16(b, node + 2, static_cast<int>(leaves[l].size()));
        putU32(b, node + 4, 0xFFFFFFFFu);
        putU32(b, node + 8, 0xFFFFFFFFu);
        // 4 bytes an entry: 20 bits of record (here: tag header offset), 6 of
        // duplicate count, 6 of trailing count.
        putU32(b, node + 14, 0xFFFFF);
        b[node + 18] = 0x3F;
        b[node + 19] = 0x3F;
        b[node + 20] = 20;
        b[node + 21] = 6;
        b[node + 22] = 6;
        b[node + 23] = 4;
        int keyEnd = 512;
        QByteArray previous(keyLength, ' ');
        for (std::size_t i = 0; i < leaves[l].size(); ++i) {
            const QByteArray key = padded(leaves[l][i].name);
            int dup = 0;
            while (dup < keyLength && key[dup] == previous[dup])
                ++dup;
            int trail = 0;
            while (trail < keyLength - dup && key[keyLength - 1 - trail] == ' ')
                ++trail;
            const int fresh = keyLength - dup - trail;
            keyEnd -= fresh;
            b.replace(node + keyEnd, fresh, key.mid(dup, fresh));
            const auto record = static_cast<std::uint32_t>(firstTag + 1024 * tagIndex++);
            putU32(b, node + 24 + 4 * static_cast<int>(i),
                   record | (static_cast<std::uint32_t>(dup) << 20) |
                       (static_cast<std::uint32_t>(trail) << 26));
            previous = key;
        }
        putU16(b, node + 12, keyEnd - 24 - 4 * static_cast<int>(leaves[l].size()));
    }
    if (interiorRoot) {
        putU16(b, 1024, 1);
        putU16(b, 1024 + 2, 2);
        putU32(b, 1024 + 4, 0xFFFFFFFFu);
        putU32(b, 1024 + 8, 0xFFFFFFFFu);
        for (int i = 0; i < 2; ++i) {
            const int entry = 1024 + 12 + i * 18;
            const QByteArray last = padded(leaves[static_cast<std::size_t>(i)].back().name);
            b.replace(entry, keyLength, last);
            putBigU32(b, entry + 10, 0);
            putBigU32(b, entry + 14, static_cast<std::uint32_t>(firstLeaf + 512 * i));
        }
    }
    for (std::size_t t = 0; t < tags.size(); ++t) {
        const int header = firstTag + 1024 * static_cast<int>(t);
        putU16(b, header + 12, 10);
        b[header + 14] = static_cast<char>(tags[t].filter.isEmpty() ? 0x60 : 0x68);
        const QByteArray pool = tags[t].key + '\0' + tags[t].filter + '\0';
        b.replace(header + 512, static_cast<int>(pool.size()), pool);
        putU16(b, header + 510, static_cast<int>(tags[t].key.size() + 1));
        putU16(b, header + 506, static_cast<int>(tags[t].filter.size() + 1));
    }
    return b;
}

class CdxTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ImageSpec s;
        s.tableFlags = 0x01;
        s.fields = {{"NAME", 'C', 4},
                    {"TEAM", 'N', 2},
                    {"PTS", 'N', 3},
                    {"AGE", 'N', 2},
                    {"TEAMNAME", 'C', 2}};
        s.records = {" anna 1 1020xx", " bice 2 2030yy"};
        image = buildImage(s);
        dir.write(QStringLiteral("players.dbf"), image);
    }
    std::shared_ptr<DbfTable> open()
    {
        return DbfTable::open(dir.file(QStringLiteral("players.dbf")));
    }

    TempDir dir;
    QByteArray image;
};

TEST(CdxKeys, IdentifiersOfAnExpression)
{
    const std::pair<const char *, QStringList> cases[] = {
        {"UPPER(NAME)+STR(TEAM,3)",
         {QStringLiteral("UPPER"), QStringLiteral("NAME"), QStringLiteral("STR"),
          QStringLiteral("TEAM")}},
        {"'NAME'+\"TEAM\"+[AGE]+pts", {QStringLiteral("pts")}},
        {"players.name+players->team",
         {QStringLiteral("players"), QStringLiteral("name"), QStringLiteral("players"),
          QStringLiteral("team")}},
        {"DTOS(born)+STR(x_1,10.2)",
         {QStringLiteral("DTOS"), QStringLiteral("born"), QStringLiteral("STR"),
          QStringLiteral("x_1")}},
        {"'unterminated", {}},
    };
    for (const auto &[expression, names] : cases)
        EXPECT_EQ(cdx::identifiers(QString::fromLatin1(expression)), names) << expression;
}

TEST(CdxKeys, ReadsTagsFromLeafAndInteriorDirectories)
{
    const std::vector<TagSpec> tags = {{"NAME", "UPPER(NAME)+STR(TEAM)", ""},
                                       {"NAMETEAM", "NAME", ""},
                                       {"PTS", "PTS", "AGE>18"},
                                       {"Z", "AGE", ""}};
    for (bool interior : {false, true}) {
        QString error;
        const auto read = cdx::readTags(buildCdx(tags, interior), &error);
        ASSERT_TRUE(read) << error.toStdString();
        ASSERT_EQ(read->size(), 4u);
        for (std::size_t i = 0; i < tags.size(); ++i) {
            EXPECT_EQ((*read)[i].name, QString::fromLatin1(tags[i].name));
            EXPECT_EQ((*read)[i].keyExpression, QString::fromLatin1(tags[i].key));
            EXPECT_EQ((*read)[i].forExpression, QString::fromLatin1(tags[i].filter));
        }
    }
}

TEST(CdxKeys, DamagedIndexesAreReported)
{
    const QByteArray good = buildCdx({{"NAME", "NAME", ""}});
    const std::pair<const char *, std::function<void(QByteArray &)>> cases[] = {
        {"truncated", [](QByteArray &b) { b.truncate(1000); }},
        {"not compound", [](QByteArray &b) { b[14] = 0x20; }},
        {"root beyond the file", [](QByteArray &b) { putU32(b, 0, 0x7FFFFE00u); }},
        {"root inside the header", [](QByteArray &b) { putU32(b, 0, 512); }},
        {"too many keys", [](QByteArray &b) { putU16(b, 1024 + 2, 200); }},
        {"entries too small for their bits", [](QByteArray &b) { b[1024 + 23] = 1; }},
        {"keys overrun the entries",
         [](QByteArray &b) {
             putU16(b, 1024 + 2, 100);
             b[1024 + 18] = 0;
             b[1024 + 19] = 0;
         }},
        {"tag header beyond the file", [](QByteArray &b) { b.truncate(2000); }},
        {"empty expression", [](QByteArray &b) { b[1536 + 512] = 0; }},
        {"zero key length", [](QByteArray &b) { putU16(b, 12, 0); }},
    };
    for (const auto &[what, damage] : cases) {
        QByteArray b = good;
        damage(b);
        QString error;
        EXPECT_FALSE(cdx::readTags(b, &error)) << what;
        EXPECT_FALSE(error.isEmpty()) << what;
    }
    // An interior node that points at itself.
    QByteArray loop = buildCdx({{"A", "NAME", ""}, {"B", "TEAM", ""}}, true);
    putBigU32(loop, 1024 + 12 + 14, 1024);
    QString error;
    EXPECT_FALSE(cdx::readTags(loop, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("ciclo"))) << error.toStdString();
}

TEST_F(CdxTable, ColumnsOfIndexKeysAreRefusedOthersWritten)
{
    dir.write(QStringLiteral("PLAYERS.CDX"),
              buildCdx({{"BYNAME", "UPPER(NAME)+STR(TEAM,2)", ""},
                        {"SCORE", "PTS", "AGE > 18 AND !DELETED()"}}));
    const auto t = open();
    EXPECT_EQ(t->indexedColumns(), (QStringList{QStringLiteral("NAME"), QStringLiteral("TEAM"),
                                                QStringLiteral("PTS"), QStringLiteral("AGE")}));

    const QString e = errorOf([&] { t->stage({{0, 3, 1}, {1, 1, 5}}); });
    EXPECT_EQ(
        e,
        QStringLiteral(
            "Non si può scrivere nel file players.dbf (record n. 1, colonna AGE): la usa la chiave "
            "del tag SCORE dell'indice PLAYERS.CDX (PTS FOR AGE > 18 AND !DELETED()), e "
            "l'indice resterebbe non aggiornato. Non è stato scritto nulla."));
    EXPECT_TRUE(errorOf([&] { t->stage({{1, 1, 5}}); }).contains(QStringLiteral("tag BYNAME")));
    EXPECT_FALSE(t->hasPendingChanges());

    // TEAMNAME is not TEAM: names match whole.
    const int teamName = t->columnIndex(u"TEAMNAME");
    EXPECT_EQ(errorOf([&] {
                  t->stage({{0, teamName, 1}});
              }).contains(QStringLiteral("indice")),
              false);
}

TEST_F(CdxTable, AnIndexWeCannotReadBlocksEveryWrite)
{
    const std::pair<const char *, QByteArray> cases[] = {
        {"garbage", QByteArray(3000, 'x')},
        {"empty", QByteArray()},
    };
    for (const auto &[what, bytes] : cases) {
        dir.write(QStringLiteral("players.cdx"), bytes);
        const QString e = errorOf([&] { open()->stage({{0, 2, 1}}); });
        EXPECT_TRUE(e.contains(QStringLiteral("l'indice players.cdx non si può interpretare")))
            << what << ": " << e.toStdString();
    }
}

TEST_F(CdxTable, FlaggedIndexThatIsMissingBlocksEveryWrite)
{
    const QString e = errorOf([&] { open()->stage({{0, 2, 1}}); });
    EXPECT_TRUE(e.contains(QStringLiteral("indice strutturale (.cdx) che non si trova")))
        << e.toStdString();

    image[28] = 0; // no flag, no .cdx: nothing to keep in step
    dir.write(QStringLiteral("players.dbf"), image);
    const auto t = open();
    t->stage({{0, 2, 1}});
    t->commit();
    EXPECT_EQ(open()->value(0, 2), DbValue::number(1));
}

} // namespace
