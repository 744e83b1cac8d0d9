#pragma once

#include "core/roster/RatingsTable.h"

#include <QAbstractTableModel>

#include <utility>

// The ratings list as the list view shows it: one row a player, one column a field,
// the first column left-aligned and every other centred. The display role shows a
// text without the blanks that pad it on the right; StoredTextRole gives it as the
// list holds it.
class RatingsListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int StoredTextRole = Qt::UserRole;

    explicit RatingsListModel(bool hotSpots, QObject *parent = nullptr);

    const RatingsList &list() const { return m_list; }

    // Changes the rows; the views are told once, when the change is done, so that a
    // fill of many rows does not repaint row by row.
    template <typename Change> void update(Change &&change)
    {
        beginResetModel();
        std::forward<Change>(change)(m_list);
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    RatingsList m_list;
};
