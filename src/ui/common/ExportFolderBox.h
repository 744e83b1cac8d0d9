#pragma once

#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

// The export row of the list windows, at the same place in each: "Percorso
// esportazione" with the folder box (cPercorso), its chooser "..." (pPercorso) and
// "Crea file CSV" (pEsporta), whose click the window connects. The folder is the
// DirExp setting of QUADRIVIO.INI in programDir: read when the box is made, written by
// save() when the window closes.
class ExportFolderBox
{
public:
    ExportFolderBox(QWidget *window, QString programDir);

    QString folder() const;
    QPushButton *exportButton() const { return m_export; }
    void save() const;

private:
    void choose();

    QString m_programDir;
    QLineEdit *m_box = nullptr;
    QPushButton *m_export = nullptr;
};
