#pragma once

#include "core/roster/PlayerSearch.h"

#include <QLineEdit>

#include <functional>
#include <vector>

class QListWidget;

// A search box over the new roster's players: as the user types part of a last or
// first name, a list under the box shows the players it finds ("Name FName — Team"),
// without regard to letter case or accents. Enter or a click chooses the highlighted
// match (the first one when none is) for slot 0, Shift+Enter for slot 1; Esc closes
// the list. The box keeps the keyboard: the list never takes the focus.
class PlayerSearchBox : public QLineEdit
{
    Q_OBJECT

public:
    // choose(slot, recordIndex) shows NewPlayers entry recordIndex in that slot.
    using Choose = std::function<void(int slot, int recordIndex)>;

    // The list is made a child of listParent (the window), so that it can stand over
    // the controls below the box. model must outlive the box.
    PlayerSearchBox(const RosterModel &model, Choose choose, QWidget *listParent);

    QListWidget *matchList() const { return m_list; }
    const std::vector<PlayerMatch> &matches() const { return m_matches; }

    // Chooses match row of the list for a slot, as Enter or a click does.
    void chooseMatch(int row, int slot);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void refresh();
    void offerClearButton();
    void placeList();
    void moveCurrent(int step);

    const RosterModel &m_model;
    Choose m_choose;
    QListWidget *m_list = nullptr;
    std::vector<PlayerMatch> m_matches;
};
