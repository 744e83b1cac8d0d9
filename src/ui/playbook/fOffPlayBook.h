#pragma once

#include "core/roster/Playmap.h"
#include "ui/common/RosterHost.h"

#include <QDialog>

#include <array>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

// "Gestione PlayBook": the first four offensive playbooks of one team at a time, in
// the playmap.dbf of a folder of its own (DirOffPlayBook), reached through
// DBOFFPLAYBOOK.dsn. The teams come from its host's new roster in memory.
class fOffPlayBook : public QDialog
{
    Q_OBJECT

public:
    explicit fOffPlayBook(RosterHost &host, QWidget *parent = nullptr);

    // Reads playmap.dbf of the folder in the box; the lists and "Salva Team" are
    // enabled only while a table is loaded. A missing table is silent; a table that cannot be read
    // is reported.
    void LoadPlaymap();
    // Shows the chosen team's four playbooks (the work of the team list's click).
    void ShowTeamPlaybooks();
    // "Salva Team".
    void SaveTeamPlaybooks();
    // The same path as the user's choice in the team list.
    void chooseTeam(int index);

    // The rows of the last load that succeeded; nullopt when none did or when the
    // last one failed.
    const std::optional<PlaymapRows> &rows() const { return m_rows; }

    // Writes DirOffPlayBook: every way of closing ends here.
    void done(int result) override;

private:
    void buildControls();
    bool loadPlaymapFrom(const QString &directory);
    void setTableControlsEnabled(bool enabled);
    void clearPlaybookLists();
    void browse();
    void saveDirectory();

    RosterHost &m_host;
    QString m_programDir;
    std::vector<PlaybookTeam> m_teams; // entry k belongs to item k of cbTeam(0)
    std::optional<PlaymapRows> m_rows;
    QString m_loadedDir; // where DBOFFPLAYBOOK.dsn points after the last good load

    QLineEdit *m_cDirOffPlayBook = nullptr;
    QComboBox *m_cbTeam = nullptr;
    QComboBox *m_cbNumTeam = nullptr;
    std::array<QComboBox *, ShownPlaybooks> m_cbOffPlayBook{};
    QPushButton *m_pEsegui = nullptr;
};
