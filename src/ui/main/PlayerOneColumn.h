#pragma once

#include "core/roster/PlayerSelection.h"
#include "ui/common/RosterHost.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

class ComparisonGrid;
class QComboBox;
class QPushButton;
class QWidget;

// Player 1's column of the main window: which player it shows and whether the user
// changed him since, "Salva P1", "Azzeramento P1", and the superstar window opened
// from the "Superstar" and "Max Validsuperstar" rows. The main window chooses the
// player and fills the grid; it tells the column whom column 0 shows.
class PlayerOneColumn
{
    Q_DECLARE_TR_FUNCTIONS(PlayerOneColumn)

public:
    // What the column uses of the main window.
    struct Window
    {
        QWidget *window = nullptr;            // owns the messages and the superstar window
        QComboBox *team = nullptr;            // cbTeam(0)
        QComboBox *player = nullptr;          // cbPlayer(0)
        const TeamPlayers *players = nullptr; // what cbPlayer(0) lists
        // Fills player 1's columns from the roster again, as his choice in the list does.
        std::function<void()> showStored;
        QPushButton *save = nullptr;  // "Salva P1"
        QPushButton *reset = nullptr; // "Azzeramento P1"
    };

    // `saving` is the host's own settling, which the save writes and reloads under:
    // saving player 1 is what settles his edits. The superstar openers are built
    // beside their rows of the grid.
    PlayerOneColumn(Window window, RosterHost &host, RosterHost::Settled saving,
                    ComparisonGrid &grid);

    // Column 0 now shows entry `item` of team `team`'s player list.
    void showing(int team, int item, const TeamPlayerEntry &entry);
    // The lists no longer name the player column 0 shows: another team, a reload.
    void forget();

    // Before player 1's column is filled again, when it holds edits that were not
    // saved: asks whether to save them. True when the caller may go on (nothing to
    // save, "No", or "Sì" and the save succeeded).
    bool settle();

    // "Min" while the superstar window edits the superstar flags, "Max" while it
    // edits the valid ones; empty until it is first opened, then its last value.
    const QString &superstarEditMode() const { return SuperstarEditMode; }

private:
    // "Salva P1"; true when the values were written.
    bool save();
    // "Azzeramento P1".
    void reset();
    void buildSuperstarButtons();
    void openSuperstarEditor(const QString &mode);

    Window m_window;
    RosterHost &m_host;
    RosterHost::Settled m_saving;
    ComparisonGrid &m_grid;
    // Player 1 as column 0 shows him while the lists still name him: where they
    // stood, and his names for the question about unsaved edits.
    struct ShownPlayerOne
    {
        int team = -1;
        int item = -1;
        QString names;
    };
    std::optional<ShownPlayerOne> m_shown;
    QString SuperstarEditMode;
};
