#include "ui/confronto/ComparisonListModel.h"

#include "core/roster/TextValues.h"
#include "ui/main/ComparisonGrid.h"

#include <QBrush>
#include <QCoreApplication>

ComparisonListModel::ComparisonListModel(const RosterModel &model,
                                         std::vector<ComparisonColumn> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_list(std::make_unique<ComparisonList>(model, std::move(columns)))
{
}

void ComparisonListModel::reset(const RosterModel &model, std::vector<ComparisonColumn> columns)
{
    beginResetModel();
    m_list = std::make_unique<ComparisonList>(model, std::move(columns));
    endResetModel();
}

int ComparisonListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list->rowCount();
}

int ComparisonListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list->columnCount();
}

std::optional<int> ComparisonListModel::differenceValue(const QModelIndex &index) const
{
    const ComparisonColumn &c = m_list->columns()[static_cast<std::size_t>(index.column())];
    if (c.content != ComparisonColumn::Difference)
        return std::nullopt;
    return m_list->number(index.row(), index.column());
}

QVariant ComparisonListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return trimTrailingBlanks(m_list->text(index.row(), index.column()));
    case Qt::TextAlignmentRole:
        return static_cast<int>(Qt::AlignCenter);
    case Qt::ForegroundRole: {
        // An unchanged rating is greyed, so that the changes stand out.
        const std::optional<int> value = differenceValue(index);
        return value && *value == 0 ? QVariant(QBrush(Qt::gray)) : QVariant();
    }
    case Qt::BackgroundRole: {
        const std::optional<int> value = differenceValue(index);
        if (!value || *value == 0)
            return QVariant();
        return QBrush(DifferenceColour(QString::number(*value)));
    }
    default:
        return QVariant();
    }
}

QVariant ComparisonListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_list->columnCount())
        return QVariant();
    if (role == Qt::DisplayRole) {
        // The game's names have no translation and show as they are.
        const QString &header = m_list->columns()[static_cast<std::size_t>(section)].header;
        return QCoreApplication::translate("ListColumn", header.toUtf8().constData());
    }
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(Qt::AlignCenter);
    return QVariant();
}
