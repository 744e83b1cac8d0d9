#include "ui/unisci/ConflictListModel.h"

#include "core/merge/MergeReport.h"
#include "ui/common/Controls.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>
#include <array>

namespace {

// The source texts, shown translated.
constexpr std::array<const char *, ConflictListModel::ColumnCount> Headers = {
    QT_TRANSLATE_NOOP("ConflictListModel", "Tabella"),
    QT_TRANSLATE_NOOP("ConflictListModel", "Giocatore"),
    QT_TRANSLATE_NOOP("ConflictListModel", "Squadra"),
    QT_TRANSLATE_NOOP("ConflictListModel", "Colonna"),
    QT_TRANSLATE_NOOP("ConflictListModel", "Base"),
    QT_TRANSLATE_NOOP("ConflictListModel", "Mio"),
    QT_TRANSLATE_NOOP("ConflictListModel", "Altro"),
    QT_TRANSLATE_NOOP("ConflictListModel", "Scelta")};

// A team's label as the filter lists it; players without one are listed together.
QString teamLabel(const QString &team)
{
    return team.isEmpty() ? ConflictListModel::tr("(senza squadra)") : team;
}

QStringList sortedUnique(QStringList list)
{
    std::sort(list.begin(), list.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    list.erase(std::unique(list.begin(), list.end(),
                           [](const QString &a, const QString &b) {
                               return a.compare(b, Qt::CaseInsensitive) == 0;
                           }),
               list.end());
    return list;
}

} // namespace

QColor ConflictListModel::mioColour()
{
    return controls::editableColour();
}

QColor ConflictListModel::altroColour()
{
    return QColor(150, 200, 255);
}

ConflictListModel::ConflictListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void ConflictListModel::setMerge(const RosterMerge *merge)
{
    m_merge = merge;
    setFilter(QString(), QString());
}

void ConflictListModel::setFilter(const QString &team, const QString &column)
{
    beginResetModel();
    m_rows.clear();
    if (m_merge) {
        const std::vector<MergeConflict> &conflicts = m_merge->conflicts();
        for (std::size_t i = 0; i < conflicts.size(); ++i) {
            const MergeConflict &c = conflicts[i];
            if (!team.isEmpty() && teamOf(c).compare(team, Qt::CaseInsensitive) != 0)
                continue;
            if (!column.isEmpty() && c.column.compare(column, Qt::CaseInsensitive) != 0)
                continue;
            m_rows.push_back(static_cast<int>(i));
        }
    }
    endResetModel();
}

void ConflictListModel::choicesChanged()
{
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

QString ConflictListModel::teamOf(const MergeConflict &c) const
{
    return teamLabel(m_merge->entries()[static_cast<std::size_t>(c.entry)].team);
}

QStringList ConflictListModel::teams() const
{
    QStringList out;
    if (m_merge) {
        for (const MergeConflict &c : m_merge->conflicts())
            out << teamOf(c);
    }
    return sortedUnique(out);
}

QStringList ConflictListModel::columns() const
{
    QStringList out;
    if (m_merge) {
        for (const MergeConflict &c : m_merge->conflicts())
            out << c.column;
    }
    return sortedUnique(out);
}

int ConflictListModel::conflictAt(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[static_cast<std::size_t>(row)] : -1;
}

int ConflictListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ConflictListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ConflictListModel::data(const QModelIndex &index, int role) const
{
    const int conflict = index.isValid() ? conflictAt(index.row()) : -1;
    if (conflict < 0 || index.column() >= ColumnCount)
        return QVariant();
    const MergeConflict &c = m_merge->conflicts()[static_cast<std::size_t>(conflict)];
    const MergeEntry &e = m_merge->entries()[static_cast<std::size_t>(c.entry)];
    const bool altro = c.choice == MergeSide::Altro;
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case TableColumn:
            return m_merge->summary()[static_cast<std::size_t>(c.table)].fileName;
        case PlayerColumn:
            return e.kind == MergeEntry::Kind::Player ? entryName(e) : tr("(squadra)");
        case TeamColumn:
            return teamOf(c);
        case FieldColumn:
            return c.column;
        case BaseColumn:
            return c.hasBase ? c.base : tr("(nessuna)");
        case MioColumn:
            return c.mio;
        case AltroColumn:
            return c.altro;
        case ChoiceColumn:
            return altro ? tr("Altro") : tr("Mio");
        }
        break;
    case Qt::BackgroundRole:
        if (column == ChoiceColumn || column == (altro ? AltroColumn : MioColumn))
            return altro ? altroColour() : mioColour();
        break;
    case Qt::ForegroundRole:
        // The value that loses is greyed.
        if (column == (altro ? MioColumn : AltroColumn))
            return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        break;
    case Qt::TextAlignmentRole:
        if (column >= BaseColumn)
            return QVariant::fromValue(Qt::AlignCenter);
        break;
    case Qt::ToolTipRole:
        if (column == ChoiceColumn || column == MioColumn || column == AltroColumn)
            return tr("M: il valore del mio; A: quello dell'altro; Spazio: l'altro "
                      "dei due. Anche con un doppio clic sul valore.");
        break;
    default:
        break;
    }
    return QVariant();
}

QVariant ConflictListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount)
        return QVariant();
    return tr(Headers[static_cast<std::size_t>(section)]);
}
