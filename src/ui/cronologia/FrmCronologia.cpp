#include "ui/cronologia/FrmCronologia.h"

#include "ui/common/Controls.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/ScreenPlacement.h"
#include "ui/common/Twips.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

using controls::dialogButton;

namespace {

struct Column
{
    const char *caption;
    int widthTwips;
};

// The captions translated where shown, in the window's context.
constexpr Column Columns[] = {
    {QT_TRANSLATE_NOOP("FrmCronologia", "Data e ora"), 2160},
    {QT_TRANSLATE_NOOP("FrmCronologia", "Modifica"), 3840},
    {QT_TRANSLATE_NOOP("FrmCronologia", "Tabella"), 1350},
    {QT_TRANSLATE_NOOP("FrmCronologia", "Righe"), 750},
    {QT_TRANSLATE_NOOP("FrmCronologia", "Stato"), 1050},
};

} // namespace

FrmCronologia::FrmCronologia(RosterHost &host, QWidget *parent)
    : QDialog(parent)
    , m_host(host)
    , m_folders(historyFolders(host))
{
    setObjectName(QStringLiteral("FrmCronologia"));
    setWindowTitle(tr("Cronologia"));
    setFixedSize(twipsSize(9600, 6300));

    controls::label(this, "lCartella", tr("Cartella"), twipsRect(120, 120, 900, 315),
                    Qt::AlignRight | Qt::AlignVCenter);
    m_cbCartella =
        controls::comboBox(this, QStringLiteral("cbCartella"), twipsRect(1080, 120, 8400, 315));
    for (const HistoryFolder &f : m_folders)
        m_cbCartella->addItem(QDir::toNativeSeparators(f.folder));
    connect(m_cbCartella, &QComboBox::activated, this, &FrmCronologia::ShowHistory);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvCronologia"));
    m_list->setGeometry(twipsRect(120, 555, 9360, 4920));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList headers;
    for (const Column &c : Columns)
        headers << tr(c.caption);
    m_list->setHeaderLabels(headers);
    for (int i = 0; i < static_cast<int>(std::size(Columns)); ++i)
        m_list->setColumnWidth(i, twipsToPixels(Columns[i].widthTwips));
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &FrmCronologia::updateButtons);

    m_undo = dialogButton(this, "pAnnullaFino", tr("Annulla fino a questa"),
                          twipsRect(120, 5640, 2400, 450));
    m_redo = dialogButton(this, "pRipetiFino", tr("Ripeti fino a questa"),
                          twipsRect(2640, 5640, 2400, 450));
    QPushButton *close =
        dialogButton(this, "pChiudi", tr("Chiudi"), twipsRect(8040, 5640, 1440, 450));
    connect(m_undo, &QPushButton::clicked, this, &FrmCronologia::undoThroughChosen);
    connect(m_redo, &QPushButton::clicked, this, &FrmCronologia::redoThroughChosen);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    m_cbCartella->setCurrentIndex(m_folders.empty() ? -1 : 0);
    ShowHistory();
    centreOnScreen(this);
}

void FrmCronologia::ShowHistory()
{
    m_list->clear();
    m_entries.clear();
    const int f = m_cbCartella->currentIndex();
    if (f >= 0 && f < static_cast<int>(m_folders.size())) {
        History history(m_host.dataDir(), m_folders[static_cast<std::size_t>(f)].folder);
        m_entries = history.entries();
        const QStringList notices = history.takeNotices();
        if (!notices.isEmpty())
            showMessage(this, notices.join(QStringLiteral("\n\n")));
    }
    std::reverse(m_entries.begin(), m_entries.end());
    for (const HistoryEntry &e : m_entries) {
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(0, e.info.time.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        item->setText(1, e.info.label);
        item->setText(2, e.info.tables.join(QStringLiteral(", ")));
        item->setText(3, QString::number(e.info.rowsChanged));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(4, e.undone ? tr("annullata") : QString());
    }
    updateButtons();
}

void FrmCronologia::chooseStep(int row)
{
    m_list->setCurrentItem(m_list->topLevelItem(row));
}

const HistoryEntry *FrmCronologia::chosenEntry() const
{
    QTreeWidgetItem *item = m_list->currentItem();
    const int row = item ? m_list->indexOfTopLevelItem(item) : -1;
    if (row < 0 || row >= static_cast<int>(m_entries.size()) || !item->isSelected())
        return nullptr;
    return &m_entries[static_cast<std::size_t>(row)];
}

void FrmCronologia::updateButtons()
{
    const HistoryEntry *e = chosenEntry();
    m_undo->setEnabled(e && !e->undone);
    m_redo->setEnabled(e && e->undone);
}

void FrmCronologia::undoThroughChosen()
{
    moveThroughChosen(HistoryMove::Undo);
}

void FrmCronologia::redoThroughChosen()
{
    moveThroughChosen(HistoryMove::Redo);
}

void FrmCronologia::moveThroughChosen(HistoryMove move)
{
    const HistoryEntry *chosen = chosenEntry();
    const int f = m_cbCartella->currentIndex();
    if (!chosen || f < 0 || f >= static_cast<int>(m_folders.size()))
        return;
    if (chosen->undone == (move == HistoryMove::Undo))
        return;
    moveThroughAsked(this, m_host, m_folders[static_cast<std::size_t>(f)], move, chosen->number);
    ShowHistory();
}
