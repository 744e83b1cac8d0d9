#include "core/settings/Language.h"

#include "TempDir.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct LanguageCase
{
    const char *name;
    const char *ini; // nullptr: no QUADRIVIO.INI at all
    const char *locale;
    const char *expected;
};

void PrintTo(const LanguageCase &c, std::ostream *os)
{
    *os << c.name;
}

class LanguageChoice : public ::testing::TestWithParam<LanguageCase>
{
};

// The INI's Lingua first, when it names a language the program speaks; then the
// system's language, when the program has its translation; else Italian.
TEST_P(LanguageChoice, IniKeyThenSystemLocaleThenItalian)
{
    const LanguageCase &c = GetParam();
    TempDir dir;
    const QString ini = dir.file(QStringLiteral("QUADRIVIO.INI"));
    if (c.ini)
        dir.write(QStringLiteral("QUADRIVIO.INI"), c.ini);
    EXPECT_EQ(chooseLanguage(ini, QLocale(QLatin1String(c.locale))), QLatin1String(c.expected));
    if (!c.ini) {
        EXPECT_FALSE(QFile::exists(ini)); // the choice only reads
    }
}

const LanguageCase LanguageCases[] = {
    {"key_en_over_italian_system", "[QUADRIVIO]\r\nLingua=en\r\n", "it_IT", "en"},
    {"key_it_over_english_system", "[QUADRIVIO]\r\nLingua=it\r\n", "en_US", "it"},
    {"key_in_capitals_and_blanks", "[quadrivio]\r\nLINGUA =  EN \r\n", "de_DE", "en"},
    {"key_with_a_region", "[QUADRIVIO]\r\nLingua=en_GB\r\n", "it_IT", "en"},
    {"key_of_no_translation_leaves_it_to_the_system", "[QUADRIVIO]\r\nLingua=fr\r\n", "en_US",
     "en"},
    {"key_of_no_translation_nor_system", "[QUADRIVIO]\r\nLingua=fr\r\n", "fr_FR", "it"},
    {"empty_key_english_system", "[QUADRIVIO]\r\nLingua=\r\nDirNuovo=C:\\roster\r\n", "en_AU",
     "en"},
    {"key_in_another_section_is_not_it", "[POSREC]\r\nLingua=en\r\n", "it_IT", "it"},
    {"no_ini_english_system", nullptr, "en_GB", "en"},
    {"no_ini_italian_system", nullptr, "it_CH", "it"},
    {"no_ini_system_of_no_translation", nullptr, "de_DE", "it"},
    {"no_ini_c_locale", nullptr, "C", "it"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LanguageChoice, ::testing::ValuesIn(LanguageCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The embedded English translation is installed and taken away again; a language
// without one leaves the texts Italian.
TEST(SetLanguage, InstallsTheEnglishTranslationAndTakesItBack)
{
    int argc = 1;
    char name[] = "settings_tests";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const char *cause = "il disco è pieno";
    const QString italian = QString::fromUtf8(cause);

    ASSERT_TRUE(setLanguage(QStringLiteral("en")));
    EXPECT_EQ(QCoreApplication::translate("platform", cause), QStringLiteral("the disk is full"));
    EXPECT_TRUE(setLanguage(QStringLiteral("it")));
    EXPECT_EQ(QCoreApplication::translate("platform", cause), italian);

    ASSERT_TRUE(setLanguage(QStringLiteral("en")));
    EXPECT_FALSE(setLanguage(QStringLiteral("xx")));
    EXPECT_EQ(QCoreApplication::translate("platform", cause), italian);

    // What a program does at start, from its INI.
    TempDir dir;
    dir.write(QStringLiteral("QUADRIVIO.INI"), "[QUADRIVIO]\r\nLingua=en\r\n");
    EXPECT_EQ(startInLanguage(dir.file(QStringLiteral("QUADRIVIO.INI"))), QStringLiteral("en"));
    EXPECT_EQ(QCoreApplication::translate("platform", cause), QStringLiteral("the disk is full"));
    dir.write(QStringLiteral("QUADRIVIO.INI"), "[QUADRIVIO]\r\nLingua=it\r\n");
    EXPECT_EQ(startInLanguage(dir.file(QStringLiteral("QUADRIVIO.INI"))), QStringLiteral("it"));
    EXPECT_EQ(QCoreApplication::translate("platform", cause), italian);
}

// Qt's own texts come from the system's translations of Qt: Italian there, English
// (Qt's own) without one.
TEST(SetToolkitLanguage, TakesTheSystemsTranslationOfQtAndGivesItBack)
{
    int argc = 1;
    char name[] = "settings_tests";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const auto copy = [] { return QCoreApplication::translate("QLineEdit", "&Copy"); };

    ASSERT_TRUE(setToolkitLanguage(QStringLiteral("it")));
    EXPECT_EQ(copy(), QStringLiteral("&Copia"));
    // Beside the program's own translation, which it leaves alone.
    ASSERT_TRUE(setLanguage(QStringLiteral("en")));
    EXPECT_EQ(QCoreApplication::translate("platform", "il disco è pieno"),
              QStringLiteral("the disk is full"));
    EXPECT_EQ(copy(), QStringLiteral("&Copia"));
    EXPECT_TRUE(setLanguage(QStringLiteral("it")));

    EXPECT_TRUE(setToolkitLanguage(QStringLiteral("en")));
    EXPECT_EQ(copy(), QStringLiteral("&Copy"));
    ASSERT_TRUE(setToolkitLanguage(QStringLiteral("it")));
    EXPECT_FALSE(setToolkitLanguage(QStringLiteral("xx")));
    EXPECT_EQ(copy(), QStringLiteral("&Copy"));
}

} // namespace
