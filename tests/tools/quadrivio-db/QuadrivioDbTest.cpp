#include "core/rosterdb/table/DbfWriter.h"

#include "DbfImage.h"
#include "NotAFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QProcess>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace {

struct ShellRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The shell copied into a program folder of its own, without QUADRIVIO.INI, and run
// where the system's language is none the program has: it speaks Italian whatever
// the INI beside the build's shell or the user's environment say. `locale`, when
// given, is the system's language instead.
ShellRun run(const QStringList &arguments, const QString &locale = QString())
{
    static const TempDir programDir;
    const QString shell = programDir.file(QStringLiteral("quadrivio-db"));
    if (!QFile::exists(shell)) {
        EXPECT_TRUE(QFile::copy(QStringLiteral(QUADRIVIO_DB_EXE), shell));
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"),
                       locale.isEmpty() ? QStringLiteral("C.UTF-8") : locale);
    environment.remove(QStringLiteral("LANGUAGE"));
    QProcess p;
    p.setProcessEnvironment(environment);
    p.start(shell, arguments);
    EXPECT_TRUE(p.waitForFinished(30000));
    return ShellRun{p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// teams.dbf: a text column with blanks, quotes and a letter of the code page, a
// number with a fraction and a Null.
QString makeTeams(const TempDir &dir)
{
    const std::vector<DbfColumnDef> columns = {
        {QStringLiteral("TEAMNUM"), 'N', 4, 0, false},
        {QStringLiteral("TEAMNAME"), 'C', 14, 0, false},
        {QStringLiteral("RATING"), 'N', 8, 3, true},
    };
    const std::vector<std::vector<DbValue>> rows = {
        {DbValue::number(5), DbValue::text(QStringLiteral("Città")), DbValue::number(0.125)},
        {DbValue::number(-12), DbValue::text(QStringLiteral("Dell\"Acqua\\")), DbValue()},
    };
    createDbfTable(dir.file(QStringLiteral("teams.dbf")), DbfFlavour::VisualFoxPro, columns, rows);
    return dir.path();
}

TEST(QuadrivioDbShell, SelectPrintsJsonLinesAndUpdateTheRowCount)
{
    TempDir dir;
    const ShellRun r =
        run({makeTeams(dir), QStringLiteral("Select * from teams"),
             QStringLiteral("UPDATE teams SET RATING = RATING * 2 + TEAMNUM WHERE TEAMNUM=5"),
             QStringLiteral("SELECT teams.rating, TEAMNUM FROM teams")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QByteArray());
    EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("[\"TEAMNUM\",\"TEAMNAME\",\"RATING\"]\n"
                                                       "[5,\"Città         \",0.125]\n"
                                                       "[-12,\"Dell\\\"Acqua\\\\   \",null]\n"
                                                       "1\n"
                                                       "[\"RATING\",\"TEAMNUM\"]\n"
                                                       "[5.25,5]\n"
                                                       "[null,-12]\n"));
    // Committed at the end of the run.
    EXPECT_EQ(run({dir.path(), QStringLiteral("SELECT teams.RATING FROM teams")}).out,
              QByteArray("[\"RATING\"]\n[5.25]\n[null]\n"));
}

// Every field type the engine reads, with the values whose printing is delicate:
// escapes, Null, integers beyond 2^53, negative zero, exponents, currency.
TEST(QuadrivioDbShell, SelectPrintsEveryFieldTypeByteForByte)
{
    TempDir dir;
    const std::vector<DbfColumnDef> columns = {
        {QStringLiteral("TESTO"), 'C', 12, 0, true},  {QStringLiteral("INTERO"), 'N', 6, 0, true},
        {QStringLiteral("FRAZ"), 'N', 10, 4, false},  {QStringLiteral("VIRG"), 'F', 12, 3, false},
        {QStringLiteral("INT4"), 'I', 4, 0, false},   {QStringLiteral("DOPPIO"), 'B', 8, 0, false},
        {QStringLiteral("VALUTA"), 'Y', 8, 0, false}, {QStringLiteral("LOGICO"), 'L', 1, 0, true},
        {QStringLiteral("DATA"), 'D', 8, 0, true},    {QStringLiteral("ORA"), 'T', 8, 0, true},
    };
    const std::vector<std::vector<DbValue>> rows = {
        {DbValue::text(QStringLiteral("a\tb\nc\x01\u00e9\\\"")), DbValue::number(-12345),
         DbValue::number(3.1416), DbValue::number(1234.5), DbValue::number(2147483647),
         DbValue::number(1e300), DbValue::number(12.3456), DbValue::number(1),
         DbValue::text(QStringLiteral("20260314")),
         DbValue::text(QStringLiteral("2026-03-14 10:00:00"))},
        {DbValue(), DbValue(), DbValue::number(-0.5), DbValue::number(-0.001),
         DbValue::number(-2147483647 - 1), DbValue::number(9007199254740993.0 * 4),
         DbValue::number(-7), DbValue::number(0), DbValue(), DbValue()},
        {DbValue::text(QStringLiteral("\r")), DbValue::number(0), DbValue::number(0),
         DbValue::number(0), DbValue::number(0), DbValue::number(-0.0), DbValue::number(0.0001),
         DbValue(), DbValue::text(QStringLiteral("19991231")),
         DbValue::text(QStringLiteral("1999-12-31 23:59:59"))},
        {DbValue::text(QString()), DbValue::number(7), DbValue::number(1.5), DbValue::number(2),
         DbValue::number(1), DbValue::number(0.1), DbValue::number(922337203685477.0),
         DbValue::number(1), DbValue(), DbValue()},
        {DbValue::text(QStringLiteral("x")), DbValue::number(1), DbValue::number(1e-4),
         DbValue::number(99999999.999), DbValue::number(-1), DbValue::number(1.5e-7),
         DbValue::number(-0.5), DbValue::number(0), DbValue(), DbValue()},
    };
    createDbfTable(dir.file(QStringLiteral("tipi.dbf")), DbfFlavour::VisualFoxPro, columns, rows);
    const ShellRun r = run({dir.path(), QStringLiteral("SELECT * FROM tipi")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out,
              QByteArray("[\"TESTO\",\"INTERO\",\"FRAZ\",\"VIRG\",\"INT4\",\"DOPPIO\",\"VALUTA\","
                         "\"LOGICO\",\"DATA\",\"ORA\"]\n"
                         "[\"a\\tb\\nc\\u0001\xC3\xA9\\\\\\\"   \",-12345,3.1416,1234.5,2147483647,"
                         "1e+300,12.3456,1,\"20260314\",\"2026-03-14 10:00:00\"]\n"
                         "[null,null,-0.5,-0.001,-2147483648,36028797018963970,-7,0,null,null]\n"
                         "[\"\\r           \",0,0,0,0,0,1e-04,null,\"19991231\","
                         "\"1999-12-31 23:59:59\"]\n"
                         "[\"            \",7,1.5,2,1,0.1,922337203685477,1,null,null]\n"
                         "[\"x           \",1,1e-04,99999999.999,-1,1.5e-07,-0.5,0,null,null]\n"));
}

// The shell writes what the engine reads, straight from the field's bytes where they
// spell it (numbers of up to 8 bytes as one word, texts of 8 bytes or more in words)
// and through the engine elsewhere: each case is a column of one live record, beside a
// deleted record of junk that must not be read.
TEST(QuadrivioDbShell, EachFieldIsWrittenAsTheEngineReadsItsBytes)
{
    struct Case
    {
        FieldSpec field;
        QByteArray bytes;
        const char *json;
    };
    const QByteArray nul(1, '\0');
    const Case cases[] = {
        {{"", 'N', 3}, " 42", "42"},
        {{"", 'N', 3}, "  0", "0"},
        {{"", 'N', 4}, "  -5", "-5"},
        {{"", 'N', 1}, "9", "9"},
        {{"", 'N', 8}, "12345678", "12345678"},
        {{"", 'N', 8}, "-1234567", "-1234567"},
        {{"", 'N', 8}, "      10", "10"},
        {{"", 'N', 3}, "   ", "null"},
        {{"", 'N', 3}, "5  ", "5"},
        {{"", 'N', 4}, " 4  ", "4"},
        {{"", 'N', 4}, "-007", "-7"},
        {{"", 'N', 4}, "0012", "12"},
        {{"", 'N', 3}, " -0", "0"},
        {{"", 'N', 3}, QByteArray(3, '\0'), "null"},
        {{"", 'N', 3}, "***", "null"},
        {{"", 'N', 6, 2}, "  1.50", "1.5"},
        {{"", 'N', 6, 2}, " -0.25", "-0.25"},
        {{"", 'N', 6, 2}, "    12", "12"},
        {{"", 'F', 6}, "   -17", "-17"},
        {{"", 'F', 10, 2}, "  1.2E+003", "1200"},
        {{"", 'N', 12}, "  1234567890", "1234567890"},
        {{"", 'N', 16}, "-123456789012345", "-123456789012345"},
        {{"", 'N', 16}, "1234567890123456", "1234567890123456"},
        {{"", 'N', 4, 0, 0x02}, "  12", "null"}, // its Null bit set
        {{"", 'N', 4, 0, 0x02}, "   7", "7"},
        {{"", 'C', 7}, "Rossi  ", "\"Rossi  \""},
        {{"", 'C', 8}, "Cognome1", "\"Cognome1\""},
        {{"", 'C', 20}, "Nome0               ", "\"Nome0               \""},
        {{"", 'C', 9}, "a\"b\\c    ", "\"a\\\"b\\\\c    \""},
        {{"", 'C', 16}, "quindici byte  \"", "\"quindici byte  \\\"\""},
        {{"", 'C', 17}, "otto byt\\e nove  ", "\"otto byt\\\\e nove  \""},
        {{"", 'C', 10}, "tab\tcr\r\x01\x7F ", "\"tab\\tcr\\r\\u0001\x7F \""},
        {{"", 'C', 10}, "ab" + nul + "cd     ", "\"ab\""},
        {{"", 'C', 10}, QByteArray(10, '\0'), "\"\""},
        {{"", 'C', 10}, "Citt\xE0     ", "\"Citt\xC3\xA0     \""},
        {{"", 'C', 20}, "diciannove ascii po\xE9", "\"diciannove ascii po\xC3\xA9\""},
        {{"", 'C', 10, 0, 0x04}, "a" + nul + "b       ", "\"a\\u0000b       \""},
        {{"", 'C', 10, 0, 0x04}, "\xE0         ", "\"\xC3\xA0         \""},
        {{"", 'C', 12, 0, 0x02}, "non si legge", "null"}, // its Null bit set
        {{"", 'D', 8}, "20260314", "\"20260314\""},
        {{"", 'D', 8}, "        ", "null"},
        {{"", 'D', 8}, "00000000", "null"},
    };
    std::vector<QByteArray> names;
    ImageSpec s;
    QByteArray live = " ";
    QByteArray deleted = "*";
    QByteArray header = "[";
    QByteArray row = "[";
    int nullBit = 0;
    std::uint8_t nullFlags = 0;
    for (const Case &c : cases) {
        names.push_back("F" + QByteArray::number(static_cast<int>(names.size()) + 1));
        FieldSpec field = c.field;
        field.name = names.back().constData();
        s.fields.push_back(field);
        live += c.bytes;
        deleted += QByteArray(c.field.length, 'X');
        if (field.flags & 0x02) {
            if (QByteArray(c.json) == "null")
                nullFlags = static_cast<std::uint8_t>(nullFlags | (1u << nullBit));
            ++nullBit;
        }
        header += (names.size() > 1 ? ",\"" : "\"") + names.back() + '"';
        row += (names.size() > 1 ? "," : "") + QByteArray(c.json);
    }
    s.fields.push_back({"_NullFlags", '0', 1, 0, 0x05});
    live += static_cast<char>(nullFlags);
    deleted += '\0';
    s.records = {deleted, live, deleted};
    TempDir dir;
    dir.write(QStringLiteral("players.dbf"), buildImage(s));
    const ShellRun r = run({dir.path(), QStringLiteral("SELECT * FROM players")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, header + "]\n" + row + "]\n");
}

// A table of every kind of field, its k-th record spelled from k: Nulls, negative and
// fractional numbers, texts with escapes, a letter of the code page, a binary text with
// a NUL, non-finite doubles, dates and logicals; every 11th record deleted.
// junkAt: the record whose N field holds what is not a number (-1: none).
QByteArray variedTable(int records, int period, int junkAt = -1)
{
    ImageSpec s;
    s.fields = {{"ID", 'N', 6},        {"NUM", 'N', 3},       {"NEG", 'N', 4},
                {"DEC", 'N', 6, 2},    {"NAME", 'C', 20},     {"CITY", 'C', 10},
                {"BIN", 'C', 8, 0, 4}, {"DBL", 'B', 8},       {"DAT", 'D', 8},
                {"LOG", 'L', 1},       {"OPT", 'N', 4, 0, 2}, {"_NullFlags", '0', 1, 0, 5}};
    const auto padded = [](QByteArray text, int width, char pad = ' ', bool right = false) {
        const QByteArray fill(width - text.size(), pad);
        return right ? fill + text : text + fill;
    };
    const double doubles[] = {
        2.5, -0.125, std::nan(""), std::numeric_limits<double>::infinity(), 1e300, 0.1, -3};
    for (int r = 0; r < records; ++r) {
        const int k = r % period;
        QByteArray rec = k % 11 == 10 ? "*" : " ";
        rec += padded(QByteArray::number(k), 6, ' ', true);
        rec += r == junkAt
                   ? QByteArray("1,5")
                   : padded(QByteArray::number(k % 7 == 3 ? 0 : k % 1000 % 999), 3, ' ', true);
        rec +=
            k % 7 == 0 ? QByteArray("    ") : padded(QByteArray::number(-(k % 100)), 4, ' ', true);
        rec += padded(QByteArray::number(k % 50 / 4.0, 'f', 2), 6, ' ', true);
        rec += padded("Nome" + QByteArray(k % 9 == 4 ? "\"Q\\" : "") + QByteArray::number(k), 20);
        rec += padded(k % 5 == 0 ? QByteArray("Citt\xE0") : QByteArray("Roma"), 10);
        rec += k % 6 == 0 ? QByteArray("ab\0cd   ", 8) : padded(QByteArray::number(k), 8);
        rec += leDouble(doubles[k % 7]);
        rec += k % 4 == 0 ? QByteArray("        ")
                          : "2026" + padded(QByteArray::number(k % 12 + 1), 2, '0', true) + "15";
        rec += k % 3 == 0 ? "T" : (k % 3 == 1 ? "F" : " ");
        rec += padded(QByteArray::number(k % 97), 4, ' ', true);
        rec += static_cast<char>(k % 3 == 0 ? 1 : 0); // OPT's Null bit
        s.records.push_back(rec);
    }
    return buildImage(s);
}

// More rows than the shell writes on one thread: written by several, in blocks, the
// lines are those of the same records in a small table, in order.
TEST(QuadrivioDbShell, ALargeSelectPrintsWhatTheSameRowsPrintInASmallOne)
{
    TempDir small;
    TempDir large;
    small.write(QStringLiteral("players.dbf"), variedTable(1000, 1000));
    large.write(QStringLiteral("players.dbf"), variedTable(40000, 1000));
    const QString select = QStringLiteral("SELECT * FROM players");
    const ShellRun one = run({small.path(), select});
    const ShellRun many = run({large.path(), select});
    ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
    ASSERT_EQ(many.exitCode, 0) << many.err.toStdString();
    const qsizetype names = one.out.indexOf('\n') + 1;
    EXPECT_EQ(many.out, one.out.left(names) + one.out.mid(names).repeated(40));
    EXPECT_TRUE(one.out.contains("\"Citt\xC3\xA0     \"")) << "a letter of the code page";
    EXPECT_TRUE(one.out.contains("\n[11,11,-11,")) << "a record after a deleted one";
    EXPECT_FALSE(one.out.contains("\n[10,")) << "a deleted record";

    // With a WHERE and an ORDER BY whose keys tell every record of the small table from
    // the others, each of its lines comes 40 times over, one after the other.
    const QString ordered =
        QStringLiteral("SELECT ID, NAME, DBL FROM players WHERE NEG < -50 ORDER BY NUM DESC, ID");
    const ShellRun sortedOne = run({small.path(), ordered});
    const ShellRun sortedMany = run({large.path(), ordered});
    ASSERT_EQ(sortedMany.exitCode, 0) << sortedMany.err.toStdString();
    QList<QByteArray> lines = sortedOne.out.split('\n');
    lines.removeLast();
    QByteArray expected = lines.takeFirst() + '\n';
    for (const QByteArray &line : lines)
        expected += QByteArray(line + '\n').repeated(40);
    EXPECT_GT(lines.size() * 40, 8192);
    EXPECT_EQ(sortedMany.out, expected);

    // A value that cannot be read stops the SELECT there: what was printed before it is
    // whole lines of the same rows.
    TempDir junk;
    junk.write(QStringLiteral("players.dbf"), variedTable(40000, 1000, 30001));
    const ShellRun failed = run({junk.path(), select});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(
        QString::fromUtf8(failed.err).contains(QStringLiteral("record n. 30002, colonna NUM")))
        << failed.err.toStdString();
    EXPECT_LT(failed.out.size(), many.out.size());
    EXPECT_TRUE(failed.out.isEmpty() || failed.out.endsWith('\n'));
    EXPECT_EQ(many.out.left(failed.out.size()), failed.out);
}

// Doubles of every magnitude print as QByteArray::number(v, 'g', shortest) prints them.
TEST(QuadrivioDbShell, NumbersPrintAsTheirShortestForm)
{
    std::mt19937_64 random(20260314);
    std::vector<std::vector<DbValue>> rows;
    QByteArray expected = "[\"X\"]\n";
    for (int i = 0; i < 20000; ++i) {
        double v = 0;
        if (i % 2) {
            const std::uint64_t bits = random();
            std::memcpy(&v, &bits, sizeof v);
            if (!std::isfinite(v))
                continue;
        } else {
            v = static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) /
                std::pow(10.0, static_cast<double>(random() % 12));
        }
        rows.push_back({DbValue::number(v)});
        const bool integral = v == std::trunc(v) && std::fabs(v) <= 9007199254740992.0;
        expected += '[' +
                    (integral ? QByteArray::number(static_cast<qint64>(v))
                              : QByteArray::number(v, 'g', QLocale::FloatingPointShortest)) +
                    "]\n";
    }
    TempDir dir;
    createDbfTable(dir.file(QStringLiteral("numeri.dbf")), DbfFlavour::VisualFoxPro,
                   {{QStringLiteral("X"), 'B', 8, 0, false}}, rows);
    const ShellRun r = run({dir.path(), QStringLiteral("SELECT * FROM numeri")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, expected);
}

TEST(QuadrivioDbShell, FailureKeepsEarlierStatementsAndExitsWithOne)
{
    TempDir dir;
    const ShellRun r =
        run({makeTeams(dir), QStringLiteral("UPDATE teams SET TEAMNUM=7 WHERE TEAMNUM=5"),
             QStringLiteral("UPDATE teams SET RATING=1/(TEAMNUM-7)"),
             QStringLiteral("UPDATE teams SET TEAMNUM=8")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QByteArray("1\n"));
    EXPECT_TRUE(
        QString::fromUtf8(r.err).startsWith(QStringLiteral("Errore alla posizione 25 di «")))
        << r.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("divisione per zero")));
    EXPECT_EQ(run({dir.path(), QStringLiteral("SELECT teams.TEAMNUM FROM teams")}).out,
              QByteArray("[\"TEAMNUM\"]\n[7]\n[-12]\n"));
}

TEST(QuadrivioDbShell, TheCountIsPrintedOnlyOnceTheUpdateIsWritten)
{
    TempDir dir;
    makeTeams(dir);
    const QString path = dir.file(QStringLiteral("teams.dbf"));
    const QByteArray before = TempDir::readFile(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
    const ShellRun r = run({dir.path(), QStringLiteral("UPDATE teams SET TEAMNUM = 1")});
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QByteArray()) << "no count for a statement that was not written";
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("sola lettura")))
        << r.err.toStdString();
    EXPECT_EQ(TempDir::readFile(path), before);
}

TEST(QuadrivioDbShell, UsageAndFolderErrors)
{
    TempDir dir;
    for (const QStringList &args : {QStringList{}, QStringList{dir.path()}}) {
        const ShellRun r = run(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.startsWith("Uso: quadrivio-db CARTELLA ISTRUZIONE"))
            << r.err.toStdString();
        EXPECT_EQ(r.out, QByteArray());
    }
    const ShellRun missing =
        run({dir.file(QStringLiteral("manca")), QStringLiteral("SELECT * FROM teams")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(missing.err).contains(QStringLiteral("non esiste")));

    const ShellRun noTable = run({dir.path(), QStringLiteral("SELECT * FROM teams")});
    EXPECT_EQ(noTable.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(noTable.err).contains(QStringLiteral("manca il file teams.dbf")));
}

// On an English system the shell says the same in English; its JSON output is the
// same in every language.
TEST(QuadrivioDbShell, SpeaksTheSystemsLanguageWhenThereIsATranslation)
{
    TempDir dir;
    makeTeams(dir);
    const QString english = QStringLiteral("en_GB.UTF-8");
    const ShellRun usage = run({}, english);
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.err.startsWith("Usage: quadrivio-db FOLDER STATEMENT"))
        << usage.err.toStdString();
    const ShellRun syntax = run({dir.path(), QStringLiteral("SELECT * FRM teams")}, english);
    EXPECT_EQ(syntax.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(syntax.err),
              QStringLiteral("Syntax error at position 10 of “SELECT * FRM teams”: expected FROM "
                             "after “*”, found “FRM”.\n"));
    const QStringList select = {dir.path(), QStringLiteral("SELECT TEAMNUM FROM teams")};
    EXPECT_EQ(run(select, english).out, run(select).out);
    EXPECT_EQ(run(select).out, QByteArray("[\"TEAMNUM\"]\n[5]\n[-12]\n"));
}

// Faults found with foreign and damaged tables, each with the smallest table that
// shows it, as players.dbf. "after" runs in a second process, on what was committed.
struct FaultCase
{
    const char *what;
    std::function<void(const TempDir &)> make;
    QStringList statements;
    const char *out;
    const char *error = ""; // a piece of the message; empty: the run succeeds
    QStringList after = {};
    const char *afterOut = "";
};

void writePlayers(const TempDir &dir, const ImageSpec &image)
{
    dir.write(QStringLiteral("players.dbf"), buildImage(image));
}

// A VFP table of an id and one more field.
ImageSpec idAnd(FieldSpec field, const std::vector<QByteArray> &values)
{
    ImageSpec s;
    s.fields = {{"ID", 'N', 1}, field};
    for (size_t i = 0; i < values.size(); ++i)
        s.records.push_back(" " + QByteArray::number(static_cast<int>(i + 1)) + values[i]);
    return s;
}

constexpr double inf = std::numeric_limits<double>::infinity();

TEST(QuadrivioDbShell, TableOfTrialFaults)
{
    const QString tiny = QStringLiteral("0.") + QString(400, u'0') + u'1';
    const auto speeds = [](const TempDir &dir) {
        writePlayers(dir, idAnd({"SPEED", 'N', 3}, {" 50", " 60"}));
    };
    const FaultCase cases[] = {
        {"a Null number written by GDAL as asterisks reads as Null",
         [](const TempDir &dir) {
             dir.copyFixture(QStringLiteral("dbf/gdal_null_numbers.dbf"),
                             QStringLiteral("players.dbf"));
         },
         {QStringLiteral("SELECT * FROM players"),
          QStringLiteral("UPDATE players SET RATING = RATING * 2, SPEED = SPEED + 1")},
         "[\"PLAYERID\",\"NAME\",\"SPEED\",\"RATING\"]\n"
         "[1,\"Rossi     \",50,1.5]\n"
         "[2,\"Bianchi   \",null,null]\n"
         "[3,\"Verdi     \",70,2.25]\n"
         "3\n",
         "",
         {QStringLiteral("SELECT players.SPEED, players.RATING FROM players")},
         "[\"SPEED\",\"RATING\"]\n[51,3]\n[null,null]\n[71,4.5]\n"},
        {"a VFP datetime of eight blanks reads as Null",
         [](const TempDir &dir) {
             writePlayers(dir, idAnd({"BORN", 'T', 8}, {"        ", le32(2440588) + le32(0)}));
         },
         {QStringLiteral("SELECT * FROM players")},
         "[\"ID\",\"BORN\"]\n[1,null]\n[2,\"1970-01-01 00:00:00\"]\n"},
        {"two fields of one name refuse the table",
         [](const TempDir &dir) {
             ImageSpec s;
             s.fields = {{"SPEED", 'N', 2}, {"Speed", 'N', 2}};
             s.records = {"  1 2"};
             writePlayers(dir, s);
         },
         {QStringLiteral("UPDATE players SET Speed = 3")},
         "",
         "Il file players.dbf non si può usare: due campi hanno il nome SPEED (n. 1 «SPEED» e "
         "n. 2 «Speed»"},
        {"NaN and infinities of a B field print as null",
         [](const TempDir &dir) {
             writePlayers(dir, idAnd({"VALUE", 'B', 8}, {leDouble(std::nan("")), leDouble(inf),
                                                         leDouble(-inf), leDouble(2.5)}));
         },
         {QStringLiteral("SELECT * FROM players")},
         "[\"ID\",\"VALUE\"]\n[1,null]\n[2,null]\n[3,null]\n[4,2.5]\n"},
        {"NaN of a B field is refused in arithmetic",
         [](const TempDir &dir) {
             writePlayers(dir, idAnd({"VALUE", 'B', 8}, {leDouble(std::nan("")), leDouble(1)}));
         },
         {QStringLiteral("UPDATE players SET VALUE = VALUE + 1")},
         "",
         "Errore alla posizione 28 di «UPDATE players SET VALUE = VALUE + 1»: il record 1 ha "
         "nella colonna VALUE il valore NaN (non è un numero), che non si può usare in un "
         "calcolo né in un confronto; nessuna riga è stata modificata."},
        {"an infinity of a B field is refused in a comparison",
         [](const TempDir &dir) {
             writePlayers(dir, idAnd({"VALUE", 'B', 8}, {leDouble(1), leDouble(inf)}));
         },
         {QStringLiteral("UPDATE players SET ID = 0 WHERE ID = 2 AND VALUE > 0")},
         "",
         "posizione 44 di «UPDATE players SET ID = 0 WHERE ID = 2 AND VALUE > 0»: il record 2 "
         "ha nella colonna VALUE il valore infinito"},
        {"a SELECT has the UPDATE's WHERE and an ORDER BY",
         [](const TempDir &dir) {
             ImageSpec s;
             s.fields = {{"PLAYERID", 'N', 2},
                         {"NAME", 'C', 6},
                         {"OVERALLRTG", 'N', 2},
                         {"POSITION", 'N', 1}};
             s.records = {"  1Rossi 854", "  2neri  900", "  3Verdi 813", "  4Gialli804",
                          "  5Blu     3"};
             writePlayers(dir, s);
         },
         {QStringLiteral("SELECT PlayerId, Name FROM players WHERE OverAllRtg > 80 AND "
                         "(Position = 4 OR Position = 3)"),
          QStringLiteral("SELECT PlayerId FROM players ORDER BY OverAllRtg DESC"),
          QStringLiteral("SELECT Name FROM players WHERE NOT Position = 0 ORDER BY Position, "
                         "Name DESC")},
         "[\"PLAYERID\",\"NAME\"]\n[1,\"Rossi \"]\n[3,\"Verdi \"]\n"
         "[\"PLAYERID\"]\n[2]\n[1]\n[3]\n[4]\n[5]\n"
         "[\"NAME\"]\n[\"Verdi \"]\n[\"Blu   \"]\n[\"Rossi \"]\n[\"Gialli\"]\n"},
        {"NaN of a B field is refused in ORDER BY",
         [](const TempDir &dir) {
             writePlayers(dir, idAnd({"VALUE", 'B', 8}, {leDouble(1), leDouble(std::nan(""))}));
         },
         {QStringLiteral("SELECT ID FROM players ORDER BY VALUE")},
         "",
         "posizione 33 di «SELECT ID FROM players ORDER BY VALUE»: il record 2 ha nella colonna "
         "VALUE il valore NaN (non è un numero), che non si può usare in un calcolo né in un "
         "confronto; nessuna riga è stata letta."},
        {"ORDER BY is refused in an UPDATE",
         speeds,
         {QStringLiteral("UPDATE players SET SPEED = 1 ORDER BY ID")},
         "",
         "ORDER BY è ammesso solo in una SELECT"},
        {"a number literal too close to zero says so",
         speeds,
         {QStringLiteral("UPDATE players SET SPEED = ") + tiny},
         "",
         "il numero 0.000000000000000000… è troppo vicino a zero per essere rappresentato"},
        {"the count waits for the commit",
         [](const TempDir &dir) {
             writePlayers(dir, idAnd({"SPEED", 'N', 3}, {" 50", " 60"}));
             QFile::setPermissions(dir.file(QStringLiteral("players.dbf")),
                                   QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
         },
         {QStringLiteral("SELECT players.SPEED FROM players"),
          QStringLiteral("UPDATE players SET SPEED = 1"),
          QStringLiteral("SELECT players.SPEED FROM players")},
         "[\"SPEED\"]\n[50]\n[60]\n",
         "è di sola lettura"},
        {"a failing statement after an UPDATE still waits for the commit",
         speeds,
         {QStringLiteral("UPDATE players SET SPEED = 1 WHERE ID = 1"),
          QStringLiteral("UPDATE players SET SPEED = SPEED / 0")},
         "1\n",
         "divisione per zero",
         {QStringLiteral("SELECT players.SPEED FROM players")},
         "[\"SPEED\"]\n[1]\n[60]\n"},
    };
    for (const FaultCase &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.make(dir);
        const QByteArray before = dir.read(QStringLiteral("players.dbf"));
        const ShellRun r = run(QStringList{dir.path()} + c.statements);
        EXPECT_EQ(QString::fromUtf8(r.out), QString::fromUtf8(c.out));
        const QString error = QString::fromUtf8(c.error);
        if (error.isEmpty()) {
            EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
            EXPECT_EQ(r.err, QByteArray());
        } else {
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_TRUE(QString::fromUtf8(r.err).contains(error)) << r.err.toStdString();
            if (c.after.isEmpty()) {
                EXPECT_EQ(dir.read(QStringLiteral("players.dbf")), before);
            }
        }
        if (!c.after.isEmpty()) {
            EXPECT_EQ(QString::fromUtf8(run(QStringList{dir.path()} + c.after).out),
                      QString::fromUtf8(c.afterOut));
        }
    }
}

TEST(QuadrivioDbShell, SomethingElseInPlaceOfATableIsNamed)
{
    for (const NotAFile &c : notAFileCases()) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.make(dir.file(QStringLiteral("players.dbf")));
        const ShellRun r = run({dir.path(), QStringLiteral("SELECT * FROM players")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, QByteArray());
        const QString err = QString::fromUtf8(r.err);
        EXPECT_TRUE(err.contains(QStringLiteral("players.dbf non è un file regolare")))
            << r.err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.described))) << r.err.toStdString();
    }
}

} // namespace
