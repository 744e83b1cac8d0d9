#include "ui/main/MergeButton.h"

#include "ui/common/Controls.h"
#include "ui/common/Twips.h"
#include "ui/unisci/FrmUnisci.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {

// The strip under "Aggiorna Percorsi" and above the grid's headers, as the history
// buttons; the search box ends at 6105, "Annulla" starts at 7485.
constexpr int StripTop = 1290;
constexpr int StripHeight = 285;

} // namespace

void addMergeButton(QWidget *window, RosterHost &host)
{
    QPushButton *merge = controls::button(
        window, "pUnisci", QCoreApplication::translate("MergeButton", "Unisci Roster"),
        twipsRect(6165, StripTop, 1260, StripHeight),
        QCoreApplication::translate("MergeButton",
                                    "Unisce al roster Nuovo quello che un altro roster, fatto "
                                    "dalla stessa base, ha cambiato; applica o esporta una patch"));
    QObject::connect(merge, &QPushButton::clicked, window,
                     [window, &host] { openRosterMerge(window, host); });
}
