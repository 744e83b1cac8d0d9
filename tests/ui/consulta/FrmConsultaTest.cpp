#include "ui/consulta/FrmConsulta.h"
#include "core/readers/RosterLoader.h"
#include "core/roster/RatingsCsv.h"
#include "core/settings/SettingsKeys.h"
#include "ui/common/BrowseForFolder.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/Twips.h"
#include "ui/consulta/RatingsListModel.h"

#include "FakeHost.h"
#include "ModelFixture.h"
#include "RosterFolder.h"
#include "TempDir.h"
#include "TestLanguage.h"
#include "WidgetTestSupport.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace {

PlayerRecord player(qint16 id, const char *name, qint16 team, qint16 position = 0,
                    qint16 position2 = 1, qint16 weight = 200)
{
    PlayerRecord p;
    p.InUse = true;
    p.PlayerId = id;
    p.Name = QString::fromUtf8(name);
    p.Team = team;
    p.Position = position;
    p.Position2 = position2;
    p.Weight = weight;
    return p;
}

// 47 team rows as the game has them: team 1 at row 1 named "AC/DC Rock", team 2 at
// row 2, free agents (team 50) at row 46, the others without players.
RosterModel league()
{
    std::vector<ModelTeam> teams;
    for (int r = 0; r < 47; ++r)
        teams.push_back({static_cast<qint16>(r), "Citta", "Squadra"});
    teams[0] = {0, "Borgo", "Aquile"};
    teams[1] = {1, "AC/DC", "Rock"};
    teams[2] = {2, "Lupi", "Lupi"};
    teams[46] = {50, "Free", "Agents"};
    return rosterModel(teams,
                       {player(1, "Rossi", 0, 4, 3, 210), player(2, "Neri", 2, 0, 1, 95),
                        player(3, "Agente", 50, 2, 4, 180), player(4, "bianchi", 0, 3, 4, 150),
                        player(5, "Verdi", 1, 1, 0, 120)});
}

// The list's column c (from 1), top to bottom.
QStringList column(QTreeView *list, int c)
{
    QStringList out;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        out.append(list->model()->index(r, c - 1).data().toString());
    return out;
}

QStringList names(QTreeView *list)
{
    return column(list, 3);
}

QTreeView *listOf(const FrmConsulta &w)
{
    return child<QTreeView>(w, QStringLiteral("lvVSSTeams"));
}

void clickHeader(QTreeView *list, int c)
{
    QHeaderView *header = list->header();
    const int section = c - 1;
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// A program folder whose settings give the export folder.
class Program
{
public:
    explicit Program(const QString &exportDir = QString())
    {
        if (!exportDir.isNull())
            writeSetting(Settings::DirExp, exportDir, iniFilePath(dir.path()));
    }
    QString exportDir() const { return dir.file(QStringLiteral("export")); }
    TempDir dir;
};

const QString Failure =
    QStringLiteral("Si e' verificato un errore, impossibile finire l'esportazione");

} // namespace

TEST(FrmConsulta, ControlsAtTheirPlaces)
{
    Program program;
    const RosterModel m = league();
    FakeHost host(m, program.dir.path());
    FrmConsulta window(host);
    EXPECT_EQ(window.objectName(), QStringLiteral("FrmConsulta"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Consultazione Ratings"));
    EXPECT_EQ(window.size(), twipsSize(16605, 7515));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_NE(window.minimumSize(), window.maximumSize());

    struct Place
    {
        const char *name;
        QRect rect;
        const char *caption;
    };
    const Place places[] = {
        {"Label3", twipsRect(210, 420, 540, 330), "Team"},
        {"cbTeam_0", twipsRect(945, 420, 3165, 315), nullptr},
        {"Check1_0", twipsRect(4305, 105, 700, 225), "PG"},
        {"Check2_0", twipsRect(4305, 315, 700, 225), "SG"},
        {"Check3_0", twipsRect(4305, 525, 700, 225), "SF"},
        {"Check4_0", twipsRect(4305, 735, 700, 225), "PF"},
        {"Check5_0", twipsRect(4305, 945, 700, 225), "C"},
        {"Check1_1", twipsRect(5145, 105, 700, 225), "PG"},
        {"Check5_1", twipsRect(5145, 945, 700, 225), "C"},
        {"Label1", twipsRect(6405, 420, 1800, 330), "Percorso esportazione"},
        {"cPercorso", twipsRect(8400, 420, 3585, 330), nullptr},
        {"pPercorso", twipsRect(12075, 315, 435, 435), "..."},
        {"pEsporta", twipsRect(12705, 315, 1800, 540), "Crea file CSV"},
        {"pEsci", twipsRect(14700, 315, 1800, 540), "Esci"},
        {"lvVSSTeams",
         QRect(twipsRect(105, 1260, 0, 0).topLeft(), window.size() - twipsSize(360, 1770)),
         nullptr},
    };
    for (const Place &p : places) {
        QWidget *w = child<QWidget>(window, QLatin1String(p.name));
        ASSERT_TRUE(w);
        const QString caption = QLatin1String(p.caption ? p.caption : "");
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // A caption wider than its twips grows to the left, whole.
            const QRect r = label->geometry();
            EXPECT_EQ(r.top(), p.rect.top()) << p.name;
            EXPECT_EQ(r.height(), p.rect.height()) << p.name;
            EXPECT_EQ(r.right(), p.rect.right()) << p.name;
            EXPECT_LE(r.left(), p.rect.left()) << p.name;
            EXPECT_GE(r.width(), label->sizeHint().width()) << p.name;
            EXPECT_EQ(label->text(), caption);
            EXPECT_TRUE(label->alignment() & Qt::AlignRight) << p.name;
            continue;
        }
        EXPECT_EQ(w->geometry(), p.rect) << p.name;
        if (p.caption) {
            EXPECT_EQ(qobject_cast<QAbstractButton *>(w)->text(), caption) << p.name;
        }
    }
    EXPECT_EQ(window.findChildren<QCheckBox *>().size(), 10);
    for (QCheckBox *box : window.findChildren<QCheckBox *>())
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_TRUE(child<QLineEdit>(window, QStringLiteral("cPercorso"))->isReadOnly());
    EXPECT_FALSE(child<QComboBox>(window, QStringLiteral("cbTeam_0"))->isEditable());
}

TEST(FrmConsulta, OpensWithTheEntriesAndAnEmptyList)
{
    Program program;
    const RosterModel m = league();
    FakeHost host(m, program.dir.path());
    FrmConsulta window(host);
    auto *teams = child<QComboBox>(window, QStringLiteral("cbTeam_0"));
    ASSERT_EQ(teams->count(), 49);
    EXPECT_EQ(teams->currentIndex(), -1);
    EXPECT_EQ(teams->itemText(0), QStringLiteral("Tutte le squadre della lega"));
    EXPECT_EQ(teams->itemText(1), QStringLiteral("Tutte le squadre della lega + free agents"));
    EXPECT_EQ(teams->itemText(2), QStringLiteral("Borgo Aquile"));
    EXPECT_EQ(teams->itemText(4), QStringLiteral("Lupi"));
    EXPECT_EQ(teams->itemText(48), QStringLiteral("Free Agents"));

    QTreeView *list = listOf(window);
    EXPECT_EQ(list->model()->rowCount(), 0);
    ASSERT_EQ(list->model()->columnCount(), 48);
    QHeaderView *header = list->header();
    EXPECT_TRUE(header->isSectionHidden(0));
    EXPECT_EQ(header->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Team"));
    EXPECT_EQ(header->sectionSize(1), twipsToPixels(2000));
    EXPECT_EQ(header->sectionSize(37), twipsToPixels(800));
    EXPECT_EQ(header->model()->headerData(47, Qt::Horizontal).toString(),
              QStringLiteral("Scorer Inside"));

    const RosterModel hot = rosterModel({{0, "Lupi", "Lupi"}}, {}, true);
    FakeHost withHotSpotsHost(hot, program.dir.path());
    FrmConsulta withHotSpots(withHotSpotsHost);
    QAbstractItemModel *columns = listOf(withHotSpots)->model();
    ASSERT_EQ(columns->columnCount(), 62);
    EXPECT_EQ(columns->headerData(61, Qt::Horizontal).toString(), QStringLiteral("HOTSPOT_13"));
    // No roster: the two league entries alone.
    const RosterModel empty;
    FakeHost nothingHost(empty, program.dir.path());
    FrmConsulta nothing(nothingHost);
    EXPECT_EQ(child<QComboBox>(nothing, QStringLiteral("cbTeam_0"))->count(), 2);
}

TEST(FrmConsulta, ListFollowsTheWindowSize)
{
    Program program;
    const RosterModel m = league();
    FakeHost host(m, program.dir.path());
    FrmConsulta window(host);
    window.show();
    QTreeView *list = listOf(window);
    window.resize(1000, 450);
    EXPECT_EQ(list->geometry(), QRect(7, 84, window.width() - 24, window.height() - 118));
    // Smaller than the window may get: it stops at its least size, the export row
    // and a few rows of the list.
    window.resize(20, 60);
    EXPECT_EQ(window.size(), window.minimumSize());
    EXPECT_EQ(list->pos(), QPoint(7, 84));
    EXPECT_EQ(list->width(), std::max(0, window.width() - 24));
    EXPECT_EQ(list->height(), std::max(0, window.height() - 118));
}

TEST(FrmConsulta, EntriesListTheLeagueTheFreeAgentsOrOneTeam)
{
    Program program;
    const RosterModel m = league();
    FakeHost host(m, program.dir.path());
    FrmConsulta window(host);
    auto *teams = child<QComboBox>(window, QStringLiteral("cbTeam_0"));
    QTreeView *list = listOf(window);

    pick(teams, 0);
    EXPECT_EQ(names(list), (QStringList{QStringLiteral("Verdi"), QStringLiteral("bianchi"),
                                        QStringLiteral("Rossi"), QStringLiteral("Neri")}));
    EXPECT_EQ(column(list, 2).front(), QStringLiteral("AC/DC Rock"));
    // The fill keeps the columns' widths and the hidden first column.
    EXPECT_TRUE(list->header()->isSectionHidden(0));
    EXPECT_EQ(list->header()->sectionSize(1), twipsToPixels(2000));
    EXPECT_EQ(list->header()->sectionSize(38), twipsToPixels(800));
    pick(teams, 1);
    EXPECT_EQ(names(list), (QStringList{QStringLiteral("Verdi"), QStringLiteral("bianchi"),
                                        QStringLiteral("Rossi"), QStringLiteral("Agente"),
                                        QStringLiteral("Neri")}));
    EXPECT_EQ(column(list, 2)[3], QStringLiteral("Free Agents"));
    pick(teams, 2);
    EXPECT_EQ(names(list), (QStringList{QStringLiteral("bianchi"), QStringLiteral("Rossi")}));
    EXPECT_EQ(list->header()->sortIndicatorSection(), 2);
    EXPECT_EQ(column(list, 1), (QStringList{QStringLiteral("4"), QStringLiteral("1")}));
    window.chooseTeam(5); // a team row without players
    EXPECT_EQ(list->model()->rowCount(), 0);
}

TEST(FrmConsulta, PositionBoxesRebuildTheList)
{
    Program program;
    const RosterModel m = league();
    FakeHost host(m, program.dir.path());
    FrmConsulta window(host);
    window.show();
    QTreeView *list = listOf(window);

    // Before any entry: the league without the free agents.
    QTest::mouseClick(child<QCheckBox>(window, QStringLiteral("Check1_0")), Qt::LeftButton);
    EXPECT_FALSE(window.PassesPositionFilter(4, 3));
    EXPECT_TRUE(window.PassesPositionFilter(3, 4));
    EXPECT_EQ(names(list), (QStringList{QStringLiteral("Verdi"), QStringLiteral("bianchi"),
                                        QStringLiteral("Neri")}));
    EXPECT_EQ(child<QComboBox>(window, QStringLiteral("cbTeam_0"))->currentIndex(), -1);

    // The current entry with the new filter: secondary PG cleared too.
    pick(child<QComboBox>(window, QStringLiteral("cbTeam_0")), 1);
    QTest::mouseClick(child<QCheckBox>(window, QStringLiteral("Check1_1")), Qt::LeftButton);
    EXPECT_EQ(names(list), (QStringList{QStringLiteral("Verdi"), QStringLiteral("Neri")}));
    QTest::mouseClick(child<QCheckBox>(window, QStringLiteral("Check1_0")), Qt::LeftButton);
    EXPECT_EQ(names(list), (QStringList{QStringLiteral("Verdi"), QStringLiteral("Rossi"),
                                        QStringLiteral("Neri")}));
}

TEST(FrmConsulta, HeaderClicksFlipOneOrder)
{
    Program program;
    const RosterModel m = league();
    FakeHost host(m, program.dir.path());
    FrmConsulta window(host);
    window.show();
    QTreeView *list = listOf(window);
    window.chooseTeam(1);

    clickHeader(list, 9); // Weight, first click after a fill: descending
    EXPECT_EQ(column(list, 9),
              (QStringList{QStringLiteral("210"), QStringLiteral("180"), QStringLiteral("150"),
                           QStringLiteral("120"), QStringLiteral("95")}));
    EXPECT_EQ(list->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    clickHeader(list, 3); // another column: the order flips again
    EXPECT_EQ(names(list), (QStringList{QStringLiteral("Agente"), QStringLiteral("bianchi"),
                                        QStringLiteral("Neri"), QStringLiteral("Rossi"),
                                        QStringLiteral("Verdi")}));
    EXPECT_EQ(list->header()->sortIndicatorSection(), 2);
    EXPECT_EQ(list->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    window.SortOnColumn(9);
    EXPECT_EQ(column(list, 9).front(), QStringLiteral("210"));
}

TEST(FrmConsulta, ExportFolderIsReadOnOpenAndWrittenOnClose)
{
    Program program(QStringLiteral("/dati/export"));
    const QString ini = iniFilePath(program.dir.path());
    const RosterModel m = league();
    {
        FakeHost host(m, program.dir.path());
        FrmConsulta window(host);
        auto *box = child<QLineEdit>(window, QStringLiteral("cPercorso"));
        EXPECT_EQ(box->text(), QStringLiteral("/dati/export"));
        window.show();
        writeSetting(Settings::DirExp, QStringLiteral("altro"), ini);
        QTest::mouseClick(child<QPushButton>(window, QStringLiteral("pEsci")), Qt::LeftButton);
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(readSetting(Settings::DirExp, ini), QStringLiteral("/dati/export"));

    // The close box does the same.
    writeSetting(Settings::DirExp, QString(), ini);
    FakeHost host(m, program.dir.path());
    FrmConsulta window(host);
    EXPECT_TRUE(child<QLineEdit>(window, QStringLiteral("cPercorso"))->text().isEmpty());
    window.show();
    writeSetting(Settings::DirExp, QStringLiteral("altro"), ini);
    window.close();
    EXPECT_EQ(TempDir::readFile(ini).count("DirExp=\r\n"), 1);
}

TEST(FrmConsulta, BrowseSetsTheFolderAndCancelKeepsIt)
{
    Program program;
    QDir(program.dir.path()).mkpath(QStringLiteral("export"));
    const RosterModel m = league();
    FakeHost host(m, program.dir.path());
    FrmConsulta window(host);
    auto *box = child<QLineEdit>(window, QStringLiteral("cPercorso"));
    auto *browse = child<QPushButton>(window, QStringLiteral("pPercorso"));
    const QString chosen = program.exportDir();
    whenModalOpens<FolderBrowserDialog>([chosen](FolderBrowserDialog &dialog) {
        EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("prompt"))->text(),
                  QStringLiteral("Directory File Esportazione CSV"));
        auto *folders = qobject_cast<QFileSystemModel *>(dialog.tree()->model());
        dialog.tree()->setCurrentIndex(folders->index(chosen));
        dialog.accept();
    });
    browse->click();
    EXPECT_EQ(box->text(), QDir::toNativeSeparators(chosen));
    EXPECT_EQ(box->toolTip(), box->text());

    whenModalOpens<FolderBrowserDialog>([](FolderBrowserDialog &dialog) { dialog.reject(); });
    browse->click();
    EXPECT_EQ(box->text(), QDir::toNativeSeparators(chosen));
}

TEST(FrmConsulta, ExportWritesTheListAndSaysWhere)
{
    Program program;
    Program other; // for the export folder, so that the INI is not in it
    const QString folder = other.dir.path();
    writeSetting(Settings::DirExp, folder, iniFilePath(program.dir.path()));
    const RosterModel m = league();
    FakeHost host(m, program.dir.path());
    FrmConsulta window(host);
    MessageCatcher catcher;
    pick(child<QComboBox>(window, QStringLiteral("cbTeam_0")), 1);
    window.SortOnColumn(9);
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("pEsporta")), Qt::LeftButton);

    const QString name = QStringLiteral("Tutte le squadre della lega + free agents.csv");
    const QString path = folder + QDir::separator() + name;
    ASSERT_EQ(catcher.shown.size(), 1u);
    EXPECT_EQ(catcher.shown[0].text,
              QStringLiteral("Esportazione completata con successo in ") + path);
    EXPECT_EQ(catcher.shown[0].title, QStringLiteral("Elaborare"));
    EXPECT_EQ(catcher.shown[0].icon, QMessageBox::NoIcon);
    const QByteArray csv = other.dir.read(name);
    EXPECT_EQ(csv, ratingsCsv(window.list()));
    const QList<QByteArray> lines = csv.split('\n');
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[1].startsWith("1;Borgo Aquile;Rossi;;0;PG;SG;;210;"))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[5].startsWith("2;Lupi;Neri;;0;C;PF;;95;")) << lines[5].toStdString();
}

// A roster written by another program in code page 1250: the file keeps every letter
// of its names in that code page, where 1252 would write "?".
TEST(FrmConsulta, ExportKeepsTheRostersCodePage)
{
    Program program;
    const QString roster =
        program.dir.copyFixtureFolder(QStringLiteral("roster_cp1250"), QStringLiteral("roster"));
    const QString folder = program.dir.file(QStringLiteral("export"));
    QDir().mkpath(folder);
    writeSetting(Settings::DirExp, folder, iniFilePath(program.dir.path()));
    const std::optional<LoadResult> loaded = loadRosters({roster, roster, program.dir.path()});
    ASSERT_TRUE(loaded);
    FakeHost host(loaded->model, program.dir.path());
    FrmConsulta window(host);
    MessageCatcher catcher;
    pick(child<QComboBox>(window, QStringLiteral("cbTeam_0")), 0);
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("pEsporta")), Qt::LeftButton);

    ASSERT_EQ(catcher.messages.size(), 1u);
    const QByteArray csv =
        TempDir::readFile(folder + QStringLiteral("/Tutte le squadre della lega.csv"));
    ASSERT_FALSE(csv.isEmpty());
    // The bytes of code page 1250, spelt out: Dvořák, Łukasz, Šťastný, Ondřej, Ślęzak, Kraków Orły.
    for (const QByteArray &name : {QByteArray("Dvo\xF8\xE1k"), QByteArray("\xA3ukasz"),
                                   QByteArray("\x8A\x9D"
                                              "astn\xFD"),
                                   QByteArray("Ond\xF8"
                                              "ej"),
                                   QByteArray("\x8Cl\xEAzak"), QByteArray("Krak\xF3w Or\xB3y")})
        EXPECT_TRUE(csv.contains(name)) << name.toStdString();
    EXPECT_FALSE(csv.contains('?')) << csv.toStdString();
}

TEST(FrmConsulta, ExportCases)
{
    const RosterModel m = league();
    struct Case
    {
        const char *what;
        bool withFolder;
        const char *folderSuffix; // appended to the export folder
        int entry;
        bool clearAllPrimary;
        const char *message; // nullptr: no message
        const char *file;    // written in the export folder; nullptr: nothing written
        const char *cause;   // on the lines after the failure's fixed text
    };
    const Case cases[] = {
        {"no entry", true, "", -1, false, nullptr, nullptr, nullptr},
        {"no folder", false, "", 0, false, nullptr, nullptr, nullptr},
        {"filter removes everyone", true, "", 2, true, "Elaborare", "Borgo Aquile.csv", nullptr},
        {"team name with a separator", true, "", 3, false, "Attenzione", nullptr,
         "Il nome \"AC/DC Rock\" non può essere il nome di un file"},
        {"missing folder", true, "/manca", 0, false, "Attenzione", nullptr,
         "Impossibile scrivere %1: "},
        {"folder ending in its separator", true, "/", 4, false, "Elaborare", "Lupi.csv", nullptr},
    };
    for (const Case &c : cases) {
        Program program;
        TempDir exportDir;
        const QString folder =
            exportDir.path() +
            QString::fromUtf8(c.folderSuffix).replace(QLatin1Char('/'), QDir::separator());
        if (c.withFolder)
            writeSetting(Settings::DirExp, folder, iniFilePath(program.dir.path()));
        FakeHost host(m, program.dir.path());
        FrmConsulta window(host);
        window.show();
        if (c.entry >= 0) {
            window.chooseTeam(c.entry);
        } else {
            // A box click lists the league, yet no entry is chosen.
            child<QCheckBox>(window, QStringLiteral("Check1_1"))->click();
            EXPECT_GT(listOf(window)->model()->rowCount(), 0);
        }
        if (c.clearAllPrimary) {
            for (int n = 1; n <= 5; ++n)
                child<QCheckBox>(window, QStringLiteral("Check%1_0").arg(n))->setChecked(false);
            EXPECT_EQ(listOf(window)->model()->rowCount(), 0) << c.what;
        }
        MessageCatcher catcher;
        window.ExportListCsv();
        if (c.message) {
            ASSERT_EQ(catcher.shown.size(), 1u) << c.what;
            EXPECT_EQ(catcher.shown[0].title, QLatin1String(c.message)) << c.what;
            EXPECT_EQ(catcher.shown[0].icon, QMessageBox::NoIcon) << c.what;
            const QString &text = catcher.shown[0].text;
            if (c.file) {
                EXPECT_EQ(text, QStringLiteral("Esportazione completata con successo in ") +
                                    folder + QDir::separator() + QLatin1String(c.file))
                    << c.what;
            } else {
                // The fixed text alone on the first line, then why.
                const QString path = QDir::toNativeSeparators(ratingsCsvPath(
                    folder,
                    child<QComboBox>(window, QStringLiteral("cbTeam_0"))->itemText(c.entry)));
                const QString cause =
                    QString::fromUtf8(c.cause).replace(QStringLiteral("%1"), path);
                EXPECT_TRUE(text.startsWith(Failure + QLatin1Char('\n') + cause))
                    << c.what << ": " << text.toStdString();
            }
        } else {
            EXPECT_TRUE(catcher.shown.empty()) << c.what;
        }
        const QStringList written =
            QDir(exportDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        EXPECT_EQ(written, c.file ? QStringList{QLatin1String(c.file)} : QStringList()) << c.what;
        if (c.clearAllPrimary) {
            EXPECT_EQ(exportDir.read(QLatin1String(c.file)).count("\r\n"), 1) << c.what;
        }
    }
}

TEST(FrmConsulta, ListModelKeepsItsContract)
{
    const RosterModel m = league();
    RatingsListModel rows(true);
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const std::vector<int> teams{0, 1, 2};
    rows.update([&](RatingsList &l) { l.listTeamRows(m, teams, PositionFilter()); });
    rows.update([](RatingsList &l) { l.sortOnColumn(9); });
    EXPECT_EQ(rows.rowCount(), 4);
    EXPECT_EQ(rows.index(0, 0).data(Qt::TextAlignmentRole).toInt(),
              static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(rows.index(0, 5).data(Qt::TextAlignmentRole).toInt(),
              static_cast<int>(Qt::AlignCenter));
}

namespace {

TEST(FrmConsulta, TheWheelChangesNoList)
{
    Program program;
    const RosterModel m = league();
    FakeHost host(m, program.dir.path());
    FrmConsulta window(host);
    MessageCatcher catcher;
    expectWheelChangesNoList(window);
}

} // namespace

// Opened in English, the window speaks English and its list's word headers are
// English; in Italian it keeps its Italian texts. The game's field names and team names
// stay as they are, and the exported file keeps its name in either language.
TEST(FrmConsulta, SpeaksTheLanguageItOpensIn)
{
    struct Case
    {
        const char *language;
        const char *title;
        const char *search;
        const char *exit;
        const char *league;
        const char *chemistry;
    };
    const Case cases[] = {
        {"it", "Consultazione Ratings", "Cerca", "Esci",
         "Tutte le squadre della lega + free agents", "Alchimia"},
        {"en", "Ratings browser", "Search", "Exit", "All the league's teams + free agents",
         "Chemistry"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        InLanguage language(c.language);
        Program program;
        Program other; // the export folder
        writeSetting(Settings::DirExp, other.dir.path(), iniFilePath(program.dir.path()));
        const RosterModel m = league();
        FakeHost host(m, program.dir.path());
        FrmConsulta window(host);
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(child<QLabel>(window, QStringLiteral("lCerca"))->text(),
                  QString::fromUtf8(c.search));
        EXPECT_EQ(child<QPushButton>(window, QStringLiteral("pEsci"))->text(),
                  QString::fromUtf8(c.exit));
        auto *teams = child<QComboBox>(window, QStringLiteral("cbTeam_0"));
        EXPECT_EQ(teams->itemText(1), QString::fromUtf8(c.league));
        EXPECT_EQ(teams->itemText(2), QStringLiteral("Borgo Aquile"));
        QStringList headers;
        QAbstractItemModel *list = listOf(window)->model();
        for (int section = 0; section < list->columnCount(); ++section)
            headers << list->headerData(section, Qt::Horizontal).toString();
        EXPECT_TRUE(headers.contains(QString::fromUtf8(c.chemistry)));
        for (const char *field : {"Team", "Name", "OverAll", "Speed", "Scorer Inside"})
            EXPECT_TRUE(headers.contains(QLatin1String(field))) << field;

        MessageCatcher catcher;
        pick(teams, 1);
        QTest::mouseClick(child<QPushButton>(window, QStringLiteral("pEsporta")), Qt::LeftButton);
        EXPECT_TRUE(QFile::exists(
            other.dir.file(QStringLiteral("Tutte le squadre della lega + free agents.csv"))));
    }
}
