#include "ui/superstar/fSuperstar.h"

#include "ui/common/MessageBoxes.h"
#include "ui/common/ScreenPlacement.h"
#include "ui/common/Twips.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// One box per bit, bit 0 at the top; the source texts, shown translated.
const char *const StarCaptions[StarFlags] = {
    QT_TRANSLATE_NOOP("fSuperstar", "1- PlayMaker"),
    QT_TRANSLATE_NOOP("fSuperstar", "2 - Score Outside"),
    QT_TRANSLATE_NOOP("fSuperstar", "4 - Highflyer"),
    QT_TRANSLATE_NOOP("fSuperstar", "8 - Shooter"),
    QT_TRANSLATE_NOOP("fSuperstar", "16 - Stopper Outside"),
    QT_TRANSLATE_NOOP("fSuperstar", "32 - Power"),
    QT_TRANSLATE_NOOP("fSuperstar", "64 - Scorer Inside"),
    QT_TRANSLATE_NOOP("fSuperstar", "128 - Stopper Inside"),
};

// Layout, in twips.
constexpr int BoxLeft = 1155;
constexpr int BoxTop = 315;
constexpr int BoxStep = 420;
constexpr int BoxWidth = 2115;
constexpr int BoxHeight = 330;
constexpr int ButtonTop = 3990;
constexpr int ButtonWidth = 1800;
constexpr int ButtonHeight = 540;

QPushButton *button(QWidget *parent, const char *name, const QString &caption, int left)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(twipsRect(left, ButtonTop, ButtonWidth, ButtonHeight));
    // Enter does not stand for either button, as neither is the default.
    b->setAutoDefault(false);
    return b;
}

} // namespace

fSuperstar::fSuperstar(const QString &mode, const QString &superstarText, const QString &validText,
                       QWidget *parent)
    : QDialog(parent)
    , m_mode(mode)
{
    setObjectName(QStringLiteral("fSuperstar"));
    setWindowTitle(tr("Impostazioni Superstar"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsSize(4320, 4875));
    setModal(true);

    for (int bit = 0; bit < StarFlags; ++bit) {
        auto *box = new QCheckBox(tr(StarCaptions[bit]), this);
        box->setObjectName(QStringLiteral("cStar_%1").arg(bit));
        box->setGeometry(twipsRect(BoxLeft, BoxTop + BoxStep * bit, BoxWidth, BoxHeight));
        // Wider where the system font needs it, so that no caption is cut.
        if (box->sizeHint().width() > box->width())
            box->resize(box->sizeHint().width(), box->height());
        m_cStar[static_cast<std::size_t>(bit)] = box;
    }
    connect(button(this, "pAggiorna", tr("Aggiorna"), 210), &QPushButton::clicked, this,
            &fSuperstar::aggiorna);
    connect(button(this, "pAnnulla", tr("Annulla"), 2310), &QPushButton::clicked, this,
            &QDialog::reject);

    const bool min = editsSuperstar(m_mode);
    const QString edited = eightBits(DectoBin(min ? superstarText : validText));
    const QString reference = eightBits(DectoBin(min ? validText : superstarText));
    const std::array<StarBox, StarFlags> boxes = starBoxes(m_mode, edited, reference);
    for (std::size_t bit = 0; bit < boxes.size(); ++bit) {
        m_cStar[bit]->setChecked(boxes[bit].checked);
        m_cStar[bit]->setEnabled(boxes[bit].enabled);
    }

    centreOnScreen(this);
}

void fSuperstar::showNotDecimal()
{
    showMessage(this, tr("Il numero non è decimale."), tr("Error"), QMessageBox::Critical);
}

QString fSuperstar::DectoBin(const QString &decimalText)
{
    if (const std::optional<QString> bits = decimalToBits(decimalText))
        return *bits;
    showNotDecimal();
    return QString();
}

QString fSuperstar::BintoDec(const QString &bitText)
{
    if (const std::optional<QString> decimal = bitsToDecimal(bitText))
        return *decimal;
    showNotDecimal();
    return QStringLiteral("0");
}

void fSuperstar::aggiorna()
{
    // Disabled boxes count with their state like the others.
    std::array<bool, StarFlags> checked{};
    for (std::size_t bit = 0; bit < checked.size(); ++bit)
        checked[bit] = m_cStar[bit]->isChecked();
    const QString decimal = BintoDec(starBits(checked));
    m_newValue = decimal.isEmpty() ? QStringLiteral("0") : decimal;
    accept();
}
