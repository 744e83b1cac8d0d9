#pragma once

#include "core/QuadrivioError.h"
#include "core/write/Step.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// The undo history of one roster folder, kept in the program's data folder
// (ProgramFolders::data; never in the roster folder, which the game reads) so that it
// survives a restart:
//   <dataDir>/cronologia/<folderKey(folder)>/<number>.qstep   a step that can be undone
//                                                <number>.qredo   a step undone, to redo
// Numbers grow with every write, and each step holds its own and a mark of the one
// before it (Step.h), so that the order does not rest on the names alone. A file that
// is damaged, or that belongs to another folder or table, is renamed "*.scartato" and
// never applied. Files are only ever made new and renamed into place: a name that is
// a link (or a hard link to another file) is replaced, never written through; the
// file made ahead for the next step is written only while it is still the file made.

struct HistoryLimits
{
    int maxSteps = 100;                                   // per folder
    std::int64_t maxTotalBytes = std::int64_t{100} << 20; // all folders together
};

// The one exception of the history and the backups.
class HistoryError : public QuadrivioError
{
public:
    using QuadrivioError::QuadrivioError;
};

// A step as listed: what it was, and where it is kept. Only the file's header is read.
struct HistoryEntry
{
    StepInfo info;
    int number = 0;      // from the file's name
    bool undone = false; // on the redo side
    QString filePath;

    std::uint32_t version = 0;
    std::uint32_t mark = 0;               // stepfile::Header::mark
    std::vector<std::int64_t> tableSizes; // per table of info.tables
    std::vector<std::uint32_t> tableLayouts;
};

class History
{
public:
    History(const QString &dataDir, const QString &folder, HistoryLimits limits = {});

    // <dataDir>/cronologia
    static QString rootFor(const QString &dataDir);
    const QString &directory() const { return m_dir; }
    const QString &folder() const { return m_folder; } // folderIdentity()

    // Every step, oldest first: the done ones, then the undone ones. Files that are
    // damaged or belong to another folder are set aside (notices() says so).
    std::vector<HistoryEntry> entries();
    std::optional<HistoryEntry> lastDone();   // what "Annulla" takes back
    std::optional<HistoryEntry> nextUndone(); // what "Ripeti" makes again

    // Why `entry` may not be undone or redone because the history does not chain
    // around it: a file that holds another number than its name's, or a neighbour
    // that is not the step it was written after or before. Empty when it chains (a
    // step of version 1 knows no order and always does).
    QString orderFault(const HistoryEntry &entry);

    // The whole step of an entry, checked; nullopt, with the file set aside, when it
    // is damaged or not of this folder, and with a notice when it is no longer the
    // file listed. The file is read whole only when it is as large as its header
    // says it can be.
    std::optional<Step> load(const HistoryEntry &entry);
    // Sets a step aside that does not belong to the table it names.
    void setAside(const HistoryEntry &entry, const QString &why);

    // A new write: the undone steps go, the step is written (atomically) with its
    // number and the mark of the last done step, in the current version, then the
    // oldest go while the folder has more than maxSteps or all folders together more
    // than about maxTotalBytes (checked once a hundredth of it, at most 1 MiB, has
    // been written since the last check in this process); the new step always stays.
    // Throws HistoryError.
    void record(Step step);
    // Moves a step to the redo side, or back. Throws HistoryError.
    void markUndone(const HistoryEntry &entry);
    void markRedone(const HistoryEntry &entry);

    // The messages about files set aside since the last call.
    QStringList takeNotices();

    // A save leaves some of its work to a thread of its own while the caller goes
    // on: the oldest steps beyond the count go, and the file the next step will be
    // written into is made ahead ("00000043.qstep.pronto", empty). Every use of a
    // history waits for it, and so does the program's end; this waits for it alone,
    // for one that looks at the folder's files itself.
    static void settlePending();

private:
    void trimToSize(const QString &kept);
    void moveEntry(const HistoryEntry &entry, bool undone);
    // True, said once in the notices, when the folder of this history is a link:
    // nothing is read or written through it.
    bool folderIsLink();

    QString m_folder;
    QString m_dir;
    QString m_root;
    HistoryLimits m_limits;
    QStringList m_notices;
    bool m_linkNoticed = false;
};

// A checksum of a table file's field descriptors, which tells the table a step was
// recorded on from another one of the same name; 0 when the file cannot be read.
std::uint32_t tableLayout(const QString &tablePath);
// The same of a table's bytes in memory.
std::uint32_t tableLayoutOf(const QByteArray &tableBytes);
