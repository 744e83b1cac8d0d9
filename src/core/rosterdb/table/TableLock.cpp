#include "core/rosterdb/table/TableLock.h"

#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/FileSync.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <set>
#include <utility>

namespace {

// The texts of this file, in the translations' context TableLock.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(TableLock)
};

// The lock files whose exclusive lock this process holds, by their identity on the
// disk, however their paths were spelled.
std::mutex g_writersMutex;
std::multiset<platform::FileId> g_writers;

bool processWrites(const QString &lockPath)
{
    {
        const std::lock_guard guard(g_writersMutex);
        if (g_writers.empty())
            return false;
    }
    platform::FileId id;
    if (platform::fileId(lockPath.toStdString(), id))
        return false; // no lock file: nobody writes through it
    const std::lock_guard guard(g_writersMutex);
    return g_writers.count(id) > 0;
}

bool refusedForWhatItIs(const platform::Error &error)
{
    return error.cause == platform::Cause::SymbolicLink ||
           error.cause == platform::Cause::HardLink || error.cause == platform::Cause::NotRegular;
}

bool mayNotWrite(const platform::Error &error)
{
    return error.cause == platform::Cause::Permission || error.cause == platform::Cause::ReadOnly;
}

} // namespace

TableLock::~TableLock()
{
    release();
}

TableLock::TableLock(TableLock &&other) noexcept
    : m_lock(std::move(other.m_lock))
    , m_mode(other.m_mode)
    , m_registered(std::exchange(other.m_registered, false))
    , m_coveredByOwnWriter(std::exchange(other.m_coveredByOwnWriter, false))
{
}

TableLock &TableLock::operator=(TableLock &&other) noexcept
{
    if (this != &other) {
        release();
        m_lock = std::move(other.m_lock);
        m_mode = other.m_mode;
        m_registered = std::exchange(other.m_registered, false);
        m_coveredByOwnWriter = std::exchange(other.m_coveredByOwnWriter, false);
    }
    return *this;
}

QString TableLock::pathFor(const QString &tablePath)
{
    return tablePath + QStringLiteral(".qlock");
}

std::mutex &TableLock::ioGuard()
{
    static std::mutex guard;
    return guard;
}

TableLock TableLock::acquire(const QString &tablePath, Mode mode, int timeoutMs)
{
    const QString lockPath = pathFor(QFileInfo(tablePath).absoluteFilePath());
    TableLock lock;
    lock.m_mode = mode;
    if (mode == Mode::Shared && processWrites(lockPath)) {
        lock.m_coveredByOwnWriter = true;
        return lock;
    }
    const std::string systemPath = lockPath.toStdString();
    const platform::LockMode lockMode =
        mode == Mode::Exclusive ? platform::LockMode::Exclusive : platform::LockMode::Shared;
    platform::Error error;
    lock.m_lock = platform::FileLock::acquire(systemPath, lockMode, timeoutMs, error);
    if (mode == Mode::Shared && mayNotWrite(error))
        lock.m_lock = platform::FileLock::acquire(systemPath, lockMode, timeoutMs, error,
                                                  platform::LockAccess::ReadOnly);
    const QString fileName = QFileInfo(tablePath).fileName();
    const QString lockName = QFileInfo(lockPath).fileName();
    const QString cause = filesync::causeText(error);
    if (error.cause == platform::Cause::InUse)
        throw DbError(
            Text::tr("La tabella %1 è in uso da un altro programma: riprovare").arg(fileName));
    if (refusedForWhatItIs(error) && mode == Mode::Exclusive) {
        const QString why = error.cause == platform::Cause::NotRegular
                                ? QString()
                                : Text::tr(" Vi si scrive il giornale delle modifiche, che "
                                           "finirebbe nell'altro file.");
        throw DbError(Text::tr("La tabella %1 non si può riservare per la scrittura: il file "
                               "di blocco %2 %3.%4 Non è stato scritto nulla; per scrivere "
                               "nella tabella, chiusi gli altri programmi, va tolto dalla "
                               "cartella (sarà ricreato).")
                          .arg(fileName, lockName, cause, why));
    }
    if (error && mode == Mode::Exclusive)
        throw DbError(Text::tr("La tabella %1 non si può riservare per la scrittura: il file "
                               "%2 non si può creare o aprire (%3). Non è stato scritto "
                               "nulla.")
                          .arg(fileName, lockName, cause));
    if (lock.m_lock.held() && mode == Mode::Exclusive) {
        lock.m_registered = true;
        const std::lock_guard guard(g_writersMutex);
        g_writers.insert(lock.m_lock.id());
    }
    return lock;
}

void TableLock::release()
{
    if (m_registered) {
        const std::lock_guard guard(g_writersMutex);
        if (const auto it = g_writers.find(m_lock.id()); it != g_writers.end())
            g_writers.erase(it);
        m_registered = false;
    }
    m_lock.release();
    m_coveredByOwnWriter = false;
}
