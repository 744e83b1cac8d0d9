#include "ui/confronto/FrmConfronto.h"

#include "core/roster/RatingsCsv.h"
#include "core/roster/TextValues.h"
#include "ui/common/Controls.h"
#include "ui/common/CsvExport.h"
#include "ui/common/ExportFolderBox.h"
#include "ui/common/RosterHost.h"
#include "ui/common/ScreenPlacement.h"
#include "ui/common/Twips.h"
#include "ui/common/WaitCursor.h"
#include "ui/confronto/ComparisonChartsPage.h"
#include "ui/confronto/ComparisonListModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int ListLeft = 105;
constexpr int ListTop = 1260;
constexpr int ListWidthMargin = 360;
constexpr int BottomMargin = 105;
constexpr int CaptionHeight = 300;
// The lowest the window gets, on a small screen: the controls and a few rows of each
// list.
constexpr int MinimumHeight = 5400;

// The filters, left to right; a player is listed when he has any of the ticked ones.
// Their captions are translated where shown, in the window's context.
struct FilterBox
{
    const char *name;
    const char *caption;
    ComparisonFlag flag;
    int left;
    int width;
};
constexpr int FilterLeft = 4305;
constexpr int FilterTop = 870;
constexpr std::array<FilterBox, 3> FilterBoxes = {{
    {"chkRatingCambiati", QT_TRANSLATE_NOOP("FrmConfronto", "Rating cambiati"), ChangedRating, 5610,
     2100},
    {"chkSquadraCambiata", QT_TRANSLATE_NOOP("FrmConfronto", "Cambio squadra"), ChangedTeam, 7815,
     2100},
    {"chkRookie", QT_TRANSLATE_NOOP("FrmConfronto", "Rookie (senza vecchio record)"), Rookie, 10020,
     3300},
}};

// A single team lists by name, the league by team, as the ratings browser does.
constexpr int TeamColumn = 1;
constexpr int NameColumn = 3;

// The pages under the controls: the lists first, where the window opens.
constexpr int ListPage = 0;
constexpr int ChartsPage = 1;

} // namespace

using controls::comboBox;
using controls::dialogButton;
using controls::label;

FrmConfronto::FrmConfronto(RosterHost &host, QWidget *parent)
    : QDialog(parent)
    , m_host(host)
    , m_model(host.model())
    , m_comparison(std::make_unique<RosterComparison>(m_model, numericValue(host.numIdMax()),
                                                      numericValue(host.numIdMaxRex())))
{
    setObjectName(QStringLiteral("FrmConfronto"));
    setWindowTitle(tr("Confronto Rosters"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    m_players = new ComparisonListModel(m_model, m_comparison->columns(), this);
    m_retired = new ComparisonListModel(m_model, retiredColumns(), this);
    buildControls();
    buildPages();
    // The double-click's Shift is the event's: the view's signal does not carry it.
    m_lvConfronto->viewport()->installEventFilter(this);
    connect(m_lvConfronto->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { sortOnColumn(section + 1); });
    connect(m_lvRitirati->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        m_retired->update([section](ComparisonList &rows) { rows.sortOnColumn(section + 1); });
        showSortIndicator();
    });

    fillTeamEntries();
    setMinimumSize(ExportFolderBox::narrowestWindow(), twipsToPixels(MinimumHeight));
    resize(twipsSize(ExportFolderBox::LaidOutWidth, 9615));
    // The import covers the league and the free agents: the window opens on them.
    chooseTeam(LeagueAndFreeAgentsEntry);
    centreOnScreen(this);
    // A hidden window gets its resize event only when shown.
    placeLists();
}

FrmConfronto::~FrmConfronto() = default;

void FrmConfronto::buildControls()
{
    controls::rightLabel(this, "Label3", tr("Team"), twipsRect(210, 420, 540, 330));
    m_cbTeam = comboBox(this, QStringLiteral("cbTeam_0"), twipsRect(945, 420, 3165, 315));
    connect(m_cbTeam, &QComboBox::activated, this, &FrmConfronto::fill);
    m_count = label(this, "lConteggio", QString(), twipsRect(945, FilterTop, 3165, 285));

    // The filters in a row under the export controls.
    label(this, "lMostraSolo", tr("Mostra solo:"), twipsRect(FilterLeft, FilterTop, 1200, 285));
    for (std::size_t i = 0; i < FilterBoxes.size(); ++i) {
        const FilterBox &f = FilterBoxes[i];
        auto *box = new QCheckBox(tr(f.caption), this);
        box->setObjectName(QLatin1String(f.name));
        box->setGeometry(twipsRect(f.left, FilterTop, f.width, 285));
        connect(box, &QCheckBox::toggled, this, [this, flag = f.flag](bool checked) {
            m_flags = checked ? (m_flags | flag) : (m_flags & ~unsigned(flag));
            fill();
        });
        m_filterBoxes[i] = box;
    }

    m_export = std::make_unique<ExportFolderBox>(this, m_host.programDir());
    QPushButton *pEsci = dialogButton(this, "pEsci", tr("Esci"), twipsRect(14700, 315, 1800, 540));
    m_export->moveAlong(pEsci);
    connect(m_export->exportButton(), &QPushButton::clicked, this, &FrmConfronto::exportCsv);
    connect(pEsci, &QPushButton::clicked, this, &QWidget::close);
}

void FrmConfronto::buildPages()
{
    // Where the lists stood, so that the controls above stay where they were.
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("tabConfronto"));
    m_pages->setDocumentMode(true);

    auto *lists = new QWidget(m_pages);
    lists->setObjectName(QStringLiteral("pgElenco"));
    m_lvConfronto = buildList(lists, "lvConfronto", m_players);
    m_retiredCaption = label(lists, "lRitirati", QString(), QRect());
    m_retiredCaption->setFixedHeight(twipsToPixels(CaptionHeight));
    m_lvRitirati = buildList(lists, "lvRitirati", m_retired);
    // The players list takes two thirds of the height, the retired players the rest,
    // under their caption.
    auto *column = new QVBoxLayout(lists);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_lvConfronto, 2);
    column->addWidget(m_retiredCaption);
    column->addWidget(m_lvRitirati, 1);
    m_pages->addTab(lists, tr("Elenco"));

    m_chartsPage = new ComparisonChartsPage(m_pages);
    m_chartsPage->setRatings(m_players->list());
    m_pages->addTab(m_chartsPage, tr("Grafici"));
    connect(m_chartsPage, &ComparisonChartsPage::ratingChosen, this, [this] { drawCharts(); });
    connect(m_chartsPage, &ComparisonChartsPage::teamClicked, this, &FrmConfronto::showTeam);
    connect(m_chartsPage, &ComparisonChartsPage::exportClicked, this, &FrmConfronto::exportCharts);
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == ChartsPage && m_chartsStale)
            drawCharts();
    });
}

QTreeView *FrmConfronto::buildList(QWidget *page, const char *name, ComparisonListModel *rows)
{
    auto *view = new QTreeView(page);
    view->setObjectName(QLatin1String(name));
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setModel(rows);
    QHeaderView *header = view->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    setColumnWidths(view);
    return view;
}

void FrmConfronto::setColumnWidths(QTreeView *view)
{
    const auto *rows = static_cast<const ComparisonListModel *>(view->model());
    const std::vector<ComparisonColumn> &columns = rows->list().columns();
    for (std::size_t c = 0; c < columns.size(); ++c)
        view->header()->resizeSection(static_cast<int>(c), twipsToPixels(columns[c].width));
}

void FrmConfronto::fillTeamEntries()
{
    m_entries = teamScopeEntries(m_model.Teams());
    m_cbTeam->clear();
    for (const TeamScopeEntry &entry : m_entries)
        m_cbTeam->addItem(entry.caption());
}

void FrmConfronto::refresh()
{
    // What the user chose stays; the rows are those of the rosters now loaded.
    const int entry = m_cbTeam->currentIndex();
    struct Shown
    {
        QTreeView *view;
        int sortColumn;
        ComparisonList::Order order;
        int scrolled;
    };
    const auto shown = [](QTreeView *view, const ComparisonList &rows) {
        return Shown{view, rows.sortColumn(), rows.order(), view->verticalScrollBar()->value()};
    };
    const std::array<Shown, 2> before = {shown(m_lvConfronto, m_players->list()),
                                         shown(m_lvRitirati, m_retired->list())};

    m_comparison = std::make_unique<RosterComparison>(m_model, numericValue(m_host.numIdMax()),
                                                      numericValue(m_host.numIdMaxRex()));
    m_players->reset(m_model, m_comparison->columns());
    m_retired->reset(m_model, retiredColumns());
    setColumnWidths(m_lvConfronto);
    setColumnWidths(m_lvRitirati);
    m_chartsPage->setRatings(m_players->list());
    fillTeamEntries();
    m_cbTeam->setCurrentIndex(entry < m_cbTeam->count() ? entry : LeagueAndFreeAgentsEntry);
    fill();
    for (const Shown &s : before) {
        auto *rows = static_cast<ComparisonListModel *>(s.view->model());
        if (s.sortColumn > 0 && s.sortColumn <= rows->list().columnCount()) {
            rows->update([&s](ComparisonList &list) {
                std::vector<ComparisonRow> kept;
                for (int r = 0; r < list.rowCount(); ++r)
                    kept.push_back(list.row(r));
                // Ascending first; a second sort on the column flips it.
                list.setRows(std::move(kept), s.sortColumn);
                if (s.order == ComparisonList::Order::Descending)
                    list.sortOnColumn(s.sortColumn);
            });
        }
        s.view->verticalScrollBar()->setValue(s.scrolled);
    }
    showSortIndicator();
}

const ComparisonList &FrmConfronto::players() const
{
    return m_players->list();
}

const ComparisonList &FrmConfronto::retired() const
{
    return m_retired->list();
}

void FrmConfronto::chooseTeam(int index)
{
    m_cbTeam->setCurrentIndex(index);
    fill();
}

void FrmConfronto::setFilter(ComparisonFlag flag, bool shown)
{
    for (std::size_t i = 0; i < FilterBoxes.size(); ++i) {
        if (FilterBoxes[i].flag == flag)
            m_filterBoxes[i]->setChecked(shown);
    }
}

void FrmConfronto::fill()
{
    WaitCursor wait;
    const int entry = m_cbTeam->currentIndex();
    const std::vector<qint16> teams =
        teamNumbersOf(m_model.Teams(), teamScopeRows(m_entries, entry, m_model.Teams()));
    const int column = entry > LeagueAndFreeAgentsEntry ? NameColumn : TeamColumn;
    m_players->update([&](ComparisonList &rows) {
        rows.setRows(m_comparison->shownPlayers(teams, m_flags), column);
    });
    m_retired->update([&](ComparisonList &rows) {
        rows.setRows(m_comparison->shownRetired(teams), column == NameColumn ? 2 : 1);
    });
    m_count->setText(tr("%n giocatori", nullptr, m_players->list().rowCount()));
    m_retiredCaption->setText(
        tr("Ritirati: %n giocatori del vecchio roster senza corrispondente nel nuovo", nullptr,
           m_retired->list().rowCount()));
    showSortIndicator();
    // The charts are drawn when seen: most openings never show them.
    m_chartsStale = true;
    if (m_pages->currentIndex() == ChartsPage)
        drawCharts();
}

void FrmConfronto::drawCharts()
{
    m_chartsStale = false;
    const int column = m_chartsPage->chosenColumn();
    m_chartsPage->draw(column < 0 ? ComparisonCharts{}
                                  : comparisonCharts(m_players->list(), column));
}

const ComparisonCharts &FrmConfronto::charts()
{
    if (m_chartsStale)
        drawCharts();
    return m_chartsPage->charts();
}

void FrmConfronto::showPage(int page)
{
    m_pages->setCurrentIndex(page);
}

void FrmConfronto::showTeam(qint16 team)
{
    for (std::size_t e = 0; e < m_entries.size(); ++e) {
        const int row = m_entries[e].teamRow;
        if (row >= 0 && m_model.Teams()[static_cast<std::size_t>(row)][0].TEAMNUM == team) {
            chooseTeam(static_cast<int>(e));
            // The team's players are what the click asks for.
            showPage(ListPage);
            return;
        }
    }
}

void FrmConfronto::sortOnColumn(int column)
{
    WaitCursor wait;
    m_players->update([column](ComparisonList &rows) { rows.sortOnColumn(column); });
    showSortIndicator();
}

void FrmConfronto::showSortIndicator()
{
    const auto indicate = [](QTreeView *view, const ComparisonList &rows) {
        view->header()->setSortIndicator(rows.sortColumn() - 1,
                                         rows.order() == ComparisonList::Order::Ascending
                                             ? Qt::AscendingOrder
                                             : Qt::DescendingOrder);
    };
    indicate(m_lvConfronto, m_players->list());
    indicate(m_lvRitirati, m_retired->list());
}

void FrmConfronto::showRow(int row, int slot)
{
    if (row < 0 || row >= m_players->list().rowCount())
        return;
    const int newIndex = m_players->list().row(row).newIndex;
    emit showingPlayer();
    // Slot 0 asks about player 1's unsaved edits first, and may reload: the row's
    // player was taken before.
    m_host.showPlayerInSlot(slot, newIndex);
}

bool FrmConfronto::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lvConfronto->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto *click = static_cast<QMouseEvent *>(event);
        const QModelIndex index = m_lvConfronto->indexAt(click->position().toPoint());
        if (click->button() == Qt::LeftButton && index.isValid()) {
            showRow(index.row(), click->modifiers().testFlag(Qt::ShiftModifier) ? 1 : 0);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmConfronto::exportCsv()
{
    QString folder = m_export->folder();
    const int entry = m_cbTeam->currentIndex();
    if (entry < 0)
        return;
    // No folder yet: the chooser asks for one; a cancel exports nothing.
    if (folder.isEmpty())
        folder = m_export->choose();
    if (folder.isEmpty())
        return;
    // The retired players beside the players, in a file of their own. The files are
    // named after the entry's own text, the same in every language.
    exportCsvFiles(this, [&] {
        return writeComparisonCsv(folder, m_entries[static_cast<std::size_t>(entry)].text,
                                  m_players->list(), m_retired->list(), m_model.newCodePage());
    });
}

void FrmConfronto::exportCharts()
{
    const int entry = m_cbTeam->currentIndex();
    if (entry < 0 || charts().column < 0)
        return;
    // Into the CSV files' folder, asked for in the same way.
    QString folder = m_export->folder();
    if (folder.isEmpty())
        folder = m_export->choose();
    if (folder.isEmpty())
        return;
    exportCsvFiles(this, [&] {
        // Named as the CSV files are; the pictures' titles name the entry as shown.
        const QString scope = m_entries[static_cast<std::size_t>(entry)].text;
        const QString shown = m_cbTeam->itemText(entry);
        const QString rating = m_chartsPage->charts().rating;
        return writeChartImages(
            folder, {{teamChartName(scope, rating), m_chartsPage->teamsPng(shown)},
                     {changeChartName(scope, rating), m_chartsPage->changesPng(shown)}});
    });
}

void FrmConfronto::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeLists();
}

void FrmConfronto::placeLists()
{
    // Narrower than laid out (a small screen): the export row makes room for "Esci",
    // and the lists' columns scroll.
    m_export->fitToWindow(width());
    // The pages take the room below the controls.
    const int left = twipsToPixels(ListLeft);
    const int top = twipsToPixels(ListTop);
    const int width = std::max(0, this->width() - twipsToPixels(ListWidthMargin));
    const int room = std::max(0, height() - top - twipsToPixels(BottomMargin));
    m_pages->setGeometry(left, top, width, room);
}

void FrmConfronto::done(int result)
{
    m_export->save();
    QDialog::done(result);
}
