#include "ui/main/FrmRating.h"

#include "ui/common/Twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

namespace {

const char ApplicationTitle[] = "QUADRIVIO";

QLineEdit *pathBox(QWidget *parent, const char *name, const QRect &place)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setGeometry(place);
    return box;
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace

QString mainWindowTitle()
{
    return QLatin1String(ApplicationTitle) + QStringLiteral(" versione ")
        + QString::number(QUADRIVIO_VERSION_MAJOR) + QLatin1Char('.')
        + QString::number(QUADRIVIO_VERSION_MINOR);
}

FrmRating::FrmRating(const QString &programDir, QWidget *parent)
    : QWidget(parent)
    , m_programDir(programDir)
{
    setObjectName(QStringLiteral("FrmRating"));
    setWindowTitle(mainWindowTitle());
    // Fixed single border: no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsSize(14700, 11625));
    buildFrame();
    readSettings();
    centreOnScreen(this);
}

void FrmRating::buildFrame()
{
    m_label1 = new QLabel(QStringLiteral("Percorso dove si inseriscono i due rooster da confrontare"),
                          this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(twipsRect(6195, 210, 5370, 225));
    m_oldRooster = pathBox(this, "cOldRooster", twipsRect(6195, 420, 4845, 330));
    m_newRooster = pathBox(this, "cNewRooster", twipsRect(6195, 735, 4845, 330));
}

void FrmRating::readSettings()
{
    const StartupSettings s = readStartupSettings(iniFilePath(m_programDir));
    m_numIdMax = s.numIdMax;
    m_numIdMaxRex = s.numIdMaxRex;
    m_newRooster->setText(s.dirNuovo);
    m_newRooster->setToolTip(s.dirNuovo);
    m_oldRooster->setText(s.dirVecchio);
    m_oldRooster->setToolTip(s.dirVecchio);
}

void FrmRating::closeEvent(QCloseEvent *event)
{
    const QString ini = iniFilePath(m_programDir);
    writeSetting(Settings::DirNuovo, m_newRooster->text(), ini);
    writeSetting(Settings::DirVecchio, m_oldRooster->text(), ini);
    event->accept();
}
