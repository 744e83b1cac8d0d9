#include "ui/common/BrowseForFolder.h"

#include "ui/common/MessageBoxes.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Unlike centreOnScreen, on the whole screen, task bars included.
void centreOnWholeScreen(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size();
    // The whole screen, not its available part, with halves going to the even pixel.
    const auto half = [](double v) { return static_cast<int>(std::nearbyint(v)); };
    window->move(half(area.width() / 2.0 - size.width() / 2.0),
                 half(area.height() / 2.0 - size.height() / 2.0));
}

} // namespace

FolderBrowserDialog::FolderBrowserDialog(const QString &title, const QString &startFolder,
                                         QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("BrowseForFolder"));
    setWindowTitle(QStringLiteral("Selezionare ...."));
    setModal(true);

    auto *prompt = new QLabel(title, this);
    prompt->setObjectName(QStringLiteral("prompt"));

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_model->setRootPath(QString());

    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("folders"));
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_tree);
    layout->addWidget(buttons);
    resize(360, 420);

    // An empty or missing start folder opens with nothing selected.
    if (!startFolder.isEmpty() && QDir(startFolder).exists()) {
        const QModelIndex start = m_model->index(QDir(startFolder).absolutePath());
        if (start.isValid()) {
            m_tree->setCurrentIndex(start);
            m_tree->scrollTo(start, QAbstractItemView::PositionAtCenter);
        }
    }
}

QString FolderBrowserDialog::selectedFolder() const
{
    const QModelIndex current = m_tree->currentIndex();
    if (!current.isValid())
        return QString();
    return QDir::toNativeSeparators(m_model->filePath(current));
}

void FolderBrowserDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnWholeScreen(this);
    if (m_tree->currentIndex().isValid())
        m_tree->scrollTo(m_tree->currentIndex(), QAbstractItemView::PositionAtCenter);
}

QString BrowseForFolder(const QString &title, const QString &startFolder, QWidget *owner)
{
    FolderBrowserDialog dialog(title, startFolder, owner);
    if (dialog.exec() != QDialog::Accepted)
        return startFolder;
    const QString chosen = dialog.selectedFolder();
    if (chosen.contains(QLatin1Char('\n')) || chosen.contains(QLatin1Char('\r'))) {
        showMessage(owner, QStringLiteral("Il nome della cartella scelta contiene un a capo e non "
                                          "può essere salvato: la cartella non è stata cambiata."));
        return startFolder;
    }
    return chosen;
}
