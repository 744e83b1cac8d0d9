#pragma once

#include "core/merge/RosterMerge.h"
#include "ui/common/RosterHost.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

class ConflictListModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeView;
class QTreeWidget;

// "Unisci Roster": the loaded new roster ("Mio") merged with another roster made from
// the same base ("Altro"), or with a patch (its values before as the base, after as
// Altro). First the summary (per table, cells taken from Altro, kept as Mio has them,
// conflicts, unmatched rows by kind), then the conflicts, each to be decided Mio or
// Altro, alone, by column or by player, filtered by team and by column. "Procedi"
// shows the preview of the write and writes through the host, one step of the
// history; "Annulla" writes nothing. "Esporta modifiche" writes what Mio changed since
// the base as a patch. The window settles nothing itself: it is opened with player 1's
// edits settled, since every merge it works out reads the roster as saved.
class FrmUnisci : public QDialog
{
    Q_OBJECT

public:
    FrmUnisci(RosterHost &host, const RosterHost::Settled &settled, QWidget *parent = nullptr);
    ~FrmUnisci() override;

    // The same paths as a folder chosen with "..." for Base or Altro, or as a patch
    // chosen with "Applica patch": the merge is worked out again, or the failure said.
    void chooseBase(const QString &folder);
    void chooseAltro(const QString &folder);
    void choosePatch(const QString &folder);
    // The filters, as the user picks them (an empty text: all).
    void filterByTeam(const QString &team);
    void filterByColumn(const QString &column);
    // The choice for the conflicts of these rows of the list, as the keys M and A do.
    void chooseRows(const std::vector<int> &rows, MergeSide side);
    // "Procedi", "Esporta modifiche", "Applica patch".
    void proceed();
    void exportChanges();
    void applyPatch();

    // The merge shown, when there is one.
    const RosterMerge *merge() const { return m_merge ? &*m_merge : nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    QTreeView *buildConflictList();
    void browseBase();
    void browseAltro();
    // Works the merge out from the choices of folders or patch; the failure is said.
    void recompute();
    void showMerge();
    void showSummary();
    void showUnmatched();
    void showPending();
    void fillFilters();
    void applyFilter();
    void showConflictCount();
    // The conflict of the list's current row, -1 without one.
    int currentConflict() const;
    void chooseCurrentColumn(MergeSide side);
    void chooseCurrentEntry(MergeSide side);
    void choicesChanged();
    void placeLists();
    MergeOptions options() const;

    RosterHost &m_host;
    RosterHost::Settled m_settled;
    QString m_mioFolder;
    QString m_baseFolder;
    QString m_altroFolder;
    QString m_patchFolder; // the patch shown, when it is not a folder merge
    QString m_exportFolder;
    std::optional<RosterMerge> m_merge;

    QLineEdit *m_cBase = nullptr;
    QLineEdit *m_cAltro = nullptr;
    QTreeWidget *m_summary = nullptr;
    QLabel *m_notices = nullptr;
    QComboBox *m_teamFilter = nullptr;
    QComboBox *m_columnFilter = nullptr;
    QTabWidget *m_tabs = nullptr;
    ConflictListModel *m_conflicts = nullptr;
    QTreeView *m_conflictList = nullptr;
    QTreeWidget *m_unmatched = nullptr;
    QPlainTextEdit *m_columns = nullptr;
    QLabel *m_legend = nullptr;
    QLabel *m_pending = nullptr;
    QPushButton *m_proceed = nullptr;
    QPushButton *m_cancel = nullptr;
    std::vector<QPushButton *> m_choiceButtons;
};

// Opens "Unisci Roster" modally over the loaded new roster, once player 1's edits are
// settled; without a loaded roster it says so instead.
void openRosterMerge(QWidget *parent, RosterHost &host);
