#include "ui/common/ListView32.h"
#include "core/roster/CodeTables.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A list of three rows and three columns beside an editor, in one container.
struct Grid
{
    Grid()
    {
        container.resize(400, 300);
        list = new QTableWidget(3, 3, &container);
        list->setGeometry(20, 30, 300, 200);
        list->verticalHeader()->hide();
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                list->setItem(r, c, new QTableWidgetItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
        }
        editor = new QComboBox(&container);
        editor->addItems(rosterPositionListItems());
        editor->hide();
        container.show();
    }

    QPoint centre(int row, int column) const
    {
        return list->visualRect(list->model()->index(row, column)).center();
    }
    QString text(int row, int column) const { return list->item(row, column)->text(); }

    QWidget container;
    QTableWidget *list = nullptr;
    QComboBox *editor = nullptr;
};

TEST(ListView32, StylesGiveFullRowSelectionAndGridLines)
{
    QTableWidget list;
    list.setShowGrid(false);
    SetFullRowSelect(list);
    SetGridLines(list);
    EXPECT_EQ(list.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(list.showGrid());
}

TEST(ListView32, HitTestFindsTheCellOrNoRow)
{
    Grid g;
    const ListViewCell cell = HitTestCell(*g.list, g.centre(1, 2));
    EXPECT_EQ(cell.row, 1);
    EXPECT_EQ(cell.column, 2);
    EXPECT_EQ(cell.point, g.centre(1, 2));
    const QRect last = g.list->visualRect(g.list->model()->index(2, 0));
    EXPECT_EQ(HitTestCell(*g.list, QPoint(last.center().x(), last.bottom() + 10)).row, -1);
}

TEST(ListView32, TheEditorLiesExactlyOverTheCell)
{
    Grid g;
    g.list->setColumnWidth(1, 123);
    const ListViewCell cell{g.centre(2, 1), 2, 1};
    PlaceCellEditor(*g.list, cell, *g.editor);
    const QRect rect = g.list->visualRect(g.list->model()->index(2, 1));
    EXPECT_EQ(g.editor->geometry(),
              QRect(g.list->viewport()->mapTo(&g.container, rect.topLeft()), rect.size()));
    EXPECT_EQ(g.editor->width(), rect.width());

    // No row: the editor is hidden, and opening does nothing.
    g.editor->show();
    PlaceCellEditor(*g.list, ListViewCell{}, *g.editor);
    EXPECT_TRUE(g.editor->isHidden());
    OpenCellEditor(*g.list, ListViewCell{}, *g.editor);
    EXPECT_TRUE(g.editor->isHidden());
}

TEST(ListView32, OpeningSelectsTheCellsEntry)
{
    Grid g;
    g.list->item(0, 1)->setText(QStringLiteral("Bench 2"));
    g.list->item(1, 1)->setText(QStringLiteral("  "));
    g.list->item(2, 1)->setText(QStringLiteral("nessuna"));
    struct Case
    {
        int row;
        int entry;
    };
    // An empty cell selects the fifteenth entry, "Injured 3"; an unknown text none.
    for (const Case c : {Case{0, 6}, Case{1, 14}, Case{2, -1}}) {
        g.editor->hide();
        OpenCellEditor(*g.list, ListViewCell{QPoint(), c.row, 1}, *g.editor);
        EXPECT_FALSE(g.editor->isHidden());
        EXPECT_EQ(g.editor->currentIndex(), c.entry) << c.row;
    }
}

TEST(ListView32, EntriesOfTheSameTextAreToldApartByTheirData)
{
    Grid g;
    QComboBox teams(&g.container);
    teams.addItem(QStringLiteral("Stelle"), QVariant::fromValue(qint16(5)));
    teams.addItem(QStringLiteral("Stelle"), QVariant::fromValue(qint16(6)));
    g.list->item(0, 1)->setText(QStringLiteral("Stelle"));
    g.list->item(0, 1)->setData(Qt::UserRole, QVariant::fromValue(qint16(6)));
    ListViewCell cell{QPoint(), 0, 1};
    OpenCellEditor(*g.list, cell, teams);
    EXPECT_EQ(teams.currentIndex(), 1);
    CommitCellEditor(*g.list, cell, teams);
    EXPECT_EQ(g.list->item(0, 1)->data(Qt::UserRole).value<qint16>(), 6);
}

TEST(ListView32, CommittingWritesTheEntryAndMovesOn)
{
    Grid g;
    ListViewCell cell{QPoint(), 1, 1};
    OpenCellEditor(*g.list, cell, *g.editor);
    g.editor->setCurrentIndex(12);
    CommitCellEditor(*g.list, cell, *g.editor);
    EXPECT_TRUE(g.editor->isHidden());
    EXPECT_EQ(g.text(1, 1), QStringLiteral("Injured 1"));
    EXPECT_EQ(cell.row, 1);
    EXPECT_EQ(cell.column, 2);

    // Hidden: nothing changes, not even the record.
    g.editor->setCurrentIndex(0);
    CommitCellEditor(*g.list, cell, *g.editor);
    EXPECT_EQ(g.text(1, 2), QStringLiteral("r1c2"));
    EXPECT_EQ(cell.row, 1);
    EXPECT_EQ(cell.column, 2);

    // The last column of a row moves to column 0 of the next.
    g.editor->show();
    CommitCellEditor(*g.list, cell, *g.editor);
    EXPECT_EQ(g.text(1, 2), QStringLiteral("Starting C"));
    EXPECT_EQ(cell.row, 2);
    EXPECT_EQ(cell.column, 0);
}

TEST(ListView32, TheLastCellWrapsToTheFirst)
{
    Grid g;
    ListViewCell cell{QPoint(), 2, 2};
    g.editor->show();
    CommitCellEditor(*g.list, cell, *g.editor);
    EXPECT_EQ(cell.row, 0);
    EXPECT_EQ(cell.column, 0);
}

TEST(ListView32, AnEditorWithoutEntryLeavesTheCell)
{
    Grid g;
    ListViewCell cell{QPoint(), 0, 1};
    g.editor->setCurrentIndex(-1);
    g.editor->show();
    CommitCellEditor(*g.list, cell, *g.editor);
    EXPECT_EQ(g.text(0, 1), QStringLiteral("r0c1"));
    EXPECT_EQ(cell.column, 2);
}

} // namespace
