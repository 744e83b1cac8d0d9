#pragma once

#include <QDialog>
#include <QString>

class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QWidget;

// The folder chooser behind every folder box: the prompt above a tree of folders
// (hidden ones too, shown in grey italics), the start folder selected and kept in
// view while the tree loads around it, and a path field under the tree where a
// folder can be typed or pasted. Centred on the screen. OK needs a chosen folder.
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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectFolder(const QString &path);
    void followTypedPath(const QString &text);
    void showSelection();
    void keepStartInView();

    QFileSystemModel *m_model = nullptr;
    QTreeView *m_tree = nullptr;
    QLineEdit *m_path = nullptr;
    QPushButton *m_ok = nullptr;
    QString m_start; // kept in view until the user takes the tree over
};

// The chosen folder, or startFolder when the user cancels or closes the dialog. A
// folder whose path holds a line break cannot be kept in the settings or DSN
// files: it is refused with a message and startFolder comes back.
QString BrowseForFolder(const QString &title, const QString &startFolder, QWidget *owner);
