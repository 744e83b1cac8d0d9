#include "ui/common/ExportFolderBox.h"

#include "core/settings/SettingsKeys.h"
#include "ui/common/BrowseForFolder.h"
#include "ui/common/Controls.h"
#include "ui/common/Twips.h"

#include <QLineEdit>
#include <QPushButton>

#include <utility>

ExportFolderBox::ExportFolderBox(QWidget *window, QString programDir)
    : m_programDir(std::move(programDir))
{
    controls::rightLabel(window, "Label1", "Percorso esportazione",
                         twipsRect(6405, 420, 1800, 330));
    m_box = controls::pathBox(window, "cPercorso", twipsRect(8400, 420, 3585, 330));
    QPushButton *chooser =
        controls::dialogButton(window, "pPercorso", "...", twipsRect(12075, 315, 435, 435));
    m_export = controls::dialogButton(window, "pEsporta", "Crea file CSV",
                                      twipsRect(12705, 315, 1800, 540));
    QObject::connect(chooser, &QPushButton::clicked, m_box, [this] { choose(); });

    const QString folder = readSetting(Settings::DirExp, iniFilePath(m_programDir));
    m_box->setText(folder);
    m_box->setToolTip(folder);
}

QString ExportFolderBox::folder() const
{
    return m_box->text();
}

void ExportFolderBox::save() const
{
    writeSetting(Settings::DirExp, m_box->text(), iniFilePath(m_programDir));
}

void ExportFolderBox::choose()
{
    const QString folder = BrowseForFolder(QStringLiteral("Directory File Esportazione CSV"),
                                           m_box->text(), m_box->window());
    m_box->setText(folder);
    m_box->setToolTip(folder);
}
