#include "ui/superstar/fSuperstar.h"

#include "ui/common/MessageBoxes.h"
#include "ui/common/ScreenPlacement.h"
#include "ui/common/Twips.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// One box per bit, bit 0 at the top.
const char *const StarCaptions[StarFlags] = {
    "1- PlayMaker",         "2 - Score Outside", "4 - Highflyer",      "8 - Shooter",
    "16 - Stopper Outside", "32 - Power",        "64 - Scorer Inside", "128 - Stopper Inside",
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

QPushButton *button(QWidget *parent, const char *name, const char *caption, int left)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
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
    setWindowTitle(QStringLiteral("Impostazioni Superstar"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsSize(4320, 4875));
    setModal(true);

    for (int bit = 0; bit < StarFlags; ++bit) {
        auto *box = new QCheckBox(QString::fromUtf8(StarCaptions[bit]), this);
        box->setObjectName(QStringLiteral("cStar_%1").arg(bit));
        box->setGeometry(twipsRect(BoxLeft, BoxTop + BoxStep * bit, BoxWidth, BoxHeight));
        // Wider where the system font needs it, so that no caption is cut.
        if (box->sizeHint().width() > box->width())
            box->resize(box->sizeHint().width(), box->height());
        m_cStar[static_cast<std::size_t>(bit)] = box;
    }
    connect(button(this, "pAggiorna", "Aggiorna", 210), &QPushButton::clicked, this,
            &fSuperstar::aggiorna);
    connect(button(this, "pAnnulla", "Annulla", 2310), &QPushButton::clicked, this,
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
    showMessage(this, QString::fromUtf8("Il numero non è decimale."), QStringLiteral("Error"),
                QMessageBox::Critical);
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
