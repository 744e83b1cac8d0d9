#include "ui/confronto/FrmConfronto.h"

#include "core/readers/RosterLoader.h"
#include "tools/quadrivio-demo/DemoLeague.h"

#include "FakeHost.h"
#include "TempDir.h"
#include "WidgetTestSupport.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QGraphicsSimpleTextItem>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The demo league's thirty-one teams with the free agents fit the team chart on a
// 1366x768 screen; on a 1024x600 one it scrolls rather than squeeze their names.
struct ScreenCase
{
    QSize screen;
    bool teamsScroll;
};
const ScreenCase ScreenCases[] = {
    {{1366, 768}, false},
    {{1024, 600}, true},
};

bool inside(const QWidget *w, const QWidget *area)
{
    return area->rect().contains(QRect(w->mapTo(area, QPoint(0, 0)), w->size()));
}

} // namespace

TEST(FrmConfrontoOnScreen, TheChartsFitTheWindowAndEveryTeamNameReads)
{
    const QSize size = QGuiApplication::primaryScreen()->size();
    const auto c = std::find_if(std::begin(ScreenCases), std::end(ScreenCases),
                                [&size](const ScreenCase &k) { return k.screen == size; });
    if (c == std::end(ScreenCases))
        GTEST_SKIP() << "no case for this screen";
    TempDir dir;
    makeDemoLeague(dir.path(), DemoDefaultSeed);
    QDir(dir.path()).mkpath(QStringLiteral("programma"));
    std::optional<LoadResult> loaded =
        loadRosters({dir.file(QStringLiteral("nuovo")), dir.file(QStringLiteral("vecchio")),
                     dir.file(QStringLiteral("programma"))});
    ASSERT_TRUE(loaded);
    FakeHost host(std::move(loaded->model), dir.file(QStringLiteral("programma")));
    FrmConfronto w(host);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTabBar *tabs = child<QTabWidget>(w, "tabConfronto")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCoreApplication::processEvents();

    // Every control of the page is in the window; what a scrolled area holds is
    // reached by scrolling.
    for (QWidget *control : w.findChildren<QWidget *>()) {
        if (!control->isVisible() || control->isWindow())
            continue;
        bool scrolled = false;
        for (QWidget *up = control->parentWidget(); up && up != &w; up = up->parentWidget())
            scrolled = scrolled || qobject_cast<QAbstractScrollArea *>(up);
        if (!scrolled) {
            EXPECT_TRUE(inside(control, &w)) << control->objectName().toStdString();
        }
    }

    // One name a team, each whole in the view, none over another; their title, turned,
    // whole in the view too.
    const std::size_t teams = w.charts().teams.size();
    EXPECT_EQ(teams, 31u);
    auto *view = child<QChartView>(w, "chMedie");
    std::vector<QRectF> names;
    int titles = 0;
    for (QGraphicsItem *item : view->chart()->childItems()) {
        auto *text = qgraphicsitem_cast<QGraphicsSimpleTextItem *>(item);
        if (!text)
            continue;
        if (text->rotation() == 0) {
            names.push_back(text->sceneBoundingRect());
            continue;
        }
        ++titles;
        EXPECT_TRUE(view->sceneRect().contains(text->sceneBoundingRect()));
    }
    EXPECT_EQ(titles, 1);
    ASSERT_EQ(names.size(), teams);
    std::sort(names.begin(), names.end(),
              [](const QRectF &a, const QRectF &b) { return a.top() < b.top(); });
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_GE(names[i].left(), 0) << i;
        // Lines may touch, by the part of a pixel that rounds them.
        if (i > 0) {
            EXPECT_LE(names[i - 1].bottom(), names[i].top() + 0.5) << i;
        }
    }
    EXPECT_EQ(child<QScrollArea>(w, "saMedie")->verticalScrollBar()->isVisible(), c->teamsScroll);
}
