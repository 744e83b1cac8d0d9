#pragma once

#include <QDialog>
#include <QString>

class QFileSystemModel;
class QTreeView;
class QWidget;

// The folder chooser behind every folder box: the prompt above a tree of folders,
// the start folder selected, centred on the screen.
class FolderBrowserDialog : public QDialog
{
    Q_OBJECT

public:
    FolderBrowserDialog(const QString &title, const QString &startFolder, QWidget *owner);

    // The selected folder's full path in the platform's form; empty when none.
    QString selectedFolder() const;
    QTreeView *tree() const { return m_tree; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QFileSystemModel *m_model = nullptr;
    QTreeView *m_tree = nullptr;
};

// The chosen folder, or startFolder when the user cancels or closes the dialog. A
// folder whose path holds a line break cannot be kept in the settings or DSN
// files: it is refused with a message and startFolder comes back.
QString BrowseForFolder(const QString &title, const QString &startFolder, QWidget *owner);
