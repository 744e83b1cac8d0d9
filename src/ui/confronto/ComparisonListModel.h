#pragma once

#include "core/roster/RosterComparison.h"

#include <QAbstractTableModel>

#include <memory>
#include <utility>

// A comparison list as a list view shows it: one row a player, one column a field,
// centred; names without the blanks that pad them; a difference above zero on green
// and below zero on red, as in the main window's grid.
class ComparisonListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    ComparisonListModel(const RosterModel &model, std::vector<ComparisonColumn> columns,
                        QObject *parent = nullptr);

    const ComparisonList &list() const { return *m_list; }

    // Changes the rows; the views are told once, when the change is done.
    template <typename Change> void update(Change &&change)
    {
        beginResetModel();
        std::forward<Change>(change)(*m_list);
        endResetModel();
    }
    // A new list over the model, as it is after a reload, with no rows yet.
    void reset(const RosterModel &model, std::vector<ComparisonColumn> columns);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::optional<int> differenceValue(const QModelIndex &index) const;

    std::unique_ptr<ComparisonList> m_list;
};
