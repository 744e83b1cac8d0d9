#include "ui/consulta/FrmConsulta.h"

#include "core/roster/CodeTables.h"
#include "core/roster/RatingsCsv.h"
#include "ui/common/Controls.h"
#include "ui/common/CsvExport.h"
#include "ui/common/ExportFolderBox.h"
#include "ui/common/ScreenPlacement.h"
#include "ui/common/Twips.h"
#include "ui/common/WaitCursor.h"
#include "ui/consulta/RatingsListModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>

namespace {

// The list keeps its left and top; its size follows the window's, less these.
constexpr int ListLeft = 105;
constexpr int ListTop = 1260;
constexpr int ListWidthMargin = 360;
constexpr int ListHeightMargin = 1770;
// The lowest the window gets, on a small screen: the controls and a few rows.
constexpr int MinimumHeight = 4500;

// The position boxes: CheckN shows code 5 - N, from "PG" at the top to "C".
constexpr int PositionBoxes = 5;
constexpr std::array<int, 2> PositionBoxLeft = {4305, 5145}; // primary, secondary
constexpr int PositionBoxTop = 105;
constexpr int PositionBoxStep = 210;

} // namespace

using controls::comboBox;
using controls::dialogButton;
using controls::rightLabel;

FrmConsulta::FrmConsulta(const RosterHost &host, QWidget *parent)
    : QDialog(parent)
    , m_model(host.model())
    , m_programDir(host.programDir())
{
    setObjectName(QStringLiteral("FrmConsulta"));
    setWindowTitle(tr("Consultazione Ratings"));
    // Resizable, without a minimise button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    buildControls();
    buildList();

    m_entries = teamScopeEntries(m_model.Teams());
    for (const TeamScopeEntry &entry : m_entries)
        m_cbTeam->addItem(entry.caption());
    m_cbTeam->setCurrentIndex(-1);

    setMinimumSize(ExportFolderBox::narrowestWindow(), twipsToPixels(MinimumHeight));
    resize(twipsSize(ExportFolderBox::LaidOutWidth, 7515));
    centreOnScreen(this);
    // A hidden window gets its resize event only when shown.
    placeControls();
}

FrmConsulta::~FrmConsulta() = default;

void FrmConsulta::buildControls()
{
    rightLabel(this, "Label3", tr("Team"), twipsRect(210, 420, 540, 330));
    m_cbTeam = comboBox(this, QStringLiteral("cbTeam_0"), twipsRect(945, 420, 3165, 315));
    // activated comes with every choice of the user, also of the entry already chosen.
    connect(m_cbTeam, &QComboBox::activated, this, &FrmConsulta::ChooseTeamScope);
    // Below the team list: the list shows only the players whose names hold the text.
    rightLabel(this, "lCerca", tr("Cerca"), twipsRect(210, 840, 540, 330));
    m_cCerca = new QLineEdit(this);
    m_cCerca->setObjectName(QStringLiteral("cCerca"));
    m_cCerca->setClearButtonEnabled(true);
    m_cCerca->setGeometry(twipsRect(945, 840, 3165, 315));
    connect(m_cCerca, &QLineEdit::textChanged, this, &FrmConsulta::ChooseTeamScope);

    for (int slot = 0; slot < 2; ++slot) {
        for (int n = 1; n <= PositionBoxes; ++n) {
            const int code = PositionBoxes - n;
            auto *box = new QCheckBox(AssegnaPos(static_cast<qint16>(code)), this);
            box->setObjectName(QStringLiteral("Check%1_%2").arg(n).arg(slot));
            box->setGeometry(twipsRect(PositionBoxLeft[static_cast<std::size_t>(slot)],
                                       PositionBoxTop + (n - 1) * PositionBoxStep, 700, 225));
            box->setChecked(true);
            // toggled, so that a box set by code rebuilds the list as a click does.
            connect(box, &QCheckBox::toggled, this, [this, slot, code](bool checked) {
                m_filter.setShown(slot, code, checked);
                ChooseTeamScope();
            });
        }
    }

    m_export = std::make_unique<ExportFolderBox>(this, m_programDir);
    QPushButton *pEsci = dialogButton(this, "pEsci", tr("Esci"), twipsRect(14700, 315, 1800, 540));
    m_export->moveAlong(pEsci);
    connect(m_export->exportButton(), &QPushButton::clicked, this, &FrmConsulta::ExportListCsv);
    connect(pEsci, &QPushButton::clicked, this, &QWidget::close);
}

void FrmConsulta::buildList()
{
    m_rows = new RatingsListModel(m_model.NewHasHotspots(), this);
    m_lvVSSTeams = new QTreeView(this);
    m_lvVSSTeams->setObjectName(QStringLiteral("lvVSSTeams"));
    m_lvVSSTeams->setRootIsDecorated(false);
    m_lvVSSTeams->setItemsExpandable(false);
    m_lvVSSTeams->setUniformRowHeights(true);
    m_lvVSSTeams->setAllColumnsShowFocus(true);
    m_lvVSSTeams->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvVSSTeams->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvVSSTeams->setModel(m_rows);

    QHeaderView *header = m_lvVSSTeams->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    const std::span<const RatingsColumn> columns = ratingsColumns(m_model.NewHasHotspots());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int section = static_cast<int>(c);
        if (columns[c].width == 0)
            header->hideSection(section);
        else
            header->resizeSection(section, twipsToPixels(columns[c].width));
    }
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int section) { SortOnColumn(section + 1); });
}

const RatingsList &FrmConsulta::list() const
{
    return m_rows->list();
}

bool FrmConsulta::PassesPositionFilter(qint16 position, qint16 position2) const
{
    return m_filter.passes(position, position2);
}

void FrmConsulta::ChooseTeamScope()
{
    WaitCursor wait;
    const std::vector<int> teamRows =
        teamScopeRows(m_entries, m_cbTeam->currentIndex(), m_model.Teams());
    const NameSearch search(m_cCerca->text());
    m_rows->update(
        [&](RatingsList &rows) { rows.listTeamRows(m_model, teamRows, m_filter, search); });
    showSortIndicator();
}

void FrmConsulta::chooseTeam(int index)
{
    m_cbTeam->setCurrentIndex(index);
    ChooseTeamScope();
}

void FrmConsulta::SortOnColumn(int column)
{
    WaitCursor wait;
    m_rows->update([column](RatingsList &rows) { rows.sortOnColumn(column); });
    showSortIndicator();
}

void FrmConsulta::showSortIndicator()
{
    const RatingsList &rows = m_rows->list();
    m_lvVSSTeams->header()->setSortIndicator(
        rows.sortColumn() - 1,
        rows.order() == RatingsList::Order::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void FrmConsulta::ExportListCsv()
{
    const QString folder = m_export->folder();
    const int entry = m_cbTeam->currentIndex();
    if (folder.isEmpty() || entry < 0)
        return;
    exportCsvFile(this, [&] {
        // The file is named after the entry's own text, the same in every language.
        return writeRatingsCsv(folder, m_entries[static_cast<std::size_t>(entry)].text,
                               m_rows->list(), m_model.newCodePage());
    });
}

void FrmConsulta::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeControls();
}

void FrmConsulta::placeControls()
{
    // Narrower than laid out (a small screen): the export row makes room for "Esci",
    // and the list's columns scroll.
    m_export->fitToWindow(width());
    // A window smaller than the margins leaves the list empty rather than negative.
    const QRect place = twipsRect(ListLeft, ListTop, 0, 0);
    m_lvVSSTeams->setGeometry(place.x(), place.y(),
                              std::max(0, width() - twipsToPixels(ListWidthMargin)),
                              std::max(0, height() - twipsToPixels(ListHeightMargin)));
}

void FrmConsulta::done(int result)
{
    m_export->save();
    QDialog::done(result);
}
