#include "ui/common/BrowseForFolder.h"

#include "ui/common/MessageBoxes.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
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

// The file system's folders, hidden ones in grey italics so that they show as such.
class FolderModel : public QFileSystemModel
{
public:
    using QFileSystemModel::QFileSystemModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if ((role == Qt::FontRole || role == Qt::ForegroundRole) && index.isValid() &&
            fileInfo(index).isHidden()) {
            if (role == Qt::ForegroundRole)
                return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
            QFont font = QFileSystemModel::data(index, role).value<QFont>();
            font.setItalic(true);
            return font;
        }
        return QFileSystemModel::data(index, role);
    }
};

} // namespace

FolderBrowserDialog::FolderBrowserDialog(const QString &title, const QString &startFolder,
                                         QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("BrowseForFolder"));
    setWindowTitle(tr("Selezionare ...."));
    setModal(true);

    auto *prompt = new QLabel(title, this);
    prompt->setObjectName(QStringLiteral("prompt"));

    m_model = new FolderModel(this);
    // A roster may live in a hidden folder (a Wine prefix, for one).
    m_model->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot | QDir::Hidden);
    m_model->setRootPath(QString());

    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("folders"));
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // One line each: laying out a folder of thousands then measures none of them, and
    // the start folder's place is known at once.
    m_tree->setUniformRowHeights(true);
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);

    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("path"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Annulla"));
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_tree);
    layout->addWidget(m_path);
    layout->addWidget(buttons);
    resize(360, 420);

    // An empty or missing start folder opens with nothing selected.
    if (!startFolder.isEmpty() && QDir(startFolder).exists()) {
        m_start = QDir(startFolder).absolutePath();
        selectFolder(m_start);
    }
    // Only the selection counts: the focus mark alone, which the tree puts on its
    // first folder when it gets the focus, is no choice.
    connect(m_tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FolderBrowserDialog::showSelection);
    connect(m_path, &QLineEdit::textEdited, this, &FolderBrowserDialog::followTypedPath);
    // The tree loads in the background, and every branch it adds or sorts moves the
    // rows under the view: the start folder is kept in view through all of it, until
    // the user scrolls, clicks in the tree or chooses another folder.
    connect(m_model, &QFileSystemModel::directoryLoaded, this,
            &FolderBrowserDialog::keepStartInView);
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            &FolderBrowserDialog::keepStartInView);
    connect(m_model, &QAbstractItemModel::layoutChanged, this,
            &FolderBrowserDialog::keepStartInView);
    connect(m_tree->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { m_start.clear(); });
    m_tree->viewport()->installEventFilter(this);
    m_tree->installEventFilter(this);
    showSelection();
}

void FolderBrowserDialog::selectFolder(const QString &path)
{
    const QModelIndex folder = m_model->index(path);
    if (!folder.isValid()) {
        m_tree->clearSelection();
        return;
    }
    m_tree->setCurrentIndex(folder);
    m_tree->scrollTo(folder, QAbstractItemView::PositionAtCenter);
}

void FolderBrowserDialog::followTypedPath(const QString &text)
{
    m_start.clear();
    const QFileInfo typed(text);
    if (!text.isEmpty() && typed.isDir())
        selectFolder(typed.absoluteFilePath());
    else
        m_tree->clearSelection();
    m_ok->setEnabled(!selectedFolder().isEmpty());
}

void FolderBrowserDialog::showSelection()
{
    const QString chosen = selectedFolder();
    m_ok->setEnabled(!chosen.isEmpty());
    if (chosen.isEmpty())
        return;
    if (m_model->filePath(m_tree->currentIndex()) != m_start)
        m_start.clear();
    // The field shows the choice, but not while the user types in it.
    if (!m_path->hasFocus())
        m_path->setText(chosen);
}

void FolderBrowserDialog::keepStartInView()
{
    // At once, before the view paints the rows moved: the view took the change in
    // first, having been connected first.
    if (m_start.isEmpty())
        return;
    const QModelIndex start = m_model->index(m_start);
    if (start.isValid())
        m_tree->scrollTo(start, QAbstractItemView::PositionAtCenter);
}

bool FolderBrowserDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The user takes the tree over: it is left where he puts it.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        if (watched == m_tree || watched == m_tree->viewport())
            m_start.clear();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

QString FolderBrowserDialog::selectedFolder() const
{
    const QModelIndexList selected = m_tree->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return QString();
    return QDir::toNativeSeparators(m_model->filePath(selected.first()));
}

void FolderBrowserDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnWholeScreen(this);
    if (!selectedFolder().isEmpty())
        m_tree->scrollTo(m_tree->currentIndex(), QAbstractItemView::PositionAtCenter);
}

QString BrowseForFolder(const QString &title, const QString &startFolder, QWidget *owner)
{
    FolderBrowserDialog dialog(title, startFolder, owner);
    if (dialog.exec() != QDialog::Accepted)
        return startFolder;
    const QString chosen = dialog.selectedFolder();
    if (chosen.contains(QLatin1Char('\n')) || chosen.contains(QLatin1Char('\r'))) {
        showMessage(owner,
                    FolderBrowserDialog::tr("Il nome della cartella scelta contiene un a capo e "
                                            "non può essere salvato: la cartella non è stata "
                                            "cambiata."));
        return startFolder;
    }
    return chosen;
}
