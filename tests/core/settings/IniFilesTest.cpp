#include "core/settings/IniFiles.h"
#include "core/settings/SettingsKeys.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct ReadCase
{
    const char *name;
    QByteArray file;
    const char *section;
    const char *key;
    QString expected;
};

void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class IniRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(IniRead, ReadsLikeTheProfileReader)
{
    const ReadCase &c = GetParam();
    TempDir dir;
    dir.write(QStringLiteral("QUADRIVIO.INI"), c.file);
    EXPECT_EQ(ReadIniValue(QLatin1String(c.section), QLatin1String(c.key),
                           dir.file(QStringLiteral("QUADRIVIO.INI"))),
              c.expected);
}

const QByteArray LongValue(300, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, IniRead,
    ::testing::Values(
        ReadCase{"names_without_case", "[quadrivio]\r\ndirnuovo=C:\\Nuovo\r\n", "QUADRIVIO",
                 "DirNuovo", QStringLiteral("C:\\Nuovo")},
        ReadCase{"blanks_around_value", "[POSREC]\r\n  NumIdMax  =   3061   \r\n", "POSREC",
                 "NumIdMax", QStringLiteral("3061")},
        ReadCase{"blanks_inside_value_kept", "[Q]\r\nDir= C:\\Due  Spazi \r\n", "Q", "Dir",
                 QStringLiteral("C:\\Due  Spazi")},
        ReadCase{"cut_to_254", "[Q]\r\nK=" + LongValue + "\r\n", "Q", "K",
                 QString(254, QLatin1Char('x'))},
        ReadCase{"missing_section", "[ALTRO]\r\nK=1\r\n", "Q", "K", QString()},
        ReadCase{"missing_key", "[Q]\r\nJ=1\r\n", "Q", "K", QString()},
        ReadCase{"key_of_other_section", "[A]\r\nK=1\r\n[Q]\r\nJ=2\r\n", "Q", "K", QString()},
        ReadCase{"first_duplicate_section", "[Q]\r\nK=1\r\n[q]\r\nK=2\r\n", "Q", "K",
                 QStringLiteral("1")},
        ReadCase{"first_duplicate_key", "[Q]\r\nK=1\r\nk=2\r\n", "Q", "K", QStringLiteral("1")},
        ReadCase{"second_section_when_first_lacks_key", "[Q]\r\nJ=1\r\n[Q]\r\nK=2\r\n", "Q", "K",
                 QString()},
        ReadCase{"byte_order_mark", "\xEF\xBB\xBF[Q]\r\nK=1\r\n", "Q", "K", QStringLiteral("1")},
        ReadCase{"lf_only", "[Q]\nK=1\nJ=2\n", "Q", "J", QStringLiteral("2")},
        ReadCase{"no_final_line_end", "[Q]\r\nK=1", "Q", "K", QStringLiteral("1")},
        ReadCase{"comment_is_no_key", "[Q]\r\n;K=1\r\nK=2\r\n", "Q", "K", QStringLiteral("2")},
        ReadCase{"empty_value", "[Q]\r\nK=\r\n", "Q", "K", QString()},
        ReadCase{"section_name_blanks", "[ Q ]\r\nK=1\r\n", "Q", "K", QStringLiteral("1")}),
    [](const ::testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

TEST(IniRead, MissingFileReadsEmpty)
{
    TempDir dir;
    EXPECT_EQ(
        ReadIniValue(QStringLiteral("Q"), QStringLiteral("K"), dir.file(QStringLiteral("no.ini"))),
        QString());
}

struct WriteCase
{
    const char *name;
    QByteArray before;
    const char *section;
    const char *key;
    const char *value;
    QByteArray after;
};

void PrintTo(const WriteCase &c, std::ostream *os)
{
    *os << c.name;
}

class IniWrite : public ::testing::TestWithParam<WriteCase>
{
};

TEST_P(IniWrite, KeepsEveryOtherByte)
{
    const WriteCase &c = GetParam();
    TempDir dir;
    const QString ini = dir.file(QStringLiteral("QUADRIVIO.INI"));
    dir.write(QStringLiteral("QUADRIVIO.INI"), c.before);
    ASSERT_TRUE(WriteIniValue(QLatin1String(c.section), QLatin1String(c.key),
                              QString::fromUtf8(c.value), ini));
    EXPECT_EQ(dir.read(QStringLiteral("QUADRIVIO.INI")), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniWrite,
    ::testing::Values(
        WriteCase{"replace_in_place", "; note\r\n[QUADRIVIO]\r\nDirNuovo=C:\\A\r\nAltro=x\r\n",
                  "QUADRIVIO", "DirNuovo", "D:\\B",
                  "; note\r\n[QUADRIVIO]\r\nDirNuovo=D:\\B\r\nAltro=x\r\n"},
        WriteCase{"replace_keeps_key_spelling", "[posrec]\r\n numidmax = 1 \r\n", "POSREC",
                  "NumIdMax", "3061", "[posrec]\r\n numidmax =3061\r\n"},
        WriteCase{"append_key_at_end_of_section", "[A]\r\nX=1\r\n\r\n[B]\r\nY=2\r\n", "A", "Z", "3",
                  "[A]\r\nX=1\r\nZ=3\r\n\r\n[B]\r\nY=2\r\n"},
        WriteCase{"append_key_to_empty_section", "[A]\r\n[B]\r\nY=2\r\n", "A", "Z", "3",
                  "[A]\r\nZ=3\r\n[B]\r\nY=2\r\n"},
        WriteCase{"append_section", "[A]\r\nX=1\r\n", "POSREC", "NumIdMax", "3061",
                  "[A]\r\nX=1\r\n[POSREC]\r\nNumIdMax=3061\r\n"},
        WriteCase{"append_section_without_final_line_end", "[A]\r\nX=1", "B", "K", "v",
                  "[A]\r\nX=1\r\n[B]\r\nK=v\r\n"},
        WriteCase{"append_key_without_final_line_end", "[A]\r\nX=1", "A", "K", "v",
                  "[A]\r\nX=1\r\nK=v\r\n"},
        WriteCase{"lf_only_file_keeps_lf", "[A]\nX=1\n", "A", "Y", "2", "[A]\nX=1\nY=2\n"},
        WriteCase{"first_duplicate_section_written", "[A]\r\nX=1\r\n[a]\r\nX=2\r\n", "A", "X", "9",
                  "[A]\r\nX=9\r\n[a]\r\nX=2\r\n"},
        WriteCase{"byte_order_mark_kept", "\xEF\xBB\xBF[A]\r\nX=1\r\n", "A", "X", "2",
                  "\xEF\xBB\xBF[A]\r\nX=2\r\n"},
        WriteCase{"unknown_lines_kept", "garbage line\r\n[A]\r\n  ; c\r\nnot a key\r\nX=1\r\n", "A",
                  "X", "", "garbage line\r\n[A]\r\n  ; c\r\nnot a key\r\nX=\r\n"}),
    [](const ::testing::TestParamInfo<WriteCase> &info) { return std::string(info.param.name); });

TEST(IniWrite, CreatesFileWithCrLf)
{
    TempDir dir;
    const QString ini = dir.file(QStringLiteral("QUADRIVIO.INI"));
    ASSERT_TRUE(WriteIniValue(QStringLiteral("POSREC"), QStringLiteral("NumIdMax"),
                              QStringLiteral("3061"), ini));
    ASSERT_TRUE(WriteIniValue(QStringLiteral("POSREC"), QStringLiteral("NumIdMaxRex"),
                              QStringLiteral("937"), ini));
    EXPECT_EQ(dir.read(QStringLiteral("QUADRIVIO.INI")),
              QByteArray("[POSREC]\r\nNumIdMax=3061\r\nNumIdMaxRex=937\r\n"));
}

TEST(IniWrite, RefusesLineBreaksAndWritesNothing)
{
    TempDir dir;
    const QString ini = dir.file(QStringLiteral("QUADRIVIO.INI"));
    const QByteArray before("[QUADRIVIO]\r\nDirNuovo=C:\\A\r\n");
    dir.write(QStringLiteral("QUADRIVIO.INI"), before);
    for (const QString &value :
         {QStringLiteral("C:\\B\r\nSourceDB=X"), QStringLiteral("a\nb"), QStringLiteral("a\rb")}) {
        EXPECT_FALSE(
            WriteIniValue(QStringLiteral("QUADRIVIO"), QStringLiteral("DirNuovo"), value, ini));
    }
    EXPECT_FALSE(WriteIniValue(QStringLiteral("QUADRIVIO"), QStringLiteral("Dir\nX"),
                               QStringLiteral("1"), ini));
    EXPECT_FALSE(
        WriteIniValue(QStringLiteral("Q]\r\n[X"), QStringLiteral("K"), QStringLiteral("1"), ini));
    EXPECT_EQ(dir.read(QStringLiteral("QUADRIVIO.INI")), before);
}

TEST(IniWrite, FailedWriteLeavesFileAndReportsIt)
{
    TempDir dir;
    const QString missingFolder = dir.file(QStringLiteral("non/esiste/QUADRIVIO.INI"));
    EXPECT_FALSE(WriteIniValue(QStringLiteral("Q"), QStringLiteral("K"), QStringLiteral("1"),
                               missingFolder));
}

TEST(IniWrite, ValueRoundTripsThroughTheReader)
{
    TempDir dir;
    const QString ini = dir.file(QStringLiteral("QUADRIVIO.INI"));
    const QString folder = QStringLiteral("/home/utente/Roster Città/nuovo");
    ASSERT_TRUE(
        WriteIniValue(QStringLiteral("QUADRIVIO"), QStringLiteral("DirNuovo"), folder, ini));
    EXPECT_EQ(ReadIniValue(QStringLiteral("quadrivio"), QStringLiteral("DIRNUOVO"), ini), folder);
}

TEST(StartupSettings, FirstStartWritesDefaultsAndRunsWithThem)
{
    TempDir dir;
    const QString ini = iniFilePath(dir.path());
    const StartupSettings first = readStartupSettings(ini);
    EXPECT_TRUE(first.dirNuovo.isEmpty());
    EXPECT_TRUE(first.dirVecchio.isEmpty());
    EXPECT_EQ(first.numIdMax, QStringLiteral("3061"));
    EXPECT_EQ(first.numIdMaxRex, QStringLiteral("937"));
    EXPECT_EQ(dir.read(QStringLiteral("QUADRIVIO.INI")),
              QByteArray("[POSREC]\r\nNumIdMax=3061\r\nNumIdMaxRex=937\r\n"));

    const StartupSettings second = readStartupSettings(ini);
    EXPECT_EQ(second.numIdMax, QStringLiteral("3061"));
    EXPECT_EQ(second.numIdMaxRex, QStringLiteral("937"));
}

TEST(StartupSettings, MissingNumIdMaxRexAloneIsNotRepaired)
{
    TempDir dir;
    const QByteArray before("[POSREC]\r\nNumIdMax=2000\r\n");
    dir.write(QStringLiteral("QUADRIVIO.INI"), before);
    const StartupSettings s = readStartupSettings(iniFilePath(dir.path()));
    EXPECT_EQ(s.numIdMax, QStringLiteral("2000"));
    EXPECT_TRUE(s.numIdMaxRex.isEmpty());
    EXPECT_EQ(dir.read(QStringLiteral("QUADRIVIO.INI")), before);
}

TEST(StartupSettings, EmptyNumIdMaxOverwritesNumIdMaxRex)
{
    TempDir dir;
    dir.write(QStringLiteral("QUADRIVIO.INI"), "[POSREC]\r\nNumIdMax=\r\nNumIdMaxRex=5\r\n");
    const StartupSettings s = readStartupSettings(iniFilePath(dir.path()));
    EXPECT_EQ(s.numIdMaxRex, QStringLiteral("937"));
    EXPECT_EQ(dir.read(QStringLiteral("QUADRIVIO.INI")),
              QByteArray("[POSREC]\r\nNumIdMax=3061\r\nNumIdMaxRex=937\r\n"));
}

TEST(SettingRating, DefaultHoldsOneFlagPerBox)
{
    const QString d = SetRatingDefault();
    EXPECT_EQ(d.size(), 109);
    EXPECT_EQ(d.count(QLatin1Char('1')), 55);
}

} // namespace
