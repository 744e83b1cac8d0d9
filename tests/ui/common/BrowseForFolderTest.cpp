#include "ui/common/BrowseForFolder.h"
#include "ui/common/MessageBoxes.h"

#include "TempDir.h"
#include "WidgetTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs what the user does inside the dialog once it is open.
void whenOpen(std::function<void(FolderBrowserDialog *)> act)
{
    whenModalOpens<FolderBrowserDialog>([act](FolderBrowserDialog &dialog) { act(&dialog); });
}

void selectFolder(FolderBrowserDialog *dialog, const QString &path)
{
    auto *model = qobject_cast<QFileSystemModel *>(dialog->tree()->model());
    dialog->tree()->setCurrentIndex(model->index(path));
}

TEST(BrowseForFolder, OpensOnTheStartFolderWithPromptAndCaption)
{
    TempDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("roster/nuovo"));
    const QString start = dir.file(QStringLiteral("roster/nuovo"));
    FolderBrowserDialog dialog(QStringLiteral("Directory Archivi Nuovi"), start, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Selezionare ...."));
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("prompt"))->text(),
              QStringLiteral("Directory Archivi Nuovi"));
    EXPECT_EQ(dialog.selectedFolder(), QDir::toNativeSeparators(start));
}

TEST(BrowseForFolder, CancelGivesTheStartFolderBack)
{
    TempDir dir;
    whenOpen([](FolderBrowserDialog *d) { d->reject(); });
    EXPECT_EQ(BrowseForFolder(QStringLiteral("x"), QStringLiteral("/non/esiste"), nullptr),
              QStringLiteral("/non/esiste"));
    whenOpen([](FolderBrowserDialog *d) { d->close(); });
    EXPECT_EQ(BrowseForFolder(QStringLiteral("x"), dir.path(), nullptr), dir.path());
}

TEST(BrowseForFolder, OkGivesTheChosenFolder)
{
    TempDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("vecchio"));
    const QString chosen = dir.file(QStringLiteral("vecchio"));
    whenOpen([chosen](FolderBrowserDialog *d) {
        selectFolder(d, chosen);
        d->accept();
    });
    EXPECT_EQ(BrowseForFolder(QStringLiteral("x"), dir.path(), nullptr),
              QDir::toNativeSeparators(chosen));
}

TEST(BrowseForFolder, FolderWithLineBreakIsRefused)
{
    TempDir dir;
    const QString odd = dir.file(QStringLiteral("a\nb"));
    if (!QDir().mkpath(odd))
        GTEST_FAIL() << "this file system cannot hold the folder";
    MessageCatcher catcher;
    whenOpen([odd](FolderBrowserDialog *d) {
        selectFolder(d, odd);
        d->accept();
    });
    EXPECT_EQ(BrowseForFolder(QStringLiteral("x"), dir.path(), nullptr), dir.path());
    EXPECT_EQ(catcher.messages.size(), 1u);
}

} // namespace

namespace {

// Waits for what the tree loads in the background.
bool eventually(const std::function<bool()> &condition)
{
    for (int i = 0; i < 500 && !condition(); ++i)
        QTest::qWait(10);
    return condition();
}

QPushButton *okButton(const FolderBrowserDialog &dialog)
{
    for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
        if (b->text() != QStringLiteral("Annulla"))
            return b;
    }
    return nullptr;
}

// The chooser's cases: where it opens, what the path field does, and when OK can be
// pressed. Each case types into the field (nothing when empty) and says what is
// selected afterwards (empty: nothing, and OK disabled).
TEST(BrowseForFolder, PathFieldAndStartFolderCases)
{
    TempDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("roster/nuovo"));
    QDir(dir.path()).mkpath(QStringLiteral(".wine/roster"));
    const QString nuovo = dir.file(QStringLiteral("roster/nuovo"));
    const QString hidden = dir.file(QStringLiteral(".wine/roster"));
    struct Case
    {
        const char *what;
        QString start;
        QString typed;
        QString selected;
    };
    const Case cases[] = {
        {"an existing start folder", nuovo, QString(), nuovo},
        {"a missing start folder", dir.file(QStringLiteral("manca")), QString(), QString()},
        {"an empty start folder", QString(), QString(), QString()},
        {"typing an existing folder", QString(), nuovo, nuovo},
        {"typing a hidden folder", nuovo, hidden, hidden},
        {"typing a folder with a separator at its end", QString(), nuovo + QLatin1Char('/'), nuovo},
        {"typing a missing folder", nuovo, dir.file(QStringLiteral("roster/manca")), QString()},
        {"typing a file", nuovo, dir.file(QStringLiteral("roster")) + QStringLiteral("/x.txt"),
         QString()},
    };
    dir.write(QStringLiteral("roster/x.txt"), "x");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FolderBrowserDialog dialog(QStringLiteral("x"), c.start, nullptr);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The tree taking the focus puts its mark somewhere: that is no choice.
        dialog.tree()->setFocus();
        auto *field = child<QLineEdit>(dialog, "path");
        ASSERT_TRUE(field);
        if (!c.typed.isEmpty()) {
            field->setFocus();
            field->clear();
            QTest::keyClicks(field, c.typed);
        }
        EXPECT_EQ(dialog.selectedFolder(), QDir::toNativeSeparators(c.selected));
        EXPECT_EQ(okButton(dialog)->isEnabled(), !c.selected.isEmpty());
        if (c.typed.isEmpty()) {
            EXPECT_EQ(field->text(), QDir::toNativeSeparators(c.selected));
        }
    }
}

TEST(BrowseForFolder, OkTakesATypedFolderAndAChoiceEnablesIt)
{
    TempDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("vecchio"));
    const QString typed = dir.file(QStringLiteral("vecchio"));
    whenOpen([typed](FolderBrowserDialog *d) {
        auto *field = d->findChild<QLineEdit *>(QStringLiteral("path"));
        field->setFocus();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
    });
    EXPECT_EQ(BrowseForFolder(QStringLiteral("x"), QString(), nullptr),
              QDir::toNativeSeparators(typed));

    FolderBrowserDialog dialog(QStringLiteral("x"), dir.file(QStringLiteral("manca")), nullptr);
    EXPECT_FALSE(okButton(dialog)->isEnabled());
    selectFolder(&dialog, typed);
    EXPECT_TRUE(okButton(dialog)->isEnabled());
    EXPECT_EQ(child<QLineEdit>(dialog, "path")->text(), QDir::toNativeSeparators(typed));
}

// A hidden folder is listed, in grey italics; the others as usual.
TEST(BrowseForFolder, HiddenFoldersAreListedAndShownAsSuch)
{
    TempDir dir;
    QDir(dir.path()).mkpath(QStringLiteral(".nascosta"));
    QDir(dir.path()).mkpath(QStringLiteral("visibile"));
    FolderBrowserDialog dialog(QStringLiteral("x"), dir.path(), nullptr);
    auto *model = qobject_cast<QFileSystemModel *>(dialog.tree()->model());
    const QModelIndex parent = model->index(dir.path());
    dialog.show();
    dialog.tree()->expand(parent); // as a click on its arrow
    ASSERT_TRUE(eventually([&] { return model->rowCount(parent) == 2; }));
    const QModelIndex hidden = model->index(dir.file(QStringLiteral(".nascosta")));
    const QModelIndex plain = model->index(dir.file(QStringLiteral("visibile")));
    ASSERT_TRUE(hidden.isValid() && plain.isValid());
    EXPECT_EQ(model->filePath(hidden.parent()), dir.path());
    EXPECT_TRUE(hidden.data(Qt::FontRole).value<QFont>().italic());
    EXPECT_FALSE(plain.data(Qt::FontRole).value<QFont>().italic());
    EXPECT_NE(hidden.data(Qt::ForegroundRole), plain.data(Qt::ForegroundRole));
}

// The start folder deep down a tree that loads in the background stays in view
// through every change of the rows, from the first paint on, until the user scrolls:
// then the tree stays where he put it.
TEST(BrowseForFolder, TheStartFolderStaysInViewWhileTheTreeLoads)
{
    TempDir dir;
    for (int i = 0; i < 300; ++i)
        QDir(dir.path()).mkpath(QStringLiteral("c%1").arg(i, 3, 10, QLatin1Char('0')));
    QDir(dir.path()).mkpath(QStringLiteral("c299/d/e"));
    const QString start = dir.file(QStringLiteral("c299/d/e"));
    FolderBrowserDialog dialog(QStringLiteral("x"), start, nullptr);
    QTreeView *tree = dialog.tree();
    auto *model = qobject_cast<QFileSystemModel *>(tree->model());
    const auto inView = [&] {
        const QModelIndex folder = model->index(start);
        return tree->viewport()->rect().contains(tree->visualRect(folder));
    };
    // Connected after the dialog: each change is seen as the next paint shows it.
    int changes = 0, outOfView = 0;
    const auto check = [&] {
        ++changes;
        if (!inView())
            ++outOfView;
    };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &dialog, check);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, &dialog, check);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(inView());
    EXPECT_TRUE(eventually([&] { return model->rowCount(model->index(dir.path())) == 300; }));
    QTest::qWait(50); // the sort that follows the last rows
    EXPECT_GT(changes, 0);
    EXPECT_EQ(outOfView, 0);
    EXPECT_TRUE(inView());
    EXPECT_EQ(dialog.selectedFolder(), QDir::toNativeSeparators(start));

    // The user scrolls away: a later change leaves the tree there.
    tree->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    QDir(dir.path()).mkpath(QStringLiteral("c299/nuova"));
    model->index(dir.file(QStringLiteral("c299/nuova"))); // as the watcher would add it
    EXPECT_EQ(tree->verticalScrollBar()->value(), 0);
}

} // namespace
