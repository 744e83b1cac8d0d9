#include "core/rosterdb/table/DbfTable.h"
#include "core/rosterdb/table/DbfWriter.h"

#include "TempDir.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QVariant>

#include <gtest/gtest.h>

#include <cmath>

// After our writes, an independent reader (Debian's python3-dbfread) must see every
// value as we wrote it and every other value as it was.

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");

using Matrix = std::vector<std::vector<DbValue>>;

// dbfread's view of a file, or a failure that says what to install.
QJsonObject readWithDbfread(const QString &file)
{
    if (!QFile::exists(kPython)) {
        ADD_FAILURE()
            << "/usr/bin/python3 is missing: install python3-dbfread (scripts/install-deps.sh)";
        return {};
    }
    QProcess p;
    p.start(kPython, {QStringLiteral(QUADRIVIO_FIXTURES_DIR "/read_with_dbfread.py"), file});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QByteArray err = p.readAllStandardError();
        ADD_FAILURE() << "dbfread could not read " << file.toStdString()
                      << (err.contains("ModuleNotFoundError")
                              ? " (python3-dbfread is not installed for /usr/bin/python3)"
                              : "")
                      << ": " << err.toStdString();
        return {};
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object();
}

std::vector<DbValue> rowOf(const DbfTable &t, std::int64_t row)
{
    std::vector<DbValue> out;
    for (int c = 0; c < t.columnCount(); ++c)
        out.push_back(t.value(row, c));
    return out;
}

Matrix everything(const DbfTable &t)
{
    Matrix m;
    for (std::int64_t r = 0; r < t.recordCount(); ++r)
        m.push_back(rowOf(t, r));
    return m;
}

// Compares our reading, `expected` and dbfread's reading of `file`. Cells whose
// null bit is set are compared through the raw _NullFlags bytes, which dbfread
// returns instead of applying them.
void expectAgreement(const QString &file, const Matrix &expected)
{
    const auto t = DbfTable::open(file);
    ASSERT_EQ(t->recordCount(), static_cast<std::int64_t>(expected.size()));
    EXPECT_EQ(everything(*t), expected) << "our own reading";

    const QJsonObject theirs = readWithDbfread(file);
    const QStringList fields = theirs.value(QStringLiteral("fields")).toVariant().toStringList();
    const QJsonArray records = theirs.value(QStringLiteral("records")).toArray();
    ASSERT_EQ(records.size(), static_cast<qsizetype>(expected.size()));
    qsizetype nullFlagsAt = -1; // VFP spells it _NullFlags, python3-dbf _NULLFLAGS
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields[i].compare(QStringLiteral("_NullFlags"), Qt::CaseInsensitive) == 0)
            nullFlagsAt = i;
    }

    for (std::size_t r = 0; r < expected.size(); ++r) {
        const QJsonObject rec = records[static_cast<qsizetype>(r)].toObject();
        EXPECT_EQ(rec.value(QStringLiteral("deleted")).toBool(),
                  t->isDeleted(static_cast<std::int64_t>(r)));
        const QJsonArray values = rec.value(QStringLiteral("values")).toArray();
        int flags = 0;
        if (nullFlagsAt >= 0) {
            const QJsonArray bytes = values[nullFlagsAt].toArray();
            for (qsizetype i = 0; i < bytes.size(); ++i)
                flags |= bytes[i].toInt() << (8 * i);
        }
        for (int c = 0; c < t->columnCount(); ++c) {
            const DbfField &f = t->column(c);
            const DbValue &ours = expected[r][static_cast<std::size_t>(c)];
            const QJsonValue v = values[fields.indexOf(f.name)];
            const std::string where =
                "record " + std::to_string(r + 1) + " column " + f.name.toStdString();
            if (f.nullBit >= 0) {
                EXPECT_EQ((flags >> f.nullBit) & 1, ours.isNull() ? 1 : 0) << where << ": null bit";
                if (ours.isNull())
                    continue;
            }
            if (ours.isNull()) {
                EXPECT_TRUE(v.isNull()) << where;
            } else if (ours.isText()) {
                QString text = ours.toText();
                while (f.type == 'C' && text.endsWith(QLatin1Char(' ')))
                    text.chop(1); // dbfread strips the padding
                EXPECT_EQ(v.toString(), text) << where;
            } else if (f.type == 'L') {
                EXPECT_EQ(v.toBool(), ours.toNumber() != 0) << where;
            } else {
                EXPECT_NEAR(v.toDouble(), ours.toNumber(),
                            1e-9 * std::max(1.0, std::fabs(ours.toNumber())))
                    << where;
            }
        }
    }
}

DbValue num(double v)
{
    return DbValue::number(v);
}

TEST(DbfInterop, VfpWritesReadBackByDbfread)
{
    TempDir dir;
    const QString file = dir.copyFixture(QStringLiteral("dbf/vfp_players.dbf"));
    const auto t = DbfTable::open(file);
    Matrix expected = everything(*t);
    const int team = t->columnIndex(u"TEAM");
    const int height = t->columnIndex(u"HEIGHT");
    const int rating = t->columnIndex(u"RATING");
    const int active = t->columnIndex(u"ACTIVE");
    const int salary = t->columnIndex(u"SAL");
    const int weight = t->columnIndex(u"WT");

    const std::vector<DbfTable::CellWrite> writes = {
        {0, team, 9},          {1, team, 15},      {3, team, std::nullopt}, {0, height, 2.005},
        {1, height, -1.5},     {3, height, 0.125}, {0, rating, 2.5},        {1, active, 1},
        {3, salary, 12.34567}, {0, weight, 0.1},
    };
    t->stage(writes);
    t->commit();
    const std::vector<std::tuple<int, int, DbValue>> stored = {
        {0, team, num(9)},      {1, team, num(15)},     {3, team, DbValue()},
        {0, height, num(2.01)}, {1, height, num(-1.5)}, {3, height, num(0.13)},
        {0, rating, num(3)},    {1, active, num(1)},    {3, salary, num(12.3457)},
        {0, weight, num(0.1)},
    };
    for (const auto &[row, column, value] : stored)
        expected[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = value;
    expectAgreement(file, expected);
}

TEST(DbfInterop, DBase3WritesReadBackByDbfread)
{
    TempDir dir;
    const QString file = dir.copyFixture(QStringLiteral("dbf/dbase3_teams.dbf"));
    const auto t = DbfTable::open(file);
    Matrix expected = everything(*t);
    std::vector<DbfTable::CellWrite> writes;
    for (std::int64_t r = 0; r < t->recordCount(); ++r) {
        if (t->isDeleted(r))
            continue;
        const DbValue wins = t->value(r, 1);
        if (!wins.isNull()) {
            writes.push_back({r, 1, wins.toNumber() * 2});
            expected[static_cast<std::size_t>(r)][1] = num(wins.toNumber() * 2);
        }
        writes.push_back({r, 2, 0.6666});
        expected[static_cast<std::size_t>(r)][2] = num(0.667);
        writes.push_back({r, 3, 0});
        expected[static_cast<std::size_t>(r)][3] = num(0);
    }
    t->stage(writes);
    t->commit();
    expectAgreement(file, expected);
}

TEST(DbfInterop, CreatedTablesReadByDbfread)
{
    TempDir dir;
    const std::vector<DbfColumnDef> columns = {{QStringLiteral("NAME"), 'C', 10},
                                               {QStringLiteral("RTG"), 'N', 3, 0, true},
                                               {QStringLiteral("PCT"), 'N', 6, 3},
                                               {QStringLiteral("ID"), 'I'},
                                               {QStringLiteral("OK"), 'L'},
                                               {QStringLiteral("BORN"), 'D'},
                                               {QStringLiteral("SEEN"), 'T', 0, 0, true},
                                               {QStringLiteral("PAY"), 'Y'},
                                               {QStringLiteral("W"), 'B', 0, 3}};
    const Matrix rows = {
        {DbValue::text(QStringLiteral("Gioè Peña")), num(88), num(0.5), num(1), num(1),
         DbValue::text(QStringLiteral("19991231")),
         DbValue::text(QStringLiteral("2008-02-29 23:59:59")), num(-1.25), num(1e-3)},
        {DbValue::text(QStringLiteral("x")), DbValue(), num(-9.999), num(-2147483648.0), num(0),
         DbValue(), DbValue(), num(0), num(-0.0)},
    };
    const QString vfp = dir.file(QStringLiteral("vfp.dbf"));
    createDbfTable(vfp, DbfFlavour::VisualFoxPro, columns, rows, 850);
    Matrix expected = rows;
    expected[0][0] = DbValue::text(QStringLiteral("Gioè Peña "));
    expected[1][0] = DbValue::text(QStringLiteral("x         "));
    expectAgreement(vfp, expected);

    const std::vector<DbfColumnDef> old = {{QStringLiteral("NAME"), 'C', 10},
                                           {QStringLiteral("RTG"), 'N', 3},
                                           {QStringLiteral("OK"), 'L'},
                                           {QStringLiteral("BORN"), 'D'}};
    const Matrix oldRows = {{rows[0][0], num(88), num(1), rows[0][5]},
                            {rows[1][0], DbValue(), DbValue(), DbValue()}};
    const QString db3 = dir.file(QStringLiteral("db3.dbf"));
    createDbfTable(db3, DbfFlavour::DBase3, old, oldRows);
    Matrix oldExpected = oldRows;
    oldExpected[0][0] = expected[0][0];
    oldExpected[1][0] = expected[1][0];
    expectAgreement(db3, oldExpected);
}

} // namespace
