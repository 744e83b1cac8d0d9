#pragma once

#include "core/QuadrivioError.h"
#include "core/write/Step.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// The undo history of one roster folder, kept beside the program (never in the roster
// folder, which the game reads) so that it survives a restart:
//   <programDir>/cronologia/<folderKey(folder)>/<number>.qstep   a step that can be undone
//                                                <number>.qredo   a step undone, to redo
// Numbers grow with every write. A file that is damaged, or that belongs to another
// folder or table, is renamed "*.scartato" and never applied.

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

// A step as listed: what it was, and where it is kept.
struct HistoryEntry
{
    StepInfo info;
    int number = 0;
    bool undone = false; // on the redo side
    QString filePath;
};

class History
{
public:
    History(const QString &programDir, const QString &folder, HistoryLimits limits = {});

    // <programDir>/cronologia
    static QString rootFor(const QString &programDir);
    const QString &directory() const { return m_dir; }
    const QString &folder() const { return m_folder; } // folderIdentity()

    // Every step, oldest first: the done ones, then the undone ones. Files that are
    // damaged or belong to another folder are set aside (notices() says so).
    std::vector<HistoryEntry> entries();
    std::optional<HistoryEntry> lastDone();   // what "Annulla" takes back
    std::optional<HistoryEntry> nextUndone(); // what "Ripeti" makes again

    // The whole step of an entry, checked; nullopt, with the file set aside, when it
    // is damaged or not of this folder.
    std::optional<Step> load(const HistoryEntry &entry);
    // Sets a step aside that does not belong to the table it names.
    void setAside(const HistoryEntry &entry, const QString &why);

    // A new write: the undone steps go, the step is written (atomically), then the
    // oldest go while the folder has more than maxSteps or all folders together more
    // than about maxTotalBytes (checked once a hundredth of it, at most 1 MiB, has
    // been written since the last check in this process); the new step always stays.
    // Throws HistoryError.
    void record(const Step &step);
    // Moves a step to the redo side, or back. Throws HistoryError.
    void markUndone(const HistoryEntry &entry);
    void markRedone(const HistoryEntry &entry);

    // The messages about files set aside since the last call.
    QStringList takeNotices();

private:
    void trimToSize(const QString &kept);

    QString m_folder;
    QString m_dir;
    QString m_root;
    HistoryLimits m_limits;
    QStringList m_notices;
};

// A checksum of a table file's field descriptors, which tells the table a step was
// recorded on from another one of the same name; 0 when the file cannot be read.
std::uint32_t tableLayout(const QString &tablePath);
