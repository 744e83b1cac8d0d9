#include "core/roster/SuperstarFlags.h"

#include "core/roster/TextValues.h"

#include <limits>

namespace {

constexpr int MaxBits = std::numeric_limits<quint64>::digits;

} // namespace

bool editsSuperstar(QStringView mode)
{
    return mode == SuperstarModeMin;
}

std::optional<QString> decimalToBits(QStringView decimalText)
{
    const QString text = trimBlanks(decimalText);
    if (text.isEmpty())
        return std::nullopt;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    quint64 n = text.toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    if (n == 0)
        return QStringLiteral("0");
    QString bits;
    for (; n != 0; n /= 2)
        bits.prepend(n % 2 ? QLatin1Char('1') : QLatin1Char('0'));
    return bits;
}

std::optional<QString> bitsToDecimal(QStringView bitText)
{
    quint64 value = 0;
    bool any = false;
    int weight = 0;
    for (qsizetype i = bitText.size() - 1; i >= 0; --i, ++weight) {
        const QChar c = bitText[i];
        if (c == QLatin1Char('1')) {
            if (weight >= MaxBits)
                return std::nullopt;
            value += quint64(1) << weight;
            any = true;
        } else if (c != QLatin1Char('0')) {
            return std::nullopt;
        }
    }
    return any ? QString::number(value) : QString();
}

QString eightBits(const QString &bits)
{
    return (QStringLiteral("00000000") + bits).right(StarFlags);
}

std::array<StarBox, StarFlags> starBoxes(QStringView mode, QStringView edited,
                                         QStringView reference)
{
    const bool min = editsSuperstar(mode);
    std::array<StarBox, StarFlags> boxes{};
    for (int i = 0; i < StarFlags; ++i) {
        // Digit i is bit 7 - i.
        StarBox &box = boxes[static_cast<std::size_t>(StarFlags - 1 - i)];
        box.checked = i < edited.size() && edited[i] == QLatin1Char('1');
        const bool referenceHas = i < reference.size() && reference[i] == QLatin1Char('1');
        box.enabled = min ? referenceHas : !referenceHas;
    }
    return boxes;
}

QString starBits(const std::array<bool, StarFlags> &checked)
{
    QString bits;
    for (int bit = StarFlags - 1; bit >= 0; --bit)
        bits.append(checked[static_cast<std::size_t>(bit)] ? QLatin1Char('1') : QLatin1Char('0'));
    return bits;
}
