#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfFormat.h"
#include "core/rosterdb/table/DbfTable.h"
#include "core/rosterdb/table/DbfWriter.h"
#include "core/rosterdb/table/FieldCodec.h"
#include "core/rosterdb/table/Journal.h"
#include "core/rosterdb/table/TableLock.h"
#include "platform/testhooks/TestHooks.h"

#include "DbfImage.h"
#include "ErrorOf.h"
#include "TempDir.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace {

using Writes = std::vector<DbfTable::CellWrite>;

// The date bytes a commit today writes, in the file's year convention.
QByteArray todayBytes(bool from1900)
{
    const QDate d = QDate::currentDate();
    QByteArray b(3, '\0');
    b[0] = static_cast<char>(from1900 ? d.year() - 1900 : d.year() % 100);
    b[1] = static_cast<char>(d.month());
    b[2] = static_cast<char>(d.day());
    return b;
}

// Offsets where two images of the same size differ.
std::vector<int> differences(const QByteArray &a, const QByteArray &b)
{
    std::vector<int> out;
    for (int i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            out.push_back(i);
    }
    return out;
}

// --- The encoder ---------------------------------------------------------------------

struct EncodeCase
{
    FieldSpec field;
    double value;
    QByteArray expected; // empty: refused
    const char *cause = nullptr;
};

TEST(DbfWrite, NumbersAreStoredAsTheirColumnStoresThem)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const EncodeCase cases[] = {
        // Halves round away from zero, on the decimal form of the value.
        {{"V", 'N', 3}, 2.5, "  3"},
        {{"V", 'N', 3}, -2.5, " -3"},
        {{"V", 'N', 3}, 0.5, "  1"},
        {{"V", 'N', 3}, -0.4, "  0"},
        {{"V", 'N', 6, 2}, 1.005, "  1.01"},
        {{"V", 'N', 6, 2}, -1.005, " -1.01"},
        {{"V", 'N', 6, 2}, 2.675, "  2.68"},
        {{"V", 'N', 6, 2}, 0.1, "  0.10"},
        {{"V", 'N', 6, 2}, -0.001, "  0.00"},
        {{"V", 'N', 6, 2}, 99.995, "100.00"},
        {{"V", 'N', 4, 1}, 0.05, " 0.1"},
        {{"V", 'N', 4, 1}, 0.3 - 0.2, " 0.1"},
        {{"V", 'F', 8, 3}, -12.3456, " -12.346"},
        {{"V", 'N', 5}, 75.0 * 10 / 100, "    8"},
        // Widths at the edges.
        {{"V", 'N', 1}, 9, "9"},
        {{"V", 'N', 1}, 10, "", "non entra"},
        {{"V", 'N', 1}, -1, "", "non entra"},
        {{"V", 'N', 5, 2}, 99.995, "", "non entra"},
        {{"V", 'N', 5, 2}, -9.99, "-9.99"},
        {{"V", 'N', 20, 4}, 123456789012345, "123456789012345.0000"},
        {{"V", 'N', 20}, 1e20, "", "non entra"},
        {{"V", 'N', 3}, 1e300, "", "non entra"},
        {{"V", 'N', 3}, nan, "", "non è un numero finito"},
        {{"V", 'N', 3}, inf, "", "non è un numero finito"},
        // I rounds like N and is range-checked.
        {{"V", 'I', 4}, 2.5, le32(3)},
        {{"V", 'I', 4}, -2.5, le32(-3)},
        {{"V", 'I', 4}, 2147483647.4, le32(2147483647)},
        {{"V", 'I', 4}, 2147483647.5, "", "fuori dall'intervallo"},
        {{"V", 'I', 4}, -2147483648.0, le32(INT32_MIN)},
        {{"V", 'I', 4}, -2147483648.5, "", "fuori dall'intervallo"},
        {{"V", 'Y', 8}, 1.00005, le64(10001)},
        {{"V", 'Y', 8}, -3.5, le64(-35000)},
        {{"V", 'Y', 8}, 1e15, "", "fuori dall'intervallo"},
        {{"V", 'B', 8}, 0.1, leDouble(0.1)},
        {{"V", 'B', 8}, inf, "", "non è un numero finito"},
        {{"V", 'L', 1}, 5, "T"},
        {{"V", 'L', 1}, -1, "T"},
        {{"V", 'L', 1}, 0, "F"},
        // Columns that hold no number.
        {{"V", 'C', 5}, 5, "", "non accetta il numero 5"},
        {{"V", 'D', 8}, 20240101, "", "non accetta"},
        {{"V", 'T', 8}, 1, "", "non accetta"},
        {{"V", 'M', 4}, 1, "", "non accetta"},
    };
    TempDir dir;
    for (const EncodeCase &c : cases) {
        ImageSpec s;
        s.fields = {c.field};
        s.records = {" " + QByteArray(c.field.length, c.field.type == 'C' ? 'x' : ' ')};
        if (c.field.type == 'I' || c.field.type == 'Y' || c.field.type == 'B' ||
            c.field.type == 'T' || c.field.type == 'M')
            s.records = {" " + QByteArray(c.field.length, '\0')};
        const QByteArray image = buildImage(s);
        dir.write(QStringLiteral("t.dbf"), image);
        const auto t = DbfTable::open(dir.file(QStringLiteral("t.dbf")));
        const QString error = errorOf([&] {
            t->stage({{0, 0, c.value}});
            t->commit();
        });
        const QByteArray after = dir.read(QStringLiteral("t.dbf"));
        const std::string what =
            std::string(1, c.field.type) + " " + std::to_string(c.field.length) + "/" +
            std::to_string(c.field.decimals) + " <- " + std::to_string(c.value);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.cause)))
                << what << ": " << error.toStdString();
            EXPECT_TRUE(error.contains(QStringLiteral("t.dbf")) &&
                        error.contains(QStringLiteral("record n. 1")) &&
                        error.contains(QStringLiteral("colonna V")))
                << error.toStdString();
            EXPECT_EQ(after, image) << what << ": a refused value leaves the file as it was";
            EXPECT_FALSE(t->hasPendingChanges());
        } else {
            EXPECT_TRUE(error.isEmpty()) << what << ": " << error.toStdString();
            EXPECT_EQ(after.mid(recordOffset(after, 0) + 1, c.field.length), c.expected) << what;
        }
    }
}

// Doubles of every magnitude into fields without fraction digits, and whole numbers into
// fields with some, byte for byte as Qt's fixed notation writes them, right-aligned: for
// these the rounding half away from zero of the decimal form is that of the value.
TEST(DbfWrite, RandomNumbersAreStoredAsQtWritesThem)
{
    std::mt19937_64 random(20260402);
    std::vector<double> values = {0.5,
                                  -0.5,
                                  2.5,
                                  -2.5,
                                  -0.4,
                                  0.0,
                                  -0.0,
                                  4503599627370495.5,
                                  4503599627370496.0,
                                  9007199254740993.0,
                                  1e19,
                                  -1e19};
    for (int i = 0; i < 40000; ++i) {
        const double scale = std::pow(10.0, static_cast<double>(random() % 21));
        const double v = (static_cast<double>(random() % 2000001) - 1000000.0) / 1e6 * scale;
        switch (i % 4) {
        case 0:
            values.push_back(v);
            break;
        case 1: // a half, and the doubles either side of it
            values.push_back(std::trunc(v) + 0.5);
            values.push_back(std::nextafter(std::trunc(v) + 0.5, 0.0));
            values.push_back(std::nextafter(std::trunc(v) + 0.5, 1e300));
            break;
        case 2:
            values.push_back(-v);
            break;
        default:
            values.push_back(std::trunc(v));
            break;
        }
    }
    const struct
    {
        int length;
        int decimals;
    } fields[] = {{1, 0}, {3, 0}, {5, 0}, {10, 0}, {17, 0}, {20, 0}, {8, 2}, {20, 4}};
    for (const auto &f : fields) {
        DbfField field;
        field.type = 'N';
        field.length = f.length;
        field.decimals = f.decimals;
        for (const double v : values) {
            if (f.decimals > 0 && v != std::trunc(v))
                continue; // the decimal form rounds otherwise than the value's bits
            QByteArray text = QByteArray::number(v, 'f', f.decimals);
            if (text.startsWith('-') && text.count('0') == text.size() - 1 - (f.decimals > 0))
                text.remove(0, 1); // never "-0"
            QByteArray out(f.length, '#');
            const fieldcodec::EncodeResult r = fieldcodec::encodeNumber(field, true, v, out.data());
            const std::string what = std::to_string(f.length) + "/" + std::to_string(f.decimals) +
                                     " <- " + QByteArray::number(v, 'g', 17).toStdString();
            if (text.size() > f.length) {
                EXPECT_EQ(r, fieldcodec::EncodeResult::TooWide) << what;
                EXPECT_EQ(out, QByteArray(f.length, '#')) << what << ": nothing written";
            } else {
                ASSERT_EQ(r, fieldcodec::EncodeResult::Ok) << what;
                ASSERT_EQ(out, QByteArray(f.length - text.size(), ' ') + text) << what;
            }
        }
    }
}

// --- Staging and committing ----------------------------------------------------------

class StageTest : public ::testing::Test
{
protected:
    // PTS N(3), NAME C(4), AVG N(5,1) nullable, AGE I nullable, OK L; four records,
    // the third deleted.
    void SetUp() override
    {
        ImageSpec s;
        s.fields = {{"PTS", 'N', 3},          {"NAME", 'C', 4}, {"AVG", 'N', 5, 1, 0x02},
                    {"AGE", 'I', 4, 0, 0x02}, {"OK", 'L', 1},   {"_NullFlags", '0', 1, 0, 0x05}};
        const auto rec = [](const char *pts, const char *name, const char *avg, int age, char ok,
                            char flags) {
            return QByteArray(" ") + pts + name + avg + le32(age) + QByteArray(1, ok) +
                   QByteArray(1, flags);
        };
        s.records = {rec(" 10", "anna", " 12.5", 20, 'T', 0),
                     rec(" 20", "bice", "     ", 0, 'F', 0x03),
                     "*" + rec(" 30", "caio", "  1.0", 30, 'T', 0).mid(1),
                     rec(" 40", "dino", " 99.9", 40, '?', 0)};
        image = buildImage(s);
        path = dir.file(QStringLiteral("squadra.dbf"));
        dir.write(QStringLiteral("squadra.dbf"), image);
        table = DbfTable::open(path);
    }

    int field(int row, int offset) const { return recordOffset(image, row) + offset; }
    QByteArray onDisk() const { return dir.read(QStringLiteral("squadra.dbf")); }

    TempDir dir;
    QString path;
    QByteArray image;
    std::shared_ptr<DbfTable> table;
};

TEST_F(StageTest, OnlyTheChangedBytesAndTheDateChange)
{
    table->stage({{0, 0, 11}, {3, 0, 41.0}});
    table->stage({{3, 2, 7.25}}); // 7.3
    EXPECT_TRUE(table->hasPendingChanges());
    EXPECT_EQ(onDisk(), image) << "nothing is written before commit";
    EXPECT_EQ(table->value(0, 0), DbValue::number(11)) << "staged values read back at once";
    table->commit();
    EXPECT_FALSE(table->hasPendingChanges());

    const QByteArray after = onDisk();
    ASSERT_EQ(after.size(), image.size());
    std::vector<int> expected = {
        1, 2, 3, field(0, 3), field(3, 3), field(3, 9), field(3, 10), field(3, 12)};
    EXPECT_EQ(differences(image, after), expected);
    EXPECT_EQ(after.mid(1, 3), todayBytes(true));
    EXPECT_EQ(after.mid(field(3, 1), 3), QByteArray(" 41"));
    EXPECT_EQ(after.mid(field(3, 8), 5), QByteArray("  7.3"));

    const auto reopened = DbfTable::open(path);
    EXPECT_EQ(reopened->value(3, 2), DbValue::number(7.3));
    EXPECT_EQ(reopened->value(1, 1), DbValue::text(QStringLiteral("bice")));
}

TEST_F(StageTest, YearByteKeepsTheFilesConvention)
{
    image[1] = 24; // 2024 written as the year modulo 100
    dir.write(QStringLiteral("squadra.dbf"), image);
    table = DbfTable::open(path);
    table->stage({{0, 0, 12}});
    table->commit();
    EXPECT_EQ(onDisk().mid(1, 3), todayBytes(false));
}

TEST_F(StageTest, NullsAndNullBits)
{
    const int flags = field(0, 18);
    table->stage({{0, 2, std::nullopt}}); // nullable N: bit 0 set, field bytes kept
    table->stage({{1, 3, 33}});           // nullable I: bit 1 cleared, value stored
    table->stage({{0, 0, std::nullopt}}); // N without bit: blanks
    table->commit();
    const QByteArray after = onDisk();
    EXPECT_EQ(after[flags], '\x01');
    EXPECT_EQ(after.mid(field(0, 8), 5), QByteArray(" 12.5"));
    EXPECT_EQ(after[field(1, 18)], '\x01') << "only the AGE bit of record 2 is cleared";
    EXPECT_EQ(after.mid(field(1, 13), 4), le32(33));
    EXPECT_EQ(after.mid(field(0, 1), 3), QByteArray("   "));

    const auto t = DbfTable::open(path);
    EXPECT_TRUE(t->value(0, 2).isNull());
    EXPECT_TRUE(t->value(0, 0).isNull());
    EXPECT_EQ(t->value(1, 3), DbValue::number(33));
    EXPECT_TRUE(t->value(1, 2).isNull());

    for (int column : {1, 4}) {
        const QString e = errorOf([&] { t->stage({{0, column, std::nullopt}}); });
        EXPECT_TRUE(e.contains(QStringLiteral("non può contenere il valore nullo")))
            << e.toStdString();
    }
}

TEST_F(StageTest, AStatementIsAllOrNothing)
{
    const QString e = errorOf([&] { table->stage({{0, 0, 1}, {1, 0, 2}, {3, 0, 1000}}); });
    EXPECT_EQ(
        e,
        QStringLiteral(
            "Non si può scrivere nel file squadra.dbf (record n. 4, colonna PTS): il valore 1000 "
            "non entra nella colonna PTS di tipo N(3,0). Non è stato scritto nulla."));
    EXPECT_FALSE(table->hasPendingChanges());
    EXPECT_EQ(table->value(0, 0), DbValue::number(10));
    table->commit();
    EXPECT_EQ(onDisk(), image);
}

// The refused statement's writes go back to what the statements before it staged, the
// Null flags too, and those stay staged.
TEST_F(StageTest, ARefusedStatementLeavesTheOnesBeforeItStaged)
{
    table->stage({{0, 0, 11}, {1, 2, 4.5}});
    const QString e = errorOf([&] {
        table->stage(
            {{1, 2, std::nullopt}, {0, 0, 12}, {1, 0, 21}, {0, 3, std::nullopt}, {3, 0, 1000}});
    });
    EXPECT_TRUE(e.contains(QStringLiteral("record n. 4"))) << e.toStdString();
    EXPECT_TRUE(table->hasPendingChanges());
    EXPECT_EQ(table->value(0, 0), DbValue::number(11));
    EXPECT_EQ(table->value(1, 0), DbValue::number(20));
    EXPECT_EQ(table->value(1, 2), DbValue::number(4.5));
    EXPECT_EQ(table->value(0, 3), DbValue::number(20));
    table->commit();
    QByteArray expected = image;
    expected.replace(field(0, 1), 3, " 11");
    expected.replace(field(1, 8), 5, "  4.5");
    expected[field(1, 18)] = 0x02; // AVG's Null bit cleared, AGE's kept
    const QByteArray after = onDisk();
    EXPECT_EQ(after.left(1) + after.mid(4), expected.left(1) + expected.mid(4))
        << "the header's date aside";
}

TEST_F(StageTest, DeletedRecordsAreNeitherWrittenNorTouched)
{
    EXPECT_TRUE(errorOf([&] {
                    table->stage({{2, 0, 5}});
                }).contains(QStringLiteral("record n. 3")));
    table->stage({{0, 0, 1}, {1, 0, 2}, {3, 0, 4}});
    table->commit();
    const QByteArray after = onDisk();
    EXPECT_EQ(after.mid(recordOffset(after, 2), 20), image.mid(recordOffset(image, 2), 20));
}

TEST_F(StageTest, SameValueIsNoChange)
{
    table->stage({{0, 0, 10}, {1, 4, 0}, {0, 2, 12.5}});
    EXPECT_FALSE(table->hasPendingChanges());
    table->stage({{0, 0, 11}});
    table->stage({{0, 0, 10}});
    table->commit();
    EXPECT_EQ(onDisk(), image)
        << "a value changed and changed back writes nothing, not even the date";
}

TEST_F(StageTest, ReadOnlyFileIsLeftAlone)
{
    table->stage({{0, 0, 99}});
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
    const QString e = errorOf([&] { table->commit(); });
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(e.contains(QStringLiteral("squadra.dbf è di sola lettura"))) << e.toStdString();
    EXPECT_EQ(onDisk(), image);
    EXPECT_FALSE(table->hasPendingChanges());
    EXPECT_EQ(table->value(0, 0), DbValue::number(10)) << "memory follows the file again";
    EXPECT_FALSE(QFile::exists(journal::pathFor(path)));
}

int g_failAt = -1;
bool failingWrite(int range)
{
    return range != g_failAt;
}

TEST(DbfWriteFailure, AFailedWriteIsUndone)
{
    // Records of 254 bytes: rows 0, 20 and 39 are more than a page apart, so the
    // commit makes three writes and the third one fails.
    TempDir dir;
    const QString path = dir.file(QStringLiteral("lunga.dbf"));
    std::vector<std::vector<DbValue>> rows;
    for (int r = 0; r < 40; ++r)
        rows.push_back({DbValue::text(QStringLiteral("riga")), DbValue::number(r)});
    createDbfTable(path, DbfFlavour::VisualFoxPro,
                   {{QStringLiteral("NOTE"), 'C', 250}, {QStringLiteral("N"), 'N', 3}}, rows);
    const QByteArray image = TempDir::readFile(path);
    const auto table = DbfTable::open(path);
    table->stage({{0, 1, 100}, {20, 1, 120}, {39, 1, 139}});
    g_failAt = 2;
    DbfTable::setCommitHookForTests(failingWrite);
    const QString e = errorOf([&] { table->commit(); });
    DbfTable::setCommitHookForTests(nullptr);
    EXPECT_TRUE(e.contains(QStringLiteral("il file è come prima"))) << e.toStdString();
    EXPECT_EQ(TempDir::readFile(path), image);
    EXPECT_FALSE(QFile::exists(journal::pathFor(path)));
    EXPECT_EQ(table->value(20, 1), DbValue::number(20)) << "memory follows the file again";
    EXPECT_FALSE(table->hasPendingChanges());

    table->stage({{20, 1, 120}});
    table->commit();
    EXPECT_EQ(DbfTable::open(path)->value(20, 1), DbValue::number(120));
}

// Overlapping and touching stages merge into one range; a failed commit still puts
// back the file's own bytes, in memory and on disk, and the journal is gone.
TEST_F(StageTest, MergedStagesGoBackToTheFileBytesWhenTheCommitFails)
{
    table->stage({{0, 0, 11}});
    table->stage({{0, 0, 12}, {0, 2, 3.5}}); // PTS again, then AVG after NAME
    EXPECT_FALSE(errorOf([&] {
                     table->stage({{0, 0, 13}, {0, 1, std::nullopt}});
                 }).isEmpty())
        << "NAME cannot hold Null: refused, nothing changes";
    table->stage({{0, 3, std::nullopt}, {1, 0, 21}});
    g_failAt = 0;
    DbfTable::setCommitHookForTests(failingWrite);
    const QString e = errorOf([&] { table->commit(); });
    DbfTable::setCommitHookForTests(nullptr);
    EXPECT_TRUE(e.contains(QStringLiteral("il file è come prima"))) << e.toStdString();
    EXPECT_EQ(onDisk(), image);
    EXPECT_FALSE(QFile::exists(journal::pathFor(path)));
    EXPECT_FALSE(table->hasPendingChanges());
    EXPECT_EQ(table->value(0, 0), DbValue::number(10));
    EXPECT_EQ(table->value(0, 2), DbValue::number(12.5));
    EXPECT_EQ(table->value(0, 3), DbValue::number(20));
    EXPECT_EQ(table->value(1, 0), DbValue::number(20));

    table->stage({{0, 0, 12}, {0, 2, 3.5}});
    table->commit();
    const auto reopened = DbfTable::open(path);
    EXPECT_EQ(reopened->value(0, 0), DbValue::number(12));
    EXPECT_EQ(reopened->value(0, 2), DbValue::number(3.5));
    EXPECT_EQ(reopened->value(1, 0), DbValue::number(20));
}

TEST_F(StageTest, FileChangedOnDiskIsNotOverwritten)
{
    table->stage({{0, 0, 1}});
    dir.write(QStringLiteral("squadra.dbf"), image + "more");
    EXPECT_TRUE(errorOf([&] { table->commit(); }).contains(QStringLiteral("è cambiato sul disco")));
    EXPECT_EQ(onDisk(), image + "more");
}

// --- The journal -----------------------------------------------------------------------

class JournalTest : public StageTest
{
protected:
    // The table half-written: record 1's PTS already new, the journal holding the
    // original bytes of it and of record 4's PTS.
    QByteArray halfWritten()
    {
        journal::Contents c;
        c.tableSize = image.size();
        c.ranges = {journal::makeRange(field(0, 1), image.mid(field(0, 1), 3), "  7"),
                    journal::makeRange(field(3, 1), image.mid(field(3, 1), 3), "  9")};
        QByteArray torn = image;
        torn.replace(field(0, 1), 3, "  7");
        dir.write(QStringLiteral("squadra.dbf"), torn);
        return journal::serialize(c);
    }
    void writeJournal(const QByteArray &bytes)
    {
        dir.write(QStringLiteral("squadra.dbf.qjournal"), bytes);
    }
};

TEST_F(JournalTest, CompleteJournalIsRolledBackOnOpen)
{
    writeJournal(halfWritten());
    const auto t = DbfTable::open(path);
    EXPECT_EQ(onDisk(), image);
    EXPECT_EQ(t->value(0, 0), DbValue::number(10));
    EXPECT_FALSE(QFile::exists(journal::pathFor(path)));
}

TEST_F(JournalTest, IncompleteOrForeignJournalIsDiscarded)
{
    const QByteArray good = halfWritten();
    const QByteArray torn = onDisk();
    QByteArray flipped = good;
    flipped[20] = static_cast<char>(flipped[20] ^ 0x40);
    const QByteArray cases[] = {good.left(good.size() - 1), good.left(10), QByteArray(), flipped};
    for (const QByteArray &j : cases) {
        dir.write(QStringLiteral("squadra.dbf"), torn);
        writeJournal(j);
        const auto t = DbfTable::open(path);
        EXPECT_EQ(onDisk(), torn) << "the table is not touched";
        EXPECT_FALSE(QFile::exists(journal::pathFor(path)));
    }
}

TEST_F(JournalTest, JournalOfAReadOnlyTableIsNotIgnored)
{
    writeJournal(halfWritten());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
    const QByteArray torn = onDisk();
    const QString e = errorOf([&] { DbfTable::open(path); });
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(e.contains(QStringLiteral("va ripristinato")) &&
                e.contains(QStringLiteral("sola lettura")))
        << e.toStdString();
    EXPECT_EQ(onDisk(), torn);
    EXPECT_TRUE(QFile::exists(journal::pathFor(path))) << "the journal waits for a writable file";
    DbfTable::open(path);
    EXPECT_EQ(onDisk(), image);
}

TEST_F(JournalTest, AJournalOfAnotherFileIsSetAsideAndTheFileLeftAlone)
{
    // After a crash the user put another file in the table's place: one whose PTS of
    // record 1 is neither the old " 10" nor the interrupted write's "  7", and one of
    // another size.
    const QByteArray journalBytes = halfWritten();
    QByteArray other = image;
    other.replace(field(0, 1), 3, " 55");
    const struct
    {
        QByteArray table;
        const char *aside;
    } cases[] = {{other, "squadra.dbf.qjournal.rifiutato"},
                 {image + "altro", "squadra.dbf.qjournal.rifiutato2"}};
    for (const auto &c : cases) {
        dir.write(QStringLiteral("squadra.dbf"), c.table);
        writeJournal(journalBytes);
        const QString e = errorOf([&] { DbfTable::open(path); });
        EXPECT_TRUE(e.contains(QStringLiteral("non è del file squadra.dbf")) &&
                    e.contains(QStringLiteral("messo da parte come ") + QLatin1String(c.aside)))
            << e.toStdString();
        EXPECT_EQ(onDisk(), c.table) << "the file is left alone";
        EXPECT_FALSE(QFile::exists(journal::pathFor(path)));
        EXPECT_EQ(dir.read(QLatin1String(c.aside)), journalBytes) << "kept, not deleted";
    }
    dir.write(QStringLiteral("squadra.dbf"), other);
    EXPECT_EQ(DbfTable::open(path)->value(0, 0), DbValue::number(55)) << "it opens as it is now";
}

TEST_F(JournalTest, AJournalOfTheFirstLayoutIsStillRolledBack)
{
    halfWritten();
    // "QDBFJRN1": table size, one range with its original bytes, the checksum.
    QByteArray j = QByteArray("QDBFJRN1") + QByteArray(8, '\0') + QByteArray(4, '\0');
    dbf::writeU64(j.data() + 8, static_cast<std::uint64_t>(image.size()));
    dbf::writeU32(j.data() + 16, 1);
    QByteArray range(12, '\0');
    dbf::writeU64(range.data(), static_cast<std::uint64_t>(field(0, 1)));
    dbf::writeU32(range.data() + 8, 3);
    j += range + image.mid(field(0, 1), 3);
    QByteArray crc(4, '\0');
    dbf::writeU32(crc.data(), journal::crc32(j.constData(), static_cast<std::size_t>(j.size())));
    writeJournal(j + crc);
    DbfTable::open(path);
    EXPECT_EQ(onDisk(), image);
    EXPECT_FALSE(QFile::exists(journal::pathFor(path)));
}

// The journal kept in the lock file: a commit that went through stays even when its
// journal was not marked done; one cut in the middle of the table's writes is rolled
// back; one cut while the journal itself was written leaves the table as it is. Each
// time the journal is then marked done.
TEST_F(JournalTest, AJournalInTheLockFileIsKeptWhenFinishedAndRolledBackOtherwise)
{
    QByteArray finished = image;
    finished.replace(field(0, 1), 3, "  7");
    finished.replace(field(3, 1), 3, "  9");
    const QByteArray journalBytes = halfWritten();
    const QByteArray torn = onDisk();
    const struct
    {
        const char *what;
        QByteArray table;
        QByteArray lockFile;
        QByteArray after;
    } cases[] = {
        {"finished, not marked done", finished, journalBytes, finished},
        {"cut in the middle of the table's writes", torn, journalBytes, image},
        {"cut while the journal was written", image, journalBytes.left(30), image},
        {"a longer journal cut over an earlier one marked done", image,
         journalBytes + QByteArray("QDBFJEND") + journalBytes, image},
        {"marked done", finished, QByteArray("QDBFJEND") + journalBytes.mid(8), finished},
    };
    for (const auto &c : cases) {
        dir.write(QStringLiteral("squadra.dbf"), c.table);
        dir.write(QStringLiteral("squadra.dbf.qlock"), c.lockFile);
        EXPECT_EQ(errorOf([&] { DbfTable::open(path); }), QString()) << c.what;
        EXPECT_EQ(onDisk(), c.after) << c.what;
        EXPECT_TRUE(dir.read(QStringLiteral("squadra.dbf.qlock")).startsWith("QDBFJEND")) << c.what;
    }
}

// A writer that finds the journal of a commit that went through takes the file as it
// is: the journal is settled before it writes.
TEST_F(JournalTest, AWriterSettlesAFinishedJournalBeforeItsOwnCommit)
{
    QByteArray finished = image;
    finished.replace(field(0, 1), 3, "  7");
    finished.replace(field(3, 1), 3, "  9");
    const QByteArray journalBytes = halfWritten();
    dir.write(QStringLiteral("squadra.dbf"), finished);
    dir.write(QStringLiteral("squadra.dbf.qlock"), journalBytes);
    const auto writer = DbfTable::openForWrite(path);
    EXPECT_EQ(writer->value(0, 0), DbValue::number(7));
    writer->stage({{1, 0, 5}});
    writer->commit();
    const auto t = DbfTable::open(path);
    EXPECT_EQ(t->value(0, 0), DbValue::number(7));
    EXPECT_EQ(t->value(1, 0), DbValue::number(5));
    EXPECT_EQ(t->value(3, 0), DbValue::number(9));
}

TEST_F(JournalTest, AJournalInTheLockFileOfAnotherFileIsCopiedAside)
{
    const QByteArray journalBytes = halfWritten();
    QByteArray other = image;
    other.replace(field(0, 1), 3, " 55");
    dir.write(QStringLiteral("squadra.dbf"), other);
    dir.write(QStringLiteral("squadra.dbf.qlock"), journalBytes);
    const QString e = errorOf([&] { DbfTable::open(path); });
    EXPECT_TRUE(e.contains(QStringLiteral("non è del file squadra.dbf")) &&
                e.contains(QStringLiteral("messo da parte come squadra.dbf.qlock.rifiutato")))
        << e.toStdString();
    EXPECT_EQ(onDisk(), other) << "the file is left alone";
    EXPECT_EQ(dir.read(QStringLiteral("squadra.dbf.qlock.rifiutato")), journalBytes);
    EXPECT_TRUE(dir.read(QStringLiteral("squadra.dbf.qlock")).startsWith("QDBFJEND"));
    EXPECT_EQ(DbfTable::open(path)->value(0, 0), DbValue::number(55)) << "it opens as it is now";
}

// A commit leaves its journal marked done in the lock file, and no file of its own.
TEST_F(StageTest, ACommitLeavesItsJournalMarkedDoneInTheLockFile)
{
    table->stage({{0, 0, 99}});
    table->commit();
    EXPECT_FALSE(QFile::exists(journal::pathFor(path)));
    const QByteArray lockFile = dir.read(QStringLiteral("squadra.dbf.qlock"));
    EXPECT_TRUE(lockFile.startsWith("QDBFJEND"));
    EXPECT_EQ(journal::parse("QDBFJRN2" + lockFile.mid(8))->ranges.size(), 2u)
        << "the date and the field";
    EXPECT_EQ(DbfTable::open(path)->value(0, 0), DbValue::number(99));
}

TEST(JournalPieces, AWriteTornAtASectorBoundaryIsRolledBackAnyOtherMixIsNot)
{
    // Forty bytes of NOTE in record 0, [500, 540), cross the sector boundary at 512.
    TempDir dir;
    const QString path = dir.file(QStringLiteral("note.dbf"));
    createDbfTable(
        path, DbfFlavour::VisualFoxPro, {{QStringLiteral("NOTE"), 'C', 250}},
        {{DbValue::text(QStringLiteral("riga"))}, {DbValue::text(QStringLiteral("due"))}});
    const QByteArray image = TempDir::readFile(path);
    const QByteArray updated(40, 'N');
    journal::Contents c;
    c.tableSize = image.size();
    c.ranges = {journal::makeRange(500, image.mid(500, 40), updated)};
    const struct
    {
        int written; // new bytes from 500 on, the rest still old
        bool rolledBack;
    } cases[] = {{0, true}, {12, true}, {40, true}, {20, false}};
    for (const auto &k : cases) {
        QByteArray torn = image;
        torn.replace(500, k.written, updated.left(k.written));
        dir.write(QStringLiteral("note.dbf"), torn);
        dir.write(QStringLiteral("note.dbf.qjournal"), journal::serialize(c));
        const QString e = errorOf([&] { DbfTable::open(path); });
        EXPECT_EQ(e.isEmpty(), k.rolledBack) << k.written << ": " << e.toStdString();
        EXPECT_EQ(TempDir::readFile(path), k.rolledBack ? image : torn) << k.written;
        EXPECT_FALSE(QFile::exists(journal::pathFor(path)));
        QFile::remove(journal::pathFor(path) + QStringLiteral(".rifiutato"));
    }
}

TEST_F(StageTest, ATableMovedOrDeletedBeforeTheCommitIsNotCreatedAgain)
{
    const std::function<void()> takeAway[] = {
        [&] { ASSERT_TRUE(QFile::rename(path, dir.file(QStringLiteral("altrove.dbf")))); },
        [&] { ASSERT_TRUE(QFile::remove(path)); }};
    for (const auto &away : takeAway) {
        dir.write(QStringLiteral("squadra.dbf"), image);
        table = DbfTable::open(path);
        table->stage({{0, 0, 99}});
        away();
        const QString e = errorOf([&] { table->commit(); });
        EXPECT_TRUE(
            e.contains(QStringLiteral("squadra.dbf non si è potuto aggiornare: non c'è più")))
            << e.toStdString();
        EXPECT_FALSE(QFile::exists(path)) << "no empty table in its place";
        EXPECT_FALSE(QFile::exists(journal::pathFor(path)));
        EXPECT_FALSE(table->holdsWriteLock());
    }
    EXPECT_EQ(dir.read(QStringLiteral("altrove.dbf")), image);
}

TEST_F(StageTest, AJournalThatCannotBeWrittenSaysWhyAndNothingIsWritten)
{
    // The lock file may be no link (to /dev/full, say), so the journal's write is made
    // to fail by a limit on the size of the files this process writes: the journal
    // stops after its first 16 bytes.
    if (platform::limitFileSize(16))
        GTEST_SKIP() << "no limit on the size of written files on this system";
    table->stage({{0, 0, 99}});
    const QString e = errorOf([&] { table->commit(); });
    platform::limitFileSize(-1);
    EXPECT_TRUE(e.contains(QStringLiteral("il giornale squadra.dbf.qlock non si è potuto "
                                          "scrivere (")) &&
                e.contains(QStringLiteral("non è stato scritto nulla")))
        << e.toStdString();
    EXPECT_EQ(onDisk(), image);
    EXPECT_FALSE(table->hasPendingChanges());
    const QByteArray lockFile = dir.read(QStringLiteral("squadra.dbf.qlock"));
    EXPECT_FALSE(
        journal::holdsJournal(lockFile.constData(), static_cast<std::size_t>(lockFile.size())))
        << "the journal's beginning is marked done";
}

TEST(DbfWriteGaps, AnOutsideChangeBetweenChangedFieldsSurvivesTheCommit)
{
    // Every record's PTS changes, so the commit writes whole spans of records; another
    // program (not one of ours: it takes no lock) wrote record 500's NAME meanwhile.
    TempDir dir;
    const QString path = dir.file(QStringLiteral("gap.dbf"));
    std::vector<std::vector<DbValue>> rows;
    for (int r = 0; r < 1000; ++r)
        rows.push_back(
            {DbValue::number(r), DbValue::number(1), DbValue::text(QStringLiteral("nome"))});
    createDbfTable(path, DbfFlavour::VisualFoxPro,
                   {{QStringLiteral("ID"), 'I'},
                    {QStringLiteral("PTS"), 'N', 5},
                    {QStringLiteral("NAME"), 'C', 10}},
                   rows);
    const auto table = DbfTable::open(path);
    std::vector<DbfTable::CellWrite> writes;
    for (std::int64_t r = 0; r < 1000; ++r)
        writes.push_back({r, 1, 2});
    table->stage(writes);
    {
        QFile outside(path);
        ASSERT_TRUE(outside.open(QIODevice::ReadWrite));
        ASSERT_TRUE(outside.seek(recordOffset(TempDir::readFile(path), 500) + 10));
        ASSERT_EQ(outside.write("ESTERNO   "), 10);
    }
    table->commit();
    const auto after = DbfTable::open(path);
    EXPECT_EQ(after->value(500, 2), DbValue::text(QStringLiteral("ESTERNO   ")));
    EXPECT_EQ(after->value(499, 2), DbValue::text(QStringLiteral("nome      ")));
    for (std::int64_t r = 0; r < 1000; ++r)
        ASSERT_EQ(after->value(r, 1), DbValue::number(2)) << r;
}

TEST_F(StageTest, TheIdentityIsOfTheBytesReadAndFollowsTheTablesOwnCommit)
{
    const TableIdentity loaded = table->identity();
    EXPECT_EQ(loaded.size, image.size());
    EXPECT_EQ(loaded, DbfTable::open(path)->identity()) << "the same file, the same identity";
    const QDateTime modified = QFileInfo(path).lastModified();

    // One byte of another value, with the time put back: the checksum tells.
    QByteArray changed = image;
    changed[field(1, 1)] = 'X';
    dir.write(QStringLiteral("squadra.dbf"), changed);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
    f.close();
    const TableIdentity other = DbfTable::open(path)->identity();
    EXPECT_EQ(other.modifiedMs, loaded.modifiedMs);
    EXPECT_NE(other.checksum, loaded.checksum);

    // The same bytes, touched later: the time tells.
    dir.write(QStringLiteral("squadra.dbf"), image);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(modified.addSecs(60), QFileDevice::FileModificationTime));
    f.close();
    const TableIdentity touched = DbfTable::open(path)->identity();
    EXPECT_EQ(touched.checksum, loaded.checksum);
    EXPECT_NE(touched, loaded);

    table = DbfTable::open(path);
    table->stage({{0, 0, 99}});
    table->commit();
    EXPECT_EQ(table->identity(), DbfTable::open(path)->identity()) << "after its own commit";
    EXPECT_NE(table->identity(), touched);
}

TEST(Journal, SerializedRangesReadBack)
{
    journal::Contents c;
    c.tableSize = 1000;
    c.ranges = {journal::makeRange(1, QByteArray("\x01\x02\x03", 3), "abc"),
                journal::makeRange(999, "z", "y"), journal::makeRange(500, {}, {}),
                journal::makeRange(510, QByteArray(20, 'o'), QByteArray(20, 'n'))};
    const std::optional<journal::Contents> back = journal::parse(journal::serialize(c));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->verifiable);
    EXPECT_EQ(back->tableSize, 1000);
    ASSERT_EQ(back->ranges.size(), 4u);
    EXPECT_EQ(back->ranges[1].offset, 999);
    EXPECT_EQ(back->ranges[0].original, QByteArray("\x01\x02\x03", 3));
    EXPECT_EQ(back->ranges[3].updated.size(), 2u) << "the range is cut at byte 512";
    EXPECT_EQ(back->ranges[3].updated, c.ranges[3].updated);

    c.ranges = {journal::makeRange(999, "zz", "yy")}; // beyond the table size
    EXPECT_FALSE(journal::parse(journal::serialize(c)));
    EXPECT_EQ(journal::crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(journal::crc32("", 0), 0u);
    EXPECT_EQ(journal::crc32("The quick brown fox jumps over the lazy dog", 43), 0x414FA339u);
}

// Of any length and at any alignment, long enough for the carry-less path or not: the
// CRC-32 as computed bit by bit.
TEST(Journal, TheChecksumIsTheCrc32OfTheBytesOfAnyLengthAndAlignment)
{
    const auto bitwise = [](const char *p, std::size_t n) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (std::size_t i = 0; i < n; ++i) {
            c ^= static_cast<unsigned char>(p[i]);
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        return c ^ 0xFFFFFFFFu;
    };
    std::mt19937 random(1964);
    QByteArray bytes(9000, '\0');
    for (char &b : bytes)
        b = static_cast<char>(random());
    std::vector<std::size_t> lengths = {0, 1, 15, 16, 63, 64, 65, 79, 80, 127, 128, 129, 8191};
    for (int i = 0; i < 300; ++i)
        lengths.push_back(random() % 4000);
    for (const std::size_t length : lengths) {
        for (const std::size_t at :
             {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{random() % 1000}}) {
            ASSERT_EQ(journal::crc32(bytes.constData() + at, length),
                      bitwise(bytes.constData() + at, length))
                << length << " bytes from " << at;
        }
    }
    const QByteArray zeros(1000, '\0');
    EXPECT_EQ(journal::crc32(zeros.constData(), 1000), bitwise(zeros.constData(), 1000));
}

// A journal built range by range is byte for byte the one serialized from its ranges.
TEST(Journal, BuiltRangeByRangeAsSerialized)
{
    const QByteArray oldBytes(700, 'o');
    const QByteArray newBytes(700, 'n');
    const struct
    {
        std::int64_t offset;
        int length;
    } ranges[] = {{1, 3}, {500, 40}, {1000, 700}, {2047, 1}};
    journal::Contents c;
    c.tableSize = 4000;
    std::size_t size = 0;
    for (const auto &r : ranges) {
        c.ranges.push_back(
            journal::makeRange(r.offset, oldBytes.left(r.length), newBytes.left(r.length)));
        size += journal::Builder::rangeSize(r.offset, static_cast<std::size_t>(r.length));
    }
    journal::Builder builder(4000, size + 100); // room to spare: the journal ends where it ends
    for (const auto &r : ranges)
        builder.add(r.offset, oldBytes.constData(), newBytes.constData(),
                    static_cast<std::size_t>(r.length));
    EXPECT_EQ(builder.finish(), journal::serialize(c));
}

// --- createDbfTable ---------------------------------------------------------------------

TEST(DbfCreate, VisualFoxProLayout)
{
    TempDir dir;
    const QString file = dir.file(QStringLiteral("nuova.dbf"));
    const std::vector<DbfColumnDef> columns = {
        {QStringLiteral("name"), 'C', 6}, {QStringLiteral("PTS"), 'N', 4, 1, true},
        {QStringLiteral("AGE"), 'I'},     {QStringLiteral("OK"), 'L', 0, 0, true},
        {QStringLiteral("BORN"), 'D'},    {QStringLiteral("AT"), 'T'},
        {QStringLiteral("PAY"), 'Y'},     {QStringLiteral("W"), 'B', 0, 2}};
    const std::vector<std::vector<DbValue>> rows = {
        {DbValue::text(QStringLiteral("Nicolò")), DbValue::number(12.25), DbValue::number(-3),
         DbValue::number(1), DbValue::text(QStringLiteral("20240229")),
         DbValue::text(QStringLiteral("2024-02-29 13:14:15")), DbValue::number(2.5),
         DbValue::number(0.5)},
        {DbValue(), DbValue(), DbValue(), DbValue(), DbValue(), DbValue(), DbValue(), DbValue()},
    };
    createDbfTable(file, DbfFlavour::VisualFoxPro, columns, rows);
    const QByteArray b = TempDir::readFile(file);
    const int fields = 9; // with _NullFlags
    const int recordLength = 1 + 6 + 4 + 4 + 1 + 8 + 8 + 8 + 8 + 1;
    ASSERT_EQ(b.size(), 296 + 32 * fields + 2 * recordLength + 1);
    EXPECT_EQ(b[0], '\x30');
    EXPECT_EQ(static_cast<unsigned char>(b[8]) | (static_cast<unsigned char>(b[9]) << 8),
              296 + 32 * fields);
    EXPECT_EQ(static_cast<unsigned char>(b[10]), recordLength);
    EXPECT_EQ(b[29], '\x03');
    EXPECT_EQ(b.mid(1, 3), todayBytes(true));
    EXPECT_EQ(b.mid(32, 5), QByteArray("NAME\0", 5));
    EXPECT_EQ(b[32 + 32 + 12], '\x07') << "VFP descriptors hold the field offset";
    EXPECT_EQ(b[32 + 32 + 18], '\x02');
    EXPECT_EQ(b.mid(32 + 32 * 8, 11), QByteArray("_NullFlags\0", 11));
    EXPECT_EQ(b[32 + 32 * 8 + 18], '\x05');
    EXPECT_EQ(b[32 + 32 * fields], '\x0D');
    EXPECT_EQ(b[b.size() - 1], '\x1A');
    EXPECT_EQ(b[b.size() - 2], '\x03') << "bits of PTS and OK in the second record";

    const auto t = DbfTable::open(file);
    ASSERT_EQ(t->columnCount(), 8);
    const std::vector<DbValue> back = {DbValue::text(QStringLiteral("Nicolò")),
                                       DbValue::number(12.3),
                                       DbValue::number(-3),
                                       DbValue::number(1),
                                       DbValue::text(QStringLiteral("20240229")),
                                       DbValue::text(QStringLiteral("2024-02-29 13:14:15")),
                                       DbValue::number(2.5),
                                       DbValue::number(0.5)};
    // Null without a null bit: blanks in C, zeros in I, Y and B.
    const DbValue null;
    const DbValue zero = DbValue::number(0);
    const std::vector<DbValue> empty = {
        DbValue::text(QStringLiteral("      ")), null, zero, null, null, null, zero, zero};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(t->value(0, c), back[static_cast<std::size_t>(c)]) << c;
        EXPECT_EQ(t->value(1, c), empty[static_cast<std::size_t>(c)]) << c;
    }
}

TEST(DbfCreate, DBase3Layout)
{
    TempDir dir;
    const QString file = dir.file(QStringLiteral("vecchia.dbf"));
    createDbfTable(file, DbfFlavour::DBase3,
                   {{QStringLiteral("A"), 'N', 2}, {QStringLiteral("B"), 'C', 1}},
                   {{DbValue::number(7), DbValue::text(QStringLiteral("ù"))}}, 850);
    const QByteArray b = TempDir::readFile(file);
    EXPECT_EQ(b.size(), 33 + 64 + 4 + 1);
    EXPECT_EQ(b[0], '\x03');
    EXPECT_EQ(b[29], '\x02');
    EXPECT_EQ(b.mid(32 + 12, 4), QByteArray(4, '\0')) << "no VFP offsets";
    EXPECT_EQ(b[32 + 18], '\0') << "no VFP flags";
    EXPECT_EQ(b.mid(33 + 64, 4), QByteArray("  7\x97", 4));
}

TEST(DbfCreate, RefusesWhatDoesNotFit)
{
    const DbValue n = DbValue::number(1);
    const DbValue t = DbValue::text(QStringLiteral("x"));
    struct Case
    {
        DbfFlavour flavour;
        std::vector<DbfColumnDef> columns;
        std::vector<std::vector<DbValue>> rows;
        const char *cause;
        int codePage = 1252;
    };
    const DbfFlavour vfp = DbfFlavour::VisualFoxPro;
    const Case cases[] = {
        {vfp, {}, {}, "almeno una colonna"},
        {vfp, {{QStringLiteral("ELEVENCHARS"), 'N', 3}}, {}, "non va"},
        {vfp, {{QStringLiteral("A-B"), 'N', 3}}, {}, "non va"},
        {vfp, {{QStringLiteral("_A"), 'N', 3}}, {}, "non va"},
        {vfp, {{QStringLiteral("A"), 'N', 3}, {QStringLiteral("a"), 'N', 3}}, {}, "due volte"},
        {vfp, {{QStringLiteral("A"), 'C', 255}}, {}, "da 1 a 254"},
        {vfp, {{QStringLiteral("A"), 'N', 21}}, {}, "da 1 a 20"},
        {vfp, {{QStringLiteral("A"), 'N', 4, 3}}, {}, "decimali"},
        {vfp, {{QStringLiteral("A"), 'M', 4}}, {}, "non ammette"},
        {DbfFlavour::DBase3, {{QStringLiteral("A"), 'T'}}, {}, "non ammette"},
        {DbfFlavour::DBase3, {{QStringLiteral("A"), 'N', 3, 0, true}}, {}, "valori nulli"},
        {vfp, {{QStringLiteral("A"), 'N', 3}}, {{n, n}}, "riga n. 1 ha 2 valori"},
        {vfp,
         {{QStringLiteral("A"), 'N', 3}},
         {{n}, {DbValue::number(1000)}},
         "riga n. 2, colonna A: il valore 1000 non entra"},
        {vfp, {{QStringLiteral("A"), 'N', 3}}, {{t}}, "non va in una colonna"},
        {vfp,
         {{QStringLiteral("A"), 'C', 3}},
         {{DbValue::text(QStringLiteral("abcd"))}},
         "più lungo"},
        {vfp,
         {{QStringLiteral("A"), 'C', 3}},
         {{DbValue::text(QStringLiteral("€"))}},
         "code page 437",
         437},
        {vfp,
         {{QStringLiteral("A"), 'D'}},
         {{DbValue::text(QStringLiteral("20240230"))}},
         "non va in una colonna"},
        {vfp, {{QStringLiteral("A"), 'C', 3}}, {{n}}, "non accetta"},
    };
    TempDir dir;
    const QString file = dir.file(QStringLiteral("x.dbf"));
    for (const Case &c : cases) {
        const QString e =
            errorOf([&] { createDbfTable(file, c.flavour, c.columns, c.rows, c.codePage); });
        EXPECT_TRUE(e.startsWith(QStringLiteral("Non si può creare il file x.dbf: ")) &&
                    e.contains(QString::fromUtf8(c.cause)))
            << c.cause << ": " << e.toStdString();
        EXPECT_FALSE(QFile::exists(file)) << c.cause;
    }
}

} // namespace
