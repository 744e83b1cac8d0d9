#pragma once

#include "core/roster/ComparisonCharts.h"

#include <QByteArray>
#include <QWidget>

#include <vector>

class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

// The comparison window's page "Grafici": for the rows the list shows, each team's
// average of a rating in the old and the new roster ("Media per squadra", horizontal
// bars so that some thirty team names read, sorted by the change, the largest rise on
// top), and how many players changed it by how much ("Distribuzione delle
// variazioni"). The rating is chosen in cbRating, OverAll until then. The page only
// draws: the figures are the core's (comparisonCharts), made by the window from its
// list.
class ComparisonChartsPage : public QWidget
{
    Q_OBJECT

public:
    explicit ComparisonChartsPage(QWidget *parent = nullptr);
    ~ComparisonChartsPage() override;

    // The ratings the list shows, in cbRating; the one chosen stays when the list still
    // has it, otherwise OverAll is chosen.
    void setRatings(const ComparisonList &list);
    // The list's column of the chosen rating (from 0), -1 when there is none.
    int chosenColumn() const;

    void draw(ComparisonCharts charts);
    const ComparisonCharts &charts() const { return m_charts; }

    // The charts drawn, as PNG files of a size of their own, whatever the window's;
    // their titles name the team entry, scope.
    QByteArray teamsPng(const QString &scope) const;
    QByteArray changesPng(const QString &scope) const;

signals:
    void ratingChosen();
    // A click on a team's bars.
    void teamClicked(qint16 team);
    void exportClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *m_rating = nullptr;
    QLabel *m_caption = nullptr;
    QPushButton *m_export = nullptr;
    QScrollArea *m_teamsArea = nullptr;
    QChartView *m_teams = nullptr;
    QChartView *m_changes = nullptr;
    std::vector<int> m_columns; // the list's column of each entry of cbRating
    ComparisonCharts m_charts;
    // The figures of the bar under the pointer, shown when it pauses there.
    QString m_teamsTip;
    QString m_changesTip;
};
