#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfHeader.h"
#include "core/rosterdb/table/DbfTable.h"

#include "DbfImage.h"
#include "ErrorOf.h"
#include "NotAFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace {

const QString kName = QStringLiteral("prova.dbf");

std::shared_ptr<DbfTable> load(const QByteArray &image)
{
    return DbfTable::fromBytes(image, kName);
}

DbValue num(double v)
{
    return DbValue::number(v);
}

DbValue txt(const char *utf8)
{
    return DbValue::text(QString::fromUtf8(utf8));
}

std::string describe(const DbValue &v)
{
    switch (v.type()) {
    case DbValue::Type::Null:
        return "Null";
    case DbValue::Type::Number:
        return "Number " + std::to_string(v.toNumber());
    case DbValue::Type::Text:
        return "Text \"" + v.toText().toStdString() + "\"";
    }
    return "?";
}

// --- Fixtures made with python3-dbf -------------------------------------------------

TEST(DbfRead, VfpFixtureWithNullsAndADeletedRow)
{
    // Read from a copy: reading leaves the table's lock file beside it.
    TempDir dir;
    const auto t = DbfTable::open(dir.copyFixture(QStringLiteral("dbf/vfp_players.dbf")));
    ASSERT_EQ(t->columnCount(), 9) << "_NullFlags is not a user column";
    ASSERT_EQ(t->recordCount(), 4);
    EXPECT_EQ(t->columnIndex(u"_NullFlags"), -1);
    EXPECT_EQ(t->columnIndex(u"rating"), 3);
    EXPECT_EQ(t->columnIndex(u"Rating"), 3);
    EXPECT_EQ(t->column(0).nullBit, 0);
    EXPECT_EQ(t->column(1).nullBit, 1);
    EXPECT_EQ(t->column(4).nullBit, 2) << "bits follow the nullable fields, not field positions";
    EXPECT_EQ(t->column(2).nullBit, -1);
    EXPECT_EQ(t->codePage(), 1252);

    const std::vector<std::vector<DbValue>> expected = {
        {txt("Rossi       "), num(5), num(1.98), num(77), num(1), txt("19900517"),
         txt("2024-01-02 03:04:05"), num(1234.5), num(88.25)},
        {DbValue(), DbValue(), num(2.01), num(-3), DbValue(), DbValue(), DbValue(), num(0), num(0)},
        {txt("Bianchi     "), num(7), num(1.75), num(60), num(0), txt("20011231"), DbValue(),
         num(1.0001), num(-0.5)},
        {txt("Verdi       "), num(12), num(2.1), num(2147483646), num(1), txt("19850101"),
         txt("1999-12-31 23:59:59"), num(-9223372036854776.0 / 10000.0), num(1e10)},
    };
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(t->isDeleted(row), row == 2);
        for (int col = 0; col < 9; ++col) {
            const DbValue got = t->value(row, col);
            EXPECT_EQ(got, expected[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)])
                << "row " << row << " column " << t->column(col).name.toStdString() << ": "
                << describe(got);
        }
    }
}

TEST(DbfRead, DBase3FixtureWithBlanksAndEndOfFileMark)
{
    TempDir dir;
    const auto t = DbfTable::open(dir.copyFixture(QStringLiteral("dbf/dbase3_teams.dbf")));
    ASSERT_EQ(t->columnCount(), 5);
    ASSERT_EQ(t->recordCount(), 4);
    EXPECT_TRUE(t->isDeleted(1));
    EXPECT_EQ(t->value(0, 0), txt("Bologna             "));
    EXPECT_EQ(t->value(0, 2), num(0.61));
    EXPECT_EQ(t->value(1, 2), num(0.146)) << "deleted rows still read";
    EXPECT_EQ(t->value(3, 3), num(1));
    for (int col = 1; col < 5; ++col)
        EXPECT_TRUE(t->value(2, col).isNull()) << "blank field of column " << col;
    EXPECT_EQ(t->value(0, 4), txt("19460606"));
}

TEST(DbfRead, CodePagesDecodeAccentedNames)
{
    const char *names[] = {"Niccolò", "Müller",    "Peña",     "Çelik",
                           "Lefèvre", "Ä ß £ ½ ù", "Ñandú é à"};
    const std::pair<const char *, int> files[] = {
        {"cp1252_names.dbf", 1252}, {"cp850_names.dbf", 850}, {"cp437_names.dbf", 437}};
    TempDir dir;
    for (const auto &[file, codePage] : files) {
        const auto t =
            DbfTable::open(dir.copyFixture(QStringLiteral("dbf/") + QLatin1String(file)));
        EXPECT_EQ(t->codePage(), codePage) << file;
        ASSERT_EQ(t->recordCount(), 7) << file;
        for (int row = 0; row < 7; ++row) {
            const QString name = QString::fromUtf8(names[row]);
            EXPECT_EQ(t->value(row, 0).toText(), name.leftJustified(12)) << file << " row " << row;
        }
    }
}

// --- Values, byte by byte ------------------------------------------------------------

struct ValueCase
{
    const char *what;
    std::uint8_t version;
    FieldSpec field;
    QByteArray bytes;
    DbValue expected;
    bool throws = false;
};

TEST(DbfRead, ValuesByType)
{
    const DbValue null;
    const ValueCase cases[] = {
        {"N blank is Null", 0x30, {"V", 'N', 4}, "    ", null},
        {"N NUL-filled is Null", 0x03, {"V", 'N', 3}, QByteArray(3, '\0'), null},
        {"N integer", 0x30, {"V", 'N', 4}, "  12", num(12)},
        {"N negative with decimals", 0x30, {"V", 'N', 6, 2}, " -1.50", num(-1.5)},
        {"N left-aligned", 0x03, {"V", 'N', 5}, "42   ", num(42)},
        {"N width 1", 0x03, {"V", 'N', 1}, "7", num(7)},
        {"N widest", 0x30, {"V", 'N', 20, 4}, "   123456789012.3456", num(123456789012.3456)},
        {"F scientific", 0x30, {"V", 'F', 10, 2}, "  1.2E+003", num(1200)},
        {"N decimal comma is junk", 0x30, {"V", 'N', 4, 1}, " 1,5", null, true},
        {"N lone minus is junk", 0x30, {"V", 'N', 3}, "  -", null, true},
        {"N asterisks only are Null", 0x30, {"V", 'N', 3}, "***", null},
        {"F asterisks only are Null", 0x03, {"V", 'F', 7, 2}, "*******", null},
        {"N asterisks and a point are junk", 0x30, {"V", 'N', 5, 1}, "***.*", null, true},
        {"N blank and asterisks are junk", 0x30, {"V", 'N', 4}, " ***", null, true},
        {"N inner blank is junk", 0x30, {"V", 'N', 5}, " 1 2 ", null, true},
        {"N inf is junk", 0x30, {"V", 'N', 3}, "inf", null, true},
        {"L T", 0x30, {"V", 'L', 1}, "T", num(1)},
        {"L y", 0x30, {"V", 'L', 1}, "y", num(1)},
        {"L n", 0x30, {"V", 'L', 1}, "n", num(0)},
        {"L F", 0x30, {"V", 'L', 1}, "F", num(0)},
        {"L blank", 0x30, {"V", 'L', 1}, " ", null},
        {"L unset", 0x30, {"V", 'L', 1}, "?", null},
        {"L junk", 0x30, {"V", 'L', 1}, "x", null, true},
        {"D", 0x03, {"V", 'D', 8}, "20240314", txt("20240314")},
        {"D blank", 0x03, {"V", 'D', 8}, "        ", null},
        {"D zeros", 0x03, {"V", 'D', 8}, "00000000", null},
        {"T empty", 0x30, {"V", 'T', 8}, QByteArray(8, '\0'), null},
        {"T blank is Null", 0x30, {"V", 'T', 8}, "        ", null},
        {"T partly blank is junk", 0x30, {"V", 'T', 8}, le32(2440588) + "    ", null, true},
        {"T epoch", 0x30, {"V", 'T', 8}, le32(2440588) + le32(0), txt("1970-01-01 00:00:00")},
        {"T rounds to the second",
         0x30,
         {"V", 'T', 8},
         le32(2440588) + le32(35999999),
         txt("1970-01-01 10:00:00")},
        {"T last second carries",
         0x30,
         {"V", 'T', 8},
         le32(2440588) + le32(86399600),
         txt("1970-01-02 00:00:00")},
        {"T bad milliseconds", 0x30, {"V", 'T', 8}, le32(2440588) + le32(90000000), null, true},
        {"I", 0x30, {"V", 'I', 4}, le32(-5), num(-5)},
        {"I minimum", 0x30, {"V", 'I', 4}, le32(INT32_MIN), num(INT32_MIN)},
        {"Y", 0x30, {"V", 'Y', 8}, le64(-12345), num(-1.2345)},
        {"B VFP double", 0x30, {"V", 'B', 8}, leDouble(2.5), num(2.5)},
        {"B dBase memo pointer", 0x8B, {"V", 'B', 10}, "         1", null},
        {"M", 0xF5, {"V", 'M', 10}, "        12", null},
        {"C keeps trailing blanks", 0x30, {"V", 'C', 4}, "ab  ", txt("ab  ")},
        {"C cut at the first NUL", 0x30, {"V", 'C', 5}, QByteArray("ab\0cd", 5), txt("ab")},
        {"C width 1", 0x30, {"V", 'C', 1}, "z", txt("z")},
        {"C 1252", 0x30, {"V", 'C', 3}, "\x80\xe8\x9f", txt("€èŸ")},
        {"C binary is not translated",
         0x30,
         {"V", 'C', 2, 0, 0x04},
         QByteArray("\x80\0", 2),
         DbValue::text(QString::fromLatin1("\x80\0", 2))},
    };
    for (const ValueCase &c : cases) {
        ImageSpec s;
        s.version = c.version;
        s.backlink = c.version == 0x30;
        s.fields = {c.field};
        s.records = {" " + c.bytes};
        const auto t = load(buildImage(s));
        if (c.throws) {
            const QString message = errorOf([&] { t->value(0, 0); });
            EXPECT_TRUE(message.contains(kName) &&
                        message.contains(QStringLiteral("record n. 1")) &&
                        message.contains(QStringLiteral("colonna V")))
                << c.what << ": " << message.toStdString();
        } else {
            DbValue got;
            EXPECT_NO_THROW(got = t->value(0, 0)) << c.what;
            EXPECT_EQ(got, c.expected) << c.what << ": " << describe(got);
        }
    }
}

TEST(DbfRead, CodePageMarks)
{
    const std::pair<std::uint8_t, int> marks[] = {{0x00, 1252}, {0x01, 437},  {0x02, 850},
                                                  {0x03, 1252}, {0x57, 1252}, {0x64, 852},
                                                  {0xC9, 1251}, {0x19, 437},  {0x37, 850}};
    for (const auto &[mark, codePage] : marks) {
        ImageSpec s;
        s.codePageMark = mark;
        s.fields = {{"V", 'C', 1}};
        s.records = {" \x82"};
        const auto t = load(buildImage(s));
        EXPECT_EQ(t->codePage(), codePage) << int(mark);
    }
    ImageSpec s;
    s.codePageMark = 0x01;
    s.fields = {{"V", 'C', 3}};
    s.records = {" \x82\x9a\xe1"};
    EXPECT_EQ(load(buildImage(s))->value(0, 0), txt("éÜß"));
}

// Bits in _NullFlags are numbered over the nullable fields (and V/Q varlength bits)
// in field order, not by field position.
TEST(DbfRead, NullBitLayout)
{
    ImageSpec s;
    s.version = 0x32;
    s.fields = {
        {"PLAIN", 'N', 2},         // no bit
        {"NAME", 'C', 3, 0, 0x02}, // null bit 0
        {"NICK", 'V', 4, 0, 0x02}, // varlength bit 1, null bit 2
        {"AGE", 'I', 4, 0, 0x02},  // null bit 3
        {"_NullFlags", '0', 1, 0, 0x05},
    };
    const QByteArray fields = " 7abc" + QByteArray("xy\0\x02", 4) + le32(30);
    s.records = {
        " " + fields + QByteArray(1, '\x00'), " " + fields + QByteArray(1, '\x01'),
        " " + fields + QByteArray(1, '\x02'), " " + fields + QByteArray(1, '\x04'),
        " " + fields + QByteArray(1, '\x08'), " " + fields + QByteArray(1, '\x0F'),
    };
    const auto t = load(buildImage(s));
    ASSERT_EQ(t->columnCount(), 4);
    EXPECT_EQ(t->column(1).nullBit, 0);
    EXPECT_EQ(t->column(2).varLengthBit, 1);
    EXPECT_EQ(t->column(2).nullBit, 2);
    EXPECT_EQ(t->column(3).nullBit, 3);

    const DbValue null;
    const std::vector<std::vector<DbValue>> expected = {
        {num(7), txt("abc"), DbValue::text(QString::fromLatin1("xy\0\x02", 4)), num(30)},
        {num(7), null, DbValue::text(QString::fromLatin1("xy\0\x02", 4)), num(30)},
        {num(7), txt("abc"), txt("xy"), num(30)},
        {num(7), txt("abc"), null, num(30)},
        {num(7), txt("abc"), DbValue::text(QString::fromLatin1("xy\0\x02", 4)), null},
        {num(7), null, null, null},
    };
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(t->value(row, col),
                      expected[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)])
                << "row " << row << " col " << col << ": " << describe(t->value(row, col));
    }
}

TEST(DbfRead, LongCharacterLengthInDecimalsByteOnlyWhenItAddsUp)
{
    // 300 = 44 + 256 * 1: the decimals byte carries the high byte.
    ImageSpec s;
    s.version = 0x03;
    s.backlink = false;
    s.fields = {{"NOTE", 'C', 44, 1}};
    QByteArray image = buildImage(s);
    putU16(image, 10, 301);
    putU32(image, 4, 1);
    image.chop(1);
    image.append(" " + QByteArray(299, 'a') + "b");
    const auto t = load(image);
    EXPECT_EQ(t->column(0).length, 300);
    EXPECT_EQ(t->value(0, 0).toText().size(), 300);
    EXPECT_TRUE(t->value(0, 0).toText().endsWith(QLatin1Char('b')));
}

TEST(DbfRead, EndOfFileMarkIsOptional)
{
    ImageSpec s;
    s.fields = {{"V", 'N', 2}};
    s.records = {"  1", "*22"};
    s.endOfFile = false;
    const auto t = load(buildImage(s));
    ASSERT_EQ(t->recordCount(), 2);
    EXPECT_TRUE(t->isDeleted(1));
    EXPECT_EQ(t->value(1, 0), num(22));
}

// --- Damaged headers ---------------------------------------------------------------

struct DamageCase
{
    const char *what;
    std::function<void(QByteArray &)> damage;
    const char *cause; // a piece of the message
};

TEST(DbfRead, DamagedHeadersAreRefusedBeforeAnyRowIsRead)
{
    ImageSpec s;
    s.fields = {{"NAME", 'C', 4}, {"PTS", 'N', 3}};
    s.records = {" abcd 12", "*efgh 34", " ijkl 56"};
    const QByteArray good = buildImage(s);
    const int headerLength = recordOffset(good, 0);
    const DamageCase cases[] = {
        {"shorter than a header", [](QByteArray &b) { b.truncate(31); }, "meno dei 32"},
        {"empty file", [](QByteArray &b) { b.clear(); }, "meno dei 32"},
        {"unknown version", [](QByteArray &b) { b[0] = 0x04; }, "versione 0x04"},
        {"header length beyond the file", [](QByteArray &b) { putU16(b, 8, 0xFFF0); },
         "supera quella del file"},
        {"no terminator", [](QByteArray &b) { b[96] = 0; }, "terminatore"},
        {"header length cuts a descriptor", [](QByteArray &b) { putU16(b, 8, 70); },
         "non basta per i campi"},
        {"no field at all", [](QByteArray &b) { b[32] = 0x0D; }, "nessun campo"},
        {"field of length 0", [](QByteArray &b) { b[32 + 16] = 0; }, "lunghezza 0"},
        {"field beyond the record", [](QByteArray &b) { b[64 + 16] = 9; },
         "oltre la lunghezza del record"},
        {"record length too small", [](QByteArray &b) { putU16(b, 10, 5); },
         "oltre la lunghezza del record"},
        {"count beyond the size", [](QByteArray &b) { putU32(b, 4, 4); }, "ne contiene solo 3"},
        {"huge count", [](QByteArray &b) { putU32(b, 4, 0xFFFFFFFF); }, "ne contiene solo 3"},
        {"count below the size", [](QByteArray &b) { putU32(b, 4, 2); }, "dichiara 2 record"},
        {"truncated last record", [](QByteArray &b) { b.chop(3); }, "ne contiene solo 2"},
        {"garbage after the end mark", [](QByteArray &b) { b.append("xyz"); }, "dichiara 3 record"},
        {"bad deletion byte", [headerLength](QByteArray &b) { b[headerLength + 8] = 'X'; },
         "record n. 2 inizia con «X»"},
        {"I of the wrong width", [](QByteArray &b) { b[64 + 11] = 'I'; }, "invece di 4"},
        {"unknown type", [](QByteArray &b) { b[64 + 11] = 'Z'; }, "tipo sconosciuto «Z»"},
        {"unnamed field",
         [](QByteArray &b) {
             b[32] = 0;
             b[33] = 0;
             b[34] = 0;
             b[35] = 0;
         },
         "non ha nome"},
    };
    for (const DamageCase &c : cases) {
        QByteArray image = good;
        c.damage(image);
        const QString message = errorOf([&] { load(image); });
        EXPECT_TRUE(message.startsWith(QStringLiteral("Il file prova.dbf è danneggiato: ")))
            << c.what << ": " << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.cause)))
            << c.what << ": " << message.toStdString();
    }
}

// Names compare as statements compare them: without regard to case, Latin-1 letters
// included.
TEST(DbfRead, TwoFieldsOfOneNameAreRefused)
{
    struct Case
    {
        const char *first;
        const char *second;
        const char *message; // empty: accepted
    };
    const Case cases[] = {
        {"SPEED", "SPEED", "due campi hanno il nome SPEED (n. 2 «SPEED» e n. 3 «SPEED»"},
        {"SPEED", "speed", "due campi hanno il nome SPEED (n. 2 «SPEED» e n. 3 «speed»"},
        {"PR\xc9", "pr\xe9", "due campi hanno il nome PRÉ (n. 2 «PRÉ» e n. 3 «pré»"},
        {"SPEED", "SPEED2", ""},
    };
    for (const Case &c : cases) {
        ImageSpec s;
        s.fields = {{"ID", 'N', 1}, {c.first, 'N', 1}, {c.second, 'N', 1}};
        s.records = {" 123"};
        const QString message = errorOf([&] { load(buildImage(s)); });
        if (*c.message == '\0') {
            EXPECT_EQ(message, QString()) << c.second;
        } else {
            EXPECT_TRUE(message.startsWith(QStringLiteral("Il file prova.dbf non si può usare: ")))
                << message.toStdString();
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
        }
    }
    ImageSpec s;
    s.fields = {{"PR\xc9", 'N', 1}};
    s.records = {" 7"};
    EXPECT_EQ(load(buildImage(s))->columnIndex(QString::fromUtf8("pré")), 0);
}

TEST(DbfRead, NullableFieldsWithoutRoomForTheirBits)
{
    ImageSpec s;
    s.fields = {{"A", 'N', 1, 0, 0x02}};
    s.records = {"  "};
    EXPECT_TRUE(errorOf([&] { load(buildImage(s)); }).contains(QStringLiteral("_NullFlags")));

    std::vector<FieldSpec> nine;
    static const char *names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
    for (const char *n : names)
        nine.push_back({n, 'L', 1, 0, 0x02});
    nine.push_back({"_NullFlags", '0', 1, 0, 0x05});
    s.fields = nine;
    s.records = {QByteArray(" TTTTTTTTT\0", 11)};
    EXPECT_TRUE(
        errorOf([&] { load(buildImage(s)); }).contains(QStringLiteral("troppo corto per 9 bit")));
}

TEST(DbfRead, MissingOrUnreadableFiles)
{
    TempDir dir;
    EXPECT_TRUE(errorOf([&] {
                    DbfTable::open(dir.file(QStringLiteral("nessuno.dbf")));
                }).contains(QStringLiteral("nessuno.dbf non esiste")));
    for (const NotAFile &c : notAFileCases()) {
        const QString path = dir.file(QStringLiteral("speciale.dbf"));
        c.make(path);
        EXPECT_EQ(DbfTable::findTableFile(dir.path(), QStringLiteral("SPECIALE")), path) << c.what;
        const QString message = errorOf([&] { DbfTable::open(path); });
        EXPECT_TRUE(
            message.startsWith(QStringLiteral("Il file speciale.dbf non è un file regolare: ") +
                               QString::fromUtf8(c.described)))
            << c.what << ": " << message.toStdString();
        QFile::remove(path);
        QDir().rmdir(path);
    }
}

// The layout that tells a table from another of its name: the descriptors as the file
// holds them, as far as it goes; nothing for a file without a whole fixed header.
TEST(DbfRead, FieldDescriptorsOfAFile)
{
    TempDir dir;
    ImageSpec s;
    s.fields = {{"ID", 'N', 5}, {"NAME", 'C', 10}};
    s.records = {QByteArray("     1giocatore ")};
    const QByteArray image = buildImage(s);
    const QByteArray descriptors = image.mid(32, 2 * 32 + 1 + 263);
    struct Case
    {
        const char *what;
        QByteArray file;
        std::optional<QByteArray> expected;
    };
    const Case cases[] = {
        {"a whole table", image, descriptors},
        {"the header alone", image.left(32 + descriptors.size()), descriptors},
        {"cut inside the descriptors", image.left(40), image.mid(32, 8)},
        {"the fixed header alone", image.left(32), QByteArray()},
        {"shorter than the fixed header", image.left(31), std::nullopt},
    };
    const QString file = dir.file(QStringLiteral("tabella.dbf"));
    for (const Case &c : cases) {
        dir.write(QStringLiteral("tabella.dbf"), c.file);
        EXPECT_EQ(dbf::readFieldDescriptors(file), c.expected) << c.what;
    }
    EXPECT_EQ(dbf::readFieldDescriptors(dir.file(QStringLiteral("nessuno.dbf"))), std::nullopt);
}

TEST(DbfRead, FindTableFileIgnoresCase)
{
    TempDir dir;
    dir.write(QStringLiteral("PLAYERS.DBF"), "x");
    dir.write(QStringLiteral("Teams.dbf"), "x");
    dir.write(QStringLiteral("players.cdx"), "x");
    EXPECT_EQ(DbfTable::findTableFile(dir.path(), QStringLiteral("players")),
              dir.file(QStringLiteral("PLAYERS.DBF")));
    EXPECT_EQ(DbfTable::findTableFile(dir.path(), QStringLiteral("TEAMS")),
              dir.file(QStringLiteral("Teams.dbf")));
    EXPECT_TRUE(DbfTable::findTableFile(dir.path(), QStringLiteral("playmap")).isEmpty());
    EXPECT_TRUE(
        DbfTable::findTableFile(dir.file(QStringLiteral("manca")), QStringLiteral("players"))
            .isEmpty());
    for (const char *bad : {"", "../players", "players.dbf", "pla yers", "plàyers", "a*"}) {
        EXPECT_TRUE(errorOf([&] {
                        DbfTable::findTableFile(dir.path(), QString::fromUtf8(bad));
                    }).contains(QStringLiteral("non è valido")))
            << bad;
    }
}

// number() reads N fields straight from their bytes: it must give what value() gives,
// sign of a zero included, and throw where value() throws.
TEST(DbfRead, NumberReadsAsValueDoes)
{
    const std::pair<FieldSpec, QByteArray> cases[] = {
        {{"V", 'N', 4}, "  42"},
        {{"V", 'N', 4}, "-007"},
        {{"V", 'N', 3}, " -0"},
        {{"V", 'N', 4}, "  -5"},
        {{"V", 'N', 4}, " - 5"},
        {{"V", 'N', 3}, "  -"},
        {{"V", 'N', 3}, " +5"},
        {{"V", 'N', 3}, "5  "},
        {{"V", 'N', 4}, "4 2 "},
        {{"V", 'N', 8}, "12345678"},
        {{"V", 'N', 8}, "-1234567"},
        {{"V", 'N', 9}, "123456789"},
        {{"V", 'N', 1}, "9"},
        {{"V", 'N', 1}, " "},
        {{"V", 'N', 4}, "    "},
        {{"V", 'N', 3}, QByteArray(3, '\0')},
        {{"V", 'N', 4}, "\xb0  1"},
        {{"V", 'N', 6, 2}, " -1.50"},
        {{"V", 'F', 10, 2}, "  1.2E+003"},
        {{"V", 'N', 3}, "***"},
        {{"V", 'N', 4, 1}, " 1,5"},
        {{"V", 'N', 3}, "1:3"},
        {{"V", 'I', 4}, le32(-5)},
        {{"V", 'C', 4}, "  12"},
        {{"V", 'L', 1}, "T"},
        {{"V", 'N', 4, 0, 0x02}, "  12"},
    };
    for (const auto &[field, bytes] : cases) {
        ImageSpec s;
        s.fields = {field};
        QByteArray record = " " + bytes;
        if (field.flags & 0x02) {
            s.fields.push_back({"_NullFlags", '0', 1, 0, 0x05});
            record += '\x01'; // the field's null bit set
        }
        s.records = {record};
        const auto t = load(buildImage(s));
        const std::string what = field.type + (" «" + bytes.toStdString() + "»");
        double got = 1234;
        const QString valueError = errorOf([&] { t->value(0, 0); });
        const QString numberError = errorOf([&] { t->number(0, 0, got); });
        EXPECT_EQ(numberError, valueError) << what;
        const int column = 0;
        double row = 1234;
        if (!valueError.isEmpty()) {
            EXPECT_NO_THROW(EXPECT_FALSE(t->numbers(0, &column, 1, &row))) << what;
            continue;
        }
        const DbValue v = t->value(0, 0);
        EXPECT_EQ(t->number(0, 0, got), v.isNumber()) << what;
        const bool fast = field.type == 'N' || field.type == 'F' || field.type == 'I';
        EXPECT_EQ(t->numbers(0, &column, 1, &row), fast && v.isNumber()) << what;
        if (v.isNumber()) {
            EXPECT_EQ(got, v.toNumber()) << what;
            EXPECT_EQ(std::signbit(got), std::signbit(v.toNumber())) << what;
            if (fast) {
                EXPECT_EQ(row, v.toNumber()) << what;
            }
        }
    }
}

// plainValues() hands out field bytes as they are only where they spell what value()
// reads: an integer as it prints, an ASCII text, a Null. Spellings of a number other
// than its own (a leading zero, "-0", a fraction) are left to value().
TEST(DbfRead, PlainValuesSpellWhatValueReads)
{
    using Kind = PlainValue::Kind;
    struct Case
    {
        FieldSpec field;
        QByteArray bytes;
        Kind kind;
        QByteArray plain = {}; // the bytes handed out
    };
    const Case cases[] = {
        {{"V", 'N', 4}, "  42", Kind::Integer, "42"},
        {{"V", 'N', 4}, "  -5", Kind::Integer, "-5"},
        {{"V", 'N', 3}, "  0", Kind::Integer, "0"},
        {{"V", 'N', 1}, "9", Kind::Integer, "9"},
        {{"V", 'N', 8}, "-1234567", Kind::Integer, "-1234567"},
        {{"V", 'N', 8}, "12345678", Kind::Integer, "12345678"},
        {{"V", 'N', 3}, "5  ", Kind::Integer, "5"},
        {{"V", 'N', 12}, "  1234567890", Kind::Integer, "1234567890"},
        {{"V", 'N', 16}, "-123456789012345", Kind::Integer, "-123456789012345"},
        {{"V", 'F', 6}, "   -17", Kind::Integer, "-17"},
        {{"V", 'N', 6, 2}, "    12", Kind::Integer, "12"},
        {{"V", 'N', 4}, "    ", Kind::Null},
        {{"V", 'N', 10}, "          ", Kind::Null},
        {{"V", 'N', 4}, "-007", Kind::Other},
        {{"V", 'N', 4}, "0012", Kind::Other},
        {{"V", 'N', 3}, " -0", Kind::Other},
        {{"V", 'N', 10}, "      -000", Kind::Other},
        {{"V", 'N', 3}, "  -", Kind::Other},
        {{"V", 'N', 3}, " +5", Kind::Other},
        {{"V", 'N', 4}, "4 2 ", Kind::Other},
        {{"V", 'N', 6, 2}, " -1.50", Kind::Other},
        {{"V", 'N', 6, 2}, "  1.00", Kind::Other},
        {{"V", 'N', 16}, "1234567890123456", Kind::Other},
        {{"V", 'N', 3}, QByteArray(3, '\0'), Kind::Other},
        {{"V", 'N', 3}, "***", Kind::Other},
        {{"V", 'N', 4, 1}, " 1,5", Kind::Other},
        {{"V", 'N', 4}, "\xb0  1", Kind::Other},
        {{"V", 'C', 6}, "Rossi ", Kind::Text, "Rossi "},
        {{"V", 'C', 6}, "a\"b\\\t ", Kind::Text, "a\"b\\\t "},
        {{"V", 'C', 6}, QByteArray("ab\0cd ", 6), Kind::Text, "ab"},
        {{"V", 'C', 4}, QByteArray(4, '\0'), Kind::Text, ""},
        {{"V", 'C', 4, 0, 0x04}, QByteArray("a\0b ", 4), Kind::Text, QByteArray("a\0b ", 4)},
        {{"V", 'C', 6}, "Citt\xe0 ", Kind::Other},
        {{"V", 'C', 4, 0, 0x04}, "\xe0   ", Kind::Other},
        {{"V", 'D', 8}, "20260314", Kind::Text, "20260314"},
        {{"V", 'D', 8}, "        ", Kind::Null},
        {{"V", 'D', 8}, "00000000", Kind::Null},
        {{"V", 'I', 4}, le32(-5), Kind::Other},
        {{"V", 'L', 1}, "T", Kind::Other},
        {{"V", 'N', 4, 0, 0x02}, "  12", Kind::Null},
        {{"V", 'C', 4, 0, 0x02}, "abcd", Kind::Null},
    };
    for (const Case &c : cases) {
        ImageSpec s;
        s.fields = {c.field};
        QByteArray record = " " + c.bytes;
        if (c.field.flags & 0x02) {
            s.fields.push_back({"_NullFlags", '0', 1, 0, 0x05});
            record += '\x01'; // the field's null bit set
        }
        s.records = {record};
        const auto t = load(buildImage(s));
        const std::string what = c.field.type + (" «" + c.bytes.toStdString() + "»");
        const int column = 0;
        PlainValue got;
        t->plainValues(0, &column, 1, &got);
        ASSERT_EQ(got.kind, c.kind) << what;
        if (c.kind == Kind::Other)
            continue; // value() reads it, or says what is wrong with it
        const QByteArray plain(got.bytes, got.size);
        const DbValue v = t->value(0, 0);
        switch (c.kind) {
        case Kind::Integer:
            EXPECT_EQ(plain, c.plain) << what;
            ASSERT_TRUE(v.isNumber()) << what;
            EXPECT_EQ(QByteArray::number(static_cast<qint64>(v.toNumber())), plain) << what;
            break;
        case Kind::Text:
            EXPECT_EQ(plain, c.plain) << what;
            EXPECT_EQ(v, DbValue::text(QString::fromLatin1(plain))) << what;
            break;
        case Kind::Null:
        case Kind::Other:
            EXPECT_TRUE(v.isNull()) << what;
            break;
        }
    }
}

// A table this large is read in parts by several threads: every part lands where it
// belongs, the last one short, and the table is the file's bytes.
TEST(DbfRead, ALargeTableReadInPartsIsTheFilesBytes)
{
    ImageSpec s;
    s.fields = {{"ROW", 'N', 7}, {"TEXT", 'C', 250}};
    const int records = 140001; // about 35 MB: parts of 10 MB or so, not a whole number
    s.records.reserve(records);
    for (int r = 0; r < records; ++r) {
        QByteArray rec = " " + QByteArray::number(r).rightJustified(7);
        rec += QByteArray(250, static_cast<char>('a' + r % 26));
        s.records.push_back(rec);
    }
    const QByteArray image = buildImage(s);
    ASSERT_GT(image.size(), 32 << 20);
    TempDir dir;
    dir.write(kName, image);
    const auto t = DbfTable::open(dir.file(kName));
    EXPECT_EQ(t->identity().checksum, TableIdentity::of(image, 0).checksum);
    EXPECT_EQ(t->identity().size, image.size());
    for (int r = 0; r < records; ++r) {
        ASSERT_EQ(t->value(r, 0), num(r)) << r;
        ASSERT_EQ(t->value(r, 1).toText().front(), QChar(u'a' + r % 26)) << r;
    }
}

// Rows and columns outside the table are left to value(), which refuses them.
TEST(DbfRead, PlainValuesOutsideTheTableAreOther)
{
    ImageSpec s;
    s.fields = {{"V", 'N', 2}};
    s.records = {"  1"};
    const auto t = load(buildImage(s));
    const int columns[] = {0, 1, -1};
    PlainValue got[3];
    t->plainValues(0, columns, 3, got);
    EXPECT_EQ(got[0].kind, PlainValue::Kind::Integer);
    EXPECT_EQ(got[1].kind, PlainValue::Kind::Other);
    EXPECT_EQ(got[2].kind, PlainValue::Kind::Other);
    t->plainValues(1, columns, 1, got);
    EXPECT_EQ(got[0].kind, PlainValue::Kind::Other);
    t->plainValues(-1, columns, 1, got);
    EXPECT_EQ(got[0].kind, PlainValue::Kind::Other);
}

TEST(DbfRead, CellsOutsideTheTableThrow)
{
    ImageSpec s;
    s.fields = {{"V", 'N', 2}};
    s.records = {"  1"};
    const auto t = load(buildImage(s));
    EXPECT_FALSE(errorOf([&] { t->value(1, 0); }).isEmpty());
    EXPECT_FALSE(errorOf([&] { t->value(-1, 0); }).isEmpty());
    EXPECT_FALSE(errorOf([&] { t->value(0, 1); }).isEmpty());
    EXPECT_FALSE(errorOf([&] { t->isDeleted(5); }).isEmpty());
    EXPECT_FALSE(errorOf([&] { t->column(-1); }).isEmpty());
}

} // namespace
