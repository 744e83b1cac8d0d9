#pragma once

#include "core/write/History.h"
#include "ui/common/RosterHost.h"
#include "ui/cronologia/HistoryActions.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QPushButton;
class QTreeWidget;

// "Cronologia": the steps of a folder's history, newest first (time, label, table,
// rows changed, whether undone), and undoing back to a chosen step or redoing up to
// one, in order. The folders are those the windows write (historyFolders()).
class FrmCronologia : public QDialog
{
    Q_OBJECT

public:
    FrmCronologia(RosterHost &host, QWidget *parent = nullptr);

    // Reads the chosen folder's history again and lists it.
    void ShowHistory();
    // "Annulla fino a questa" and "Ripeti fino a questa" on the chosen row.
    void undoThroughChosen();
    void redoThroughChosen();
    // The same path as the user's choice of a row (from 0, newest first).
    void chooseStep(int row);

private:
    void moveThroughChosen(HistoryMove move);
    void updateButtons();
    const HistoryEntry *chosenEntry() const;

    RosterHost &m_host;
    std::vector<HistoryFolder> m_folders;
    std::vector<HistoryEntry> m_entries; // newest first, as listed

    QComboBox *m_cbCartella = nullptr;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_undo = nullptr;
    QPushButton *m_redo = nullptr;
};
