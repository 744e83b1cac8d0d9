#include "ui/common/ExportFolderBox.h"

#include "core/settings/SettingsKeys.h"
#include "ui/common/BrowseForFolder.h"
#include "ui/common/Controls.h"
#include "ui/common/Twips.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

constexpr int BoxWidth = 3585; // twips

int mostNarrowing()
{
    return twipsToPixels(BoxWidth) - twipsToPixels(BoxWidth / 3);
}

} // namespace

ExportFolderBox::ExportFolderBox(QWidget *window, QString programDir)
    : m_programDir(std::move(programDir))
{
    controls::rightLabel(window, "Label1", tr("Percorso esportazione"),
                         twipsRect(6405, 420, 1800, 330));
    m_box = controls::pathBox(window, "cPercorso", twipsRect(8400, 420, BoxWidth, 330));
    QPushButton *chooser = controls::dialogButton(window, "pPercorso", QStringLiteral("..."),
                                                  twipsRect(12075, 315, 435, 435));
    m_export = controls::dialogButton(window, "pEsporta", tr("Crea file CSV"),
                                      twipsRect(12705, 315, 1800, 540));
    QObject::connect(chooser, &QPushButton::clicked, m_box, [this] { choose(); });
    m_boxWidth = m_box->width();
    moveAlong(chooser);
    moveAlong(m_export);

    const QString folder = readSetting(Settings::DirExp, iniFilePath(m_programDir));
    m_box->setText(folder);
    m_box->setToolTip(folder);
}

int ExportFolderBox::narrowestWindow()
{
    return twipsToPixels(LaidOutWidth) - mostNarrowing();
}

QString ExportFolderBox::folder() const
{
    return m_box->text();
}

void ExportFolderBox::save() const
{
    writeSetting(Settings::DirExp, m_box->text(), iniFilePath(m_programDir));
}

QString ExportFolderBox::choose()
{
    const QString folder =
        BrowseForFolder(tr("Directory File Esportazione CSV"), m_box->text(), m_box->window());
    m_box->setText(folder);
    m_box->setToolTip(folder);
    return folder;
}

void ExportFolderBox::moveAlong(QWidget *control)
{
    m_right.emplace_back(control, control->x());
}

void ExportFolderBox::fitToWindow(int windowWidth)
{
    const int shift = std::clamp(twipsToPixels(LaidOutWidth) - windowWidth, 0, mostNarrowing());
    m_box->resize(m_boxWidth - shift, m_box->height());
    for (const auto &[control, left] : m_right)
        control->move(left - shift, control->y());
}
