#include "ui/unisci/FrmUnisci.h"

#include "core/merge/MergeError.h"
#include "core/merge/MergeReport.h"
#include "core/merge/RosterPatch.h"
#include "core/roster/TextValues.h"
#include "ui/anteprima/FrmAnteprima.h"
#include "ui/common/BrowseForFolder.h"
#include "ui/common/Controls.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/ScreenPlacement.h"
#include "ui/common/Twips.h"
#include "ui/common/WaitCursor.h"
#include "ui/unisci/ConflictListModel.h"
#include "ui/unisci/FrmEsporta.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <set>

using controls::dialogButton;
using controls::rightLabel;

namespace {

// The window at its full size fits a screen of 1024 × 600 in width; lower screens take
// it down to its minimum height, the lists giving up the room.
constexpr int Width = 15000;
constexpr int Height = 9000;
constexpr int MinimumHeight = 7350;
constexpr int Margin = 120;
constexpr int TabsTop = 3600;
constexpr int BottomRow = 600; // from the bottom edge
constexpr int BottomHeight = 450;

struct ListColumn
{
    const char *caption; // the source text, shown translated
    int width;
};

// The summary: one row a table.
constexpr ListColumn SummaryColumns[] = {
    {QT_TRANSLATE_NOOP("FrmUnisci", "Tabella"), 1650},
    {QT_TRANSLATE_NOOP("FrmUnisci", "Dall'altro"), 1350},
    {QT_TRANSLATE_NOOP("FrmUnisci", "Tenute come nel mio"), 2100},
    {QT_TRANSLATE_NOOP("FrmUnisci", "Conflitti"), 1050},
    {QT_TRANSLATE_NOOP("FrmUnisci", "Righe appaiate"), 1500},
    {QT_TRANSLATE_NOOP("FrmUnisci", "Non appaiati e note"), 6900},
};

constexpr int ConflictWidths[] = {1350, 2700, 2250, 1650, 1500, 1500, 1500, 900};

constexpr ListColumn UnmatchedColumns[] = {
    {QT_TRANSLATE_NOOP("FrmUnisci", "Tabella"), 1350},
    {QT_TRANSLATE_NOOP("FrmUnisci", "Giocatore o squadra"), 3600},
    {QT_TRANSLATE_NOOP("FrmUnisci", "Squadra"), 2250},
    {QT_TRANSLATE_NOOP("FrmUnisci", "Che cosa"), 6900},
};

// "Tutti Mio" and "Tutti Altro" for the column and for the player of the chosen
// conflict, left to right; captions and tips are source texts, shown translated.
struct ChoiceButton
{
    const char *name;
    const char *caption;
    const char *toolTip;
    bool byColumn;
    MergeSide side;
    int left;
};
constexpr int ChoiceWidth = 1860;
constexpr ChoiceButton ChoiceButtons[] = {
    {"pColonnaMio", QT_TRANSLATE_NOOP("FrmUnisci", "Colonna: tutti Mio"),
     QT_TRANSLATE_NOOP("FrmUnisci", "Ogni conflitto della colonna scelta tiene il valore del mio"),
     true, MergeSide::Mio, 7260},
    {"pColonnaAltro", QT_TRANSLATE_NOOP("FrmUnisci", "Colonna: tutti Altro"),
     QT_TRANSLATE_NOOP("FrmUnisci",
                       "Ogni conflitto della colonna scelta prende il valore dell'altro"),
     true, MergeSide::Altro, 9180},
    {"pGiocatoreMio", QT_TRANSLATE_NOOP("FrmUnisci", "Giocatore: tutti Mio"),
     QT_TRANSLATE_NOOP(
         "FrmUnisci",
         "Ogni conflitto del giocatore (o della squadra) scelto tiene il valore del mio"),
     false, MergeSide::Mio, 11100},
    {"pGiocatoreAltro", QT_TRANSLATE_NOOP("FrmUnisci", "Giocatore: tutti Altro"),
     QT_TRANSLATE_NOOP(
         "FrmUnisci",
         "Ogni conflitto del giocatore (o della squadra) scelto prende il valore dell'altro"),
     false, MergeSide::Altro, 13020},
};

QString nativeFolder(const QString &folder)
{
    return QDir::toNativeSeparators(folder);
}

// The folder above `folder`, where the folder chooser starts for a sibling of it.
QString parentFolder(const QString &folder)
{
    return folder.isEmpty() ? QString() : QFileInfo(QDir::cleanPath(folder)).absolutePath();
}

// "1 riga …", "2 righe …": `one` and `many` are texts of the context FrmUnisci, with
// the number as %1.
QString count(qsizetype n, const char *one, const char *many)
{
    return FrmUnisci::tr(n == 1 ? one : many).arg(n);
}

// "412 celle in 380 righe": what the write changes with the choices as they stand.
QString pendingText(const RosterMerge &merge)
{
    int cells = 0;
    int rows = 0;
    for (const RosterTable t : AllRosterTables) {
        const RosterMerge::Pending p = merge.pending(t);
        cells += p.cells;
        rows += p.rows;
    }
    return FrmUnisci::tr("%1 in %2").arg(cellsText(cells), rowsText(rows));
}

void setHeaders(QTreeWidget *list, const ListColumn *columns, std::size_t n)
{
    QStringList headers;
    for (std::size_t c = 0; c < n; ++c)
        headers << FrmUnisci::tr(columns[c].caption);
    list->setHeaderLabels(headers);
    for (std::size_t c = 0; c < n; ++c)
        list->setColumnWidth(static_cast<int>(c), twipsToPixels(columns[c].width));
}

QTreeWidget *plainList(QWidget *parent, const char *name)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

} // namespace

FrmUnisci::FrmUnisci(RosterHost &host, const RosterHost::Settled &settled, QWidget *parent)
    : QDialog(parent)
    , m_host(host)
    , m_settled(settled)
    , m_mioFolder(host.model().newRosterDir())
{
    setObjectName(QStringLiteral("FrmUnisci"));
    setWindowTitle(tr("Unisci Roster"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setModal(true);
    buildControls();
    setMinimumSize(twipsSize(Width, MinimumHeight));
    resize(twipsSize(Width, Height));
    showMerge();
    findChild<QPushButton *>(QStringLiteral("pBase"))->setFocus();
    centreOnScreen(this);
}

FrmUnisci::~FrmUnisci() = default;

void FrmUnisci::buildControls()
{
    rightLabel(this, "lMio", tr("Mio"), twipsRect(Margin, 120, 780, 315));
    QLineEdit *mio = controls::pathBox(this, "cMio", twipsRect(960, 120, 7500, 315));
    mio->setText(nativeFolder(m_mioFolder));
    mio->setToolTip(mio->text());
    rightLabel(this, "lBase", tr("Base"), twipsRect(Margin, 495, 780, 315));
    m_cBase = controls::pathBox(this, "cBase", twipsRect(960, 495, 7020, 315));
    QPushButton *pBase =
        dialogButton(this, "pBase", QStringLiteral("..."), twipsRect(8040, 495, 420, 315));
    rightLabel(this, "lAltro", tr("Altro"), twipsRect(Margin, 870, 780, 315));
    m_cAltro = controls::pathBox(this, "cAltro", twipsRect(960, 870, 7020, 315));
    QPushButton *pAltro =
        dialogButton(this, "pAltro", QStringLiteral("..."), twipsRect(8040, 870, 420, 315));
    connect(pBase, &QPushButton::clicked, this, &FrmUnisci::browseBase);
    connect(pAltro, &QPushButton::clicked, this, &FrmUnisci::browseAltro);
    QLabel *about = controls::label(
        this, "lSpiegazione",
        tr("Mio è il roster Nuovo caricato, il solo che viene scritto; Altro è un roster fatto "
           "dalla stessa Base."),
        twipsRect(8640, 120, 3420, 1065), Qt::AlignLeft | Qt::AlignTop);
    about->setWordWrap(true);

    QPushButton *pEsporta = dialogButton(this, "pEsporta", tr("Esporta modifiche..."),
                                         twipsRect(12180, 120, 2700, 450));
    pEsporta->setToolTip(tr("Scrive come patch quello che il mio ha cambiato "
                            "rispetto alla Base"));
    QPushButton *pPatch = dialogButton(this, "pApplicaPatch", tr("Applica patch..."),
                                       twipsRect(12180, 705, 2700, 450));
    pPatch->setToolTip(tr("Una patch (cartella NOME.qpatch) come Base e Altro"));
    connect(pEsporta, &QPushButton::clicked, this, &FrmUnisci::exportChanges);
    connect(pPatch, &QPushButton::clicked, this, &FrmUnisci::applyPatch);

    m_summary = plainList(this, "lvRiepilogo");
    m_summary->setSelectionMode(QAbstractItemView::NoSelection);
    m_summary->setFocusPolicy(Qt::NoFocus);
    m_summary->setGeometry(twipsRect(Margin, 1260, Width - 2 * Margin, 1380));
    setHeaders(m_summary, SummaryColumns, std::size(SummaryColumns));

    m_notices = controls::label(this, "lAvvisi", QString(),
                                twipsRect(Margin, 2670, Width - 2 * Margin, 420),
                                Qt::AlignLeft | Qt::AlignTop);
    m_notices->setWordWrap(true);
    m_notices->setStyleSheet(QStringLiteral("color: #b00000;"));

    rightLabel(this, "lFiltroSquadra", tr("Squadra"), twipsRect(Margin, 3165, 900, 315));
    m_teamFilter = controls::comboBox(this, QStringLiteral("cbFiltroSquadra"),
                                      twipsRect(1080, 3165, 2880, 315));
    rightLabel(this, "lFiltroColonna", tr("Colonna"), twipsRect(4020, 3165, 900, 315));
    m_columnFilter = controls::comboBox(this, QStringLiteral("cbFiltroColonna"),
                                        twipsRect(4980, 3165, 2160, 315));
    connect(m_teamFilter, &QComboBox::activated, this, &FrmUnisci::applyFilter);
    connect(m_columnFilter, &QComboBox::activated, this, &FrmUnisci::applyFilter);
    for (const ChoiceButton &b : ChoiceButtons) {
        QPushButton *button =
            dialogButton(this, b.name, tr(b.caption), twipsRect(b.left, 3135, ChoiceWidth, 360));
        button->setToolTip(tr(b.toolTip));
        connect(button, &QPushButton::clicked, this, [this, byColumn = b.byColumn, side = b.side] {
            if (byColumn)
                chooseCurrentColumn(side);
            else
                chooseCurrentEntry(side);
        });
        m_choiceButtons.push_back(button);
    }

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabDettagli"));
    m_conflictList = buildConflictList();
    m_tabs->addTab(m_conflictList, QString());
    m_unmatched = plainList(m_tabs, "lvNonAppaiati");
    setHeaders(m_unmatched, UnmatchedColumns, std::size(UnmatchedColumns));
    m_tabs->addTab(m_unmatched, QString());
    m_columns = new QPlainTextEdit(m_tabs);
    m_columns->setObjectName(QStringLiteral("tColonne"));
    m_columns->setReadOnly(true);
    m_columns->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_tabs->addTab(m_columns, QString());

    m_legend =
        controls::label(this, "lLegenda", QString(), QRect(), Qt::AlignLeft | Qt::AlignVCenter);
    m_legend->setTextFormat(Qt::RichText);
    m_legend->setWordWrap(true);
    m_legend->setText(
        tr("<span style=\"background-color:%1\">&nbsp;Mio&nbsp;</span> vince il valore del mio, "
           "<span style=\"background-color:%2\">&nbsp;Altro&nbsp;</span> quello dell'altro; il "
           "valore che perde è in grigio.")
            .arg(ConflictListModel::mioColour().name(), ConflictListModel::altroColour().name()));
    m_pending =
        controls::label(this, "lDaScrivere", QString(), QRect(), Qt::AlignLeft | Qt::AlignVCenter);
    m_pending->setWordWrap(true);
    m_proceed = dialogButton(this, "pProcedi", tr("Procedi"), QRect());
    m_cancel = dialogButton(this, "pAnnulla", tr("Annulla"), QRect());
    connect(m_proceed, &QPushButton::clicked, this, &FrmUnisci::proceed);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QTreeView *FrmUnisci::buildConflictList()
{
    m_conflicts = new ConflictListModel(this);
    auto *view = new QTreeView(this);
    view->setObjectName(QStringLiteral("lvConflitti"));
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setModel(m_conflicts);
    view->setToolTip(tr("M: il valore del mio; A: quello dell'altro; Spazio: l'altro "
                        "dei due (anche per più righe scelte insieme)"));
    QHeaderView *header = view->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    for (int c = 0; c < static_cast<int>(std::size(ConflictWidths)); ++c)
        header->resizeSection(c, twipsToPixels(ConflictWidths[c]));
    view->installEventFilter(this);
    connect(view, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        const int conflict = m_conflicts->conflictAt(index.row());
        if (!m_merge || conflict < 0)
            return;
        MergeSide side =
            m_merge->conflicts()[static_cast<std::size_t>(conflict)].choice == MergeSide::Mio
                ? MergeSide::Altro
                : MergeSide::Mio;
        if (index.column() == ConflictListModel::MioColumn)
            side = MergeSide::Mio;
        else if (index.column() == ConflictListModel::AltroColumn)
            side = MergeSide::Altro;
        chooseRows({index.row()}, side);
    });
    return view;
}

MergeOptions FrmUnisci::options() const
{
    return MergeOptions{numericValue(m_host.numIdMax()), numericValue(m_host.numIdMaxRex())};
}

void FrmUnisci::browseBase()
{
    const QString start = m_baseFolder.isEmpty() ? parentFolder(m_mioFolder) : m_baseFolder;
    const QString chosen =
        BrowseForFolder(tr("Cartella del roster Base"), nativeFolder(start), this);
    if (!chosen.isEmpty() &&
        QDir::cleanPath(QDir::fromNativeSeparators(chosen)) != QDir::cleanPath(start))
        chooseBase(QDir::fromNativeSeparators(chosen));
}

void FrmUnisci::browseAltro()
{
    // As the import does, the other roster is looked for where the old one is.
    const QString start = m_altroFolder.isEmpty() ? m_host.shownOldFolder() : m_altroFolder;
    const QString chosen =
        BrowseForFolder(tr("Cartella del roster Altro"), nativeFolder(start), this);
    if (!chosen.isEmpty() && QDir::cleanPath(QDir::fromNativeSeparators(chosen)) !=
                                 QDir::cleanPath(QDir::fromNativeSeparators(start)))
        chooseAltro(QDir::fromNativeSeparators(chosen));
}

void FrmUnisci::applyPatch()
{
    const QString start = !m_patchFolder.isEmpty()    ? m_patchFolder
                          : !m_exportFolder.isEmpty() ? m_exportFolder
                                                      : parentFolder(m_mioFolder);
    const QString chosen =
        BrowseForFolder(tr("Cartella della patch (NOME.qpatch)"), nativeFolder(start), this);
    if (!chosen.isEmpty() &&
        QDir::cleanPath(QDir::fromNativeSeparators(chosen)) != QDir::cleanPath(start))
        choosePatch(QDir::fromNativeSeparators(chosen));
}

void FrmUnisci::chooseBase(const QString &folder)
{
    m_baseFolder = folder;
    m_patchFolder.clear();
    recompute();
}

void FrmUnisci::chooseAltro(const QString &folder)
{
    m_altroFolder = folder;
    m_patchFolder.clear();
    recompute();
}

void FrmUnisci::choosePatch(const QString &folder)
{
    m_patchFolder = folder;
    recompute();
}

void FrmUnisci::recompute()
{
    m_merge.reset();
    m_conflicts->setMerge(nullptr);
    try {
        WaitCursor wait;
        if (!m_patchFolder.isEmpty())
            m_merge.emplace(planPatch(readPatch(m_patchFolder), m_mioFolder, options()));
        else if (!m_baseFolder.isEmpty() && !m_altroFolder.isEmpty())
            m_merge.emplace(
                RosterMerge::ofFolders(m_baseFolder, m_mioFolder, m_altroFolder, options()));
    } catch (const MergeError &e) {
        m_merge.reset();
        showMerge();
        showMessage(this, e.message());
        return;
    }
    showMerge();
}

void FrmUnisci::showMerge()
{
    if (!m_patchFolder.isEmpty()) {
        const QString name = m_merge ? m_merge->historyLabel().section(QStringLiteral(": "), 1)
                                     : QFileInfo(m_patchFolder).fileName();
        m_cBase->setText(tr("Patch «%1»: i valori prima").arg(name));
        m_cAltro->setText(tr("Patch «%1»: i valori dopo").arg(name));
        m_cBase->setToolTip(nativeFolder(m_patchFolder));
        m_cAltro->setToolTip(nativeFolder(m_patchFolder));
    } else {
        m_cBase->setText(nativeFolder(m_baseFolder));
        m_cAltro->setText(nativeFolder(m_altroFolder));
        m_cBase->setToolTip(m_cBase->text());
        m_cAltro->setToolTip(m_cAltro->text());
    }
    m_conflicts->setMerge(m_merge ? &*m_merge : nullptr);
    showSummary();
    showUnmatched();
    fillFilters();
    showPending();
    const bool any = m_merge && !m_merge->conflicts().empty();
    for (QPushButton *b : m_choiceButtons)
        b->setEnabled(any);
    m_teamFilter->setEnabled(any);
    m_columnFilter->setEnabled(any);
    m_proceed->setEnabled(m_merge.has_value());
    if (any) {
        m_conflictList->setCurrentIndex(m_conflicts->index(0, 0));
        m_tabs->setCurrentIndex(0);
    }
}

void FrmUnisci::showSummary()
{
    m_summary->clear();
    const bool patch = m_merge && m_merge->fromPatch();
    QTreeWidgetItem *header = m_summary->headerItem();
    header->setText(1, patch ? tr("Dalla patch") : tr("Dall'altro"));
    header->setText(2, patch ? tr("Già come la patch") : tr("Tenute come nel mio"));
    if (!m_merge) {
        m_notices->setText(tr("Scegliere con «...» la cartella Base e la cartella "
                              "Altro, oppure una patch con «Applica patch...»."));
        m_notices->setStyleSheet(QString());
        return;
    }
    for (const MergeTableSummary &s : m_merge->summary()) {
        auto *item = new QTreeWidgetItem(m_summary);
        item->setText(0, s.fileName);
        if (!s.merged) {
            item->setText(5, s.why);
            continue;
        }
        item->setText(1, QString::number(s.cellsTaken));
        item->setText(2, QString::number(cellsKeptAsMio(s)));
        item->setText(3, QString::number(s.conflicts));
        item->setText(4, QString::number(s.rowsPaired));
        QString unmatched = unmatchedCounts(*m_merge, s.table);
        if (s.rowsUnpaired > 0)
            unmatched += (unmatched.isEmpty() ? QString() : QStringLiteral(", ")) +
                         count(s.rowsUnpaired,
                               QT_TRANSLATE_NOOP("FrmUnisci", "%1 riga senza corrispondente"),
                               QT_TRANSLATE_NOOP("FrmUnisci", "%1 righe senza corrispondente"));
        item->setText(5, unmatched.isEmpty() ? tr("nessuno") : unmatched);
        item->setToolTip(5, item->text(5));
        for (int c = 1; c <= 4; ++c)
            item->setTextAlignment(c, Qt::AlignCenter);
        if (s.conflicts > 0) {
            QFont bold = item->font(3);
            bold.setBold(true);
            item->setFont(3, bold);
        }
    }
    m_notices->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_notices->setText(m_merge->notices().join(QLatin1Char(' ')));
}

void FrmUnisci::showUnmatched()
{
    m_unmatched->clear();
    m_columns->clear();
    int skipped = 0;
    if (m_merge) {
        for (const MergeUnmatched &u : m_merge->unmatched()) {
            const MergeEntry &e = m_merge->entries()[static_cast<std::size_t>(u.entry)];
            auto *item = new QTreeWidgetItem(m_unmatched);
            item->setText(0, m_merge->summary()[static_cast<std::size_t>(u.table)].fileName);
            item->setText(1, e.kind == MergeEntry::Kind::Player
                                 ? tr("%1 (PlayerId %2)").arg(entryName(e)).arg(e.playerId)
                                 : entryName(e));
            item->setText(2, e.team);
            QString what = m_merge->unmatchedText(u.kind);
            if (u.candidates > 1)
                what = tr("%1 (%2 righe)").arg(what, QString::number(u.candidates));
            item->setText(3, what);
        }
        QStringList lines;
        for (const MergeTableSummary &s : m_merge->summary()) {
            for (const QString &c : s.skippedColumns)
                lines << QStringLiteral("%1: %2").arg(s.fileName, c);
            skipped += static_cast<int>(s.skippedColumns.size());
            if (!s.columnsWithoutBase.isEmpty())
                lines << tr("%1: senza base, ogni differenza è un conflitto: %2")
                             .arg(s.fileName, s.columnsWithoutBase.join(QStringLiteral(", ")));
        }
        m_columns->setPlainText(lines.join(QLatin1Char('\n')));
    }
    const int unmatched = m_merge ? static_cast<int>(m_merge->unmatched().size()) : 0;
    showConflictCount();
    m_tabs->setTabText(1, tr("Non appaiati (%1)").arg(unmatched));
    m_tabs->setTabText(2, tr("Colonne escluse (%1)").arg(skipped));
}

void FrmUnisci::fillFilters()
{
    m_teamFilter->clear();
    m_columnFilter->clear();
    m_teamFilter->addItem(tr("Tutte le squadre"));
    m_teamFilter->addItems(m_conflicts->teams());
    m_columnFilter->addItem(tr("Tutte le colonne"));
    m_columnFilter->addItems(m_conflicts->columns());
    m_teamFilter->setCurrentIndex(0);
    m_columnFilter->setCurrentIndex(0);
}

void FrmUnisci::filterByTeam(const QString &team)
{
    const int i = team.isEmpty() ? 0 : m_teamFilter->findText(team);
    if (i >= 0)
        m_teamFilter->setCurrentIndex(i);
    applyFilter();
}

void FrmUnisci::filterByColumn(const QString &column)
{
    const int i = column.isEmpty() ? 0 : m_columnFilter->findText(column);
    if (i >= 0)
        m_columnFilter->setCurrentIndex(i);
    applyFilter();
}

void FrmUnisci::applyFilter()
{
    const QString team = m_teamFilter->currentIndex() > 0 ? m_teamFilter->currentText() : QString();
    const QString column =
        m_columnFilter->currentIndex() > 0 ? m_columnFilter->currentText() : QString();
    m_conflicts->setFilter(team, column);
    if (m_conflicts->rowCount() > 0)
        m_conflictList->setCurrentIndex(m_conflicts->index(0, 0));
    showConflictCount();
}

void FrmUnisci::showConflictCount()
{
    const int all = m_merge ? static_cast<int>(m_merge->conflicts().size()) : 0;
    const int shown = m_conflicts->rowCount();
    m_tabs->setTabText(0, shown == all ? tr("Conflitti (%1)").arg(all)
                                       : tr("Conflitti (%1 di %2)").arg(shown).arg(all));
}

void FrmUnisci::showPending()
{
    if (!m_merge) {
        m_pending->setText(QString());
        return;
    }
    int toAltro = 0;
    for (const MergeConflict &c : m_merge->conflicts())
        toAltro += c.choice == MergeSide::Altro ? 1 : 0;
    const int toMio = static_cast<int>(m_merge->conflicts().size()) - toAltro;
    QString text = m_merge->hasChanges() ? tr("Da scrivere: %1.").arg(pendingText(*m_merge))
                                         : tr("Niente da scrivere.");
    if (!m_merge->conflicts().empty()) {
        text = tr("%1 Conflitti: %2 Mio, %3 Altro.")
                   .arg(text, QString::number(toMio), QString::number(toAltro));
    }
    m_pending->setText(text);
}

int FrmUnisci::currentConflict() const
{
    return m_conflicts->conflictAt(m_conflictList->currentIndex().row());
}

void FrmUnisci::chooseRows(const std::vector<int> &rows, MergeSide side)
{
    if (!m_merge)
        return;
    for (const int row : rows) {
        const int conflict = m_conflicts->conflictAt(row);
        if (conflict >= 0)
            m_merge->choose(static_cast<std::size_t>(conflict), side);
    }
    choicesChanged();
}

void FrmUnisci::chooseCurrentColumn(MergeSide side)
{
    const int conflict = currentConflict();
    if (!m_merge || conflict < 0)
        return;
    const MergeConflict &c = m_merge->conflicts()[static_cast<std::size_t>(conflict)];
    m_merge->chooseColumn(c.table, c.column, side);
    choicesChanged();
}

void FrmUnisci::chooseCurrentEntry(MergeSide side)
{
    const int conflict = currentConflict();
    if (!m_merge || conflict < 0)
        return;
    m_merge->chooseEntry(m_merge->conflicts()[static_cast<std::size_t>(conflict)].entry, side);
    choicesChanged();
}

void FrmUnisci::choicesChanged()
{
    m_conflicts->choicesChanged();
    showPending();
}

bool FrmUnisci::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_conflictList && event->type() == QEvent::KeyPress && m_merge) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return QDialog::eventFilter(watched, event);
        std::set<int> rows;
        for (const QModelIndex &i : m_conflictList->selectionModel()->selectedRows())
            rows.insert(i.row());
        if (rows.empty() && m_conflictList->currentIndex().isValid())
            rows.insert(m_conflictList->currentIndex().row());
        const std::vector<int> chosen(rows.begin(), rows.end());
        switch (key->key()) {
        case Qt::Key_M:
            chooseRows(chosen, MergeSide::Mio);
            return true;
        case Qt::Key_A:
            chooseRows(chosen, MergeSide::Altro);
            return true;
        case Qt::Key_Space:
            for (const int row : chosen) {
                const int conflict = m_conflicts->conflictAt(row);
                if (conflict < 0)
                    continue;
                const MergeSide now =
                    m_merge->conflicts()[static_cast<std::size_t>(conflict)].choice;
                m_merge->choose(static_cast<std::size_t>(conflict),
                                now == MergeSide::Mio ? MergeSide::Altro : MergeSide::Mio);
            }
            choicesChanged();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmUnisci::proceed()
{
    if (!m_merge)
        return;
    if (!m_merge->hasChanges()) {
        showMessage(this, tr("Niente da scrivere: il roster mio ha già ogni valore "
                             "scelto."));
        return;
    }
    WritePreview preview;
    {
        WaitCursor wait;
        preview = mergePreview(*m_merge);
    }
    const QString title = m_merge->fromPatch() ? tr("Anteprima patch") : tr("Anteprima unione");
    if (!confirmWrite(this, title, preview))
        return;
    WriteResult written;
    {
        WaitCursor wait;
        written = m_host.writeMerge(m_settled, *m_merge);
    }
    if (!written.ok()) {
        QString text = writeFailureMessage(written) + writeNotices(written);
        if (!written.writtenTables.isEmpty()) {
            // Tables before the one that failed are on disk: the host must show them.
            showMessage(this, text);
            accept();
            m_host.reloadAfterWrite(m_settled, RosterHost::Selections::Keep);
            return;
        }
        if (written.stage == WriteResult::Stage::Refused) {
            text += tr("\n\nIl roster è stato riletto: rivedere i conflitti prima di "
                       "procedere di nuovo.");
            recompute();
        }
        showMessage(this, text);
        return;
    }
    showMessage(this, tr("Unione completata: %1. Nella cronologia: «%2», che "
                         "«Annulla» riporta indietro.")
                              .arg(pendingText(*m_merge), m_merge->historyLabel()) +
                          writtenFolderNote(m_mioFolder, m_host.shownNewFolder()) +
                          writeNotices(written));
    accept();
    m_host.reloadAfterWrite(m_settled, RosterHost::Selections::Keep);
}

void FrmUnisci::exportChanges()
{
    if (m_baseFolder.isEmpty()) {
        showMessage(this, tr("Scegliere prima con «...» la cartella Base: la patch è "
                             "quello che il roster mio ha cambiato rispetto alla "
                             "Base."));
        return;
    }
    const QString start = m_exportFolder.isEmpty() ? parentFolder(m_mioFolder) : m_exportFolder;
    const std::optional<FrmEsporta::Request> request = askPatchExport(this, start);
    if (!request)
        return;
    m_exportFolder = request->folder;
    const QString target =
        QDir(request->folder).filePath(request->name + QLatin1StringView(PatchSuffix));
    try {
        WaitCursor wait;
        const PatchExport exported =
            exportPatch(m_baseFolder, m_mioFolder, request->name, request->description, options());
        writePatch(exported.patch, target);
        int cells = 0;
        QStringList tables;
        for (const PatchTable &t : exported.patch.tables) {
            cells += t.cellCount();
            tables << t.fileName();
        }
        QString text = cells == 0 ? tr("Il roster mio non ha cambiato nulla rispetto "
                                       "alla Base: la patch «%1» in %2 è vuota.")
                                        .arg(exported.patch.name, nativeFolder(target))
                                  : tr("Patch «%1» scritta in %2: %3 (%4).")
                                        .arg(exported.patch.name, nativeFolder(target),
                                             cellsText(cells), tables.join(QStringLiteral(", ")));
        if (!exported.merge.unmatched().empty())
            text += tr("\n\n%1 non esportati: senza la riga corrispondente nell'altro "
                       "roster.")
                        .arg(count(static_cast<qsizetype>(exported.merge.unmatched().size()),
                                   QT_TRANSLATE_NOOP("FrmUnisci", "%1 giocatore o squadra"),
                                   QT_TRANSLATE_NOOP("FrmUnisci", "%1 giocatori o squadre")));
        if (!exported.notCarried.isEmpty())
            text += tr("\n\nColonne che una patch non porta: %1.")
                        .arg(exported.notCarried.join(QStringLiteral(", ")));
        showMessage(this, text);
    } catch (const MergeError &e) {
        showMessage(this, e.message());
    }
}

void FrmUnisci::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeLists();
}

void FrmUnisci::placeLists()
{
    const int margin = twipsToPixels(Margin);
    const int top = twipsToPixels(TabsTop);
    const int bottom = height() - twipsToPixels(BottomRow);
    m_tabs->setGeometry(margin, top, width() - 2 * margin, std::max(0, bottom - top - margin));
    const int rowHeight = twipsToPixels(BottomHeight);
    const int buttonWidth = twipsToPixels(1620);
    const int right = width() - margin;
    m_cancel->setGeometry(right - buttonWidth, bottom, buttonWidth, rowHeight);
    m_proceed->setGeometry(right - 2 * buttonWidth - margin, bottom, buttonWidth, rowHeight);
    const int legendWidth = twipsToPixels(6300);
    m_legend->setGeometry(margin, bottom, legendWidth, rowHeight);
    m_pending->setGeometry(
        2 * margin + legendWidth, bottom,
        std::max(0, right - 2 * buttonWidth - 2 * margin - 2 * margin - legendWidth), rowHeight);
}

void openRosterMerge(QWidget *parent, RosterHost &host)
{
    if (host.model().newRosterDir().isEmpty()) {
        showMessage(parent, FrmUnisci::tr("Nessun roster caricato: scegliere il roster Nuovo e "
                                          "premere «Aggiorna Percorsi» prima di unire."));
        return;
    }
    // Each merge reads the roster as saved: player 1's edits are settled first.
    const std::optional<RosterHost::Settled> settled = host.settleEdits();
    if (!settled)
        return;
    FrmUnisci window(host, *settled, parent);
    window.exec();
}
