#include "ui/main/ComparisonGrid.h"

#include "core/roster/CodeTables.h"
#include "core/roster/TextValues.h"
#include "ui/common/Controls.h"
#include "ui/common/DropDownList.h"
#include "ui/common/FrameCacheStyle.h"
#include "ui/common/LockedComboBox.h"
#include "ui/common/Twips.h"
#include "ui/main/EntryBoxFilter.h"
#include "ui/main/GridBoxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStringListModel>

#include <algorithm>
#include <stdexcept>

namespace {

// Layout, in twips of the window. The rows stand 315 apart from 2070, where the
// superstar buttons beside the "Superstar" and "Valid Superstar" rows put them.
constexpr int HeaderHeight = 240;
constexpr int FirstRowTop = ComparisonGrid::RowsTop;
constexpr int HeaderTop = FirstRowTop - 2 * HeaderHeight;
constexpr int RowStep = ComparisonGrid::RowTwips;
constexpr int CaptionWidth = 1500;
constexpr int CellWidth = 780;
constexpr int BlockLeft[2] = {90, 7350};

// Screen position of each column, left to right: 0, 3, 1, 4, 2, 5, 6.
constexpr int ScreenSlot[GridColumns] = {0, 2, 4, 1, 3, 5, 6};

const QColor White(255, 255, 255);
const QColor Green(0, 255, 0);
const QColor Red(255, 0, 0);

constexpr int NoPositionItem = 5;

bool hasMember(const GridRow &row, int column)
{
    if (row.kind == GridRowKind::Difference)
        return true;
    return column == 0 || column == 1 || column == 3 || column == 4;
}

// The editable boxes of column 0 that take any text; every other one is typed
// into through EntryBoxFilter.
bool takesAnyText(const GridRow &row)
{
    return row.field == &PlayerRecord::ScoreArea || row.field == &PlayerRecord::DunkPack;
}

int blockOf(int row)
{
    return row < LeftBlockRows ? 0 : 1;
}

int rowTop(int row)
{
    return FirstRowTop + RowStep * (row < LeftBlockRows ? row : row - LeftBlockRows);
}

int cellLeft(int row, int column)
{
    return BlockLeft[blockOf(row)] + CaptionWidth + CellWidth * ScreenSlot[column];
}

QString memberName(const GridRow &row, int column)
{
    return QLatin1String(row.control) + QLatin1Char('_') + QString::number(column);
}

void setComboText(QComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace

using controls::editableColour;
using controls::setBackground;
using controls::setCaptionLook;

QColor DifferenceColour(const QString &text)
{
    const double value = numericValue(text);
    if (value > 0)
        return Green;
    if (value < 0)
        return Red;
    return White;
}

std::optional<int> cellNumber(const QString &text)
{
    static const QRegularExpression whole(QStringLiteral("^\\s*(-?\\d{1,9})\\s*$"));
    const QRegularExpressionMatch m = whole.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

ComparisonGrid::ComparisonGrid(QWidget *window, const RosterModel &model)
    : m_model(model)
    , m_window(window)
{
    buildHeaders(window);
    m_area = new QScrollArea(window);
    m_area->setObjectName(QStringLiteral("gridArea"));
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setFocusPolicy(Qt::NoFocus);
    // The rows fit the window's width, the scroll bar included.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *rows = new GridRowsArea;
    m_rows = rows;
    m_rows->setObjectName(QStringLiteral("gridRows"));
    const int lastRowBottom = rowTop(LeftBlockRows - 1) + RowStep;
    m_rows->setFixedSize(window->width(), twipsToPixels(lastRowBottom - FirstRowTop));
    controls::SharedBackgrounds backgrounds;
    for (int row = 0; row < static_cast<int>(GridRows.size()); ++row)
        buildRow(*rows, row, backgrounds);
    fitCaptionFont();
    buildHint();
    m_area->setWidget(m_rows);
    fitToWindow();
}

void ComparisonGrid::buildHint()
{
    m_hint = new QLabel(QString::fromUtf8("Scegliere le cartelle dei roster «Vecchio» e «Nuovo» "
                                          "con i pulsanti \"...\" in alto, poi \"Aggiorna "
                                          "Percorsi\"."),
                        m_window);
    m_hint->setObjectName(QStringLiteral("gridHint"));
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setFrameShape(QFrame::Box);
    m_hint->setAutoFillBackground(true);
    QPalette look = m_hint->palette();
    look.setColor(QPalette::Window, QColor(255, 255, 225));
    m_hint->setPalette(look);
    // Between the headers and the rows, which move down by its height while it shows.
    m_hint->setGeometry(
        twipsRect(BlockLeft[0], FirstRowTop,
                  BlockLeft[1] + CaptionWidth + CellWidth * GridColumns - BlockLeft[0], RowStep));
    m_hint->hide();
}

void ComparisonGrid::showHint(bool shown)
{
    m_hintShown = shown;
    m_hint->setVisible(shown);
    fitToWindow();
}

QString ComparisonGrid::cellState(int row, int column) const
{
    if (const QComboBox *list = comboCell(row, column))
        return QStringLiteral("#") + QString::number(list->currentIndex());
    return textCell(row, column)->text();
}

void ComparisonGrid::rememberPlayerOne()
{
    for (int row = 0; row < static_cast<int>(GridRows.size()); ++row)
        m_playerOneShown[static_cast<std::size_t>(row)] = cellState(row, 0);
}

bool ComparisonGrid::playerOneEdited() const
{
    for (int row = 0; row < static_cast<int>(GridRows.size()); ++row) {
        const QString &shown = m_playerOneShown[static_cast<std::size_t>(row)];
        const QString now = cellState(row, 0);
        if (now == shown)
            continue;
        const std::optional<int> number = cellNumber(now);
        if (!number || number != cellNumber(shown))
            return true;
    }
    return false;
}

void ComparisonGrid::fitCaptionFont()
{
    // One font for the whole caption column, the largest up to the window's in which
    // every caption fits its box whole.
    constexpr qreal SmallestPointSize = 6;
    std::vector<QLabel *> captions(m_captions.begin(), m_captions.end());
    // The longest texts first: a font too large is then found out by the first few
    // captions instead of after measuring most of them.
    std::stable_sort(captions.begin(), captions.end(),
                     [](QLabel *a, QLabel *b) { return a->text().size() > b->text().size(); });
    QLabel *probe = captions.front();
    // A caption's size hint is its text's bounds and what its frame and indent add,
    // which is the same for every caption in one font: that part is measured on one
    // caption, the texts with the font's metrics (a size hint lays its text out three
    // times over).
    const auto allFit = [&captions, probe](const QFont &f) {
        probe->setFont(f);
        const QFontMetrics metrics = probe->fontMetrics();
        const auto textWidth = [&metrics](const QLabel *caption) {
            return metrics
                .boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::TextExpandTabs,
                              caption->text())
                .width();
        };
        const int frame = probe->sizeHint().width() - textWidth(probe);
        return std::all_of(captions.begin(), captions.end(), [&](const QLabel *caption) {
            return textWidth(caption) + frame <= caption->width();
        });
    };
    QFont font = probe->font();
    while (!allFit(font) && font.pointSizeF() > SmallestPointSize)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    for (QLabel *caption : captions)
        caption->setFont(font);
}

QRect ComparisonGrid::inRowArea(const QRect &windowPlace)
{
    return windowPlace.translated(0, -twipsToPixels(FirstRowTop));
}

void ComparisonGrid::fitToWindow()
{
    const int top = twipsToPixels(FirstRowTop + (m_hintShown ? RowStep : 0));
    m_area->setGeometry(0, top, m_window->width(), std::max(0, m_window->height() - top));
}

int ComparisonGrid::rowOf(qint16 PlayerRecord::*field)
{
    for (std::size_t i = 0; i < GridRows.size(); ++i) {
        if (GridRows[i].field == field)
            return static_cast<int>(i);
    }
    throw std::logic_error("a record member has no row in the grid");
}

QLineEdit *ComparisonGrid::textCell(int row, int column) const
{
    return qobject_cast<QLineEdit *>(m_cells[row][column]);
}

QComboBox *ComparisonGrid::comboCell(int row, int column) const
{
    return qobject_cast<QComboBox *>(m_cells[row][column]);
}

void ComparisonGrid::buildHeaders(QWidget *window)
{
    // Each title stands over its pair of columns (screen slots), each subtitle over
    // one column: "Nuovo" over 0 and 3, "Vecchio" over 1 and 4, "Differenza" over 2
    // and 5, "Confronto" over 6.
    struct Header
    {
        const char *text;
        int firstSlot;
        int span;
        int line;
    };
    const Header headers[] = {
        {"Nuovo", 0, 2, 0},     {"Vecchio", 2, 2, 0},  {"Differenza", 4, 2, 0},
        {"Confronto", 6, 1, 0}, {"Player 1", 0, 1, 1}, {"Player 2", 1, 1, 1},
        {"Player 1", 2, 1, 1},  {"Player 2", 3, 1, 1}, {"Player 1", 4, 1, 1},
        {"Player 2", 5, 1, 1},  {"P1-P2", 6, 1, 1},
    };
    for (int block = 0; block < 2; ++block) {
        for (const Header &h : headers) {
            auto *label = new QLabel(QString::fromUtf8(h.text), window);
            label->setAlignment(Qt::AlignCenter);
            const int left = BlockLeft[block] + CaptionWidth + CellWidth * h.firstSlot;
            // "Confronto" is wider than its one column: let it reach into the margin.
            const int width = CellWidth * h.span + (h.firstSlot == 6 ? 240 : 0);
            label->setGeometry(twipsRect(h.firstSlot == 6 ? left - 120 : left,
                                         HeaderTop + HeaderHeight * h.line, width, HeaderHeight));
        }
    }
}

void ComparisonGrid::buildRow(GridRowsArea &rows, int row, controls::SharedBackgrounds &backgrounds)
{
    const GridRow &r = GridRows[static_cast<std::size_t>(row)];
    auto *caption = new QLabel(QString::fromUtf8(r.caption), &rows);
    caption->setObjectName(QLatin1String(r.control) + QStringLiteral("_caption"));
    m_captions[static_cast<std::size_t>(row)] = caption;
    caption->setToolTip(caption->text());
    setCaptionLook(caption);
    caption->setGeometry(
        inRowArea(twipsRect(BlockLeft[blockOf(row)], rowTop(row), CaptionWidth, RowStep)));

    for (int column = 0; column < GridColumns; ++column) {
        if (!hasMember(r, column))
            continue;
        const bool editable = column == 0 && r.editLength != ReadOnly;
        QWidget *w = nullptr;
        if (r.cell == GridCell::Position || r.cell == GridCell::Superstar) {
            // Only the positions of column 0 can be dropped down; the superstar
            // values change through the superstar editor.
            auto *combo = editable && r.cell == GridCell::Position ? new DropDownList(&rows)
                                                                   : new LockedComboBox(&rows);
            w = combo;
        } else {
            auto *box = new GridTextBox(&rows);
            rows.addBox(box);
            box->setStyle(FrameCacheStyle::shared());
            box->setReadOnly(!editable);
            if (editable && r.editLength > 0)
                box->setMaxLength(r.editLength);
            if (editable && !takesAnyText(r))
                EntryBoxFilter::install(box);
            w = box;
        }
        w->setObjectName(memberName(r, column));
        // Tab goes from one editable cell of column 0 to the next; a read-only cell
        // still takes a click, to select and copy its text.
        if (!editable)
            w->setFocusPolicy(Qt::ClickFocus);
        int width = CellWidth;
        if (r.cell == GridCell::Team) {
            // Members 1 and 4 are as wide as two cells, under "Nuovo" and
            // "Vecchio"; members 0 and 3 take the new teams and stay hidden.
            width = 2 * CellWidth;
            const int slot = column == 1 ? 0 : column == 4 ? 2 : ScreenSlot[column];
            w->setGeometry(inRowArea(twipsRect(BlockLeft[1] + CaptionWidth + CellWidth * slot,
                                               rowTop(row), width, RowStep)));
            w->setVisible(column == 1 || column == 4);
        } else {
            w->setGeometry(
                inRowArea(twipsRect(cellLeft(row, column), rowTop(row), width, RowStep)));
        }
        const bool orange = column == 0 && (editable || r.cell == GridCell::Superstar);
        if (orange)
            backgrounds.set(w, editableColour());
        else if (r.cell != GridCell::Height)
            backgrounds.set(w, White);
        m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = w;
    }
}

void ComparisonGrid::fillPositionLists(const QStringList &items)
{
    fillPlayerLists({rowOf(&PlayerRecord::Position), rowOf(&PlayerRecord::Position2)}, items);
}

void ComparisonGrid::fillSuperstarLists(const QStringList &items)
{
    fillPlayerLists({rowOf(&PlayerRecord::Superstar), rowOf(&PlayerRecord::Validsstar)}, items);
}

void ComparisonGrid::fillPlayerLists(std::initializer_list<int> rows, const QStringList &items)
{
    // The items never change, so every list of these rows shows the same model: one
    // copy of them instead of one per list.
    auto *shared = new QStringListModel(items, m_rows);
    for (int row : rows) {
        for (int column : {0, 1, 3, 4}) {
            comboCell(row, column)->setModel(shared);
            comboCell(row, column)->setCurrentIndex(-1);
        }
    }
}

void ComparisonGrid::showField(int row, int column, const PlayerRecord &record)
{
    const GridRow &r = GridRows[static_cast<std::size_t>(row)];
    switch (r.cell) {
    case GridCell::Number: {
        QLineEdit *box = textCell(row, column);
        const QString text = QString::number(record.*r.field);
        // The limit is for typing: a stored value longer than it is shown whole,
        // since a line edit cuts its text at the limit and a save would then write
        // the cut value back.
        if (column == 0 && r.editLength > 0)
            box->setMaxLength(std::max(r.editLength, static_cast<int>(text.size())));
        box->setText(text);
        break;
    }
    case GridCell::Position:
        setComboText(comboCell(row, column), AssegnaPos(record.*r.field));
        break;
    case GridCell::Superstar:
        setComboText(comboCell(row, column), QString::number(record.*r.field));
        break;
    case GridCell::Height:
        textCell(row, column)->setText(record.Height);
        break;
    case GridCell::Team: {
        // A long label shows its beginning, where the city stands.
        QLineEdit *box = textCell(row, column);
        box->setText(AssegnaTeam(record.*r.field, m_model.Teams()));
        box->setCursorPosition(0);
        break;
    }
    }
}

void ComparisonGrid::blankPlainRows(int column)
{
    for (int row = 0; row < static_cast<int>(GridRows.size()); ++row) {
        const GridRow &r = GridRows[static_cast<std::size_t>(row)];
        if (r.kind != GridRowKind::Plain)
            continue;
        switch (r.cell) {
        case GridCell::Position:
            comboCell(row, column)->setCurrentIndex(NoPositionItem);
            break;
        case GridCell::Superstar:
            comboCell(row, column)->setCurrentIndex(0);
            break;
        default:
            textCell(row, column)->clear();
        }
    }
}

void ComparisonGrid::blankDifferenceRows(int column, bool whiten)
{
    for (int row = 0; row < static_cast<int>(GridRows.size()); ++row) {
        if (GridRows[static_cast<std::size_t>(row)].kind != GridRowKind::Difference)
            continue;
        textCell(row, column)->clear();
        if (whiten)
            setBackground(cell(row, column), White);
    }
}

void ComparisonGrid::FillPlayerColumn(int kind, const PlayerRecord &record, int slot)
{
    const int c = kind + 3 * slot;
    for (int row = 0; row < static_cast<int>(GridRows.size()); ++row)
        showField(row, c, record);
    if (c == 0)
        rememberPlayerOne();
    if (kind == 0) {
        blankPlainRows(c + 1);
        blankDifferenceRows(c + 1, false);
        blankDifferenceRows(c + 2, true);
        return;
    }
    fillDifferences(c, record);
    refreshComparison();
}

void ComparisonGrid::fillDifferences(int oldColumn, const PlayerRecord &old)
{
    const int d = oldColumn + 1;
    for (int row = 0; row < static_cast<int>(GridRows.size()); ++row) {
        const GridRow &r = GridRows[static_cast<std::size_t>(row)];
        if (r.kind != GridRowKind::Difference)
            continue;
        const std::optional<int> now = cellNumber(textCell(row, oldColumn - 1)->text());
        QLineEdit *box = textCell(row, d);
        box->setText(now ? QString::number(*now - old.*r.field) : QString());
        setBackground(box, DifferenceColour(box->text()));
    }
}

bool ComparisonGrid::bothPlayersShown() const
{
    const int row = rowOf(&PlayerRecord::Position);
    return !comboCell(row, 0)->currentText().trimmed().isEmpty() &&
           !comboCell(row, 3)->currentText().trimmed().isEmpty();
}

void ComparisonGrid::refreshComparison()
{
    // A player who shows no position counts as not shown: no values of an earlier
    // pair may stay.
    if (!bothPlayersShown()) {
        blankDifferenceRows(6, true);
        return;
    }
    for (int row = 0; row < static_cast<int>(GridRows.size()); ++row) {
        if (GridRows[static_cast<std::size_t>(row)].kind != GridRowKind::Difference)
            continue;
        // Player 1's unsaved edits count; a cell that holds no whole number leaves
        // its comparison empty.
        const std::optional<int> one = cellNumber(textCell(row, 0)->text());
        const std::optional<int> two = cellNumber(textCell(row, 3)->text());
        QLineEdit *box = textCell(row, 6);
        box->setText(one && two ? QString::number(*one - *two) : QString());
        setBackground(box, DifferenceColour(box->text()));
    }
}

void ComparisonGrid::ClearPlayerColumn(int kind, int slot)
{
    const int c = kind + 3 * slot;
    blankPlainRows(c);
    blankDifferenceRows(c, false);
    if (kind == 0) {
        blankPlainRows(c + 1);
        blankDifferenceRows(c + 1, false);
        blankDifferenceRows(c + 2, true);
    } else {
        blankDifferenceRows(c + 1, true);
    }
    blankDifferenceRows(6, true);
    if (c == 0)
        rememberPlayerOne();
}
