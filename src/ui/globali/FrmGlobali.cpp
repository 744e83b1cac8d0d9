#include "ui/globali/FrmGlobali.h"

#include "core/write/RosterWrite.h"
#include "ui/anteprima/WritePreviews.h"
#include "ui/common/Controls.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/ScreenPlacement.h"
#include "ui/common/Twips.h"
#include "ui/common/WaitCursor.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Initial choices: value 1, and the proportion 50..93 onto 55..75.
constexpr int ValueOneItem = 100;

// The four lists of "Riproporzione Valore", top to bottom; a line separates the
// original range from the new one.
struct RangeRow
{
    const char *name;
    const char *caption; // the source text, shown translated
    const char *label;
    int top;
    int initialItem;
};
constexpr std::array<RangeRow, 4> RangeRows = {{
    {"cmbMinOri", QT_TRANSLATE_NOOP("FrmGlobali", "Min Originale"), "Label5", 390, 49},
    {"cmbMaxOri", QT_TRANSLATE_NOOP("FrmGlobali", "Max Originale"), "Label6", 810, 92},
    {"cmbMinNew", QT_TRANSLATE_NOOP("FrmGlobali", "Min Nuovo"), "Label7", 1470, 54},
    {"cmbMaxNew", QT_TRANSLATE_NOOP("FrmGlobali", "Max Nuovo"), "Label8", 1890, 74},
}};
constexpr int LineTop = 1305;

QRadioButton *option(QWidget *parent, const QString &name, const QString &caption,
                     const QRect &place)
{
    auto *o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    o->setGeometry(place);
    return o;
}

} // namespace

using controls::comboBox;
using controls::dialogButton;
using controls::frame;
using controls::label;

FrmGlobali::FrmGlobali(RosterHost &host, QWidget *parent)
    : QDialog(parent)
    , m_host(host)
    , m_ratings(bulkRatingChoices(host.model().NewHasHotspots()))
{
    setObjectName(QStringLiteral("FrmGlobali"));
    setWindowTitle(tr("Modifche Globali"));
    // Fixed border: no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsSize(4860, 6990));

    buildImpostazioni();
    buildSettaggi();

    // Enter in a list must not run the update.
    QPushButton *pEsegui =
        dialogButton(this, "pEsegui", tr("Aggiorna"), twipsRect(840, 6300, 1455, 495));
    QPushButton *pEsci = dialogButton(this, "pEsci", tr("Esci"), twipsRect(2565, 6300, 1455, 495));
    connect(pEsegui, &QPushButton::clicked, this, &FrmGlobali::Aggiorna);
    connect(pEsci, &QPushButton::clicked, this, &QDialog::reject);

    setInitialChoices();
    centreOnScreen(this);
}

void FrmGlobali::buildImpostazioni()
{
    QGroupBox *frame2 =
        frame(this, "Frame2", tr("Impostazioni iniziali"), twipsRect(120, 120, 4620, 2640));
    label(frame2, "Label1", tr("Campo ratings"), twipsRect(240, 390, 1335, 315));
    QStringList labels;
    for (const BulkRatingChoice &c : m_ratings)
        labels.append(c.label);
    m_cbRatings =
        comboBox(frame2, QStringLiteral("cbRatings"), twipsRect(1680, 360, 2760, 315), labels);

    QGroupBox *frame1 =
        frame(frame2, "Frame1", tr("Filtro (non necessario)"), twipsRect(120, 900, 4380, 1590));
    label(frame1, "Label2", tr("Ruolo Primario"), twipsRect(240, 420, 1815, 315));
    label(frame1, "Label3", tr("Ruolo Secondario"), twipsRect(240, 960, 1815, 315));
    const QStringList positions = bulkPositionFilterItems();
    m_cbPos1 =
        comboBox(frame1, QStringLiteral("cbPos1"), twipsRect(2160, 390, 1095, 315), positions);
    m_cbPos2 =
        comboBox(frame1, QStringLiteral("cbPos2"), twipsRect(2160, 930, 1095, 315), positions);
}

void FrmGlobali::buildSettaggi()
{
    QGroupBox *frame4 =
        frame(this, "Frame4", tr("Settaggi modifica"), twipsRect(120, 2880, 4620, 3300));
    m_optTipologia[0] = option(frame4, QStringLiteral("optTipologia_0"), tr("Assegnazione"),
                               twipsRect(240, 360, 1935, 315));
    m_optTipologia[1] = option(frame4, QStringLiteral("optTipologia_1"), tr("Riproporzione"),
                               twipsRect(2400, 360, 1935, 315));
    for (int k = 0; k < 2; ++k) {
        connect(m_optTipologia[static_cast<std::size_t>(k)], &QRadioButton::clicked, this,
                [this, k] { showTipologia(k); });
    }

    // The two frames share one place; only the chosen kind's frame is shown.
    const QRect inner = twipsRect(120, 780, 4380, 2370);
    m_fAssegna = frame(frame4, "fAssegna", tr("Assegnazione Valore"), inner);
    label(m_fAssegna, "Label4", tr("Valore"), twipsRect(240, 450, 1335, 315));
    m_cbValore = comboBox(m_fAssegna, QStringLiteral("cbValore"), twipsRect(1680, 420, 1095, 315),
                          bulkValueItems());
    m_optKonst = option(m_fAssegna, QStringLiteral("optKonst"), tr("Costante"),
                        twipsRect(240, 1020, 1935, 315));
    m_optPerc = option(m_fAssegna, QStringLiteral("optPerc"), tr("Percentuale"),
                       twipsRect(240, 1440, 1935, 315));

    m_fRipro = frame(frame4, "fRipro", tr("Riproporzione Valore"), inner);
    const QStringList range = bulkRangeItems();
    std::array<QComboBox **, 4> targets = {&m_cmbMinOri, &m_cmbMaxOri, &m_cmbMinNew, &m_cmbMaxNew};
    for (std::size_t i = 0; i < RangeRows.size(); ++i) {
        const RangeRow &r = RangeRows[i];
        label(m_fRipro, r.label, tr(r.caption), twipsRect(240, r.top + 30, 1695, 315));
        *targets[i] =
            comboBox(m_fRipro, QLatin1String(r.name), twipsRect(2040, r.top, 855, 315), range);
    }
    auto *line = new QFrame(m_fRipro);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(twipsRect(240, LineTop, 3900, 30));
}

void FrmGlobali::setInitialChoices()
{
    m_cbRatings->setCurrentIndex(0);
    m_cbPos1->setCurrentIndex(0);
    m_cbPos2->setCurrentIndex(0);
    m_cbValore->setCurrentIndex(ValueOneItem);
    const std::array<QComboBox *, 4> ranges = {m_cmbMinOri, m_cmbMaxOri, m_cmbMinNew, m_cmbMaxNew};
    for (std::size_t i = 0; i < RangeRows.size(); ++i)
        ranges[i]->setCurrentIndex(RangeRows[i].initialItem);
    m_optKonst->setChecked(true);
    m_optTipologia[0]->setChecked(true);
    showTipologia(0);
}

void FrmGlobali::showTipologia(int k)
{
    m_fAssegna->setVisible(k == 0);
    m_fRipro->setVisible(k == 1);
}

BulkUpdate FrmGlobali::chosenUpdate() const
{
    BulkUpdate u;
    u.column = QString(m_ratings[static_cast<std::size_t>(m_cbRatings->currentIndex())].column);
    if (m_optTipologia[1]->isChecked())
        u.kind = BulkUpdate::Kind::Riproporzione;
    else if (m_optPerc->isChecked())
        u.kind = BulkUpdate::Kind::Percentuale;
    else
        u.kind = BulkUpdate::Kind::Costante;
    u.value = m_cbValore->currentText();
    u.minOri = m_cmbMinOri->currentText();
    u.maxOri = m_cmbMaxOri->currentText();
    u.minNew = m_cmbMinNew->currentText();
    u.maxNew = m_cmbMaxNew->currentText();
    // Entry 0 is "  ", no filter; entry p is position code p - 1.
    u.position = m_cbPos1->currentIndex() > 0 ? m_cbPos1->currentIndex() - 1 : NoPositionFilter;
    u.position2 = m_cbPos2->currentIndex() > 0 ? m_cbPos2->currentIndex() - 1 : NoPositionFilter;
    return u;
}

void FrmGlobali::Aggiorna()
{
    const BulkUpdate update = chosenUpdate();
    if (const QString refusal = bulkUpdateRefusal(update); !refusal.isEmpty()) {
        showMessage(this, refusal);
        return;
    }
    // Before the preview, which shows player 1 as stored.
    const std::optional<RosterHost::Settled> settled = m_host.settleEdits();
    if (!settled)
        return;
    if (!confirmBulkUpdate(this, m_host.model(), update))
        return;
    const QString folder = m_host.model().newRosterDir();
    WriteResult written;
    {
        WaitCursor wait;
        written =
            m_host.writeNewRoster(*settled, {bulkUpdateStatement(update)}, bulkUpdateLabel(update));
    }
    if (!written.ok()) {
        // The engine refuses the whole statement: the roster and the loaded model
        // stay as they were.
        showMessage(this, written.error);
        return;
    }
    m_host.reloadAfterWrite(*settled, RosterHost::Selections::Keep);
    showMessage(this, tr("Aggiornamento valori completato") +
                          writtenFolderNote(folder, m_host.shownNewFolder()) +
                          writeNotices(written));
}
