#pragma once

#include "core/roster/RosterComparison.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The figures of the comparison window's charts, made from the rows a ComparisonList
// shows and from its differences, so that what is drawn is what is listed: the same
// team entry, the same filters, the same pairing. No widgets: the window draws them.

// The columns of a list that a chart may draw: its differences, as indexes of its
// columns, in their order.
std::vector<int> chartColumns(const ComparisonList &list);
// The one drawn until the user chooses another: OverAll; -1 when the list has none.
int defaultChartColumn(const ComparisonList &list);

// One team's average of a rating over its listed players who have an old record: the
// same players before and after, so that the change is the average of the differences
// the list shows for them.
struct TeamAverage
{
    qint16 team = 0; // the team's number in the new roster
    QString label;   // the team as the list's "Team" column shows it
    int players = 0;
    double oldAverage = 0;
    double newAverage = 0;

    double change() const { return newAverage - oldAverage; }
};

// How many listed players changed a rating by how much: one bin per change from -10 to
// +10, one for every change below and one for every change beyond.
struct ChangeHistogram
{
    static constexpr int Reach = 10;
    static constexpr int BinCount = 2 * Reach + 3;

    // The bin of a change: 0 below -Reach, then -Reach..+Reach, BinCount - 1 beyond.
    static int binOf(int change);
    // "< -10", "-10", ..., "0", "+1", ..., "+10", "> +10".
    static QString binLabel(int bin);
    // The change a bin counts: -1 below zero, 0, +1 above.
    static int binSign(int bin);

    int total() const;

    std::array<int, BinCount> counts{};
};

struct ComparisonCharts
{
    int column = -1;
    QString rating; // the column's header
    // By change, the largest rise first; equal changes by label.
    std::vector<TeamAverage> teams;
    ChangeHistogram histogram;
    // The listed players with no old record (the rookies): they have no change, so
    // neither figure counts them.
    int withoutOldRecord = 0;
};

// The figures of the list's rows for its column `column` (from 0), which must be one of
// chartColumns(list).
ComparisonCharts comparisonCharts(const ComparisonList &list, int column);

// The names of an export's pictures, without ".png", beside the CSV files' names:
// "Confronto <scope> <rating> squadre" and "Confronto <scope> <rating> variazioni".
QString teamChartName(const QString &scopeText, const QString &rating);
QString changeChartName(const QString &scopeText, const QString &rating);

// A picture of an export: its name without ".png", and the PNG file's bytes.
struct ChartImage
{
    QString name;
    QByteArray png;
};

// Writes the pictures into dir as name.png and returns their paths, in the same order,
// with the rules of the CSV files (writeCsvFiles): every name is checked and every file
// written aside before any is replaced. Throws CsvExportError, whose message the CSV
// export shows.
QStringList writeChartImages(const QString &dir, const std::vector<ChartImage> &images);
