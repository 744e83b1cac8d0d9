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

} // namespace

LeagueTools::LeagueTools(FrmRating &main)
    : m_main(main)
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
    QObject::connect(compare, &QPushButton::clicked, &main, [this] { openComparison(); });
}

LeagueTools::~LeagueTools()
{
    closeComparison();
    delete m_comparison;
}

void LeagueTools::closeComparison()
{
    if (m_comparison)
        m_comparison->close();
}

void LeagueTools::openComparison()
{
    if (!m_comparison) {
        // No parent: a child window would always stay above the main window.
        m_comparison = new FrmConfronto(m_main);
        m_comparison->setAttribute(Qt::WA_DeleteOnClose);
        // The program ends when the main window closes, this one open or not.
        m_comparison->setAttribute(Qt::WA_QuitOnClose, false);
        QObject::connect(&m_main, &FrmRating::rostersLoaded, m_comparison, &FrmConfronto::refresh);
        FrmRating &main = m_main;
        QObject::connect(m_comparison, &FrmConfronto::showingPlayer, &main, [&main] {
            main.raise();
            main.activateWindow();
        });
    }
    m_comparison->show();
    m_comparison->raise();
    m_comparison->activateWindow();
}
