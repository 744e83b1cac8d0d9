#pragma once

#include "platform/Platform.h"

#include <QString>

#include <mutex>

// The lock of one table between our own programs (two editors, the shell, a script):
// a byte-range lock on `<table>.qlock` beside the table, never on the table itself,
// which the game must be able to open at any time. Readers share it while they read
// the file; a writer holds it alone from the read of the image it changes until its
// commit is durable. The system releases the lock of a program that dies. The lock
// file also holds the table's journal (Journal.h).
//
// Within one process a reader never waits for the process's own writer (two
// connections of one editor): while this process holds a table's exclusive lock, a
// shared request for it is granted at once without a system lock. The writer is known
// by its lock file's identity, so the same table reached through a linked folder is
// recognised. The writer cannot change the file meanwhile except inside commit(),
// which holds ioGuard(), as such a reader does while it reads.
//
// A lock file that is a link to another file (a symbolic one, or a second name of
// it), or not a regular file at all, is refused: its holder would write the journal
// into whatever it leads to. A writer then writes nothing and says so; a reader reads
// without a lock, since no program of ours can write through that lock file either,
// nor keep a journal in it.
class TableLock
{
public:
    enum class Mode { Shared, Exclusive };
    static constexpr int kDefaultTimeoutMs = 5000;

    TableLock() = default;
    ~TableLock();
    TableLock(TableLock &&other) noexcept;
    TableLock &operator=(TableLock &&other) noexcept;
    TableLock(const TableLock &) = delete;
    TableLock &operator=(const TableLock &) = delete;

    // Waits up to timeoutMs. Throws DbError "La tabella <file> è in uso da un altro
    // programma: riprovare" when another holder keeps it; an exclusive lock that cannot
    // be taken for another reason (a folder where nothing can be created, a refused
    // lock file) throws with that cause. A shared lock where the lock file may not be
    // written (read-only media, another user's folder) is taken through a handle that
    // only reads, which still waits for a writer and reads its journal; one that
    // cannot be taken at all is not held: nothing can write there through us either,
    // so the read goes ahead.
    static TableLock acquire(const QString &tablePath, Mode mode, int timeoutMs);

    bool held() const { return m_lock.held() || m_coveredByOwnWriter; }
    bool exclusive() const { return m_lock.held() && m_mode == Mode::Exclusive; }
    // Held through a handle that may write the lock file: the exclusive lock can be
    // asked for. False for a lock that only reads, or none.
    bool writable() const { return m_lock.writable(); }
    // Shared, and granted because this process writes the table.
    bool coveredByOwnWriter() const { return m_coveredByOwnWriter; }
    void release();
    // The system lock, through which a holder reads and writes the lock file's bytes
    // (the table's journal); none is held for a reader covered by its own writer.
    platform::FileLock &file() { return m_lock; }

    // "players.dbf" -> "players.dbf.qlock", beside the table.
    static QString pathFor(const QString &tablePath);
    // Held by commit() while it writes, and by a reader covered by its own writer.
    static std::mutex &ioGuard();

private:
    platform::FileLock m_lock;
    Mode m_mode = Mode::Shared;
    bool m_registered = false; // as this process's writer, by m_lock.id()
    bool m_coveredByOwnWriter = false;
};
