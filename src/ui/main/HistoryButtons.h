#pragma once

class QWidget;
class RosterHost;

// "Annulla" (Ctrl+Z), "Ripeti" (Ctrl+Y) and "Cronologia" on the main window, in the
// strip under "Aggiorna Percorsi" and above the grid's headers. A text cell being
// edited keeps Ctrl+Z for its own typing.
void addHistoryButtons(QWidget *window, RosterHost &host);
