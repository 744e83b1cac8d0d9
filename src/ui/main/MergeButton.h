#pragma once

class QWidget;
class RosterHost;

// "Unisci Roster" on the main window, in the strip between the search box and
// "Annulla", where it moves no control of the window.
void addMergeButton(QWidget *window, RosterHost &host);
