#include "ui/main/LeagueTools.h"

#include "ui/common/Controls.h"
#include "ui/common/Twips.h"
#include "ui/confronto/FrmConfronto.h"
#include "ui/main/FrmRating.h"
#include "ui/main/PlayerSearchBox.h"

#include <QPointer>
#include <QPushButton>

namespace {

// The strip between the slots' frames (down to 1275) and the grid's headers (from
// 1590), right of "PlayBook Offensivi".
constexpr int StripTop = 1290;
constexpr int StripHeight = 285;

// The one comparison window. It writes nothing, so it does not block the main window:
// a window of its own beside it, not over it, which follows every reload of the
// rosters and goes with the main window.
class ComparisonWindow : public QObject
{
public:
    explicit ComparisonWindow(FrmRating &main)
        : QObject(&main)
        , m_main(main)
    {
    }
    ~ComparisonWindow() override
    {
        // Closed, so that it keeps its export folder as every closing does.
        if (m_window)
            m_window->close();
        delete m_window;
    }
    ComparisonWindow(const ComparisonWindow &) = delete;
    ComparisonWindow &operator=(const ComparisonWindow &) = delete;

    void open()
    {
        if (!m_window) {
            // No parent: a child window would always stay above the main window.
            m_window = new FrmConfronto(m_main);
            m_window->setAttribute(Qt::WA_DeleteOnClose);
            // The program ends when the main window closes, this one open or not.
            m_window->setAttribute(Qt::WA_QuitOnClose, false);
            QObject::connect(&m_main, &FrmRating::rostersLoaded, m_window, &FrmConfronto::refresh);
            FrmRating &main = m_main;
            QObject::connect(m_window, &FrmConfronto::showingPlayer, &main, [&main] {
                main.raise();
                main.activateWindow();
            });
        }
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }

private:
    FrmRating &m_main;
    QPointer<FrmConfronto> m_window;
};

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
    auto *comparison = new ComparisonWindow(main);
    QObject::connect(compare, &QPushButton::clicked, comparison, &ComparisonWindow::open);
}
