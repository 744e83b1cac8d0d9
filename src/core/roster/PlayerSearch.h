#pragma once

#include "core/roster/RosterModel.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// Finding players by name, without regard to letter case, accents, apostrophes,
// hyphens or dots, and the team and player items of the main window that show a found
// player.

// The text as a search compares it: decomposed, without its combining marks, without
// apostrophes, hyphens, dashes and dots, case folded and without blanks at either end.
// "Niccolò" and "NICCOLO" give "niccolo", "O'Nöuš" gives "onous", "Jean-Luc" "jeanluc".
// Letters that do not decompose ("ß", "ø") stay as they are.
QString searchKey(QStringView text);

// A typed search: a player matches when the key of the query is part of the key of
// his last name, of his first name, or of either name followed by a blank and the
// other ("rossi ma" finds Rossi Mario). An empty query matches nobody.
class NameSearch
{
public:
    NameSearch() = default;
    explicit NameSearch(QStringView query);

    bool isEmpty() const { return m_key.isEmpty(); }
    bool matches(const PlayerRecord &player) const;

private:
    QString m_key;
};

struct PlayerMatch
{
    int recordIndex = -1; // in NewPlayers
    QString text;         // "Name FName — Team", the names trimmed, one blank between
};

// The new-roster players that the search finds and the main window can show (their
// team has a row in the team lists), ordered by last name, then first name, then
// table order.
std::vector<PlayerMatch> searchPlayers(const RosterModel &model, const NameSearch &search);

// The items of a slot's team and player lists that show NewPlayers entry
// recordIndex: the first team row of his team number, and his place in that team's
// player list. Nothing when no team row has his number or the list cannot hold him.
struct SlotChoice
{
    int teamIndex = -1;
    int playerIndex = -1;
};
std::optional<SlotChoice> slotChoiceOf(const RosterModel &model, int slot, int recordIndex);
