#include "core/settings/IniFiles.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <optional>
#include <vector>

namespace {

// What the profile functions hand back at most: a 255-byte buffer with its NUL.
constexpr qsizetype MaxValueBytes = 254;
constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");

// One line of the file: its text without the line end, and where it lies.
struct Line
{
    qsizetype start = 0; // offset of the first byte
    qsizetype end = 0;   // offset just past the text, before the line end
    qsizetype next = 0;  // offset of the next line
};

struct KeyLine
{
    QByteArray name;      // trimmed
    qsizetype valueStart; // offset just past '='
};

std::vector<Line> splitLines(const QByteArray &text, qsizetype from)
{
    std::vector<Line> lines;
    qsizetype pos = from;
    while (pos < text.size()) {
        const qsizetype lf = text.indexOf('\n', pos);
        Line line;
        line.start = pos;
        line.next = lf < 0 ? text.size() : lf + 1;
        line.end = lf < 0 ? text.size() : lf;
        if (line.end > line.start && text.at(line.end - 1) == '\r')
            --line.end;
        lines.push_back(line);
        pos = line.next;
    }
    return lines;
}

QByteArrayView lineText(const QByteArray &text, const Line &line)
{
    return QByteArrayView(text).sliced(line.start, line.end - line.start);
}

// The trimmed name of a "[section]" line, or nothing for any other line.
std::optional<QByteArray> sectionName(QByteArrayView line)
{
    const QByteArrayView t = line.trimmed();
    if (!t.startsWith('['))
        return std::nullopt;
    const qsizetype close = t.indexOf(']');
    if (close < 0)
        return std::nullopt;
    return t.sliced(1, close - 1).trimmed().toByteArray();
}

std::optional<KeyLine> keyLine(const QByteArray &text, const Line &line)
{
    const QByteArrayView t = lineText(text, line);
    const QByteArrayView trimmed = t.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(';'))
        return std::nullopt;
    const qsizetype eq = t.indexOf('=');
    if (eq < 0)
        return std::nullopt;
    return KeyLine{t.first(eq).trimmed().toByteArray(), line.start + eq + 1};
}

bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The lines of the first section of that name: [first, last) into lines, the
// header at first - 1. Nothing when the section is missing.
struct SectionRange
{
    std::size_t first = 0;
    std::size_t last = 0;
};

std::optional<SectionRange> findSection(const QByteArray &text, const std::vector<Line> &lines,
                                        QByteArrayView section)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lineText(text, lines[i]));
        if (!name || !sameName(*name, section))
            continue;
        std::size_t j = i + 1;
        while (j < lines.size() && !sectionName(lineText(text, lines[j])))
            ++j;
        return SectionRange{i + 1, j};
    }
    return std::nullopt;
}

std::optional<std::size_t> findKey(const QByteArray &text, const std::vector<Line> &lines,
                                   SectionRange range, QByteArrayView key)
{
    for (std::size_t i = range.first; i < range.last; ++i) {
        const auto k = keyLine(text, lines[i]);
        if (k && sameName(k->name, key))
            return i;
    }
    return std::nullopt;
}

qsizetype bodyStart(const QByteArray &text)
{
    return text.startsWith(Utf8Bom) ? Utf8Bom.size() : 0;
}

bool localEncodingIsUtf8()
{
    static const bool utf8 =
        QStringConverter::encodingForName(QStringDecoder(QStringDecoder::System).name()) ==
        QStringConverter::Utf8;
    return utf8;
}

// Cuts like the profile reader's buffer does, without splitting a UTF-8 character.
QByteArray cutValue(QByteArray value)
{
    if (value.size() <= MaxValueBytes)
        return value;
    qsizetype cut = MaxValueBytes;
    if (localEncodingIsUtf8()) {
        while (cut > 0 && (static_cast<unsigned char>(value.at(cut)) & 0xC0) == 0x80)
            --cut;
    }
    value.truncate(cut);
    return value;
}

QByteArray lineEndOf(const QByteArray &text)
{
    const qsizetype lf = text.indexOf('\n');
    if (lf < 0)
        return QByteArrayLiteral("\r\n");
    return lf > 0 && text.at(lf - 1) == '\r' ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
}

bool holdsLineBreak(const QString &s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}

// A missing file reads as empty; nothing when the file exists but cannot be read,
// so that a writer never replaces a file it could not see.
std::optional<QByteArray> readWhole(const QString &file)
{
    QFile f(file);
    if (!f.exists())
        return QByteArray();
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

QByteArray withKeySet(const QByteArray &text, const QByteArray &section, const QByteArray &key,
                      const QByteArray &value)
{
    const QByteArray eol = lineEndOf(text);
    const std::vector<Line> lines = splitLines(text, bodyStart(text));
    const auto range = findSection(text, lines, section);
    if (!range) {
        QByteArray out = text;
        if (out.size() > bodyStart(out) && !out.endsWith('\n'))
            out += eol;
        return out + '[' + section + ']' + eol + key + '=' + value + eol;
    }
    if (const auto index = findKey(text, lines, *range, key)) {
        const Line &line = lines[*index];
        const qsizetype valueStart = keyLine(text, line)->valueStart;
        return text.first(valueStart) + value + text.sliced(line.end);
    }
    // After the section's last line that holds anything, so that blank lines
    // before the next section stay where they are.
    std::size_t after = range->first;
    for (std::size_t i = range->first; i < range->last; ++i) {
        if (!lineText(text, lines[i]).trimmed().isEmpty())
            after = i + 1;
    }
    const Line &previous = lines[after - 1];
    QByteArray out = text.first(previous.next);
    if (previous.next == previous.end)
        out += eol; // the file ended without a line end
    return out + key + '=' + value + eol + text.sliced(previous.next);
}

} // namespace

QString ReadIniValue(const QString &section, const QString &key, const QString &file)
{
    const QByteArray text = readWhole(file).value_or(QByteArray());
    const std::vector<Line> lines = splitLines(text, bodyStart(text));
    const auto range = findSection(text, lines, section.toLocal8Bit());
    if (!range)
        return {};
    const auto index = findKey(text, lines, *range, key.toLocal8Bit());
    if (!index)
        return {};
    const Line &line = lines[*index];
    const qsizetype valueStart = keyLine(text, line)->valueStart;
    const QByteArray value = text.sliced(valueStart, line.end - valueStart).trimmed();
    return QString::fromLocal8Bit(cutValue(value));
}

bool WriteIniValue(const QString &section, const QString &key, const QString &value,
                   const QString &file)
{
    if (holdsLineBreak(section) || holdsLineBreak(key) || holdsLineBreak(value) ||
        section.contains(QLatin1Char(']')) || key.contains(QLatin1Char('=')) ||
        key.trimmed().isEmpty()) {
        return false;
    }
    const std::optional<QByteArray> text = readWhole(file);
    if (!text)
        return false;
    const QByteArray updated = withKeySet(*text, section.trimmed().toLocal8Bit(),
                                          key.trimmed().toLocal8Bit(), value.toLocal8Bit());
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(updated) != updated.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
