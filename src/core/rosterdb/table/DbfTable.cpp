#include "core/rosterdb/table/DbfTable.h"

#include "core/rosterdb/table/CdxKeys.h"
#include "core/rosterdb/table/CodePage.h"
#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfFormat.h"
#include "core/rosterdb/table/FieldCodec.h"
#include "core/rosterdb/table/FileSync.h"
#include "core/rosterdb/table/Journal.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <map>
#include <memory_resource>
#include <string>
#include <utility>

namespace {

DbfTable::CommitHook g_commitHook = nullptr;

// In-place writes: ranges closer than a page go out together, in writes of at most
// 64 KiB.
constexpr std::int64_t kCoalesceGap = 4096;
constexpr std::int64_t kMaxWrite = 64 * 1024;
// Written bytes go to the disk in chunks of this size while the commit goes on.
// The staged ranges' nodes are taken from chunks of this many, so that little more
// memory is held than they need.
constexpr std::size_t kDirtyNodesPerChunk = 256;
constexpr std::int64_t kWritebackChunk = 2 * 1024 * 1024;

[[noreturn]] void damaged(const QString &file, const QString &cause)
{
    throw DbError(QStringLiteral("Il file %1 è danneggiato: %2.").arg(file, cause));
}

// Case-insensitive hash of a name, for the column lookup: it folds unit by unit as
// QStringView::compare(..., Qt::CaseInsensitive) does, so that names it finds equal
// hash alike (a Latin-1 letter of a field name too).
std::uint64_t foldedHash(QStringView name)
{
    std::uint64_t h = 14695981039346656037ull;
    for (const QChar c : name) {
        char16_t u = c.unicode();
        if (u < 0x80) {
            if (u >= u'A' && u <= u'Z')
                u = static_cast<char16_t>(u + (u'a' - u'A'));
        } else {
            u = c.toCaseFolded().unicode();
        }
        h = (h ^ u) * 1099511628211ull;
    }
    return h;
}

bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
           u == u'_';
}

// "20260314", or "" when the date is before year 1.
QString civilDateFromJulian(std::int64_t julianDay)
{
    // Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
    const std::int64_t z = julianDay - dbf::kJulianDayOf1970 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    if (y < 1 || y > 9999)
        return QString();
    return QStringLiteral("%1-%2-%3")
        .arg(y, 4, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(d, 2, 10, QLatin1Char('0'));
}

QString bytesForMessage(const char *p, int length)
{
    QString s;
    for (int i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        if (b >= 0x20 && b < 0x7F)
            s.append(QLatin1Char(static_cast<char>(b)));
        else
            s.append(QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0')));
    }
    return QStringLiteral("«%1»").arg(s);
}

bool allOf(const char *p, int length, std::initializer_list<char> set)
{
    for (int i = 0; i < length; ++i) {
        if (std::find(set.begin(), set.end(), p[i]) == set.end())
            return false;
    }
    return true;
}

// What stands at a path that is not a regular file (nor a link to one).
QString whatIsThere(const QFileInfo &info)
{
    if (info.isDir())
        return QStringLiteral("è una cartella");
    if (!info.exists())
        return QStringLiteral("è un collegamento simbolico che non porta a nessun file "
                              "(interrotto o circolare)");
    return QStringLiteral("è un file speciale (una FIFO, un socket o un dispositivo)");
}

// The entry whose name equals `fileName` without regard to case, in `folder`:
// whatever it is, so that a folder or a FIFO of that name is reported for what it is
// instead of as a missing file.
QString findCaseInsensitive(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return QString();
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    if (entries.contains(fileName)) // where case matters, the exact spelling wins
        return dir.filePath(fileName);
    for (const QString &entry : entries) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return QString();
}

// The file's own write bits (the read-only attribute on Windows) count, not only
// what the system lets us do: a file the user marked read-only stays so even for an
// administrator.
bool markedReadOnly(const QString &path)
{
    const QFileInfo info(path);
    const auto writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return info.exists() && (!info.isWritable() || !(info.permissions() & writeBits));
}

// Whether the table's lock file holds a journal to settle (Journal.h). One that
// cannot be read may: it is settled, which says why it cannot be.
bool lockFileHoldsJournal(const platform::FileLock &lockFile)
{
    long long size = 0;
    if (!lockFile.held() || (!lockFile.size(size) && size == 0))
        return false;
    std::string head;
    return lockFile.read(0, journal::kMarkSize, head) ||
           journal::holdsJournal(head.data(), head.size());
}

} // namespace

struct DbfTable::Impl
{
    QString path;
    QString name;     // the file name, for messages
    QByteArray image; // the table as it will be after commit(); the file's bytes elsewhere

    std::uint8_t version = 0;
    bool vfp = false;
    std::int64_t headerLength = 0;
    std::int64_t recordLength = 0;
    std::int64_t recordCount = 0;
    std::vector<DbfField> columns;
    int nullFlagsOffset = -1;
    int nullFlagsLength = 0;
    std::optional<CodePage> codePage;
    std::vector<std::pair<std::uint64_t, int>> lookup; // sorted by hash

    // Writes refused for every column (an index we cannot read), or per column.
    QString writeBlock;
    std::vector<QString> indexUse; // per column: why it is refused, empty if free
    QStringList indexedColumns;

    // The staged ranges by file offset, each with the bytes the file holds there: the
    // journal's contents and what a failed commit puts back, without a second image.
    struct Change
    {
        std::int64_t end = 0; // exclusive
        std::string original;
    };
    // A whole-column statement stages a range per record: their nodes come from one
    // pool, given back at once when the ranges are done with.
    std::pmr::unsynchronized_pool_resource dirtyNodes{
        std::pmr::pool_options{kDirtyNodesPerChunk, 0}};
    std::pmr::map<std::int64_t, Change> dirty{&dirtyNodes};
    void clearDirty()
    {
        dirty.clear();
        dirtyNodes.release();
    }

    TableLock lock; // exclusive while this table writes
    int lockTimeoutMs = TableLock::kDefaultTimeoutMs;
    std::int64_t modifiedMs = 0; // of the file when it was read or last written
    mutable std::optional<TableIdentity> identity;

    bool stampDate = true; // false while raw ranges are staged
    CommitRecord lastCommit;

    void parse();
    void readIndex(const QString &folder);
    void settleJournals(platform::FileLock &lockFile);
    void settle(const journal::Contents &contents, const QString &journalName, bool keepFinished,
                const std::function<void(const QString &)> &setAside);
    void rollBackJournalFile();
    void settleLockJournal(platform::FileLock &lockFile);
    [[noreturn]] void setJournalAside(const QString &journalPath, const QString &why);
    QString copyJournalAside(const QString &lockPath, const QByteArray &bytes, const QString &why);
    [[noreturn]] void journalSetAside(const QString &journalName, const QString &why,
                                      const QString &aside) const;
    QByteArray readFile(std::int64_t &modified) const;

    const char *record(std::int64_t row) const
    {
        return image.constData() + headerLength + row * recordLength;
    }
    QString recordLabel(std::int64_t row) const
    {
        return QStringLiteral("record n. %1").arg(row + 1);
    }
    // Call before the image takes the new bytes of [start, end).
    void markDirty(std::int64_t start, std::int64_t end);
    void checkCell(std::int64_t row, int column) const;
    bool fastNumber(const char *rec, const DbfField &f, double &out) const;
    PlainValue plainValue(const char *rec, const DbfField &f) const;
    bool nullBitSet(const char *rec, int bit) const
    {
        const auto byte = static_cast<std::uint8_t>(rec[nullFlagsOffset + bit / 8]);
        return ((byte >> static_cast<unsigned>(bit % 8)) & 1u) != 0;
    }
    // The bytes as the file holds them: the image without what is staged.
    QByteArray committedBytes() const
    {
        if (dirty.empty())
            return image;
        QByteArray bytes(image.constData(), image.size());
        for (const auto &[start, change] : dirty)
            std::memcpy(bytes.data() + start, change.original.data(), change.original.size());
        return bytes;
    }
    void revertInMemory()
    {
        for (const auto &[start, change] : dirty)
            std::memcpy(image.data() + start, change.original.data(), change.original.size());
        clearDirty();
    }
};

// Every check on the header and the descriptors happens here, before any value is
// decoded, so that value() can trust offsets and lengths.
void DbfTable::Impl::parse()
{
    const char *d = image.constData();
    const std::int64_t size = image.size();
    if (size < dbf::kHeaderFixedSize)
        damaged(name, QStringLiteral("è lungo %1 byte, meno dei 32 di un'intestazione").arg(size));
    version = static_cast<std::uint8_t>(d[dbf::kVersionOffset]);
    if (!dbf::isKnownVersion(version))
        damaged(name, QStringLiteral("la versione 0x%1 non è quella di una tabella dBase o FoxPro")
                          .arg(version, 2, 16, QLatin1Char('0')));
    vfp = dbf::isVfpVersion(version);
    recordCount = dbf::readU32(d + dbf::kRecordCountOffset);
    headerLength = dbf::readU16(d + dbf::kHeaderLengthOffset);
    recordLength = dbf::readU16(d + dbf::kRecordLengthOffset);
    codePage = CodePage::forCodePage(
        CodePage::fromMark(static_cast<std::uint8_t>(d[dbf::kCodePageOffset])));
    if (!codePage)
        codePage = CodePage::forCodePage(1252);

    if (headerLength > size)
        damaged(name,
                QStringLiteral("la lunghezza dell'intestazione (%1) supera quella del file (%2)")
                    .arg(headerLength)
                    .arg(size));

    // Descriptors run from byte 32 up to the 0x0D terminator, inside the header length.
    struct Raw
    {
        const char *p;
        int length;
    };
    std::vector<Raw> raw;
    std::int64_t pos = dbf::kHeaderFixedSize;
    while (pos >= headerLength || d[pos] != dbf::kDescriptorTerminator) {
        if (pos + dbf::kDescriptorSize >= headerLength) {
            // A terminator further on means the header length is too small for the
            // descriptors; none at all means the descriptors are not ended.
            for (std::int64_t q = pos; q < size; q += dbf::kDescriptorSize) {
                if (d[q] == dbf::kDescriptorTerminator)
                    damaged(name, QStringLiteral(
                                      "la lunghezza dell'intestazione (%1) non basta per i campi")
                                      .arg(headerLength));
            }
            damaged(name, QStringLiteral("manca il terminatore 0x0D dei campi entro la lunghezza "
                                         "dell'intestazione (%1)")
                              .arg(headerLength));
        }
        raw.push_back({d + pos, static_cast<std::uint8_t>(d[pos + dbf::kFieldLengthOffset])});
        pos += dbf::kDescriptorSize;
    }
    if (raw.empty())
        damaged(name, QStringLiteral("non ha nessun campo"));

    // Some old writers keep the high byte of a long C length in the decimals byte;
    // use it only when that makes the lengths add up to the record length.
    std::int64_t plainSum = 0;
    std::int64_t longSum = 0;
    for (const Raw &r : raw) {
        plainSum += r.length;
        longSum += r.length;
        if (r.p[dbf::kFieldTypeOffset] == 'C')
            longSum += 256 * static_cast<std::uint8_t>(r.p[dbf::kFieldDecimalsOffset]);
    }
    const bool longChars = longSum != plainSum && longSum + 1 == recordLength;

    int bit = 0;
    int offset = 1;
    std::vector<int> descriptorNumbers;               // of each user column, from 1
    std::vector<std::pair<int, int>> hiddenNullFlags; // offset, length
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char *p = raw[i].p;
        DbfField f;
        qsizetype nameLength = 0;
        while (nameLength < dbf::kFieldNameSize && p[nameLength] != '\0')
            ++nameLength;
        f.name = QString::fromLatin1(p, nameLength);
        f.type = p[dbf::kFieldTypeOffset];
        f.length = raw[i].length;
        f.decimals = static_cast<std::uint8_t>(p[dbf::kFieldDecimalsOffset]);
        if (f.type == 'C' && longChars) {
            f.length += 256 * f.decimals;
            f.decimals = 0;
        }
        const auto flags =
            vfp ? static_cast<std::uint8_t>(p[dbf::kFieldFlagsOffset]) : std::uint8_t(0);
        const auto label = [&] {
            return QStringLiteral("il campo %1 (n. %2)").arg(f.name).arg(i + 1);
        };
        if (f.length == 0)
            damaged(name, QStringLiteral("%1 ha lunghezza 0").arg(label()));
        if (offset + f.length > recordLength)
            damaged(name, QStringLiteral("%1 va oltre la lunghezza del record (%2)")
                              .arg(label())
                              .arg(recordLength));
        f.offset = offset;
        offset += f.length;

        if ((flags & dbf::kFieldSystem) || f.type == dbf::kNullFlagsType) {
            if (f.type == dbf::kNullFlagsType)
                hiddenNullFlags.emplace_back(f.offset, f.length);
            continue; // system columns are not user columns
        }
        if (f.name.isEmpty())
            damaged(name, QStringLiteral("il campo n. %1 non ha nome").arg(i + 1));
        int expected = 0;
        switch (f.type) {
        case 'C':
        case 'N':
        case 'F':
        case 'M':
        case 'G':
        case 'P':
        case 'W':
        case 'V':
        case 'Q':
            break;
        case 'B':
            expected = vfp ? dbf::kDoubleSize : 0; // a memo pointer in dBase tables
            break;
        case 'I':
            expected = dbf::kIntegerSize;
            break;
        case 'Y':
            expected = dbf::kCurrencySize;
            break;
        case 'T':
            expected = dbf::kDateTimeSize;
            break;
        case 'D':
            expected = dbf::kDateFieldSize;
            break;
        case 'L':
            expected = dbf::kLogicalSize;
            break;
        default:
            damaged(name, QStringLiteral("%1 ha il tipo sconosciuto %2")
                              .arg(label(), bytesForMessage(p + dbf::kFieldTypeOffset, 1)));
        }
        if (expected != 0 && f.length != expected)
            damaged(name, QStringLiteral("%1 di tipo %2 è lungo %3 byte invece di %4")
                              .arg(label(), QString(QLatin1Char(f.type)))
                              .arg(f.length)
                              .arg(expected));
        f.binary = (flags & dbf::kFieldBinary) != 0 || f.type == 'Q';
        if (vfp && (f.type == 'V' || f.type == 'Q'))
            f.varLengthBit = bit++;
        if (vfp && (flags & dbf::kFieldNullable)) {
            f.nullable = true;
            f.nullBit = bit++;
        }
        columns.push_back(f);
        descriptorNumbers.push_back(static_cast<int>(i + 1));
    }

    if (bit > 0) {
        if (hiddenNullFlags.empty())
            damaged(name, QStringLiteral(
                              "ha campi che possono essere nulli ma manca il campo _NullFlags"));
        nullFlagsOffset = hiddenNullFlags.front().first;
        nullFlagsLength = hiddenNullFlags.front().second;
        if (nullFlagsLength * 8 < bit)
            damaged(name, QStringLiteral("il campo _NullFlags (%1 byte) è troppo corto per %2 bit")
                              .arg(nullFlagsLength)
                              .arg(bit));
    }

    // The record count against the size: records, then at most one 0x1A.
    const std::int64_t data = size - headerLength;
    const std::int64_t fits = data / recordLength;
    const std::int64_t clean = recordCount * recordLength;
    const bool exact = data == clean;
    const bool withEof = data == clean + 1 && d[size - 1] == dbf::kEndOfFile;
    if (!exact && !withEof) {
        if (recordCount > fits)
            damaged(name,
                    QStringLiteral("dichiara %1 record ma la sua lunghezza ne contiene solo %2")
                        .arg(recordCount)
                        .arg(fits));
        damaged(name, QStringLiteral("dichiara %1 record ma è lungo %2 byte invece di %3")
                          .arg(recordCount)
                          .arg(size)
                          .arg(headerLength + clean + 1));
    }
    for (std::int64_t row = 0; row < recordCount; ++row) {
        const char mark = record(row)[0];
        if (mark != dbf::kLiveMark && mark != dbf::kDeletedMark)
            damaged(name, QStringLiteral("il %1 inizia con %2 invece che con uno spazio o '*'")
                              .arg(recordLabel(row), bytesForMessage(&mark, 1)));
    }

    lookup.reserve(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        lookup.emplace_back(foldedHash(columns[i].name), static_cast<int>(i));
    std::stable_sort(lookup.begin(), lookup.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // A statement names a column without regard to case: of two fields with one
    // name, it would silently read and change the first.
    for (auto a = lookup.begin(); a != lookup.end(); ++a) {
        for (auto b = std::next(a); b != lookup.end() && b->first == a->first; ++b) {
            const auto i = static_cast<std::size_t>(std::min(a->second, b->second));
            const auto j = static_cast<std::size_t>(std::max(a->second, b->second));
            if (QStringView(columns[i].name).compare(columns[j].name, Qt::CaseInsensitive) != 0)
                continue;
            throw DbError(QStringLiteral("Il file %1 non si può usare: due campi hanno il nome %2 "
                                         "(n. %3 «%4» e n. %5 «%6»; maiuscole e minuscole non "
                                         "contano).")
                              .arg(name, columns[i].name)
                              .arg(descriptorNumbers[i])
                              .arg(columns[i].name)
                              .arg(descriptorNumbers[j])
                              .arg(columns[j].name));
        }
    }
    indexUse.assign(columns.size(), QString());
}

// The structural index: a .cdx beside the table, or VFP's flag that says one exists.
void DbfTable::Impl::readIndex(const QString &folder)
{
    const bool flagged =
        vfp && (static_cast<std::uint8_t>(image.at(dbf::kTableFlagsOffset)) & dbf::kTableHasCdx);
    const QString cdxPath =
        findCaseInsensitive(folder, QFileInfo(name).completeBaseName() + QStringLiteral(".cdx"));
    if (cdxPath.isEmpty()) {
        if (flagged)
            writeBlock = QStringLiteral(
                "l'intestazione dichiara un indice strutturale (.cdx) che non si trova, "
                "quindi non si sa quali colonne lo tengono aggiornato");
        return;
    }
    const QString cdxName = QFileInfo(cdxPath).fileName();
    QFile file(cdxPath);
    if (!file.open(QIODevice::ReadOnly)) {
        writeBlock = QStringLiteral("l'indice %1 non si può leggere (%2)")
                         .arg(cdxName, filesync::failureCause(file));
        return;
    }
    QString error;
    const std::optional<std::vector<cdx::Tag>> tags = cdx::readTags(file.readAll(), &error);
    if (!tags) {
        writeBlock =
            QStringLiteral("l'indice %1 non si può interpretare (%2), quindi non si sa quali "
                           "colonne usano le sue chiavi")
                .arg(cdxName, error);
        return;
    }
    for (const cdx::Tag &tag : *tags) {
        QString expression = tag.keyExpression;
        if (!tag.forExpression.isEmpty())
            expression += QStringLiteral(" FOR ") + tag.forExpression;
        const QStringList names =
            cdx::identifiers(tag.keyExpression) + cdx::identifiers(tag.forExpression);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (!indexUse[i].isEmpty())
                continue;
            const bool used = std::any_of(names.begin(), names.end(), [&](const QString &n) {
                return n.compare(columns[i].name, Qt::CaseInsensitive) == 0;
            });
            if (used) {
                indexUse[i] = QStringLiteral("la usa la chiave del tag %1 dell'indice %2 (%3)")
                                  .arg(tag.name, cdxName, expression);
                indexedColumns.append(columns[i].name);
            }
        }
    }
}

// Journals left by interrupted commits, found under the exclusive lock, so their
// writers are gone: an earlier version's file of its own, then the one in the lock
// file.
void DbfTable::Impl::settleJournals(platform::FileLock &lockFile)
{
    rollBackJournalFile();
    settleLockJournal(lockFile);
}

// A complete journal's table: in each range the bytes before or after the write. A
// commit that went through (every range new, `keepFinished`) is only made durable;
// otherwise the original bytes go back. A table that holds, in some range, neither
// is another file put in the place of the one the journal was written for: it is
// left alone and the journal is set aside.
void DbfTable::Impl::settle(const journal::Contents &contents, const QString &journalName,
                            bool keepFinished, const std::function<void(const QString &)> &setAside)
{
    if (contents.tableSize != QFileInfo(path).size())
        setAside(QStringLiteral("il giornale è di un file di %1 byte, %2 ne ha %3")
                     .arg(contents.tableSize)
                     .arg(name)
                     .arg(QFileInfo(path).size()));
    QFile table(path);
    if (markedReadOnly(path))
        throw DbError(
            QStringLiteral("Il file %1 va ripristinato dal giornale di una scrittura interrotta "
                           "(%2), ma è di sola lettura.")
                .arg(name, journalName));
    if (!table.open(QIODevice::ReadWrite | QIODevice::Unbuffered | QIODevice::ExistingOnly))
        throw DbError(
            QStringLiteral("Il file %1 va ripristinato dal giornale di una scrittura interrotta "
                           "(%2), ma non si può aprire in scrittura: %3.")
                .arg(name, journalName, filesync::failureCause(table)));
    bool finished = keepFinished;
    for (const journal::Range &r : contents.ranges) {
        const bool read = table.seek(r.offset);
        const QByteArray current = read ? table.read(r.original.size()) : QByteArray();
        if (!read || !journal::holdsOldOrNew(r, current))
            setAside(QStringLiteral("a %1 byte dall'inizio %2 non ha né i byte di "
                                    "prima né quelli della scrittura interrotta")
                         .arg(r.offset)
                         .arg(name));
        finished = finished && journal::holdsNew(r, current);
    }
    for (const journal::Range &r : contents.ranges) {
        if (finished)
            break;
        if (!table.seek(r.offset) || table.write(r.original) != r.original.size())
            throw DbError(
                QStringLiteral("Il file %1 non si è potuto ripristinare dal giornale %2: %3. "
                               "Il giornale resta al suo posto.")
                    .arg(name, journalName, filesync::failureCause(table)));
    }
    if (const platform::Error e = filesync::flush(table))
        throw DbError(
            QStringLiteral(
                "Il file %1 ripristinato dal giornale non si è potuto salvare su disco (%2). "
                "Il giornale resta al suo posto.")
                .arg(name, filesync::failureCause(table, e)));
}

// Complete means the table may hold part of the new bytes, so the original ones go
// back; incomplete means the table was not touched yet.
void DbfTable::Impl::rollBackJournalFile()
{
    const QString journalPath = journal::pathFor(path);
    if (!QFileInfo::exists(journalPath))
        return;
    const QString folder = QFileInfo(path).absolutePath();
    QFile jf(journalPath);
    std::optional<journal::Contents> contents;
    if (jf.open(QIODevice::ReadOnly))
        contents = journal::parse(jf.readAll());
    jf.close();
    if (contents)
        settle(*contents, QFileInfo(journalPath).fileName(), false,
               [&](const QString &why) { setJournalAside(journalPath, why); });
    if (QFile::remove(journalPath))
        filesync::flushDirectory(folder);
}

// The same for the journal in the lock file, where a commit that went through is
// kept. Settled, the journal is marked done and the folder flushed, so that the lock
// file is surely there for the next commit's journal.
void DbfTable::Impl::settleLockJournal(platform::FileLock &lockFile)
{
    if (!lockFileHoldsJournal(lockFile))
        return;
    const QString lockPath = TableLock::pathFor(path);
    const QString journalName = QFileInfo(lockPath).fileName();
    long long size = 0;
    std::string bytes;
    platform::Error error = lockFile.size(size);
    if (!error)
        error = lockFile.read(0, static_cast<std::size_t>(size), bytes);
    if (error)
        throw DbError(
            QStringLiteral("Il giornale %1 di una scrittura interrotta non si può "
                           "leggere (%2): il file %3 è stato lasciato com'è.")
                .arg(journalName, QString::fromStdString(platform::italianCause(error)), name));
    const QByteArray journalBytes = QByteArray::fromStdString(bytes);
    const auto markDone = [&] {
        platform::Error e = lockFile.write(0, journal::kDoneMark, journal::kMarkSize);
        if (!e)
            e = lockFile.flushData();
        if (!e)
            e = platform::flushDirectory(QFileInfo(path).absolutePath().toStdString());
        if (e)
            throw DbError(
                QStringLiteral("Il giornale %1 di una scrittura interrotta non si è "
                               "potuto chiudere (%2): il file %3 va riaperto.")
                    .arg(journalName, QString::fromStdString(platform::italianCause(e)), name));
    };
    if (const std::optional<journal::Contents> contents = journal::parse(journalBytes)) {
        settle(*contents, journalName, true, [&](const QString &why) {
            const QString aside = copyJournalAside(lockPath, journalBytes, why);
            markDone();
            journalSetAside(journalName, why, aside);
        });
    }
    markDone();
}

namespace {

// A free name beside the journal for setting it aside.
QString asidePath(const QString &journalPath)
{
    QString aside = journalPath + QStringLiteral(".rifiutato");
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = journalPath + QStringLiteral(".rifiutato%1").arg(n);
    return aside;
}

} // namespace

// The journal under a name no open looks for, so that the table opens as it is from
// now on; the journal stays for whoever wants to look at it.
void DbfTable::Impl::setJournalAside(const QString &journalPath, const QString &why)
{
    const QString aside = asidePath(journalPath);
    const QString journalName = QFileInfo(journalPath).fileName();
    if (!QFile::rename(journalPath, aside))
        throw DbError(QStringLiteral("Il giornale %1 di una scrittura interrotta non è del file %2 "
                                     "com'è ora (%3), e non si è potuto mettere da parte: il file "
                                     "è stato lasciato com'è.")
                          .arg(journalName, name, why));
    filesync::flushDirectory(QFileInfo(path).absolutePath());
    journalSetAside(journalName, why, aside);
}

// The lock file stays where it is, the lock of every program being on it: its journal
// is copied aside.
QString DbfTable::Impl::copyJournalAside(const QString &lockPath, const QByteArray &bytes,
                                         const QString &why)
{
    const QString aside = asidePath(lockPath);
    QFile copy(aside);
    const bool ok = copy.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
                    copy.write(bytes) == bytes.size() && filesync::flushFile(copy);
    copy.close();
    if (!ok) {
        QFile::remove(aside);
        throw DbError(QStringLiteral("Il giornale %1 di una scrittura interrotta non è del file %2 "
                                     "com'è ora (%3), e non si è potuto mettere da parte: il file "
                                     "è stato lasciato com'è.")
                          .arg(QFileInfo(lockPath).fileName(), name, why));
    }
    filesync::flushDirectory(QFileInfo(path).absolutePath());
    return aside;
}

void DbfTable::Impl::journalSetAside(const QString &journalName, const QString &why,
                                     const QString &aside) const
{
    throw DbError(QStringLiteral("Il giornale %1 di una scrittura interrotta non è del file %2 "
                                 "com'è ora (%3: forse al suo posto è stato messo un altro file). "
                                 "Il file è stato lasciato com'è e il giornale è stato messo da "
                                 "parte come %4; la prossima apertura userà il file così com'è.")
                      .arg(journalName, name, why, QFileInfo(aside).fileName()));
}

QByteArray DbfTable::Impl::readFile(std::int64_t &modified) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Il file %1 non si può aprire: %2.")
                          .arg(name, filesync::failureCause(file)));
    // Read to the exact size: readAll() would keep capacity up to the next power of two.
    QByteArray bytes(file.size(), Qt::Uninitialized);
    platform::preferLargePages(bytes.data(), static_cast<std::size_t>(bytes.size()));
    const qint64 got = bytes.isEmpty() ? 0 : file.read(bytes.data(), bytes.size());
    if (got >= 0)
        bytes.truncate(got);
    if (got < 0 || file.error() != QFileDevice::NoError)
        throw DbError(QStringLiteral("Il file %1 non si può leggere: %2.")
                          .arg(name, filesync::failureCause(file)));
    modified = file.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
    return bytes;
}

void DbfTable::Impl::markDirty(std::int64_t start, std::int64_t end)
{
    // Statements stage in record order: a range past the last one merges with nothing.
    if (dirty.empty() || std::prev(dirty.end())->second.end < start) {
        dirty.emplace_hint(dirty.end(), start,
                           Change{end, std::string(image.constData() + start,
                                                   static_cast<std::size_t>(end - start))});
        return;
    }
    // A field right after the last range (the next column of the same record) extends it.
    if (Change &last = std::prev(dirty.end())->second; last.end == start) {
        last.original.append(image.constData() + start, static_cast<std::size_t>(end - start));
        last.end = end;
        return;
    }
    // The merged range's original bytes: the image where nothing is staged yet, the
    // ranges' own originals where something is.
    std::vector<std::pair<std::int64_t, std::string>> merged;
    auto it = dirty.upper_bound(start);
    if (it != dirty.begin()) {
        auto prev = std::prev(it);
        if (prev->second.end >= start) {
            start = prev->first;
            end = std::max(end, prev->second.end);
            merged.emplace_back(prev->first, std::move(prev->second.original));
            dirty.erase(prev);
        }
    }
    while (it != dirty.end() && it->first <= end) {
        end = std::max(end, it->second.end);
        merged.emplace_back(it->first, std::move(it->second.original));
        it = dirty.erase(it);
    }
    std::string original(image.constData() + start, static_cast<std::size_t>(end - start));
    for (const auto &[offset, bytes] : merged)
        original.replace(static_cast<std::size_t>(offset - start), bytes.size(), bytes);
    dirty.emplace(start, Change{end, std::move(original)});
}

void DbfTable::Impl::checkCell(std::int64_t row, int column) const
{
    if (row < 0 || row >= recordCount)
        throw DbError(QStringLiteral("La tabella %1 non ha il %2: i record sono %3.")
                          .arg(name, recordLabel(row))
                          .arg(recordCount));
    if (column < 0 || column >= static_cast<int>(columns.size()))
        throw DbError(
            QStringLiteral("La tabella %1 non ha la colonna n. %2.").arg(name).arg(column + 1));
}

DbfTable::DbfTable()
    : d(std::make_unique<Impl>())
{
}

DbfTable::~DbfTable() = default;

std::shared_ptr<DbfTable> DbfTable::open(const QString &filePath, int lockTimeoutMs)
{
    return openLocked(filePath, TableLock::Mode::Shared, lockTimeoutMs);
}

std::shared_ptr<DbfTable> DbfTable::openForWrite(const QString &filePath, int lockTimeoutMs)
{
    return openLocked(filePath, TableLock::Mode::Exclusive, lockTimeoutMs);
}

std::shared_ptr<DbfTable> DbfTable::openLocked(const QString &filePath, TableLock::Mode mode,
                                               int lockTimeoutMs)
{
    std::shared_ptr<DbfTable> t(new DbfTable);
    Impl &m = *t->d;
    m.path = filePath;
    m.name = QFileInfo(filePath).fileName();
    m.lockTimeoutMs = lockTimeoutMs;
    if (const QFileInfo info(filePath); !info.isFile()) {
        const QString native = QDir::toNativeSeparators(filePath);
        if (!info.exists() && !info.isSymLink())
            throw DbError(QStringLiteral("Il file %1 non esiste (%2).").arg(m.name, native));
        throw DbError(QStringLiteral("Il file %1 non è un file regolare: %2 (%3).")
                          .arg(m.name, whatIsThere(info), native));
    }
    TableLock lock = TableLock::acquire(filePath, mode, lockTimeoutMs);
    // Under the shared lock no writer is at work: a journal is a dead writer's, or
    // that of a commit whose end was not marked, and settling it takes the exclusive
    // lock. This process's own writer holds no journal outside commit().
    if (!lock.coveredByOwnWriter() &&
        (QFileInfo::exists(journal::pathFor(filePath)) || lockFileHoldsJournal(lock.file()))) {
        if (!lock.exclusive()) {
            lock.release();
            lock = TableLock::acquire(filePath, TableLock::Mode::Exclusive, lockTimeoutMs);
        }
        m.settleJournals(lock.file());
    }
    {
        std::unique_lock io(TableLock::ioGuard(), std::defer_lock);
        if (lock.coveredByOwnWriter())
            io.lock();
        m.image = m.readFile(m.modifiedMs);
    }
    if (mode == TableLock::Mode::Exclusive)
        m.lock = std::move(lock);
    else
        lock.release();
    m.parse();
    m.readIndex(QFileInfo(filePath).absolutePath());
    return t;
}

std::shared_ptr<DbfTable> DbfTable::fromBytes(QByteArray image, const QString &name)
{
    std::shared_ptr<DbfTable> t(new DbfTable);
    Impl &m = *t->d;
    m.name = name;
    m.image = std::move(image);
    m.parse();
    m.readIndex(QString());
    return t;
}

QString DbfTable::findTableFile(const QString &folder, const QString &tableName)
{
    if (tableName.isEmpty() || !std::all_of(tableName.begin(), tableName.end(), isNameChar))
        throw DbError(
            QStringLiteral("Il nome di tabella «%1» non è valido: sono ammessi solo lettere, "
                           "cifre e il carattere _.")
                .arg(tableName));
    return findCaseInsensitive(folder, tableName + QStringLiteral(".dbf"));
}

void DbfTable::setCommitHookForTests(CommitHook hook)
{
    g_commitHook = hook;
}

const QString &DbfTable::filePath() const
{
    return d->path;
}

TableIdentity DbfTable::identity() const
{
    if (!d->identity)
        d->identity = TableIdentity::of(d->committedBytes(), d->modifiedMs);
    return *d->identity;
}

bool DbfTable::lockForWrite()
{
    Impl &m = *d;
    if (m.path.isEmpty() || m.lock.exclusive())
        return true;
    if (!QFileInfo(m.path).isFile())
        throw DbError(QStringLiteral("Il file %1 non c'è più (%2): è stato spostato o cancellato "
                                     "dopo la lettura. Non è stato scritto nulla.")
                          .arg(m.name, QDir::toNativeSeparators(m.path)));
    TableLock lock = TableLock::acquire(m.path, TableLock::Mode::Exclusive, m.lockTimeoutMs);
    if (QFileInfo::exists(journal::pathFor(m.path)) || lockFileHoldsJournal(lock.file()))
        return false; // a writer died since the read: opening again settles its journal
    std::int64_t modified = 0;
    if (m.readFile(modified) != m.committedBytes())
        return false;
    if (modified != m.modifiedMs) {
        m.modifiedMs = modified;
        m.identity.reset();
    }
    m.lock = std::move(lock);
    return true;
}

bool DbfTable::holdsWriteLock() const
{
    return d->lock.exclusive();
}

int DbfTable::codePage() const
{
    return d->codePage->number();
}

QStringList DbfTable::indexedColumns() const
{
    return d->indexedColumns;
}

int DbfTable::columnCount() const
{
    return static_cast<int>(d->columns.size());
}

const DbfField &DbfTable::column(int index) const
{
    if (index < 0 || index >= static_cast<int>(d->columns.size()))
        throw DbError(
            QStringLiteral("La tabella %1 non ha la colonna n. %2.").arg(d->name).arg(index + 1));
    return d->columns[static_cast<std::size_t>(index)];
}

int DbfTable::columnIndex(QStringView name) const
{
    const std::uint64_t h = foldedHash(name);
    auto it =
        std::lower_bound(d->lookup.begin(), d->lookup.end(), h,
                         [](const auto &entry, std::uint64_t key) { return entry.first < key; });
    for (; it != d->lookup.end() && it->first == h; ++it) {
        if (QStringView(d->columns[static_cast<std::size_t>(it->second)].name)
                .compare(name, Qt::CaseInsensitive) == 0)
            return it->second;
    }
    return -1;
}

std::int64_t DbfTable::recordCount() const
{
    return d->recordCount;
}

bool DbfTable::isDeleted(std::int64_t row) const
{
    if (row < 0 || row >= d->recordCount)
        d->checkCell(row, 0);
    return d->record(row)[0] == dbf::kDeletedMark;
}

DbValue DbfTable::value(std::int64_t row, int column) const
{
    if (row < 0 || row >= d->recordCount || column < 0 ||
        column >= static_cast<int>(d->columns.size()))
        d->checkCell(row, column);
    const DbfField &f = d->columns[static_cast<std::size_t>(column)];
    const char *rec = d->record(row);
    const char *p = rec + f.offset;
    const auto bitSet = [&](int bit) { return d->nullBitSet(rec, bit); };
    if (f.nullBit >= 0 && bitSet(f.nullBit))
        return DbValue();

    const auto invalid = [&](const QString &what) -> DbValue {
        throw DbError(
            QStringLiteral("Il file %1 ha un valore non valido nel %2, colonna %3: %4 %5.")
                .arg(d->name, d->recordLabel(row), f.name, bytesForMessage(p, f.length), what));
    };

    switch (f.type) {
    case 'C':
        if (f.binary)
            return DbValue::text(QString::fromLatin1(p, f.length));
        // NUL padding: the value ends at the first NUL, as C strings of old writers do.
        {
            const void *nul = std::memchr(p, '\0', static_cast<std::size_t>(f.length));
            const qsizetype n = nul ? static_cast<const char *>(nul) - p : f.length;
            return DbValue::text(d->codePage->decode(p, n));
        }
    case 'V':
    case 'Q': {
        int n = f.length;
        if (f.varLengthBit >= 0 && bitSet(f.varLengthBit)) {
            n = static_cast<std::uint8_t>(p[f.length - 1]);
            if (n >= f.length)
                return invalid(QStringLiteral("(lunghezza %1 oltre il campo)").arg(n));
        }
        return DbValue::text(f.binary ? QString::fromLatin1(p, n) : d->codePage->decode(p, n));
    }
    case 'N':
    case 'F': {
        double v = 0;
        switch (fieldcodec::parseNumeric(p, f.length, v)) {
        case fieldcodec::Numeric::Blank:
            return DbValue();
        case fieldcodec::Numeric::Number:
            return DbValue::number(v);
        case fieldcodec::Numeric::Invalid:
            break;
        }
        // Some writers (GDAL among them) store Null as asterisks over the whole field.
        if (allOf(p, f.length, {'*'}))
            return DbValue();
        if (allOf(p, f.length, {'*', '.', ' '}))
            return invalid(QStringLiteral("(segno di valore troppo grande per il campo)"));
        return invalid(QStringLiteral("non è un numero"));
    }
    case 'I':
        return DbValue::number(static_cast<std::int32_t>(dbf::readU32(p)));
    case 'Y':
        return DbValue::number(static_cast<double>(static_cast<std::int64_t>(dbf::readU64(p))) /
                               dbf::kCurrencyScale);
    case 'B': {
        if (!d->vfp)
            return DbValue(); // dBase: a memo pointer
        const std::uint64_t bits = dbf::readU64(p);
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return DbValue::number(v);
    }
    case 'L':
        switch (p[0]) {
        case 'T':
        case 't':
        case 'Y':
        case 'y':
            return DbValue::number(1);
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            return DbValue::number(0);
        case ' ':
        case '?':
        case '\0':
            return DbValue();
        default:
            return invalid(QStringLiteral("non è un valore logico"));
        }
    case 'D':
        if (allOf(p, f.length, {' ', '0', '\0'}))
            return DbValue();
        return DbValue::text(QString::fromLatin1(p, f.length));
    case 'T': {
        // Some writers leave a Null datetime blank, as a blank D field.
        if (allOf(p, f.length, {' '}))
            return DbValue();
        const auto day = static_cast<std::int32_t>(dbf::readU32(p));
        const auto ms = static_cast<std::int32_t>(dbf::readU32(p + 4));
        if (day == 0 && ms == 0)
            return DbValue();
        if (day < 0 || ms < 0 || ms >= dbf::kMillisecondsPerDay)
            return invalid(QStringLiteral("non è una data e ora"));
        // To the nearest second: writers store 10:00:00 as 35999999 ms as often as not.
        std::int64_t seconds = (static_cast<std::int64_t>(ms) + 500) / 1000;
        std::int64_t julian = day;
        if (seconds >= 86400) {
            seconds -= 86400;
            ++julian;
        }
        const QString date = civilDateFromJulian(julian);
        if (date.isEmpty())
            return invalid(QStringLiteral("non è una data e ora"));
        return DbValue::text(QStringLiteral("%1 %2:%3:%4")
                                 .arg(date)
                                 .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                                 .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                 .arg(seconds % 60, 2, 10, QLatin1Char('0')));
    }
    default: // M G P W: the memo file is never read
        return DbValue();
    }
}

namespace {

// A mask with 0x80 in each byte of x that is not zero, exactly (no borrow between bytes).
constexpr std::uint64_t nonZeroBytes(std::uint64_t x)
{
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    return (((x & low7) + low7) | x) & ~low7;
}

// The common N field: blanks, an optional minus, then digits to its end, at most 8
// bytes. The field is read as one 64-bit word, the 8 bytes that end with it (a field
// lies after the header, so they are in the image), and split without a branch on its
// bytes: fields of one row differ in their count of blanks, which a branch would guess
// wrong.
struct FieldWord
{
    enum class Shape { Blank, NoDigits, Digits };
    Shape shape = Shape::Blank;
    std::uint64_t word = 0;   // the field's last byte highest
    unsigned first = 0;       // bit of the first byte that is not a blank
    unsigned start = 0;       // bit of the first digit
    bool negative = false;    // a minus at `first`
    std::uint64_t digits = 0; // 0..9 per byte from `start` on, zeros before it
    bool digitsOnly = false;  // every byte from `start` a digit
};

inline FieldWord splitField(const char *p, int length) // length <= 8
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t high = 0x80 * ones;
    FieldWord f;
    std::memcpy(&f.word, p + length - 8, sizeof f.word);
    const std::uint64_t field = ~0ull << static_cast<unsigned>(8 * (8 - length));
    const std::uint64_t notBlank = nonZeroBytes(f.word ^ (0x20 * ones)) & field;
    if (notBlank == 0)
        return f;
    f.first = static_cast<unsigned>(std::countr_zero(notBlank)) & ~7u;
    f.negative = ((f.word >> f.first) & 0xFF) == '-';
    f.start = f.first + (f.negative ? 8u : 0u);
    if (f.start >= 64) {
        f.shape = FieldWord::Shape::NoDigits; // a minus alone
        return f;
    }
    f.shape = FieldWord::Shape::Digits;
    f.digits = (f.word ^ (0x30 * ones)) & (~0ull << f.start);
    f.digitsOnly = ((((f.digits & ~high) + 0x76 * ones) | f.digits) & high) == 0;
    return f;
}

// Anything but blanks, an optional minus and digits is left to parseNumeric(), which
// reads it the same way.
inline bool readWholeField(const char *p, int length, double &out)
{
    if (length > 8)
        return false;
    const FieldWord f = splitField(p, length);
    if (f.shape != FieldWord::Shape::Digits || !f.digitsOnly)
        return false;
    // Eight digits, the first byte the most significant, become one number: pairs,
    // quadruples, then the whole.
    std::uint64_t v = f.digits * 10 + (f.digits >> 8);
    v = (((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
         (((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
        32;
    const auto whole = static_cast<double>(static_cast<std::uint32_t>(v));
    out = f.negative ? -whole : whole;
    return true;
}

} // namespace

// The numeric types straight from their bytes; false for a Null and for what value()
// alone reads (the other types, junk in an N field).
Q_ALWAYS_INLINE bool DbfTable::Impl::fastNumber(const char *rec, const DbfField &f,
                                                double &out) const
{
    if (f.nullBit >= 0 && nullBitSet(rec, f.nullBit))
        return false;
    const char *p = rec + f.offset;
    switch (f.type) {
    case 'N':
    case 'F':
        return readWholeField(p, f.length, out) ||
               fieldcodec::parseNumeric(p, f.length, out) == fieldcodec::Numeric::Number;
    case 'I':
        out = static_cast<std::int32_t>(dbf::readU32(p));
        return true;
    default:
        return false;
    }
}

bool DbfTable::number(std::int64_t row, int column, double &out) const
{
    if (row >= 0 && row < d->recordCount && column >= 0 &&
        column < static_cast<int>(d->columns.size()) &&
        d->fastNumber(d->record(row), d->columns[static_cast<std::size_t>(column)], out))
        return true;
    const DbValue v = value(row, column); // the other types, Null, junk and bad indexes
    out = v.toNumber();
    return v.isNumber();
}

bool DbfTable::numbers(std::int64_t row, const int *columns, std::size_t count, double *out) const
{
    if (row < 0 || row >= d->recordCount)
        return false;
    const char *rec = d->record(row);
    const auto columnCount = static_cast<int>(d->columns.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int c = columns[i];
        if (c < 0 || c >= columnCount ||
            !d->fastNumber(rec, d->columns[static_cast<std::size_t>(c)], out[i]))
            return false;
    }
    return true;
}

namespace {

PlainValue plain(PlainValue::Kind kind, const char *bytes = nullptr, int size = 0)
{
    return PlainValue{kind, size, bytes};
}

// An N or F field holding an integer as it prints, blanks around it. parseNumeric()
// reads those bytes as exactly that integer: at most 15 digits are exact in a double.
PlainValue plainIntegerScan(const char *p, int length)
{
    const char *begin = p;
    const char *end = p + length;
    while (begin < end && *begin == ' ')
        ++begin;
    while (end > begin && end[-1] == ' ')
        --end;
    if (begin == end)
        return plain(PlainValue::Kind::Null);
    const char *digits = begin + (*begin == '-' ? 1 : 0);
    const auto count = end - digits;
    if (count == 0 || count > 15 || (*digits == '0' && (count > 1 || digits != begin)))
        return plain(PlainValue::Kind::Other); // "-", a leading zero, "-0", too long
    if (!std::all_of(digits, end, [](char c) { return c >= '0' && c <= '9'; }))
        return plain(PlainValue::Kind::Other);
    return plain(PlainValue::Kind::Integer, begin, static_cast<int>(end - begin));
}

// The same for the common field, right-aligned in at most 8 bytes (splitField());
// anything else goes to the scan.
inline PlainValue plainInteger(const char *p, int length)
{
    if (length > 8)
        return plainIntegerScan(p, length);
    const FieldWord f = splitField(p, length);
    if (f.shape == FieldWord::Shape::Blank)
        return plain(PlainValue::Kind::Null);
    if (f.shape == FieldWord::Shape::NoDigits)
        return plain(PlainValue::Kind::Other); // "-"
    if (!f.digitsOnly)
        return plainIntegerScan(p, length);
    if (((f.word >> f.start) & 0xFF) == '0' && (f.negative || f.start < 56))
        return plain(PlainValue::Kind::Other); // a leading zero, "-0"
    const unsigned skipped = f.first / 8;
    return plain(PlainValue::Kind::Integer, p + length - 8 + skipped,
                 static_cast<int>(8 - skipped));
}

bool isAscii(const char *p, int length)
{
    std::uint64_t any = 0;
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p + i, sizeof word);
        any |= word;
    }
    for (; i < length; ++i)
        any |= static_cast<unsigned char>(p[i]);
    return (any & 0x8080808080808080ull) == 0;
}

// A text whose bytes are ASCII: every code page reads those as themselves.
PlainValue plainText(const char *p, int length)
{
    return isAscii(p, length) ? plain(PlainValue::Kind::Text, p, length)
                              : plain(PlainValue::Kind::Other);
}

} // namespace

// The one field of a record as plainValues() hands it out; numbers first, the
// common case.
inline PlainValue DbfTable::Impl::plainValue(const char *rec, const DbfField &f) const
{
    if (f.nullBit >= 0 && nullBitSet(rec, f.nullBit))
        return plain(PlainValue::Kind::Null);
    const char *p = rec + f.offset;
    if (f.type == 'N' || f.type == 'F')
        return plainInteger(p, f.length);
    if (f.type == 'C') {
        if (f.binary)
            return plainText(p, f.length);
        // As value() reads it: up to the first NUL.
        const void *nul = std::memchr(p, '\0', static_cast<std::size_t>(f.length));
        return plainText(p, nul ? static_cast<int>(static_cast<const char *>(nul) - p) : f.length);
    }
    if (f.type == 'D')
        return allOf(p, f.length, {' ', '0', '\0'}) ? plain(PlainValue::Kind::Null)
                                                    : plainText(p, f.length);
    return PlainValue();
}

void DbfTable::plainValues(std::int64_t row, const int *columns, std::size_t count,
                           PlainValue *out) const
{
    if (row < 0 || row >= d->recordCount) {
        std::fill_n(out, count, PlainValue());
        return;
    }
    const char *rec = d->record(row);
    const std::size_t columnCount = d->columns.size();
    const DbfField *fields = d->columns.data();
    for (std::size_t i = 0; i < count; ++i) {
        const auto c = static_cast<std::size_t>(columns[i]); // a negative one is past the end
        out[i] = c < columnCount ? d->plainValue(rec, fields[c]) : PlainValue();
    }
}

void DbfTable::stage(const std::vector<CellWrite> &writes)
{
    if (!lockForWrite())
        throw DbError(QStringLiteral("Il file %1 è stato modificato da un altro programma dopo la "
                                     "lettura: va riletto. Non è stato scritto nulla.")
                          .arg(d->name));
    struct Encoded
    {
        std::int64_t offset;   // of the field in the file
        int length;            // 0: the field bytes stay
        std::size_t bytes;     // into `buffer`
        std::int64_t flagByte; // -1 or the _NullFlags byte to change
        std::uint8_t mask;
        bool setBit;
    };
    std::vector<Encoded> encoded;
    encoded.reserve(writes.size());
    std::string buffer;

    for (const CellWrite &w : writes) {
        d->checkCell(w.row, w.column);
        const DbfField &f = d->columns[static_cast<std::size_t>(w.column)];
        const auto refuse = [&](const QString &cause) {
            throw DbError(
                QStringLiteral(
                    "Non si può scrivere nel file %1 (%2, colonna %3): %4. Non è stato scritto "
                    "nulla.")
                    .arg(d->name, d->recordLabel(w.row), f.name, cause));
        };
        if (!d->writeBlock.isEmpty())
            refuse(d->writeBlock);
        if (!d->indexUse[static_cast<std::size_t>(w.column)].isEmpty())
            refuse(d->indexUse[static_cast<std::size_t>(w.column)] +
                   QStringLiteral(", e l'indice resterebbe non aggiornato"));
        if (d->record(w.row)[0] == dbf::kDeletedMark)
            refuse(QStringLiteral("il record è cancellato"));

        const std::int64_t fieldOffset = d->headerLength + w.row * d->recordLength + f.offset;
        Encoded e{fieldOffset, 0, buffer.size(), -1, 0, false};
        if (f.nullBit >= 0) {
            e.flagByte =
                d->headerLength + w.row * d->recordLength + d->nullFlagsOffset + f.nullBit / 8;
            e.mask = static_cast<std::uint8_t>(1u << (f.nullBit % 8));
            e.setBit = !w.value.has_value();
        }
        if (w.value) {
            buffer.resize(buffer.size() + static_cast<std::size_t>(f.length));
            const fieldcodec::EncodeResult r =
                fieldcodec::encodeNumber(f, d->vfp, *w.value, buffer.data() + e.bytes);
            if (r != fieldcodec::EncodeResult::Ok)
                refuse(fieldcodec::describe(r, f, *w.value));
            e.length = f.length;
        } else if (f.nullBit < 0) {
            if (f.type != 'N' && f.type != 'F')
                refuse(QStringLiteral("la colonna %1 di tipo %2 non può contenere il valore nullo")
                           .arg(f.name, fieldcodec::typeLabel(f)));
            buffer.append(static_cast<std::size_t>(f.length),
                          ' '); // blank: what readers see as Null
            e.length = f.length;
        }
        encoded.push_back(e);
    }

    // Everything encoded: now the image changes, and nothing below can fail. In
    // offset order, the fields of a record join into one changed range; a cell
    // written twice keeps its last value.
    const auto byOffset = [](const Encoded &a, const Encoded &b) { return a.offset < b.offset; };
    if (!std::is_sorted(encoded.begin(), encoded.end(), byOffset))
        std::stable_sort(encoded.begin(), encoded.end(), byOffset);
    char *img = d->image.data();
    for (const Encoded &e : encoded) {
        if (e.length > 0 && std::memcmp(img + e.offset, buffer.data() + e.bytes,
                                        static_cast<std::size_t>(e.length)) != 0) {
            d->markDirty(e.offset, e.offset + e.length);
            std::memcpy(img + e.offset, buffer.data() + e.bytes,
                        static_cast<std::size_t>(e.length));
        }
        if (e.flagByte >= 0) {
            const auto old = static_cast<std::uint8_t>(img[e.flagByte]);
            const auto now = static_cast<std::uint8_t>(e.setBit ? old | e.mask : old & ~e.mask);
            if (now != old) {
                d->markDirty(e.flagByte, e.flagByte + 1);
                img[e.flagByte] = static_cast<char>(now);
            }
        }
    }
}

bool DbfTable::hasPendingChanges() const
{
    return !d->dirty.empty();
}

namespace {

// One write in place: nearby changed ranges, [first, last] of them, and the bytes
// between them as the file holds them.
struct Span
{
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::size_t first = 0;
    std::size_t last = 0;
};

// A staged range that a commit writes, with the bytes the file holds there: the
// table was found to hold the bytes read when the write lock was taken, and the lock
// is held since.
struct ChangedRange
{
    std::int64_t start = 0;
    std::int64_t end = 0;
    const std::string *original = nullptr;
};

std::vector<Span> spansOf(const std::vector<ChangedRange> &ranges)
{
    std::vector<Span> spans;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const auto [start, end, original] = ranges[i];
        if (!spans.empty() && start - spans.back().end <= kCoalesceGap &&
            end - spans.back().start <= kMaxWrite) {
            spans.back().end = end;
            spans.back().last = i;
        } else {
            spans.push_back({start, end, i, i});
        }
    }
    return spans;
}

// The journal over the lock file's bytes, durable. The first journal the lock file
// holds makes the folder durable too: the file may be new, and nothing else in a
// commit flushes the folder.
platform::Error writeJournal(platform::FileLock &lockFile, const QByteArray &bytes,
                             const QString &folder)
{
    long long size = 0;
    platform::Error e = lockFile.size(size);
    if (!e)
        e = lockFile.write(0, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!e && size > bytes.size())
        e = lockFile.resize(bytes.size());
    if (!e)
        e = lockFile.flushData();
    if (!e && size == 0)
        e = platform::flushDirectory(folder.toStdString());
    return e;
}

} // namespace

void DbfTable::commit()
{
    Impl &m = *d;
    // Whatever happens below, the write lock goes with the commit.
    struct ReleaseLock
    {
        TableLock &lock;
        ~ReleaseLock() { lock.release(); }
    } releaseLock{m.lock};
    m.lastCommit.clear();
    const bool stampDate = std::exchange(m.stampDate, true);

    // Ranges whose bytes went back to what the file holds need no write.
    const auto changed = [&](const auto &entry) {
        const auto &[start, change] = entry;
        return std::memcmp(m.image.constData() + start, change.original.data(),
                           change.original.size()) != 0;
    };
    if (std::none_of(m.dirty.begin(), m.dirty.end(), changed)) {
        m.clearDirty();
        return;
    }

    // The last-update date, in the year convention the file already uses.
    const QDate today = QDate::currentDate();
    const auto oldYear = static_cast<std::uint8_t>(m.image.at(dbf::kHeaderDateOffset));
    const int year =
        oldYear >= dbf::kYearBase1900Threshold ? today.year() - 1900 : today.year() % 100;
    const std::array<char, 3> date = {static_cast<char>(std::clamp(year, 0, 255)),
                                      static_cast<char>(today.month()),
                                      static_cast<char>(today.day())};
    if (stampDate &&
        std::memcmp(m.image.constData() + dbf::kHeaderDateOffset, date.data(), date.size()) != 0) {
        m.markDirty(dbf::kHeaderDateOffset, dbf::kHeaderDateOffset + dbf::kHeaderDateSize);
        std::memcpy(m.image.data() + dbf::kHeaderDateOffset, date.data(), date.size());
    }
    // The ranges to write, their journal and the record of the commit, in one pass
    // over the image: a whole column is a range per record, each a cache miss.
    const bool onDisk = !m.path.isEmpty();
    std::size_t journalCapacity = 0;
    std::size_t stagedBytes = 0;
    for (const auto &[start, change] : m.dirty) {
        journalCapacity += journal::Builder::rangeSize(start, change.original.size());
        stagedBytes += change.original.size();
    }
    journal::Builder journalBytes(m.image.size(), onDisk ? journalCapacity : 0);
    CommitRecord changes;
    if (onDisk)
        changes.reserve(m.dirty.size(), stagedBytes);
    std::vector<ChangedRange> ranges;
    ranges.reserve(m.dirty.size());
    for (const auto &entry : m.dirty) {
        if (!changed(entry))
            continue;
        const auto &[start, change] = entry;
        ranges.push_back({start, change.end, &change.original});
        if (onDisk) {
            const char *now = m.image.constData() + start;
            journalBytes.add(start, change.original.data(), now, change.original.size());
            changes.add(start, change.original.data(), now, change.original.size());
        }
    }

    if (m.path.isEmpty()) { // a table in memory only
        m.identity.reset();
        m.clearDirty();
        return;
    }

    const auto fail = [&](const QString &cause) {
        m.revertInMemory();
        throw DbError(
            QStringLiteral("Il file %1 non si è potuto aggiornare: %2.").arg(m.name, cause));
    };
    const std::lock_guard io(TableLock::ioGuard());

    // Opened only if it is there: a table moved or deleted since the read is not
    // created again empty.
    const QFileInfo info(m.path);
    QFile table(m.path);
    if (!info.isFile())
        fail(QStringLiteral("non c'è più (%1): è stato spostato o cancellato dopo la lettura; "
                            "non è stato scritto nulla")
                 .arg(QDir::toNativeSeparators(m.path)));
    if (markedReadOnly(m.path))
        fail(QStringLiteral("il file %1 è di sola lettura; non è stato scritto nulla").arg(m.name));
    if (!table.open(QIODevice::ReadWrite | QIODevice::Unbuffered | QIODevice::ExistingOnly))
        fail(QStringLiteral("non si può aprire in scrittura (%1); non è stato scritto nulla")
                 .arg(filesync::failureCause(table)));
    if (table.size() != m.image.size())
        fail(QStringLiteral("è cambiato sul disco dopo l'apertura (%1 byte invece di %2); non è "
                            "stato scritto nulla")
                 .arg(table.size())
                 .arg(m.image.size()));

    // Nearby ranges go out as one write. The bytes between them are not ours: they
    // are written back as the file holds them just before, so that a change another
    // program made there since the read survives. One span is held at a time.
    const std::vector<Span> spans = spansOf(ranges);
    QByteArray buffer;
    const auto readSpan = [&](const Span &span) {
        const qint64 length = span.end - span.start;
        buffer.resize(length);
        return table.seek(span.start) && table.read(buffer.data(), length) == length;
    };

    // 1. The journal (built above) with the bytes the file holds and checksums of
    // those it will hold, in the lock file and durable before the table is touched.
    const QString folder = info.absolutePath();
    const QString journalName = QFileInfo(TableLock::pathFor(m.path)).fileName();
    platform::FileLock &lockFile = m.lock.file();
    const auto markDone = [&] {
        return !lockFile.write(0, journal::kDoneMark, journal::kMarkSize);
    };
    if (const platform::Error e = writeJournal(lockFile, journalBytes.finish(), folder)) {
        markDone();
        fail(QStringLiteral(
                 "il giornale %1 non si è potuto scrivere (%2); non è stato scritto nulla")
                 .arg(journalName, QString::fromStdString(platform::italianCause(e))));
    }

    // 2. The new bytes in place: the game may hold the file open, so no rename.
    bool written = true;
    std::int64_t writebackFrom = spans.front().start;
    QString error;
    for (std::size_t i = 0; i < spans.size() && written; ++i) {
        const Span &span = spans[i];
        const bool hookAllows = !g_commitHook || g_commitHook(static_cast<int>(i));
        written = hookAllows && readSpan(span);
        if (written) {
            for (std::size_t r = span.first; r <= span.last; ++r) {
                const auto [start, end, original] = ranges[r];
                std::memcpy(buffer.data() + (start - span.start), m.image.constData() + start,
                            static_cast<std::size_t>(end - start));
            }
            written = table.seek(span.start) && table.write(buffer) == buffer.size();
        }
        // The disk starts on what is written while the rest is prepared.
        if (written && span.end - writebackFrom >= kWritebackChunk) {
            platform::startWriteback(table.handle(), writebackFrom, span.end - writebackFrom);
            writebackFrom = span.end;
        }
        if (!written)
            error =
                hookAllows ? filesync::failureCause(table) : QStringLiteral("scrittura interrotta");
    }
    if (written) {
        if (const platform::Error e = filesync::flushData(table)) {
            written = false;
            error = filesync::failureCause(table, e);
        }
    }
    if (!written) {
        // Put the original bytes back (between the ranges the file's own bytes went
        // out); if even that fails, the journal stays and the next open restores them.
        bool restored = true;
        for (const ChangedRange &r : ranges)
            restored = restored && table.seek(r.start) &&
                       table.write(r.original->data(), static_cast<qint64>(r.original->size())) ==
                           static_cast<qint64>(r.original->size());
        restored = restored && filesync::flushFile(table);
        table.close();
        if (restored)
            markDone();
        fail(restored ? QStringLiteral("la scrittura non è riuscita (%1); il file è come prima")
                            .arg(error)
                      : QStringLiteral(
                            "la scrittura non è riuscita (%1); il giornale %2 riporterà il file "
                            "com'era alla prossima apertura")
                            .arg(error, journalName));
    }
    table.close();

    // 3. The table is durable: the commit went through. Marking the journal done
    // needs no flush: a journal found with all its new bytes in the table is kept.
    if (g_commitHook)
        g_commitHook(-1);
    markDone();
    m.lastCommit = std::move(changes);
    m.modifiedMs = QFileInfo(m.path).lastModified().toMSecsSinceEpoch();
    m.identity.reset();
    m.clearDirty();
}

const CommitRecord &DbfTable::lastCommit() const
{
    return d->lastCommit;
}

void DbfTable::stageRawRanges(const std::vector<RangeChange> &changes, RawDate date)
{
    // Checked under the write lock, against the file as it is now.
    if (!lockForWrite())
        throw DbError(QStringLiteral("Il file %1 è stato modificato da un altro programma dopo la "
                                     "lettura: va riletto. Non è stato scritto nulla.")
                          .arg(d->name));
    Impl &m = *d;
    const std::int64_t recordsEnd = m.headerLength + m.recordCount * m.recordLength;
    for (const RangeChange &c : changes) {
        const std::int64_t end = c.offset + c.original.size();
        const bool inDate = c.offset >= dbf::kHeaderDateOffset &&
                            end <= dbf::kHeaderDateOffset + dbf::kHeaderDateSize;
        const bool inRecords = c.offset >= m.headerLength && end <= recordsEnd;
        if (c.written.size() != c.original.size() || c.original.isEmpty() ||
            (!inDate && !inRecords))
            throw DbError(QStringLiteral("Il file %1 non ha i byte da %2 a %3 che la modifica "
                                         "indica: non è stato scritto nulla.")
                              .arg(m.name)
                              .arg(c.offset)
                              .arg(end));
        if (std::memcmp(m.image.constData() + c.offset, c.original.constData(),
                        static_cast<std::size_t>(c.original.size())) != 0)
            throw DbError(QStringLiteral("Il file %1 non contiene più, dal byte %2, i byte "
                                         "attesi: è stato cambiato dopo. Non è stato scritto "
                                         "nulla.")
                              .arg(m.name)
                              .arg(c.offset));
    }
    for (const RangeChange &c : changes) {
        m.markDirty(c.offset, c.offset + c.original.size());
        std::memcpy(m.image.data() + c.offset, c.written.constData(),
                    static_cast<std::size_t>(c.written.size()));
    }
    if (!changes.empty() && date == RawDate::AsRanges)
        m.stampDate = false;
}

// Raw access, for callers that copy fields byte for byte.

QByteArrayView DbfTable::recordBytes(std::int64_t row) const
{
    if (row < 0 || row >= d->recordCount)
        d->checkCell(row, 0);
    return QByteArrayView(d->record(row), d->recordLength);
}

std::int64_t DbfTable::recordOffset(std::int64_t row) const
{
    return d->headerLength + row * d->recordLength;
}

std::int64_t DbfTable::recordLength() const
{
    return d->recordLength;
}

int DbfTable::nullFlagsOffset() const
{
    return d->nullFlagsLength > 0 ? d->nullFlagsOffset : -1;
}

int DbfTable::nullFlagsLength() const
{
    return d->nullFlagsLength;
}

QString DbfTable::writeRefusal(int column) const
{
    if (column < 0 || column >= static_cast<int>(d->columns.size()))
        throw DbError(
            QStringLiteral("La tabella %1 non ha la colonna n. %2.").arg(d->name).arg(column + 1));
    if (!d->writeBlock.isEmpty())
        return d->writeBlock;
    return d->indexUse[static_cast<std::size_t>(column)];
}
