#pragma once

#include <QCoreApplication>
#include <QString>

#include <utility>
#include <vector>

class QLineEdit;
class QPushButton;
class QWidget;

// The export row of the list windows, at the same place in each: "Percorso
// esportazione" with the folder box (cPercorso), its chooser "..." (pPercorso) and
// "Crea file CSV" (pEsporta), whose click the window connects. The folder is the
// DirExp setting of QUADRIVIO.INI in programDir: read when the box is made, written by
// save() when the window closes.
//
// The windows are laid out LaidOutWidth wide. On a narrower window (a small screen)
// the folder box gives up width, down to a third of its own, and the controls right
// of it move left by as much, so that "Esci" stays in the window.
class ExportFolderBox
{
    Q_DECLARE_TR_FUNCTIONS(ExportFolderBox)

public:
    ExportFolderBox(QWidget *window, QString programDir);

    static constexpr int LaidOutWidth = 16605; // twips
    // The narrowest window whose row still fits, in pixels.
    static int narrowestWindow();

    QString folder() const;
    QPushButton *exportButton() const { return m_export; }
    void save() const;
    // The folder chooser ("..."): the folder chosen, or the one there was on cancel.
    QString choose();

    // A control of the window right of the row, which moves with its buttons.
    void moveAlong(QWidget *control);
    // Lays the row out for a window of this width (pixels); after every resize.
    void fitToWindow(int windowWidth);

private:
    QString m_programDir;
    QLineEdit *m_box = nullptr;
    QPushButton *m_export = nullptr;
    int m_boxWidth = 0; // as laid out
    // The controls right of the box, with their left edges as laid out.
    std::vector<std::pair<QWidget *, int>> m_right;
};
