#include "core/rosterdb/table/TableLock.h"

#include "core/rosterdb/table/DbError.h"

#include <QFileInfo>

#include <set>
#include <utility>

namespace {

// The tables whose exclusive lock this process holds, by absolute lock-file path.
std::mutex g_writersMutex;
std::multiset<QString> g_writers;

bool processWrites(const QString &key)
{
    const std::lock_guard guard(g_writersMutex);
    return g_writers.count(key) > 0;
}

} // namespace

TableLock::~TableLock()
{
    release();
}

TableLock::TableLock(TableLock &&other) noexcept
    : m_lock(std::move(other.m_lock))
    , m_mode(other.m_mode)
    , m_key(std::exchange(other.m_key, QString()))
    , m_coveredByOwnWriter(std::exchange(other.m_coveredByOwnWriter, false))
{
}

TableLock &TableLock::operator=(TableLock &&other) noexcept
{
    if (this != &other) {
        release();
        m_lock = std::move(other.m_lock);
        m_mode = other.m_mode;
        m_key = std::exchange(other.m_key, QString());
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
    platform::Error error;
    lock.m_lock = platform::FileLock::acquire(
        lockPath.toStdString(),
        mode == Mode::Exclusive ? platform::LockMode::Exclusive : platform::LockMode::Shared,
        timeoutMs, error);
    const QString fileName = QFileInfo(tablePath).fileName();
    if (error.cause == platform::Cause::InUse)
        throw DbError(QStringLiteral("La tabella %1 è in uso da un altro programma: riprovare")
                          .arg(fileName));
    if (error && mode == Mode::Exclusive)
        throw DbError(QStringLiteral("La tabella %1 non si può riservare per la scrittura: il file "
                                     "%2 non si può creare o aprire (%3). Non è stato scritto "
                                     "nulla.")
                          .arg(fileName, QFileInfo(lockPath).fileName(),
                               QString::fromStdString(platform::italianCause(error))));
    if (lock.m_lock.held() && mode == Mode::Exclusive) {
        lock.m_key = lockPath;
        const std::lock_guard guard(g_writersMutex);
        g_writers.insert(lockPath);
    }
    return lock;
}

void TableLock::release()
{
    if (!m_key.isEmpty()) {
        const std::lock_guard guard(g_writersMutex);
        if (const auto it = g_writers.find(m_key); it != g_writers.end())
            g_writers.erase(it);
        m_key.clear();
    }
    m_lock.release();
    m_coveredByOwnWriter = false;
}
