#include "ui/common/BrowseForFolder.h"
#include "ui/common/MessageBoxes.h"

#include "TempDir.h"
#include "WidgetTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs what the user does inside the dialog once it is open.
void whenOpen(std::function<void(FolderBrowserDialog *)> act)
{
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<FolderBrowserDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        act(dialog);
    });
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
