// quadrivio-db FOLDER STATEMENT...
//
// Runs the statements in order on one connection over the roster folder and
// prints what they give, one JSON array per line: a SELECT its column names, then
// its rows; an UPDATE the number of rows changed, once it is on the disk. The folder is opened
// directly: no DSN file is read or written, and of the settings only the language of the
// messages is read (QUADRIVIO.INI's Lingua of the editor beside it, else the system's).

#include "core/rosterdb/RosterDb.h"
#include "core/rosterdb/table/DbError.h"
#include "core/settings/Language.h"
#include "core/settings/ProgramFolders.h"
#include "core/settings/SettingsKeys.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// Integral values up to here print as integers; a double is exact up to 2^53.
constexpr double MaxExactInteger = 9007199254740992.0;

void write(FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

// Standard output: lines are appended in place and leave in writes of about this
// size.
constexpr std::size_t OutputChunk = 1 << 16;

class Output
{
public:
    Output() = default;
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;

    Output &operator+=(char c)
    {
        *room(1) = c;
        ++m_used;
        return *this;
    }
    template <std::size_t N> Output &operator+=(const char (&text)[N])
    {
        append(text, N - 1);
        return *this;
    }
    void append(const char *bytes, std::size_t n)
    {
        std::memcpy(room(n), bytes, n);
        m_used += n;
    }

    // For a run of short writes: room for n bytes, filled through the pointer it gives
    // and ended by wroteUpTo().
    char *reserve(std::size_t n) { return room(n); }
    void wroteUpTo(const char *end) { m_used = static_cast<std::size_t>(end - m_buffer.get()); }

    // Called after each line: writes once a chunk is full.
    void endLine()
    {
        if (m_used >= OutputChunk)
            flush();
    }
    void flush()
    {
        std::fwrite(m_buffer.get(), 1, m_used, stdout);
        std::fflush(stdout);
        m_used = 0;
    }

private:
    // Where the next n bytes go.
    char *room(std::size_t n)
    {
        if (m_capacity - m_used < n) [[unlikely]]
            grow(n);
        return m_buffer.get() + m_used;
    }
    // Only a long line gets here: the chunk leaves at the end of a line.
    [[gnu::noinline]] void grow(std::size_t n)
    {
        const std::size_t capacity = std::max(m_used + n, 2 * m_capacity);
        auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
        std::memcpy(buffer.get(), m_buffer.get(), m_used);
        m_buffer = std::move(buffer);
        m_capacity = capacity;
    }

    std::size_t m_capacity = OutputChunk + 4096;
    std::unique_ptr<char[]> m_buffer = std::make_unique_for_overwrite<char[]>(m_capacity);
    std::size_t m_used = 0;
};

void appendEscaped(Output &out, char c)
{
    static constexpr char Hex[] = "0123456789abcdef";
    switch (c) {
    case '"':
        out += "\\\"";
        break;
    case '\\':
        out += "\\\\";
        break;
    case '\n':
        out += "\\n";
        break;
    case '\r':
        out += "\\r";
        break;
    case '\t':
        out += "\\t";
        break;
    default:
        if (static_cast<unsigned char>(c) < 0x20) {
            const char escape[] = {'\\',
                                   'u',
                                   '0',
                                   '0',
                                   Hex[static_cast<unsigned char>(c) >> 4],
                                   Hex[static_cast<unsigned char>(c) & 0xF]};
            out.append(escape, sizeof escape);
        } else {
            out += c;
        }
    }
}

// The most a value other than a text written straight into a row takes, its comma
// included: a plain Integer (a minus and 15 digits; a short N field's 8-byte word) or
// Null, and a comma.
constexpr std::size_t PlainRoom = 17;

void putWord(char *p, std::uint64_t word)
{
    static_assert(std::endian::native == std::endian::little);
    std::memcpy(p, &word, sizeof word);
}

// The bytes of a plain Integer at p.
char *putPlain(char *p, const PlainValue &v)
{
    const auto n = static_cast<std::size_t>(v.size);
    std::memcpy(p, v.bytes, n);
    return p + n;
}

// A text of ASCII bytes, each its own UTF-8: copied in runs between the escapes.
void appendJsonAscii(Output &out, const char *bytes, int size)
{
    out += '"';
    const char *run = bytes;
    const char *end = bytes + size;
    for (const char *p = bytes; p < end; ++p) {
        if (*p >= 0x20 && *p != '"' && *p != '\\')
            continue;
        out.append(run, static_cast<std::size_t>(p - run));
        appendEscaped(out, *p);
        run = p + 1;
    }
    out.append(run, static_cast<std::size_t>(end - run));
    out += '"';
}

// UTF-8 straight from the UTF-16 units; a text with surrogates (never decoded from
// a single-byte code page) goes through QString::toUtf8() for the same bytes.
void appendJsonString(Output &out, const QString &text)
{
    out += '"';
    const char16_t *units = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    if (std::any_of(units, units + n, [](char16_t u) { return u >= 0xD800 && u < 0xE000; })) {
        for (const char c : text.toUtf8())
            appendEscaped(out, c);
    } else {
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = units[i];
            if (u >= 0x20 && u < 0x80 && u != '"' && u != '\\') {
                // A run of plain ASCII goes in as one append.
                char run[64];
                std::size_t k = 0;
                for (; i < n && k < sizeof run; ++i, ++k) {
                    const char16_t c = units[i];
                    if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\')
                        break;
                    run[k] = static_cast<char>(c);
                }
                out.append(run, k);
                --i;
            } else if (u < 0x80) {
                appendEscaped(out, static_cast<char>(u));
            } else if (u < 0x800) {
                out += static_cast<char>(0xC0 | (u >> 6));
                out += static_cast<char>(0x80 | (u & 0x3F));
            } else {
                out += static_cast<char>(0xE0 | (u >> 12));
                out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (u & 0x3F));
            }
        }
    }
    out += '"';
}

// The shortest text that reads back as v, laid out as QByteArray::number(v, 'g',
// QLocale::FloatingPointShortest) lays it out: decimal unless the exponent form is
// shorter, the exponent with at least two digits.
void appendShortest(Output &out, double v)
{
    char sci[32];
    const auto r =
        std::to_chars(sci, sci + sizeof sci, std::fabs(v), std::chars_format::scientific);
    const char *e = std::find(sci, r.ptr, 'e');
    char digits[24];
    int length = 0;
    for (const char *p = sci; p < e; ++p) {
        if (*p != '.')
            digits[length++] = *p;
    }
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exponent);
    const int decpt = exponent + 1;

    // Exponent form adds a separator, a sign and two digits at least.
    int bias = 4;
    if (length <= decpt && length > 1)
        ++bias;
    else if (length == 1 && decpt <= 0)
        --bias;
    const bool decimal = decpt <= 0 ? 1 - decpt <= bias : decpt <= length || decpt <= length + bias;

    if (v < 0)
        out += '-';
    if (!decimal) {
        out += digits[0];
        if (length > 1) {
            out += '.';
            out.append(digits + 1, static_cast<std::size_t>(length - 1));
        }
        out += exponent < 0 ? "e-" : "e+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10)
            out += '0';
        char text[8];
        out.append(text, static_cast<std::size_t>(
                             std::to_chars(text, text + sizeof text, magnitude).ptr - text));
    } else if (decpt <= 0) {
        out += "0.";
        for (int i = decpt; i < 0; ++i)
            out += '0';
        out.append(digits, static_cast<std::size_t>(length));
    } else if (decpt >= length) {
        out.append(digits, static_cast<std::size_t>(length));
        for (int i = length; i < decpt; ++i)
            out += '0';
    } else {
        out.append(digits, static_cast<std::size_t>(decpt));
        out += '.';
        out.append(digits + decpt, static_cast<std::size_t>(length - decpt));
    }
}

void appendInteger(Output &out, qint64 v)
{
    char text[24];
    out.append(text,
               static_cast<std::size_t>(std::to_chars(text, text + sizeof text, v).ptr - text));
}

// JSON has no NaN nor infinity (a B field may hold them): those print as null.
void appendJsonNumber(Output &out, double v)
{
    if (v == std::trunc(v) && std::fabs(v) <= MaxExactInteger)
        appendInteger(out, static_cast<qint64>(v));
    else if (std::isfinite(v))
        appendShortest(out, v);
    else
        out += "null";
}

void appendJson(Output &out, const DbValue &v)
{
    switch (v.type()) {
    case DbValue::Type::Null:
        out += "null";
        break;
    case DbValue::Type::Number:
        appendJsonNumber(out, v.toNumber());
        break;
    case DbValue::Type::Text:
        appendJsonString(out, v.toText());
        break;
    }
}

// A byte that a JSON string cannot hold as it is (a control character, '"', '\\'), or
// one that is not ASCII: 0x80 in its place in the mask.
inline std::uint64_t specialBytes(std::uint64_t w)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t low7 = 0x7F * ones;
    const auto isZero = [](std::uint64_t x) { return ~((((x & low7) + low7) | x) | low7); };
    const std::uint64_t control = ~(((w & low7) + (0x80 - 0x20) * ones) | low7);
    return (w | control | isZero(w ^ (0x22 * ones)) | isZero(w ^ (0x5C * ones))) & (0x80 * ones);
}

// A C field of 8 bytes or more whose every byte is ASCII and goes into a JSON string as
// it is (no NUL, no escape): the value is the whole field. Read in words, the last one
// ending with the field.
inline bool plainJsonText(const char *p, int length)
{
    std::uint64_t special = 0;
    int i = 0;
    for (; i + 8 < length; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p + i, sizeof word);
        special |= specialBytes(word);
    }
    std::uint64_t word = 0;
    std::memcpy(&word, p + length - 8, sizeof word);
    return (special | specialBytes(word)) == 0;
}

// The field in quotes, copied in words, the last one ending with the field.
inline char *putJsonText(char *p, const char *field, int length)
{
    *p++ = '"';
    int i = 0;
    for (; i + 8 < length; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, field + i, sizeof word);
        putWord(p + i, word);
    }
    std::uint64_t word = 0;
    std::memcpy(&word, field + length - 8, sizeof word);
    putWord(p + length - 8, word);
    p += length;
    *p++ = '"';
    return p;
}

// How a row's field is written: straight from the record's bytes when they spell it,
// else as plainValues() or the engine reads it.
struct FieldPlan
{
    enum class Way : std::uint8_t {
        ShortNumber, // an N field of at most 8 bytes without a Null bit, as one word
        Text,        // a C field of 8 bytes or more without one, through plainJsonText()
        Value,       // putValue()
    };
    Way way = Way::Value;
    int wordOffset = 0;           // ShortNumber: of the word that ends with the field
    std::uint64_t fieldBytes = 0; // ShortNumber: the field's bytes in that word
    PlainField field;
};

// The plan of a SELECT's rows, made once: where each field is and how it is written,
// and the most room a row takes when nothing of it goes through the Output.
struct RowPlan
{
    std::vector<FieldPlan> fields;
    std::size_t rowRoom = 3; // the brackets and the line's end
};

RowPlan planRows(const RowSet &rows)
{
    RowPlan plan;
    for (const PlainField &f : rows.plainFields()) {
        FieldPlan step;
        step.field = f;
        if (f.nullByte < 0 && f.shape == PlainField::Shape::ShortNumber) {
            step.way = FieldPlan::Way::ShortNumber;
            step.wordOffset = f.offset + f.length - 8;
            step.fieldBytes = plainfields::fieldBytes(f.length);
        } else if (f.nullByte < 0 && f.length >= 8 &&
                   (f.shape == PlainField::Shape::Text || f.shape == PlainField::Shape::Bytes)) {
            step.way = FieldPlan::Way::Text;
        }
        plan.rowRoom +=
            step.way == FieldPlan::Way::Text ? static_cast<std::size_t>(f.length) + 3 : PlainRoom;
        plan.fields.push_back(step);
    }
    return plan;
}

// Any value of the row: through plainfields::read(), and the engine for what the
// bytes do not spell. Returns where the row goes on, in new room.
[[gnu::noinline]] char *putValue(Output &out, char *p, std::size_t rowRoom, const RowSet &rows,
                                 std::size_t row, const char *record, const PlainField &f,
                                 int index)
{
    const PlainValue v = plainfields::read(record, f);
    switch (v.kind) {
    case PlainValue::Kind::Integer:
        return putPlain(p, v);
    case PlainValue::Kind::Null:
        std::memcpy(p, "null", 4);
        return p + 4;
    case PlainValue::Kind::Text:
        out.wroteUpTo(p);
        appendJsonAscii(out, v.bytes, v.size);
        break;
    case PlainValue::Kind::Other:
        out.wroteUpTo(p);
        appendJson(out, rows.fieldAt(row, index));
        break;
    }
    return out.reserve(rowRoom);
}

// Rows [first, end) of the set, one line each. Every value is written with its comma,
// the last comma becomes the bracket. A value the plan cannot write goes through
// putValue(), which writes a text or a value of the engine through the Output, and new
// room follows. endLines: the Output writes out as lines end (else its owner does).
void writeRows(const RowSet &rows, const RowPlan &plan, std::size_t first, std::size_t end,
               Output &out, bool endLines)
{
    const auto count = static_cast<int>(plan.fields.size());
    for (std::size_t row = first; row < end; ++row) {
        const char *record = rows.recordBytesAt(row).data();
        char *p = out.reserve(plan.rowRoom);
        *p++ = '[';
        for (int i = 0; i < count; ++i) {
            const FieldPlan &f = plan.fields[static_cast<std::size_t>(i)];
            if (f.way == FieldPlan::Way::ShortNumber) {
                std::uint64_t word = 0;
                std::memcpy(&word, record + f.wordOffset, sizeof word);
                std::uint64_t spelled = 0;
                unsigned size = 0;
                const PlainValue::Kind kind =
                    plainfields::shortInteger(word, f.fieldBytes, spelled, size);
                if (kind == PlainValue::Kind::Integer) [[likely]] {
                    putWord(p, spelled);
                    p += size;
                    *p++ = ',';
                    continue;
                }
                if (kind == PlainValue::Kind::Null) {
                    std::memcpy(p, "null,", 5);
                    p += 5;
                    continue;
                }
            } else if (f.way == FieldPlan::Way::Text &&
                       plainJsonText(record + f.field.offset, f.field.length)) {
                p = putJsonText(p, record + f.field.offset, f.field.length);
                *p++ = ',';
                continue;
            }
            p = putValue(out, p, plan.rowRoom, rows, row, record, f.field, i);
            *p++ = ',';
        }
        if (count > 0)
            --p;
        *p++ = ']';
        *p++ = '\n';
        out.wroteUpTo(p);
        if (endLines)
            out.endLine();
    }
}

// A row set this large is written by several threads, in blocks of rows of about
// BlockBytes of lines each, every block into an Output of its own; this thread writes
// them out in order. At most BlocksAhead blocks per thread wait to be written.
constexpr std::size_t ParallelRows = 8192;
constexpr std::size_t BlockBytes = 1 << 17;
constexpr std::size_t BlocksAhead = 4;
constexpr unsigned MostThreads = 4;

// Writes the rows through `threads` helpers; false when none could be started (nothing
// was written then). A value that fails stops the writing at its block: the blocks
// before it are out, and the failure is thrown here.
bool writeRowsInParallel(const RowSet &rows, const RowPlan &plan, Output &out, unsigned threads)
{
    const std::size_t count = rows.rowCount();
    const std::size_t blockRows = std::clamp<std::size_t>(BlockBytes / plan.rowRoom, 16, 4096);
    const std::size_t blocks = (count + blockRows - 1) / blockRows;
    struct Slot
    {
        Output lines;
        bool done = false;
        std::exception_ptr failure;
    };
    const std::size_t window = BlocksAhead * threads;
    std::vector<Slot> ring(window); // block b goes into ring[b % window]
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t next = 0;    // the next block to write into its slot
    std::size_t written = 0; // the blocks written out
    bool stop = false;
    const auto work = [&] {
        for (;;) {
            std::size_t block = 0;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock,
                             [&] { return stop || next >= blocks || next < written + window; });
                if (stop || next >= blocks)
                    return;
                block = next++;
            }
            Slot &slot = ring[block % window];
            try {
                const std::size_t first = block * blockRows;
                writeRows(rows, plan, first, std::min(count, first + blockRows), slot.lines, false);
            } catch (...) {
                slot.failure = std::current_exception();
            }
            {
                const std::lock_guard lock(mutex);
                slot.done = true;
            }
            changed.notify_all();
        }
    };
    // The helpers are told to stop and joined however this function ends.
    class Helpers
    {
    public:
        explicit Helpers(std::function<void()> stop)
            : m_stop(std::move(stop))
        {
        }
        Helpers(const Helpers &) = delete;
        Helpers &operator=(const Helpers &) = delete;
        ~Helpers()
        {
            m_stop();
            for (std::thread &thread : threads)
                thread.join();
        }
        std::vector<std::thread> threads;

    private:
        std::function<void()> m_stop;
    };
    Helpers helpers([&] {
        {
            const std::lock_guard lock(mutex);
            stop = true;
        }
        changed.notify_all();
    });
    for (unsigned t = 0; t < threads; ++t) {
        try {
            helpers.threads.emplace_back(work);
        } catch (const std::system_error &) {
            break;
        }
    }
    if (helpers.threads.empty())
        return false;
    out.flush(); // the names' line
    for (std::size_t block = 0; block < blocks; ++block) {
        Slot &slot = ring[block % window];
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return slot.done; });
        }
        if (slot.failure)
            std::rethrow_exception(slot.failure);
        slot.lines.flush();
        {
            const std::lock_guard lock(mutex);
            slot.done = false;
            ++written;
        }
        changed.notify_all();
    }
    return true;
}

void printRows(RowSet &rows, Output &out)
{
    const int count = rows.fieldCount();
    out += '[';
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += ',';
        appendJsonString(out, rows.fieldName(i));
    }
    out += "]\n";
    out.endLine();

    const RowPlan plan = planRows(rows);
    const unsigned threads = std::min(MostThreads, std::thread::hardware_concurrency());
    if (rows.rowCount() >= ParallelRows && threads >= 2 &&
        writeRowsInParallel(rows, plan, out, threads))
        return;
    writeRows(rows, plan, 0, rows.rowCount(), out, true);
}

void printError(const DbError &e)
{
    write(stderr, e.message().toUtf8() + '\n');
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef _WIN32
    // The arguments as typed: Qt reads them from the wide command line.
    QCoreApplication app(argc, argv);
    // The editor's name and folders, as the editor beside it decides them.
    QCoreApplication::setApplicationName(QStringLiteral("QUADRIVIO"));
    startInLanguage(iniFilePath(programFolders(QCoreApplication::applicationDirPath()).settings));
    const QStringList args = QCoreApplication::arguments();
#else
    // No application object: nothing here needs one, and making it (the locale, the
    // event dispatcher) is a good part of a short statement's time. Only a language
    // other than Italian, the program's own, needs it, to install its translation.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    QCoreApplication::setApplicationName(QStringLiteral("QUADRIVIO"));
    std::optional<QCoreApplication> app;
    // The system's own link holds the executable's resolved path: one read of it, not
    // a walk through every folder of the path.
    const QString executable = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const QString programDir = executable.isEmpty() ? QString() : QFileInfo(executable).path();
    const QString language =
        programDir.isEmpty()
            ? QString()
            : chooseLanguage(iniFilePath(programFolders(programDir).settings), QLocale::system());
    if (language != QLatin1StringView(Language::Italian)) {
        app.emplace(argc, argv);
        if (language.isEmpty()) // the executable's folder is known to the application alone
            startInLanguage(
                iniFilePath(programFolders(QCoreApplication::applicationDirPath()).settings));
        else
            setLanguage(language);
    }
#endif
    if (args.size() < 3) {
        write(stderr, QCoreApplication::translate(
                          "QuadrivioDb",
                          "Uso: quadrivio-db CARTELLA ISTRUZIONE...\n"
                          "Esegue le istruzioni SELECT e UPDATE, nell'ordine, sulle tabelle .dbf "
                          "della CARTELLA.\n"
                          "Una SELECT stampa una riga JSON con i nomi delle colonne e poi una per "
                          "ogni riga; un UPDATE stampa il numero di righe modificate.\n"
                          "Esempio: quadrivio-db /giochi/roster \"SELECT * FROM teams\"\n")
                          .toUtf8());
        return ExitUsage;
    }

    // Output gathers the lines itself: each chunk leaves in one write, not cut to the
    // size of a stdio buffer.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    RosterDb db;
    Output out;
    std::optional<DbError> failure;
    try {
        db.openFolder(args.at(1));
        for (qsizetype i = 2; i < args.size(); ++i) {
            auto result = db.execute(args.at(i));
            if (auto *rows = std::get_if<RowSet>(&result)) {
                printRows(*rows, out);
            } else {
                // Each UPDATE is written before its count is printed, and its lock
                // given back, so that two shells take turns statement by statement.
                db.commit();
                appendInteger(out, std::get<int>(result));
                out += '\n';
            }
            out.flush();
        }
    } catch (const DbError &e) {
        failure = e;
    }
    // The statements executed before a failure stay written.
    try {
        db.close();
    } catch (const DbError &e) {
        if (failure)
            printError(*failure);
        failure = e;
    }
    if (failure)
        printError(*failure);
    return failure ? ExitFailure : 0;
}
