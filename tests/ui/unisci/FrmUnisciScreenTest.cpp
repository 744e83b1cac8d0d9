#include "ui/unisci/FrmUnisci.h"

#include "FakeHost.h"
#include "UnisciRosters.h"
#include "WidgetTestSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTreeView>

#include <gtest/gtest.h>

// "Unisci Roster" on the screens of common laptops: the whole window, title bar
// included, on the screen, and every control of it inside the window.
TEST(FrmUnisciOnScreen, FitsTheScreenWithEveryControlInView)
{
    UnisciRosters rosters;
    FakeHost host(rosters.league);
    FrmUnisci window(host, *host.settleEdits());
    window.chooseBase(rosters.base());
    window.chooseAltro(rosters.altro());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(available.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    for (const char *name :
         {"cMio",        "cBase",         "pBase",         "cAltro",          "pAltro",
          "pEsporta",    "pApplicaPatch", "lvRiepilogo",   "cbFiltroSquadra", "cbFiltroColonna",
          "pColonnaMio", "pColonnaAltro", "pGiocatoreMio", "pGiocatoreAltro", "tabDettagli",
          "lvConflitti", "lLegenda",      "lDaScrivere",   "pProcedi",        "pAnnulla"}) {
        const QWidget *control = child<QWidget>(window, name);
        ASSERT_TRUE(control) << name;
        EXPECT_TRUE(control->isVisible()) << name;
        const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
        EXPECT_TRUE(window.rect().contains(place)) << name;
    }
    // The list has room for the conflicts, all four in view.
    const QTreeView *list = child<QTreeView>(window, "lvConflitti");
    const QRect last = list->visualRect(list->model()->index(3, 0));
    EXPECT_TRUE(list->viewport()->rect().contains(last));
}
