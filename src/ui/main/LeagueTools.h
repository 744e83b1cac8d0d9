#pragma once

class FrmRating;

// The main window's tools over the whole league: the search box of players by name
// and the "Confronto Rosters" button. They stand in the free strip between the slots
// and the grid's headers, so that no control of the window moves.
void addLeagueTools(FrmRating &main);

// Shows NewPlayers entry recordIndex in a slot of the main window through its own
// choice of team and player, as the user would choose them. Nothing happens when the
// lists cannot show him (his team has no row).
void showPlayerInSlot(FrmRating &main, int slot, int recordIndex);
