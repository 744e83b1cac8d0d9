#include "core/rosterdb/table/DbfTable.h"

#include "core/rosterdb/table/CdxKeys.h"
#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfFormat.h"
#include "core/rosterdb/table/DbfTableImpl.h"
#include "core/rosterdb/table/FileSync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

// Opening a table (the file, its lock, its index) and what the table says of itself.
// The header's checks are in DbfTableParse.cpp, the values in DbfTableRead.cpp, the
// journals in DbfTableRecovery.cpp, the writes in DbfTableCommit.cpp.

namespace {

bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
           u == u'_';
}

// What stands at a path that is not a regular file (nor a link to one).
QString whatIsThere(const QFileInfo &info)
{
    if (info.isDir())
        return DbfTableText::tr("è una cartella");
    if (!info.exists())
        return DbfTableText::tr("è un collegamento simbolico che non porta a nessun file "
                                "(interrotto o circolare)");
    return DbfTableText::tr("è un file speciale (una FIFO, un socket o un dispositivo)");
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

// Reads up to `size` bytes at the file's position; what it read, or -1.
qint64 readFully(QFile &file, char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const qint64 got = file.read(data + done, size - done);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

// A table this large is read by several threads, each into its own part of the image:
// the system clears every fresh page of the image before it copies into it, which
// takes one thread longer than the copy from the disk cache.
constexpr qint64 kPartedReadBytes = qint64(32) << 20;
constexpr qint64 kReadPartAlignment = qint64(2) << 20; // a large page
constexpr unsigned kMostReadThreads = 4;

// The whole file (open at its start) into data[0 .. size): the bytes read, fewer when
// the file is shorter, or -1 with file.error() set. The helpers open the file again;
// a part that one of them could not read is read here, so that the result is what
// one reader gives.
qint64 readWhole(QFile &file, char *data, qint64 size)
{
    const unsigned threads = std::min(kMostReadThreads, std::thread::hardware_concurrency());
    if (size < kPartedReadBytes || threads < 2)
        return readFully(file, data, size);
    const qint64 part =
        ((size + threads - 1) / threads + kReadPartAlignment - 1) & ~(kReadPartAlignment - 1);
    std::vector<qint64> got(threads, -1);
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads && qint64(t) * part < size; ++t) {
        const qint64 offset = qint64(t) * part;
        const qint64 length = std::min(part, size - offset);
        try {
            helpers.emplace_back([&file, &got, data, t, offset, length] {
                QFile own(file.fileName());
                if (own.open(QIODevice::ReadOnly | QIODevice::Unbuffered) && own.seek(offset))
                    got[t] = readFully(own, data + offset, length);
            });
        } catch (const std::system_error &) {
            break; // no thread: this part and the next are read below
        }
    }
    got[0] = readFully(file, data, std::min(part, size));
    for (std::thread &helper : helpers)
        helper.join();
    for (unsigned t = 0; t < threads; ++t) {
        const qint64 offset = qint64(t) * part;
        const qint64 length = std::min(part, size - offset);
        if (offset >= size)
            break;
        if (got[t] == length)
            continue;
        if (t == 0)
            return got[0] < 0 ? -1 : got[0];
        if (!file.seek(offset))
            return -1;
        const qint64 rest = readFully(file, data + offset, size - offset);
        return rest < 0 ? -1 : offset + rest;
    }
    return size;
}

} // namespace

namespace dbftable {

[[noreturn]] void damaged(const QString &file, const QString &cause)
{
    throw DbError(DbfTableText::tr("Il file %1 è danneggiato: %2.").arg(file, cause));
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
    return DbfTableText::tr("«%1»").arg(s);
}

bool markedReadOnly(const QString &path)
{
    const QFileInfo info(path);
    const auto writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return info.exists() && (!info.isWritable() || !(info.permissions() & writeBits));
}

} // namespace dbftable

using namespace dbftable;

// The structural index: a .cdx beside the table, or VFP's flag that says one exists.
void DbfTable::Impl::readIndex(const QString &folder)
{
    const bool flagged =
        vfp && (static_cast<std::uint8_t>(image.at(dbf::kTableFlagsOffset)) & dbf::kTableHasCdx);
    const QString cdxPath =
        findCaseInsensitive(folder, QFileInfo(name).completeBaseName() + QStringLiteral(".cdx"));
    if (cdxPath.isEmpty()) {
        if (flagged)
            writeBlock = DbfTableText::tr(
                "l'intestazione dichiara un indice strutturale (.cdx) che non si trova, "
                "quindi non si sa quali colonne lo tengono aggiornato");
        return;
    }
    const QString cdxName = QFileInfo(cdxPath).fileName();
    QFile file(cdxPath);
    if (!file.open(QIODevice::ReadOnly)) {
        writeBlock = DbfTableText::tr("l'indice %1 non si può leggere (%2)")
                         .arg(cdxName, filesync::failureCause(file));
        return;
    }
    QString error;
    const std::optional<std::vector<cdx::Tag>> tags = cdx::readTags(file.readAll(), &error);
    if (!tags) {
        writeBlock =
            DbfTableText::tr("l'indice %1 non si può interpretare (%2), quindi non si sa quali "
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
                indexUse[i] = DbfTableText::tr("la usa la chiave del tag %1 dell'indice %2 (%3)")
                                  .arg(tag.name, cdxName, expression);
                indexedColumns.append(columns[i].name);
            }
        }
    }
}

QByteArray DbfTable::Impl::readFile(std::int64_t &modified) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(DbfTableText::tr("Il file %1 non si può aprire: %2.")
                          .arg(name, filesync::failureCause(file)));
    // Read to the exact size: readAll() would keep capacity up to the next power of two.
    QByteArray bytes(file.size(), Qt::Uninitialized);
    platform::preferLargePages(bytes.data(), static_cast<std::size_t>(bytes.size()));
    const qint64 got = bytes.isEmpty() ? 0 : readWhole(file, bytes.data(), bytes.size());
    if (got >= 0)
        bytes.truncate(got);
    if (got < 0 || file.error() != QFileDevice::NoError)
        throw DbError(DbfTableText::tr("Il file %1 non si può leggere: %2.")
                          .arg(name, filesync::failureCause(file)));
    modified = file.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
    return bytes;
}

void DbfTable::Impl::checkCell(std::int64_t row, int column) const
{
    if (row < 0 || row >= recordCount)
        throw DbError(DbfTableText::tr("La tabella %1 non ha il %2: i record sono %3.")
                          .arg(name, recordLabel(row))
                          .arg(recordCount));
    if (column < 0 || column >= static_cast<int>(columns.size()))
        throw DbError(
            DbfTableText::tr("La tabella %1 non ha la colonna n. %2.").arg(name).arg(column + 1));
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
            throw DbError(DbfTableText::tr("Il file %1 non esiste (%2).").arg(m.name, native));
        throw DbError(DbfTableText::tr("Il file %1 non è un file regolare: %2 (%3).")
                          .arg(m.name, whatIsThere(info), native));
    }
    TableLock lock = TableLock::acquire(filePath, mode, lockTimeoutMs);
    // Under the shared lock no writer is at work: a journal is a dead writer's, or
    // that of a commit whose end was not marked, and settling it takes the exclusive
    // lock. This process's own writer holds no journal outside commit(). Where the
    // exclusive lock cannot be had (the lock file may not be written, or is not
    // there), the journal is settled in the image only, still under the shared lock
    // that keeps writers out, and the file is left as it is.
    bool inMemory = false;
    if (!lock.coveredByOwnWriter()) {
        if (mode == TableLock::Mode::Exclusive)
            m.refuseOldJournalForWrite();
        if (m.journalsToSettle(lock.file())) {
            if (!lock.exclusive() && lock.writable()) {
                lock.release();
                lock = TableLock::acquire(filePath, TableLock::Mode::Exclusive, lockTimeoutMs);
            }
            if (lock.exclusive())
                m.settleJournals(lock.file());
            else
                inMemory = true;
        }
    }
    {
        std::unique_lock io(TableLock::ioGuard(), std::defer_lock);
        if (lock.coveredByOwnWriter())
            io.lock();
        m.image = m.readFile(m.modifiedMs);
    }
    if (inMemory)
        m.settleInMemory(lock.file());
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
            DbfTableText::tr("Il nome di tabella «%1» non è valido: sono ammessi solo lettere, "
                             "cifre e il carattere _.")
                .arg(tableName));
    return findCaseInsensitive(folder, tableName + QStringLiteral(".dbf"));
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

QByteArray DbfTable::fileBytes() const
{
    return d->committedBytes();
}

bool DbfTable::lockForWrite()
{
    Impl &m = *d;
    if (m.path.isEmpty() || m.lock.exclusive())
        return true;
    if (!QFileInfo(m.path).isFile())
        throw DbError(DbfTableText::tr("Il file %1 non c'è più (%2): è stato spostato o cancellato "
                                       "dopo la lettura. Non è stato scritto nulla.")
                          .arg(m.name, QDir::toNativeSeparators(m.path)));
    TableLock lock = TableLock::acquire(m.path, TableLock::Mode::Exclusive, m.lockTimeoutMs);
    m.refuseOldJournalForWrite();
    if (m.journalsToSettle(lock.file()))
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
            DbfTableText::tr("La tabella %1 non ha la colonna n. %2.").arg(d->name).arg(index + 1));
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
