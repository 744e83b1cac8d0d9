#include "ui/unisci/FrmEsporta.h"

#include "ui/common/BrowseForFolder.h"
#include "ui/common/Controls.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/ScreenPlacement.h"
#include "ui/common/Twips.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using controls::dialogButton;
using controls::rightLabel;

namespace {

// Characters a folder's name cannot hold on the systems the game runs on.
const QString NotInNames = QStringLiteral("\\/:*?\"<>|");

} // namespace

FrmEsporta::FrmEsporta(const QString &startFolder, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmEsporta"));
    setWindowTitle(tr("Esporta modifiche"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsSize(7800, 2700));

    controls::label(this, "lSpiegazione",
                    tr("La patch contiene quello che il roster mio ha cambiato rispetto alla "
                       "base: una cartella NOME.qpatch da condividere."),
                    twipsRect(120, 90, 7560, 480))
        ->setWordWrap(true);
    rightLabel(this, "lCartellaPatch", tr("Cartella"), twipsRect(120, 660, 1200, 315));
    m_folder = controls::pathBox(this, "cCartellaPatch", twipsRect(1380, 660, 5760, 315));
    m_folder->setText(QDir::toNativeSeparators(startFolder));
    QPushButton *browse =
        dialogButton(this, "pCartellaPatch", QStringLiteral("..."), twipsRect(7200, 660, 480, 315));
    connect(browse, &QPushButton::clicked, this, [this] {
        m_folder->setText(
            BrowseForFolder(tr("Cartella in cui scrivere la patch"), m_folder->text(), this));
    });

    rightLabel(this, "lNomePatch", tr("Nome"), twipsRect(120, 1065, 1200, 315));
    // A folder's name, the same in every language, like the files the program writes.
    m_name = new QLineEdit(QStringLiteral("modifiche"), this);
    m_name->setObjectName(QStringLiteral("cNomePatch"));
    m_name->setGeometry(twipsRect(1380, 1065, 4200, 315));
    m_name->setMaxLength(120);
    controls::label(this, "lSuffisso", QStringLiteral(".qpatch"), twipsRect(5640, 1065, 1200, 315));

    rightLabel(this, "lDescrizione", tr("Descrizione"), twipsRect(120, 1470, 1200, 315));
    m_description = new QLineEdit(this);
    m_description->setObjectName(QStringLiteral("cDescrizione"));
    m_description->setGeometry(twipsRect(1380, 1470, 6300, 315));
    m_description->setMaxLength(500);

    QPushButton *exportButton =
        dialogButton(this, "pEsportaPatch", tr("Esporta"), twipsRect(4620, 2010, 1455, 495));
    QPushButton *cancel =
        dialogButton(this, "pAnnulla", tr("Annulla"), twipsRect(6225, 2010, 1455, 495));
    connect(exportButton, &QPushButton::clicked, this, &FrmEsporta::tryAccept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_name->setFocus();
    m_name->selectAll();
    centreOnScreen(this);
}

FrmEsporta::Request FrmEsporta::request() const
{
    return {QDir::fromNativeSeparators(m_folder->text()), m_name->text().trimmed(),
            m_description->text().simplified()};
}

void FrmEsporta::tryAccept()
{
    const Request r = request();
    if (r.folder.isEmpty() || !QFileInfo(r.folder).isDir()) {
        showMessage(this, tr("La cartella «%1» non esiste: scegliere con «...» dove "
                             "scrivere la patch.")
                              .arg(QDir::toNativeSeparators(r.folder)));
        return;
    }
    const bool badName = r.name.isEmpty() || r.name.startsWith(QLatin1Char('.')) ||
                         std::any_of(r.name.begin(), r.name.end(), [](QChar c) {
                             return NotInNames.contains(c) || c.unicode() < 0x20;
                         });
    if (badName) {
        showMessage(this, tr("«%1» non può essere il nome di una cartella: il nome "
                             "della patch non può essere vuoto, cominciare con un "
                             "punto né contenere %2")
                              .arg(r.name, NotInNames));
        return;
    }
    accept();
}

std::optional<FrmEsporta::Request> askPatchExport(QWidget *parent, const QString &startFolder)
{
    FrmEsporta dialog(startFolder, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.request();
}
