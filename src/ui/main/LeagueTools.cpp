#include "ui/main/LeagueTools.h"

#include "ui/common/Controls.h"
#include "ui/common/Twips.h"
#include "ui/confronto/FrmConfronto.h"
#include "ui/main/FrmRating.h"
#include "ui/main/PlayerSearchBox.h"

#include <QPushButton>

namespace {

// The strip between the slots' frames (down to 1275) and the grid's headers (from
// 1590), right of "PlayBook Offensivi".
constexpr int StripTop = 1290;
constexpr int StripHeight = 285;

void openComparison(FrmRating &main)
{
    FrmConfronto window(main, &main);
    window.exec();
}

} // namespace

void addLeagueTools(FrmRating &main)
{
    controls::label(&main, "lCercaGiocatore", "Cerca", twipsRect(1590, StripTop, 540, StripHeight),
                    Qt::AlignRight | Qt::AlignVCenter);
    auto *search = new PlayerSearchBox(
        main.model(),
        [&main](int slot, int recordIndex) { main.showPlayerInSlot(slot, recordIndex); }, &main);
    search->setObjectName(QStringLiteral("cCercaGiocatore"));
    search->setToolTip(QString::fromUtf8("Invio: Giocatore 1; Maiusc+Invio: Giocatore 2"));
    search->setGeometry(twipsRect(2190, StripTop, 3915, StripHeight));

    QPushButton *compare = controls::button(&main, "pConfronto", "Confronto Rosters",
                                            twipsRect(11760, StripTop, 2850, StripHeight));
    QObject::connect(compare, &QPushButton::clicked, &main, [&main] { openComparison(main); });
}
