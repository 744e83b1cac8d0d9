#include "ui/consulta/RatingsListModel.h"

#include "core/roster/TextValues.h"

#include <QCoreApplication>

namespace {

QVariant alignment(int column)
{
    const Qt::Alignment a = column == 0 ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter;
    return static_cast<int>(a);
}

} // namespace

RatingsListModel::RatingsListModel(bool hotSpots, QObject *parent)
    : QAbstractTableModel(parent)
    , m_list(hotSpots)
{
}

int RatingsListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list.rowCount();
}

int RatingsListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list.columnCount();
}

QVariant RatingsListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    // The names come padded to their column's width, as the table stores them: shown
    // with the pad, a centred name sits off centre and a short one is cut short. The
    // list itself (its sort, the export) keeps the stored text.
    if (role == Qt::DisplayRole)
        return trimTrailingBlanks(m_list.text(index.row(), index.column()));
    if (role == StoredTextRole)
        return m_list.text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return alignment(index.column());
    return QVariant();
}

QVariant RatingsListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_list.columnCount())
        return QVariant();
    if (role == Qt::DisplayRole) {
        // The game's names have no translation and show as they are.
        const QLatin1StringView header =
            ratingsColumns(m_list.hotSpots())[static_cast<std::size_t>(section)].header;
        return QCoreApplication::translate("ListColumn",
                                           QByteArray(header.data(), header.size()).constData());
    }
    if (role == Qt::TextAlignmentRole)
        return alignment(section);
    return QVariant();
}
