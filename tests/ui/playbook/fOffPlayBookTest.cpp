#include "ui/playbook/fOffPlayBook.h"
#include "core/roster/Playmap.h"
#include "core/rosterdb/DsnFile.h"
#include "core/rosterdb/RosterDb.h"
#include "core/settings/SettingsKeys.h"
#include "ui/common/BrowseForFolder.h"
#include "ui/common/Controls.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/Twips.h"

#include "Captions.h"
#include "FakeHost.h"
#include "PlaymapFixture.h"
#include "TempDir.h"
#include "WidgetTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Teams 4 ("Borgo Aquile"), 5 ("Lupi"), 0 ("Gufi", no row in the table) and 9
// ("Orsi"), with a loaded row without names before the last.
TeamTable someTeams()
{
    // Value-initialised, so the rows that set() doesn't fill keep their defaults. Each filled row
    // gets the same number and names in every one of its slots, so it doesn't matter which slot
    // the form reads.
    TeamTable teams{};
    const auto set = [&](std::size_t row, qint16 number, const char *name, const char *city) {
        for (TeamEntry &slot : teams[row]) {
            slot.Index = static_cast<qint16>(row);
            slot.TEAMNUM = number;
            slot.TEAMNAME = QString::fromUtf8(name);
            slot.CITYNAME = QString::fromUtf8(city);
        }
    };
    set(0, 4, "Aquile", "Borgo");
    set(1, 5, "Lupi", "Lupi");
    set(2, 0, "Gufi", "Valle");
    set(3, 7, "", "");
    set(4, 9, "Orsi", "Monte");
    return teams;
}

// A host whose new roster has only these teams.
FakeHost teamsHost(const QString &programDir)
{
    // The model is a local that is moved into the host, so each call gives a host with its own
    // team table and nothing carries over between tests.
    RosterModel model;
    model.Teams() = someTeams();
    return FakeHost(std::move(model), programDir);
}

// Positions in the team list, not rows of the team table. The nameless row 3 is left out of the
// list, so Orsi is row 4 in the table but entry 3 here. The number stored with a team is a third
// value, 9 for Orsi.
constexpr int Aquile = 0;
constexpr int Lupi = 1;
constexpr int Gufi = 2;
constexpr int Orsi = 3;

// A program folder and a folder holding playmap.dbf, named in the settings. Team 9
// stores a code that names no playbook.
class PlaybookFolders
{
public:
    // The folders must exist before the table and the settings are written into them.
    // playmapRow(9, 12) gives the codes 12, 13, 14, 15; replacing the second with 35 goes past the
    // last list entry, 29. The rows lie in the order 4, 5, 9, so Lupi is record 1 and Orsi record
    // 2, the indexes that the tests use for entries and byte ranges.
    PlaybookFolders()
    {
        QDir(dir.path()).mkpath(QStringLiteral("programma"));
        QDir(dir.path()).mkpath(QStringLiteral("tabelle"));
        QDir(dir.path()).mkpath(QStringLiteral("altra"));
        PlaymapFixtureRow orsi = playmapRow(9, 12);
        orsi.playbooks[1] = 35;
        writePlaymap(table(), {playmapRow(4, 2), playmapRow(5, 10), orsi});
        writeSetting(Settings::DirOffPlayBook, folder(), ini());
    }

    QString program() const { return dir.file(QStringLiteral("programma")); }
    QString folder() const { return dir.file(QStringLiteral("tabelle")); }
    // Starts without a playmap.dbf. Tests use it as the folder where loading finds no table, or
    // put a table of their own there.
    QString other() const { return dir.file(QStringLiteral("altra")); }
    QString table() const { return dir.file(QStringLiteral("tabelle/playmap.dbf")); }
    // Derived from program(), the same folder that is given to the host, so a setting written here
    // is the one the form reads.
    QString ini() const { return iniFilePath(program()); }

    TempDir dir;
};

QComboBox *playbookList(const QWidget &w, int j)
{
    return child<QComboBox>(w, QStringLiteral("cbOffPlayBook_%1").arg(j));
}

// The list position is the playbook code itself, so the indexes compare directly with the stored
// codes. A list without a selection gives -1.
std::vector<int> shown(const QWidget &w)
{
    std::vector<int> codes;
    for (int j = 0; j < 4; ++j)
        codes.push_back(playbookList(w, j)->currentIndex());
    return codes;
}

// True only if the team list and the four playbook lists are all enabled. False therefore means
// that at least one of them is disabled, not that each is.
bool listsEnabled(const QWidget &w)
{
    bool enabled = child<QComboBox>(w, QStringLiteral("cbTeam_0"))->isEnabled();
    for (int j = 0; j < 4; ++j)
        enabled = enabled && playbookList(w, j)->isEnabled();
    return enabled;
}

// Returns void because ASSERT_TRUE leaves the function with a plain return. A missing button ends
// only this helper, and the calling test runs on with a failure recorded.
void click(const QWidget &w, const char *name)
{
    auto *b = child<QPushButton>(w, QLatin1String(name));
    ASSERT_TRUE(b);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Chooses folder in the folder dialog that "..." opens.
void browseTo(const QWidget &w, const QString &folder)
{
    whenModalOpens<FolderBrowserDialog>([folder](FolderBrowserDialog &dialog) {
        auto *model = qobject_cast<QFileSystemModel *>(dialog.tree()->model());
        dialog.tree()->setCurrentIndex(model->index(folder));
        dialog.accept();
    });
    click(w, "pTxt");
}

TEST(fOffPlayBook, OpensWithItsControlsAndLoadsTheTable)
{
    PlaybookFolders s;
    MessageCatcher catcher;
    FakeHost host = teamsHost(s.program());
    fOffPlayBook w(host);
    EXPECT_EQ(w.objectName(), QStringLiteral("fOffPlayBook"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Gestione PlayBook"));
    EXPECT_EQ(w.size(), twipsSize(11820, 4815));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());

    struct Place
    {
        const char *name;
        QRect twips;
    };
    for (const Place &p : {Place{"cDirOffPlayBook", QRect(2520, 525, 5895, 330)},
                           Place{"pTxt", QRect(8505, 525, 435, 435)},
                           Place{"cmdAggiorna", QRect(9240, 420, 1695, 540)},
                           Place{"cbTeam_0", QRect(2520, 1155, 3165, 315)},
                           Place{"Label41", QRect(3360, 3360, 1485, 330)},
                           Place{"cbOffPlayBook_3", QRect(5040, 3360, 3270, 315)},
                           Place{"pEsegui", QRect(3885, 3990, 1800, 540)},
                           Place{"pEsci", QRect(5985, 3990, 1800, 540)}}) {
        QWidget *c = child<QWidget>(w, QLatin1String(p.name));
        ASSERT_TRUE(c);
        const QRect r = p.twips;
        EXPECT_EQ(c->geometry(), twipsRect(r.x(), r.y(), r.width(), r.height())) << p.name;
    }
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label7"))->text(), QStringLiteral("Offensive 1"));
    EXPECT_EQ(child<QPushButton>(w, QStringLiteral("pEsegui"))->text(),
              QStringLiteral("Salva Team"));

    auto *box = child<QLineEdit>(w, QStringLiteral("cDirOffPlayBook"));
    EXPECT_EQ(box->text(), s.folder());
    EXPECT_TRUE(box->isReadOnly());

    QComboBox *teams = child<QComboBox>(w, QStringLiteral("cbTeam_0"));
    ASSERT_EQ(teams->count(), 4);
    EXPECT_EQ(teams->itemText(Aquile), QStringLiteral("Borgo Aquile"));
    EXPECT_EQ(teams->itemText(Lupi), QStringLiteral("Lupi"));
    EXPECT_EQ(teams->itemText(Orsi), QStringLiteral("Monte Orsi"));
    EXPECT_EQ(teams->currentIndex(), -1);
    QComboBox *numbers = child<QComboBox>(w, QStringLiteral("cbNumTeam"));
    EXPECT_FALSE(numbers->isVisibleTo(&w));
    EXPECT_EQ(numbers->itemText(Orsi), QStringLiteral("9"));
    for (int j = 0; j < 4; ++j) {
        ASSERT_EQ(playbookList(w, j)->count(), 30);
        EXPECT_EQ(playbookList(w, j)->itemText(29), QStringLiteral("Shooter B"));
    }
    EXPECT_EQ(shown(w), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_TRUE(listsEnabled(w));
    ASSERT_TRUE(w.rows());
    EXPECT_EQ(w.rows()->count, 3);
    EXPECT_EQ(readDsnSourceDb(dsnFilePath(s.program(), DsnOffPlaybook)), s.folder());
    EXPECT_TRUE(catcher.messages.empty());
}

TEST(fOffPlayBook, ChoosingATeamShowsItsOwnRowOrNothing)
{
    PlaybookFolders s;
    FakeHost host = teamsHost(s.program());
    fOffPlayBook w(host);
    QComboBox *teams = child<QComboBox>(w, QStringLiteral("cbTeam_0"));
    // Team 9 comes after a nameless row: its own row all the same, and the stored 35
    // shows no selection.
    pick(teams, Orsi);
    EXPECT_EQ(shown(w), (std::vector<int>{12, -1, 14, 15}));
    pick(teams, Aquile);
    EXPECT_EQ(shown(w), (std::vector<int>{2, 3, 4, 5}));
    // Team 0 has no row: neither the previous team's playbooks nor the zeros of an
    // unused entry.
    pick(teams, Gufi);
    EXPECT_EQ(shown(w), (std::vector<int>{-1, -1, -1, -1}));
}

TEST(fOffPlayBook, SaveWritesTheTeamsRowAndShowsWhatWasReadBack)
{
    PlaybookFolders s;
    MessageCatcher catcher;
    FakeHost host = teamsHost(s.program());
    fOffPlayBook w(host);
    pick(child<QComboBox>(w, QStringLiteral("cbTeam_0")), Lupi);
    const int choice[] = {1, 7, 0, 29}; // Balance, Sonic, Shooter A, Shooter B
    for (int j = 0; j < 4; ++j)
        pick(playbookList(w, j), choice[j]);
    const QByteArray before = TempDir::readFile(s.table());
    click(w, "pEsegui");
    ASSERT_EQ(catcher.messages,
              std::vector<QString>{QStringLiteral("Aggiornamento schemi squadre completato")});
    const QByteArray after = TempDir::readFile(s.table());
    const ByteRange lupi = playbookBytes(before, 1);
    EXPECT_EQ(after.mid(lupi.first, lupi.end - lupi.first), QByteArray(" 1 7 029"));
    EXPECT_TRUE(sameOutside(before, after, lupi));
    EXPECT_EQ(shown(w), (std::vector<int>{1, 7, 0, 29}));
    EXPECT_EQ(w.rows()->entries[1].OFF, (std::array<qint16, 4>{1, 7, 0, 29}));
}

TEST(fOffPlayBook, AnUntouchedListWritesItsStoredCodeBack)
{
    PlaybookFolders s;
    MessageCatcher catcher;
    FakeHost host = teamsHost(s.program());
    fOffPlayBook w(host);
    pick(child<QComboBox>(w, QStringLiteral("cbTeam_0")), Orsi);
    pick(playbookList(w, 0), 20);
    click(w, "pEsegui");
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(w.rows()->entries[2].OFF, (std::array<qint16, 4>{20, 35, 14, 15}));
    EXPECT_EQ(shown(w), (std::vector<int>{20, -1, 14, 15}));
}

TEST(fOffPlayBook, SavesThatWriteNothing)
{
    // What happens to the loaded table on disk before "Salva Team".
    enum class Table { Kept, Removed, RewrittenWithoutLupi };
    struct Case
    {
        const char *what;
        int team; // -1: none chosen
        Table table;
        std::vector<const char *> says; // empty: no message
    };
    const Case cases[] = {
        {"no team chosen", -1, Table::Kept, {}},
        {"a team without a row", Gufi, Table::Kept, {"non ha una riga in playmap.dbf"}},
        {"the table gone since the load", Lupi, Table::Removed, {"playmap"}},
        {"the team's row gone since the load",
         Lupi,
         Table::RewrittenWithoutLupi,
         {"playmap.dbf è stato modificato da un altro programma dopo il caricamento: "
          "ricaricare con Aggiorna Percorsi"}},
    };
    for (const Case &c : cases) {
        PlaybookFolders s;
        MessageCatcher catcher;
        FakeHost host = teamsHost(s.program());
        fOffPlayBook w(host);
        if (c.team >= 0)
            pick(child<QComboBox>(w, QStringLiteral("cbTeam_0")), c.team);
        pick(playbookList(w, 0), 6);
        if (c.table == Table::Removed)
            QFile::remove(s.table());
        if (c.table == Table::RewrittenWithoutLupi)
            writePlaymap(s.table(), {playmapRow(4, 2), playmapRow(9, 12)});
        const QByteArray before = TempDir::readFile(s.table());
        click(w, "pEsegui");
        if (c.says.empty()) {
            EXPECT_TRUE(catcher.messages.empty()) << c.what;
        } else {
            ASSERT_EQ(catcher.messages.size(), 1u) << c.what;
            for (const char *part : c.says) {
                EXPECT_TRUE(catcher.messages[0].contains(QString::fromUtf8(part)))
                    << c.what << ": " << catcher.messages[0].toStdString();
            }
        }
        if (c.table != Table::Removed) {
            EXPECT_EQ(TempDir::readFile(s.table()), before) << c.what;
        }
        // A failed save changes nothing on screen.
        EXPECT_EQ(playbookList(w, 0)->currentIndex(), 6) << c.what;
    }
}

TEST(fOffPlayBook, ASaveOnATableChangedByAnotherProgramWaitsForAggiornaPercorsi)
{
    PlaybookFolders s;
    MessageCatcher catcher;
    FakeHost host = teamsHost(s.program());
    fOffPlayBook w(host);
    {
        RosterDb other;
        other.openFolder(s.folder());
        other.update(QStringLiteral("UPDATE playmap SET OFF_2 = 20 WHERE TEAMNUM = 5"));
    }
    const QByteArray outside = TempDir::readFile(s.table());
    QComboBox *teams = child<QComboBox>(w, QStringLiteral("cbTeam_0"));
    pick(teams, Lupi);
    pick(playbookList(w, 0), 6);
    // Refused again on a second try: nothing was read meanwhile.
    for (int attempt = 0; attempt < 2; ++attempt) {
        click(w, "pEsegui");
        ASSERT_EQ(catcher.messages.size(), static_cast<std::size_t>(attempt + 1));
        EXPECT_EQ(catcher.messages.back(),
                  QString::fromUtf8("playmap.dbf è stato modificato da un altro programma dopo "
                                    "il caricamento: ricaricare con Aggiorna Percorsi"));
        EXPECT_EQ(TempDir::readFile(s.table()), outside) << attempt;
        EXPECT_EQ(shown(w), (std::vector<int>{6, 11, 12, 13})) << attempt;
    }

    click(w, "cmdAggiorna");
    pick(teams, Lupi);
    EXPECT_EQ(shown(w), (std::vector<int>{10, 20, 12, 13}));
    catcher.messages.clear();
    for (int first : {6, 8}) {
        pick(playbookList(w, 0), first);
        click(w, "pEsegui");
        EXPECT_EQ(catcher.messages.back(),
                  QStringLiteral("Aggiornamento schemi squadre completato"));
    }
    EXPECT_EQ(catcher.messages.size(), 2u);
    EXPECT_EQ(w.rows()->entries[1].OFF, (std::array<qint16, 4>{8, 20, 12, 13}));
}

TEST(fOffPlayBook, AMissingTableKeepsTheListsDisabledUntilAFolderWithOneIsLoaded)
{
    PlaybookFolders s;
    writeSetting(Settings::DirOffPlayBook, s.other(), s.ini());
    MessageCatcher catcher;
    FakeHost host = teamsHost(s.program());
    fOffPlayBook w(host);
    EXPECT_FALSE(listsEnabled(w));
    EXPECT_FALSE(w.rows());
    EXPECT_FALSE(QFileInfo::exists(dsnFilePath(s.program(), DsnOffPlaybook)));

    // "..." alone changes the box, not the lists.
    browseTo(w, s.folder());
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("cDirOffPlayBook"))->text(),
              QDir::toNativeSeparators(s.folder()));
    EXPECT_FALSE(listsEnabled(w));
    EXPECT_FALSE(w.rows());
    click(w, "cmdAggiorna");
    EXPECT_TRUE(listsEnabled(w));
    ASSERT_TRUE(w.rows());
    EXPECT_TRUE(catcher.messages.empty());
}

// "Salva Team" is there only while a table is loaded: after "Aggiorna Percorsi" on a
// folder without one it would save into the folder loaded before.
TEST(fOffPlayBook, SalvaTeamOnlyWhileATableIsLoaded)
{
    enum class Folder { None, WithTable, WithoutTable };
    struct Case
    {
        const char *what;
        Folder start;
        Folder refreshed; // the folder "Aggiorna Percorsi" reads; None: not pressed
        bool enabled;
    };
    const Case cases[] = {
        {"a table at the start", Folder::WithTable, Folder::None, true},
        {"no table at the start", Folder::WithoutTable, Folder::None, false},
        {"refreshed on a folder without one", Folder::WithTable, Folder::WithoutTable, false},
        {"refreshed on a folder with one", Folder::WithoutTable, Folder::WithTable, true},
    };
    for (const Case &c : cases) {
        PlaybookFolders s;
        const auto folder = [&s](Folder f) {
            return f == Folder::WithTable ? s.folder() : s.other();
        };
        writeSetting(Settings::DirOffPlayBook, folder(c.start), s.ini());
        MessageCatcher catcher;
        FakeHost host = teamsHost(s.program());
        fOffPlayBook w(host);
        if (c.start == Folder::WithTable) {
            // A choice that a save would write.
            pick(child<QComboBox>(w, QStringLiteral("cbTeam_0")), Lupi);
            pick(playbookList(w, 0), 6);
        }
        if (c.refreshed != Folder::None) {
            browseTo(w, folder(c.refreshed));
            click(w, "cmdAggiorna");
        }
        EXPECT_TRUE(catcher.messages.empty()) << c.what; // a missing table is silent
        EXPECT_EQ(child<QPushButton>(w, QStringLiteral("pEsegui"))->isEnabled(), c.enabled)
            << c.what;
        EXPECT_EQ(listsEnabled(w), c.enabled) << c.what;
        for (std::size_t j = 0; j < ShownPlaybooks; ++j) {
            QComboBox *list = playbookList(w, static_cast<int>(j));
            // Orange only while the user can change it; disabled, it shows nothing.
            EXPECT_EQ(list->palette().color(QPalette::Active, QPalette::Button),
                      controls::editableColour());
            EXPECT_NE(list->palette().color(QPalette::Disabled, QPalette::Button),
                      controls::editableColour());
            if (!c.enabled) {
                EXPECT_EQ(list->currentIndex(), -1) << c.what;
            }
        }
        if (c.enabled)
            continue;
        // The click does nothing: no message, the loaded table as it was.
        const QByteArray before = TempDir::readFile(s.table());
        click(w, "pEsegui");
        EXPECT_TRUE(catcher.messages.empty()) << c.what;
        EXPECT_EQ(TempDir::readFile(s.table()), before) << c.what;
    }
}

TEST(fOffPlayBook, ATableThatCannotBeReadIsReportedAndNothingCanBeSavedInto)
{
    PlaybookFolders s;
    MessageCatcher catcher;
    FakeHost host = teamsHost(s.program());
    fOffPlayBook w(host);
    pick(child<QComboBox>(w, QStringLiteral("cbTeam_0")), Lupi);
    writePlaymap(s.dir.file(QStringLiteral("altra/playmap.dbf")),
                 playmapLeague(PlaymapCapacity + 1));
    browseTo(w, s.other());
    click(w, "cmdAggiorna");
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_TRUE(catcher.messages[0].contains(QStringLiteral("61")))
        << catcher.messages[0].toStdString();
    EXPECT_FALSE(listsEnabled(w));
    EXPECT_FALSE(w.rows());

    EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("pEsegui"))->isEnabled());
    const QByteArray before = TempDir::readFile(s.dir.file(QStringLiteral("altra/playmap.dbf")));
    click(w, "pEsegui");
    EXPECT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(TempDir::readFile(s.dir.file(QStringLiteral("altra/playmap.dbf"))), before);
}

TEST(fOffPlayBook, EveryWayOfClosingKeepsTheFolderShown)
{
    const std::vector<std::pair<const char *, std::function<void(fOffPlayBook &)>>> ways = {
        {"Esci", [](fOffPlayBook &w) { click(w, "pEsci"); }},
        {"close box", [](fOffPlayBook &w) { w.close(); }},
        {"Escape", [](fOffPlayBook &w) { QTest::keyClick(&w, Qt::Key_Escape); }},
    };
    for (const auto &[what, close] : ways) {
        PlaybookFolders s;
        FakeHost host = teamsHost(s.program());
        fOffPlayBook w(host);
        w.show();
        browseTo(w, s.other());
        close(w);
        EXPECT_FALSE(w.isVisible()) << what;
        EXPECT_EQ(readSetting(Settings::DirOffPlayBook, s.ini()),
                  QDir::toNativeSeparators(s.other()))
            << what;
    }
}

} // namespace

namespace {

TEST(fOffPlayBook, TheWheelChangesNoList)
{
    PlaybookFolders s;
    MessageCatcher catcher;
    FakeHost host = teamsHost(s.program());
    fOffPlayBook w(host);
    expectWheelChangesNoList(w);
}

// Opened after a start in Italian the window shows its Italian captions, after one in
// English the English ones; in each, every caption shows whole in its control.
TEST(fOffPlayBook, SpeaksTheLanguageOfTheStartWithEveryCaptionWhole)
{
    PlaybookFolders s;
    MessageCatcher catcher;
    FakeHost host = teamsHost(s.program());
    inEachLanguage([&host](bool english) {
        fOffPlayBook w(host);
        expectCaptions(w,
                       {{nullptr, "Gestione PlayBook", "Playbooks"},
                        {"Label1", "Percorso file PLAYMAP.DBF.", "PLAYMAP.DBF file path."},
                        {"cmdAggiorna", "Aggiorna Percorsi", "Update paths"},
                        {"Label41", "Offensive 4", "Offense 4"},
                        {"pEsegui", "Salva Team", "Save team"}},
                       english);
    });
    EXPECT_TRUE(catcher.messages.empty());
}

} // namespace
