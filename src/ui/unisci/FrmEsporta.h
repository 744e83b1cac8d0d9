#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLineEdit;

// "Esporta modifiche": where the patch of what the roster changed since its base goes,
// its name and a free description. It only asks; the caller exports.
class FrmEsporta : public QDialog
{
    Q_OBJECT

public:
    struct Request
    {
        QString folder;      // where NAME.qpatch is made
        QString name;        // NAME
        QString description; // on one line
    };

    FrmEsporta(const QString &startFolder, QWidget *parent = nullptr);

    // What was asked, once the user chose "Esporta"; the folder is then a folder and
    // the name one a folder can have.
    Request request() const;

    // "Esporta": accepts when the folder exists and the name is one, else says why.
    void tryAccept();

private:
    QLineEdit *m_folder = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_description = nullptr;
};

// Asks modally; empty when the user chose "Annulla".
std::optional<FrmEsporta::Request> askPatchExport(QWidget *parent, const QString &startFolder);
