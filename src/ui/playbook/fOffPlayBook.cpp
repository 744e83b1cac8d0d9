#include "ui/playbook/fOffPlayBook.h"

#include "core/readers/PlaymapReader.h"
#include "core/roster/CodeTables.h"
#include "core/roster/TextValues.h"
#include "core/settings/SettingsKeys.h"
#include "core/statements/PlaybookUpdate.h"
#include "core/write/RosterWrite.h"
#include "ui/common/BrowseForFolder.h"
#include "ui/common/Controls.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/Twips.h"
#include "ui/common/WaitCursor.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The four playbook rows: caption label and list share a top.
struct PlaybookRow
{
    const char *label;
    const char *caption; // the source text, shown translated
    int top;
};
constexpr std::array<PlaybookRow, ShownPlaybooks> PlaybookRows = {{
    {"Label7", QT_TRANSLATE_NOOP("fOffPlayBook", "Offensive 1"), 2100},
    {"Label6", QT_TRANSLATE_NOOP("fOffPlayBook", "Offensive 2"), 2520},
    {"Label8", QT_TRANSLATE_NOOP("fOffPlayBook", "Offensive 3"), 2940},
    {"Label41", QT_TRANSLATE_NOOP("fOffPlayBook", "Offensive 4"), 3360},
}};

// The two captions at the top are long for their places in a wider font than the
// one they were laid out for: a smaller size keeps them whole.
void shrinkToFit(QLabel *label)
{
    QFont font = label->font();
    while (QFontMetrics(font).horizontalAdvance(label->text()) > label->width() &&
           font.pointSizeF() > 6.0) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    label->setFont(font);
}

} // namespace

using controls::comboBox;
using controls::dialogButton;
using controls::editableColour;
using controls::label;
using controls::pathBox;
using controls::setBackground;
using controls::setCaptionLook;

fOffPlayBook::fOffPlayBook(RosterHost &host, QWidget *parent)
    : QDialog(parent)
    , m_host(host)
    , m_programDir(host.programDir())
    , m_teams(playbookTeams(host.model().Teams()))
{
    setObjectName(QStringLiteral("fOffPlayBook"));
    setWindowTitle(tr("Gestione PlayBook"));
    // Single fixed border: no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsSize(11820, 4815));
    buildControls();

    m_cDirOffPlayBook->setText(readSetting(Settings::DirOffPlayBook, iniFilePath(m_programDir)));
    for (const PlaybookTeam &t : m_teams) {
        m_cbTeam->addItem(t.label);
        m_cbNumTeam->addItem(QString::number(t.TEAMNUM));
    }
    m_cbTeam->setCurrentIndex(-1);
    m_cbNumTeam->setCurrentIndex(-1);
    for (QComboBox *playbooks : m_cbOffPlayBook) {
        for (QLatin1StringView name : PlaybookNames)
            playbooks->addItem(QString(name));
        playbooks->setCurrentIndex(-1);
    }
    LoadPlaymap();
}

void fOffPlayBook::buildControls()
{
    shrinkToFit(label(this, "Label2",
                      tr("Il file si puo' trovare nella cartella CurrentDB,OriginalDB,WorkingDB"),
                      twipsRect(315, 210, 4740, 225)));
    shrinkToFit(label(this, "Label1", tr("Percorso file PLAYMAP.DBF."),
                      twipsRect(315, 630, 2115, 330), Qt::AlignRight | Qt::AlignVCenter));
    m_cDirOffPlayBook = pathBox(this, "cDirOffPlayBook", twipsRect(2520, 525, 5895, 330));
    QPushButton *pTxt =
        dialogButton(this, "pTxt", QStringLiteral("..."), twipsRect(8505, 525, 435, 435));
    QPushButton *cmdAggiorna =
        dialogButton(this, "cmdAggiorna", tr("Aggiorna Percorsi"), twipsRect(9240, 420, 1695, 540));
    connect(pTxt, &QPushButton::clicked, this, &fOffPlayBook::browse);
    connect(cmdAggiorna, &QPushButton::clicked, this, &fOffPlayBook::LoadPlaymap);

    label(this, "Label3", tr("Team"), twipsRect(840, 1155, 1275, 330),
          Qt::AlignRight | Qt::AlignVCenter);
    m_cbTeam = comboBox(this, QStringLiteral("cbTeam_0"), twipsRect(2520, 1155, 3165, 315));
    // activated comes with every choice of the user, also of the item already shown.
    connect(m_cbTeam, &QComboBox::activated, this, &fOffPlayBook::ShowTeamPlaybooks);
    m_cbNumTeam = comboBox(this, QStringLiteral("cbNumTeam"), twipsRect(2520, 1560, 3165, 315));
    m_cbNumTeam->hide();

    for (std::size_t j = 0; j < PlaybookRows.size(); ++j) {
        const PlaybookRow &r = PlaybookRows[j];
        setCaptionLook(label(this, r.label, tr(r.caption), twipsRect(3360, r.top, 1485, 330)));

        QComboBox *playbooks = comboBox(this, QStringLiteral("cbOffPlayBook_%1").arg(j),
                                        twipsRect(5040, r.top, 3270, 315));
        setBackground(playbooks, editableColour());
        m_cbOffPlayBook[j] = playbooks;
    }

    m_pEsegui = dialogButton(this, "pEsegui", tr("Salva Team"), twipsRect(3885, 3990, 1800, 540));
    QPushButton *pEsci = dialogButton(this, "pEsci", tr("Esci"), twipsRect(5985, 3990, 1800, 540));
    connect(m_pEsegui, &QPushButton::clicked, this, &fOffPlayBook::SaveTeamPlaybooks);
    // done() writes the folder for every way of closing, this one too.
    connect(pEsci, &QPushButton::clicked, this, &QDialog::reject);
}

void fOffPlayBook::LoadPlaymap()
{
    loadPlaymapFrom(m_cDirOffPlayBook->text());
}

bool fOffPlayBook::loadPlaymapFrom(const QString &directory)
{
    setTableControlsEnabled(false);

    std::optional<PlaymapRows> read;
    try {
        WaitCursor wait;
        read = readPlaymap(m_programDir, directory);
    } catch (const PlaymapError &e) {
        // DBOFFPLAYBOOK.dsn may now name this folder: nothing read before may be
        // saved through it.
        m_rows.reset();
        m_loadedDir.clear();
        clearPlaybookLists();
        showMessage(this, tr("%1 Le liste restano disattivate.").arg(e.message()));
        return false;
    }
    // No table there: silent, and the rows and DSN file of the last load stay; the
    // lists, disabled, show nothing of a table the box no longer names.
    if (!read) {
        clearPlaybookLists();
        return false;
    }
    m_rows = std::move(read);
    m_loadedDir = directory;
    setTableControlsEnabled(true);
    return true;
}

void fOffPlayBook::clearPlaybookLists()
{
    for (QComboBox *playbooks : m_cbOffPlayBook)
        playbooks->setCurrentIndex(-1);
}

void fOffPlayBook::setTableControlsEnabled(bool enabled)
{
    // "Salva Team" too: the rows of an earlier load would be saved into its folder,
    // not the one the box names.
    m_cbTeam->setEnabled(enabled);
    for (QComboBox *playbooks : m_cbOffPlayBook)
        playbooks->setEnabled(enabled);
    m_pEsegui->setEnabled(enabled);
}

void fOffPlayBook::chooseTeam(int index)
{
    m_cbTeam->setCurrentIndex(index);
    ShowTeamPlaybooks();
}

void fOffPlayBook::ShowTeamPlaybooks()
{
    const int k = m_cbTeam->currentIndex();
    if (k < 0 || k >= static_cast<int>(m_teams.size()))
        return;
    const PlaymapEntry *entry =
        m_rows ? findPlaymapEntry(*m_rows, m_teams[static_cast<std::size_t>(k)].TEAMNUM) : nullptr;
    // A team without a row shows nothing rather than the previous team's playbooks.
    for (std::size_t j = 0; j < m_cbOffPlayBook.size(); ++j)
        m_cbOffPlayBook[j]->setCurrentIndex(entry ? playbookListIndex(entry->OFF[j]) : -1);
}

void fOffPlayBook::SaveTeamPlaybooks()
{
    const int k = m_cbTeam->currentIndex();
    if (trimBlanks(m_cbTeam->currentText()).isEmpty() || k < 0 ||
        k >= static_cast<int>(m_teams.size())) {
        return;
    }
    const PlaybookTeam &team = m_teams[static_cast<std::size_t>(k)];
    if (!m_rows) {
        showMessage(this, tr("Nessuna tabella playmap.dbf è caricata: non è stato scritto nulla."));
        return;
    }
    const PlaymapEntry *entry = findPlaymapEntry(*m_rows, team.TEAMNUM);
    if (!entry) {
        showMessage(this, tr("La squadra %1 (numero %2) non ha una riga in "
                             "playmap.dbf: non è stato scritto nulla.")
                              .arg(team.label)
                              .arg(team.TEAMNUM));
        return;
    }
    std::array<int, ShownPlaybooks> chosen{};
    for (std::size_t j = 0; j < chosen.size(); ++j)
        chosen[j] = m_cbOffPlayBook[j]->currentIndex();
    m_cbNumTeam->setCurrentIndex(k);
    const QString statement = playbookUpdateStatement(playbookCodesToSave(chosen, *entry),
                                                      m_cbNumTeam->currentText().toInt());

    const QString folder = m_loadedDir;
    const std::optional<RosterHost::Settled> settled = m_host.settleEditsFor(folder);
    if (!settled)
        return;
    WriteResult written;
    {
        WaitCursor wait;
        WriteRequest request(m_programDir, WriteDsn::OffPlaybook, folder, {statement},
                             tr("PlayBook: %1").arg(team.label));
        request.expected = ExpectedTable{QStringLiteral("playmap"), m_rows->identity};
        written = m_host.write(*settled, request);
    }
    if (!written.ok()) {
        showMessage(this, written.error);
        return;
    }
    // The row was there at the load: the table changed on disk since then.
    if (written.rowsChanged.front() == 0) {
        showMessage(this, tr("La riga della squadra %1 (numero %2) non è più in "
                             "playmap.dbf, che è cambiata dopo il caricamento: non "
                             "è stato salvato nulla. \"Aggiorna Percorsi\" la "
                             "rilegge.")
                              .arg(team.label)
                              .arg(team.TEAMNUM));
        return;
    }
    // Read back the table just written (the box may show another folder by now).
    loadPlaymapFrom(folder);
    ShowTeamPlaybooks();
    showMessage(this, tr("Aggiornamento schemi squadre completato") +
                          writtenFolderNote(folder, m_cDirOffPlayBook->text()) +
                          writeNotices(written));
}

void fOffPlayBook::browse()
{
    m_cDirOffPlayBook->setText(
        BrowseForFolder(tr("Directory PLAYMAP.DBF"), m_cDirOffPlayBook->text(), this));
}

void fOffPlayBook::saveDirectory()
{
    writeSetting(Settings::DirOffPlayBook, m_cDirOffPlayBook->text(), iniFilePath(m_programDir));
}

void fOffPlayBook::done(int result)
{
    saveDirectory();
    QDialog::done(result);
}
