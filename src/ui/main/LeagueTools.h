#pragma once

#include <QPointer>

class FrmConfronto;
class FrmRating;

// The main window's tools over the whole league: the search box of players by name
// and the "Confronto Rosters" button. They stand in the free strip between the slots
// and the grid's headers, so that no control of the window moves.
//
// The button opens the one comparison window. It writes nothing, so it does not block
// the main window: a window of its own beside it, not over it, which follows every
// reload of the rosters. It reads the main window's rosters, so it goes before them:
// the main window destroys its tools first.
class LeagueTools
{
public:
    explicit LeagueTools(FrmRating &main);
    ~LeagueTools();
    LeagueTools(const LeagueTools &) = delete;
    LeagueTools &operator=(const LeagueTools &) = delete;

    // Opens the comparison window, or brings the open one forward.
    void openComparison();
    // Closes the comparison window, if it is open, as its own closing does: it keeps
    // its export folder.
    void closeComparison();

private:
    FrmRating &m_main;
    QPointer<FrmConfronto> m_comparison;
};
