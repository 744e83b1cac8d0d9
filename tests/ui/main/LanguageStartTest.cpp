#include "core/settings/Language.h"
#include "core/settings/SettingsKeys.h"
#include "ui/main/FrmRating.h"

#include "TempDir.h"
#include "WidgetTestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// The editor's start: the language its INI or the system asks for is set before the
// main window is built, and every text the window shows then is in that language.

namespace {

// The text a control of the main window shows: a button's or a label's caption, a
// frame's title, a search box's placeholder.
QString shownText(const FrmRating &window, const char *name)
{
    const QString object = QLatin1String(name);
    if (const auto *b = window.findChild<QAbstractButton *>(object))
        return b->text();
    if (const auto *l = window.findChild<QLabel *>(object))
        return l->text();
    if (const auto *f = window.findChild<QGroupBox *>(object))
        return f->title();
    if (const auto *e = window.findChild<QLineEdit *>(object))
        return e->placeholderText();
    ADD_FAILURE() << "no control " << name;
    return {};
}

struct Caption
{
    const char *control;
    const char *italian;
    const char *english;
};

const Caption Captions[] = {
    {"Frame1", "Giocatore 1", "Player 1"},
    {"cOldRoosterLabel", "Vecchio", "Old"},
    {"cmdAggiorna", "Aggiorna Percorsi", "Refresh folders"},
    {"Command1", "Modifiche Team", "Team changes"},
    {"Command3", "Modifiche Globali", "Global changes"},
    {"pConsulta", "Consultazione Rating", "Ratings browser"},
    {"pSalvaPlayer", "Salva P1", "Save P1"},
    {"cbEsci", "Esci", "Exit"},
    {"pAnnulla", "Annulla", "Undo"},
    {"pCronologia", "Cronologia", "History"},
    {"pUnisci", "Unisci Roster", "Merge roster"},
    {"pConfronto", "Confronto Rosters", "Compare rosters"},
    {"lCercaGiocatore", "Cerca", "Find"},
    {"cCercaGiocatore", "Cerca giocatore", "Search player"},
    {"cFGPBase_caption", "Tiro da 2", "2-pt shot"},
    {"cSpeed_caption", "Velocità", "Speed"},
    {"cCHEMTYPE_caption", "Alchimia", "Chemistry"},
    // The game's own names read the same in every language.
    {"cThreePTAtt_caption", "ThreePTAtt", "ThreePTAtt"},
    {"gridHint",
     "Scegliere le cartelle dei roster «Vecchio» e «Nuovo» con i pulsanti \"...\" in alto, poi "
     "\"Aggiorna Percorsi\".",
     "Choose the folders of the “Old” and “New” rosters with the \"...\" buttons above, then "
     "\"Refresh folders\"."},
};

struct StartCase
{
    const char *name;
    const char *lingua; // the INI's Lingua; nullptr: the INI has no such key
    const char *system; // the system's locale; nullptr: the machine's own, as at a real start
    bool english;
};

void PrintTo(const StartCase &c, std::ostream *os)
{
    *os << c.name;
}

class EditorStart : public ::testing::TestWithParam<StartCase>
{
protected:
    // Italian again for the tests after this one, whatever it ends with.
    ~EditorStart() override
    {
        setLanguage(QLatin1String(Language::Italian));
        setToolkitLanguage(QLatin1String(Language::English));
    }
};

TEST_P(EditorStart, TheMainWindowSpeaksTheLanguageChosen)
{
    const StartCase &c = GetParam();
    TempDir dir;
    QByteArray ini = "[QUADRIVIO]\r\n";
    if (c.lingua)
        ini += QByteArray("Lingua=") + c.lingua + "\r\n";
    dir.write(QStringLiteral("QUADRIVIO.INI"), ini);
    const QString iniFile = iniFilePath(dir.path());
    // As main.cpp starts, before the window is built; with a given system, the same
    // choice with that system's locale.
    QString language;
    if (c.system) {
        language = chooseLanguage(iniFile, QLocale(QLatin1String(c.system)));
        ASSERT_TRUE(setLanguage(language));
    } else {
        language = startInLanguage(iniFile);
    }
    // The toolkit's own texts from the system's translations of Qt.
    ASSERT_TRUE(setToolkitLanguage(language));
    MessageCatcher catcher;
    FrmRating window(dir.path()); // no roster: the hint shows
    for (const Caption &caption : Captions) {
        EXPECT_EQ(shownText(window, caption.control),
                  QString::fromUtf8(c.english ? caption.english : caption.italian))
            << caption.control;
    }
    EXPECT_EQ(window.windowTitle(), QStringLiteral("QUADRIVIO %1 %2.%3")
                                        .arg(QLatin1String(c.english ? "version" : "versione"))
                                        .arg(QUADRIVIO_VERSION_MAJOR)
                                        .arg(QUADRIVIO_VERSION_MINOR));
    // The toolkit's texts in the same language: a text box's context menu.
    const std::unique_ptr<QMenu> menu(
        child<QLineEdit>(window, "cCercaGiocatore")->createStandardContextMenu());
    QStringList items;
    for (const QAction *action : menu->actions())
        items << action->text().section(QLatin1Char('\t'), 0, 0); // without its shortcut
    EXPECT_TRUE(items.contains(c.english ? QStringLiteral("&Copy") : QStringLiteral("&Copia")))
        << items.join(u' ').toStdString();
    // Its messages too.
    QTest::mouseClick(child<QPushButton>(window, "Command3"), Qt::LeftButton);
    EXPECT_EQ(catcher.messages,
              std::vector<QString>{c.english ? QStringLiteral("No database found")
                                             : QStringLiteral("Nessun database trovato")});
}

INSTANTIATE_TEST_SUITE_P(
    LinguaOrSystem, EditorStart,
    ::testing::Values(StartCase{"lingua_en", "en", nullptr, true},
                      StartCase{"lingua_it", "it", nullptr, false},
                      StartCase{"no_lingua_italian_system", nullptr, "it_IT", false},
                      StartCase{"no_lingua_english_system", nullptr, "en_GB", true},
                      StartCase{"no_lingua_system_of_no_translation", nullptr, "de_DE", false}),
    [](const ::testing::TestParamInfo<StartCase> &info) { return std::string(info.param.name); });

} // namespace
