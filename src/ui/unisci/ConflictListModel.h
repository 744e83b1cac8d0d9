#pragma once

#include "core/merge/RosterMerge.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <vector>

// The conflicts of a merge as "Unisci Roster" lists them: one row a conflict (table,
// player or team, his team, column, the values of Base, Mio and Altro, the choice),
// those of a team and of a column only when a filter asks. The cell of the side that
// wins is coloured with that side's colour, the other side's value greyed, so that a
// glance tells what will be written.
class ConflictListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        TableColumn,
        PlayerColumn,
        TeamColumn,
        FieldColumn,
        BaseColumn,
        MioColumn,
        AltroColumn,
        ChoiceColumn,
        ColumnCount
    };

    // The colours of the side that wins a cell: Mio's is the editor's own (the roster
    // it edits), Altro's a light blue.
    static QColor mioColour();
    static QColor altroColour();

    explicit ConflictListModel(QObject *parent = nullptr);

    // The merge listed, or none; the filters are cleared. The merge must outlive its
    // use here.
    void setMerge(const RosterMerge *merge);
    // The conflicts listed: those of players (and rows) of the team labelled `team`, and
    // of `column`; an empty text for either lets all through.
    void setFilter(const QString &team, const QString &column);
    // The merge's choices changed: the rows are drawn again.
    void choicesChanged();

    // The team labels and the columns the conflicts have, sorted, for the filters.
    QStringList teams() const;
    QStringList columns() const;
    // A row's conflict (into the merge's conflicts()), -1 outside the list.
    int conflictAt(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString teamOf(const MergeConflict &c) const;

    const RosterMerge *m_merge = nullptr;
    std::vector<int> m_rows; // conflicts listed, in the merge's order
};
