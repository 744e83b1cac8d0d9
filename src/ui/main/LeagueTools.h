#pragma once

class FrmRating;

// The main window's tools over the whole league: the search box of players by name
// and the "Confronto Rosters" button. They stand in the free strip between the slots
// and the grid's headers, so that no control of the window moves.
void addLeagueTools(FrmRating &main);
