#include "core/write/History.h"

#include "core/rosterdb/table/DbfHeader.h"
#include "core/rosterdb/table/FileSync.h"
#include "core/rosterdb/table/Journal.h"
#include "core/write/FolderKey.h"
#include "core/write/NewFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>

namespace {

// The texts of this file, in the translations' context History.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(History)
};

const QString DoneSuffix = QStringLiteral(".qstep");
const QString UndoneSuffix = QStringLiteral(".qredo");
const QString AsideSuffix = QStringLiteral(".scartato");
// The file made ahead for the next step ("00000043.qstep.pronto"): empty, no step's name.
const QString AheadSuffix = QStringLiteral(".pronto");

// "00000042.qstep" -> 42; 0 for a name that is not a step's.
int numberOf(const QString &fileName)
{
    const QString base = fileName.section(QLatin1Char('.'), 0, 0);
    bool ok = false;
    const int n = base.toInt(&ok);
    return ok && n > 0 ? n : 0;
}

QString stepName(int number, bool undone)
{
    return QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0')) +
           (undone ? UndoneSuffix : DoneSuffix);
}

QByteArray readStart(QFile &file)
{
    QByteArray bytes = file.read(stepfile::kFixedSize);
    const std::int64_t wanted = stepfile::headerBytes(bytes);
    if (wanted > bytes.size())
        bytes += file.read(wanted - bytes.size());
    return bytes;
}

// Every step file under the history root: size, time, folder, number.
struct StepFile
{
    QString path;
    std::int64_t size = 0;
    QDateTime modified;
    int number = 0;
};

bool isStepName(const QString &name)
{
    return name.endsWith(DoneSuffix) || name.endsWith(UndoneSuffix);
}

// The step files of one folder. No name filters: matching them costs a save more
// than the listing itself.
QStringList stepNamesIn(const QDir &dir)
{
    QStringList names;
    QDirIterator it(dir.path(), QDir::Files);
    while (it.hasNext()) {
        const QString name = it.nextFileInfo().fileName();
        if (isStepName(name))
            names << name;
    }
    return names;
}

std::vector<StepFile> stepFilesUnder(const QString &root)
{
    std::vector<StepFile> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        if (isStepName(info.fileName()))
            files.push_back(
                {info.filePath(), info.size(), info.lastModified(), numberOf(info.fileName())});
    }
    return files;
}

// The done numbers of a folder about to take a new step, after its undone steps are
// removed: a new write ends what could be redone.
// Files made ahead that a program ending without its last chores left behind go too:
// one still in use is never written before its maker finds it is still its own.
std::vector<int> doneNumbers(const QString &dir)
{
    std::vector<int> done;
    const QDir folder(dir);
    QDirIterator it(dir, QDir::Files);
    while (it.hasNext()) {
        const QString name = it.nextFileInfo().fileName();
        if (name.endsWith(UndoneSuffix) || name.endsWith(AheadSuffix))
            QFile::remove(folder.filePath(name));
        else if (name.endsWith(DoneSuffix) && numberOf(name) > 0)
            done.push_back(numberOf(name));
    }
    std::sort(done.begin(), done.end());
    return done;
}

// What this process last knew of a folder's done steps, from its own record(): their
// numbers, oldest first, and the mark of the last one. A save takes it instead of
// listing the folder when it still holds, which three looks at files tell: the last
// step's file is still there with that mark (so it was neither undone, set aside nor
// replaced), and nothing has the next number, done or undone (so no one wrote or
// undid a step after it: numbers only grow, and the undone ones follow the done).
struct KnownSteps
{
    std::vector<int> done;
    std::uint32_t lastMark = 0;
};

class KnownFolders
{
public:
    static KnownFolders &instance()
    {
        static KnownFolders known;
        return known;
    }
    std::optional<KnownSteps> find(const QString &dir)
    {
        const std::lock_guard lock(m_guard);
        const auto it = m_folders.find(dir);
        if (it == m_folders.end())
            return std::nullopt;
        return it->second;
    }
    void remember(const QString &dir, KnownSteps steps)
    {
        const std::lock_guard lock(m_guard);
        m_folders[dir] = std::move(steps);
    }
    void forget(const QString &dir)
    {
        const std::lock_guard lock(m_guard);
        m_folders.erase(dir);
    }

private:
    std::mutex m_guard;
    std::map<QString, KnownSteps> m_folders;
};

// What is left of a save once its step is in place, done while the caller goes on (the
// window reloads the rosters meanwhile): the folder's oldest steps beyond its count
// go, and the file the next step will be written into is made ahead, empty, under a
// name that is no step's. None of it is ever reported, as none of it was before: a
// step not removed goes with a later save, and a file not made ahead is made by the
// save that needs it. Every use of a history folder waits for it first, and so does
// the program's end, which also removes the file made ahead.
class Chores
{
public:
    static Chores &instance()
    {
        static Chores chores;
        return chores;
    }
    Chores() = default;
    Chores(const Chores &) = delete;
    Chores &operator=(const Chores &) = delete;
    ~Chores()
    {
        const std::lock_guard lock(m_guard);
        settleLocked();
        dropAhead();
    }

    void settle()
    {
        const std::lock_guard lock(m_guard);
        settleLocked();
    }

    void start(std::vector<QString> drop, QString ahead)
    {
        const std::lock_guard lock(m_guard);
        settleLocked();
        dropAhead();
        QThread *const user = QThread::currentThread();
        try {
            m_work = std::async(std::launch::async, [drop, ahead = std::move(ahead), user] {
                for (const QString &path : drop)
                    QFile::remove(path);
                Ahead made;
                auto file = std::make_unique<NewFile>(ahead);
                platform::FileId id;
                // A file whose identity cannot be had is removed as it goes.
                if (!file->create() || platform::fileId(ahead.toStdString(), id))
                    return made;
                file->handTo(user);
                made = {ahead, std::move(file), id};
                return made;
            });
        } catch (const std::system_error &) {
            // No thread to be had: the removals now, and nothing made ahead.
            for (const QString &path : drop)
                QFile::remove(path);
        }
    }

    // The file made ahead as `path`, when it is still the file at that name (not
    // removed, nor replaced by a link or by another file); nullptr otherwise.
    std::unique_ptr<NewFile> take(const QString &path)
    {
        const std::lock_guard lock(m_guard);
        settleLocked();
        if (!m_ahead.file || m_ahead.path != path) {
            dropAhead();
            return nullptr;
        }
        if (!stillAt(m_ahead)) {
            m_ahead.file->keep(); // whatever has the name now is not ours to remove
            m_ahead = {};
            return nullptr;
        }
        return std::exchange(m_ahead, {}).file;
    }

private:
    struct Ahead
    {
        QString path;
        std::unique_ptr<NewFile> file;
        platform::FileId id;
    };

    // The file open here cannot share its identity with another while it is open.
    static bool stillAt(const Ahead &ahead)
    {
        platform::FileId id;
        return !platform::fileId(ahead.path.toStdString(), id) && id == ahead.id;
    }
    void settleLocked()
    {
        if (!m_work.valid())
            return;
        try {
            m_ahead = m_work.get();
        } catch (const std::exception &) {
            m_ahead = {}; // out of memory on the way: nothing made ahead
        }
    }
    void dropAhead()
    {
        if (m_ahead.file && !stillAt(m_ahead))
            m_ahead.file->keep();
        m_ahead = {}; // removes the file when it is still ours
    }

    std::mutex m_guard;
    std::future<Ahead> m_work;
    Ahead m_ahead;
};

// Bytes of steps written under each history root since its sizes were last added up,
// in this process. Adding them up reads every step file's size, so a save does it
// only once enough has been written for the total to matter: the limit holds to
// within a hundredth of it (at most 1 MiB).
bool sizeCheckDue(const QString &root, std::int64_t written, std::int64_t limit)
{
    static std::mutex guard;
    static std::map<QString, std::int64_t> sinceCheck;
    const std::lock_guard lock(guard);
    const auto it = sinceCheck.find(root);
    const std::int64_t slack = std::min<std::int64_t>(limit / 100, std::int64_t{1} << 20);
    if (it == sinceCheck.end() || (it->second += written) > slack) {
        sinceCheck[root] = 0;
        return true;
    }
    return false;
}

// Written beside, then renamed into place: a reader sees the whole step or none. Not
// flushed to the disk: that alone would cost a save more than recording may add, and
// a step that a power cut tears fails its checksum and is set aside, never applied.
void writeWhole(const QString &path, const QByteArray &bytes)
{
    // Into the file made ahead when there is one; a failure there is met again, and
    // said, with a file of its own.
    if (const std::unique_ptr<NewFile> ahead = Chores::instance().take(path + AheadSuffix)) {
        if (ahead->write(bytes) && ahead->moveTo(path))
            return;
    }
    NewFile file(path + QStringLiteral(".parziale"));
    // The folder is made with the first step only.
    const bool created =
        file.create() || (QDir().mkpath(QFileInfo(path).absolutePath()) && file.create());
    if (!created || !file.write(bytes) || !file.moveTo(path))
        throw HistoryError(Text::tr("Il passo di cronologia %1 non si è potuto scrivere: %2.")
                               .arg(QDir::toNativeSeparators(path), file.cause()));
}

// The header of a step file; nullopt when it cannot be read or is not whole.
std::optional<stepfile::Header> readHeaderOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return stepfile::parseHeader(readStart(file), file.size());
}

// The folder's done steps as this process knows them, when the folder still agrees.
std::optional<KnownSteps> stillKnown(const QString &dir)
{
    std::optional<KnownSteps> known = KnownFolders::instance().find(dir);
    if (!known || known->done.empty())
        return std::nullopt;
    const QDir folder(dir);
    const int last = known->done.back();
    const std::optional<stepfile::Header> header =
        readHeaderOf(folder.filePath(stepName(last, false)));
    if (!header || header->mark != known->lastMark ||
        nameTaken(folder.filePath(stepName(last + 1, false))) ||
        nameTaken(folder.filePath(stepName(last + 1, true))))
        return std::nullopt;
    return known;
}

// "00000003.qstep"
QString fileNameOf(const HistoryEntry &entry)
{
    return QFileInfo(entry.filePath).fileName();
}

// Why a listed step is not where its file's name puts it; empty when it is, or when
// it is of version 1, which knows no number.
QString numberFault(const HistoryEntry &e)
{
    if (e.info.number == 0 || static_cast<int>(e.info.number) == e.number)
        return QString();
    return Text::tr("il file %1 contiene il passo n. %2 (i file sono stati scambiati o "
                    "rinominati)")
        .arg(fileNameOf(e))
        .arg(e.info.number);
}

// Why `later`, listed right after `earlier`, is not the step written after it; empty
// when it is. A step missing between them (set aside as damaged, or removed) leaves a
// gap, not a fault: whether the next move fits is then for the tables to tell.
QString linkFault(const HistoryEntry &earlier, const HistoryEntry &later)
{
    for (const HistoryEntry *e : {&earlier, &later}) {
        if (const QString fault = numberFault(*e); !fault.isEmpty())
            return fault;
    }
    if (later.info.number == 0)
        return QString();
    const auto previous = static_cast<int>(later.info.previousNumber);
    if (previous == earlier.number && later.info.previousMark == earlier.mark)
        return QString();
    if (previous == earlier.number)
        return Text::tr("il passo n. %1 non è stato scritto dopo il passo n. %2 che la "
                        "cronologia ha prima di lui (%3 è stato sostituito o viene da "
                        "un'altra cronologia)")
            .arg(later.number)
            .arg(earlier.number)
            .arg(fileNameOf(earlier));
    if (previous < earlier.number)
        return Text::tr("il passo n. %1 è stato scritto dopo il passo n. %2, ma la "
                        "cronologia ha fra i due %3, che non è al suo posto")
            .arg(later.number)
            .arg(previous)
            .arg(fileNameOf(earlier));
    return QString();
}

} // namespace

History::History(const QString &dataDir, const QString &folder, HistoryLimits limits)
    : m_folder(folderIdentity(folder))
    , m_dir(QDir(rootFor(dataDir)).filePath(folderKeyOfIdentity(m_folder)))
    , m_root(rootFor(dataDir))
    , m_limits(limits)
{
}

QString History::rootFor(const QString &dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("cronologia"));
}

bool History::folderIsLink()
{
    if (!QFileInfo(m_dir).isSymLink())
        return false;
    if (!m_linkNoticed)
        m_notices << Text::tr("La cartella della cronologia %1 è un collegamento a "
                              "un'altra cartella: la cronologia non vi viene letta né "
                              "scritta.")
                         .arg(QDir::toNativeSeparators(m_dir));
    m_linkNoticed = true;
    return true;
}

std::vector<HistoryEntry> History::entries()
{
    Chores::instance().settle();
    std::vector<HistoryEntry> list;
    if (folderIsLink())
        return list;
    const QDir dir(m_dir);
    QStringList names = stepNamesIn(dir);
    names.sort(); // in number order, so that the notices come in that order too
    for (const QString &name : names) {
        HistoryEntry entry;
        entry.filePath = dir.filePath(name);
        entry.number = numberOf(name);
        entry.undone = name.endsWith(UndoneSuffix);
        // A link is not read: what it points to is no step of ours.
        if (QFileInfo(entry.filePath).isSymLink()) {
            setAside(entry, Text::tr("è un collegamento, non un file"));
            continue;
        }
        std::optional<stepfile::Header> header = readHeaderOf(entry.filePath);
        if (!header || entry.number == 0) {
            setAside(entry, Text::tr("è danneggiato"));
            continue;
        }
        if (header->info.folder != m_folder) {
            setAside(entry, Text::tr("appartiene alla cartella %1")
                                .arg(QDir::toNativeSeparators(header->info.folder)));
            continue;
        }
        entry.info = std::move(header->info);
        entry.version = header->version;
        entry.mark = header->mark;
        entry.tableSizes = std::move(header->tableSizes);
        entry.tableLayouts = std::move(header->layouts);
        list.push_back(std::move(entry));
    }
    std::sort(list.begin(), list.end(),
              [](const HistoryEntry &a, const HistoryEntry &b) { return a.number < b.number; });
    return list;
}

std::optional<HistoryEntry> History::lastDone()
{
    std::optional<HistoryEntry> last;
    for (HistoryEntry &e : entries()) {
        if (!e.undone)
            last = std::move(e);
    }
    return last;
}

std::optional<HistoryEntry> History::nextUndone()
{
    for (HistoryEntry &e : entries()) {
        if (e.undone)
            return std::move(e);
    }
    return std::nullopt;
}

QString History::orderFault(const HistoryEntry &entry)
{
    const std::vector<HistoryEntry> list = entries();
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const HistoryEntry &e) { return e.number == entry.number; });
    if (it == list.end())
        return QString(); // gone meanwhile: reading it will say so
    if (const QString fault = numberFault(*it); !fault.isEmpty())
        return fault;
    if (it != list.begin()) {
        if (const QString fault = linkFault(*std::prev(it), *it); !fault.isEmpty())
            return fault;
    }
    if (std::next(it) != list.end())
        return linkFault(*it, *std::next(it));
    return QString();
}

std::optional<Step> History::load(const HistoryEntry &entry)
{
    Chores::instance().settle();
    QFile file(entry.filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        m_notices << Text::tr("Il passo di cronologia %1 non si può leggere: %2.")
                         .arg(QDir::toNativeSeparators(entry.filePath),
                              filesync::failureCause(file));
        return std::nullopt;
    }
    // The header first: the rest is read only when the file is as large as the ranges
    // it claims can make it (the caller has compared their tables with the folder's).
    const QByteArray start = readStart(file);
    const std::optional<stepfile::Header> header = stepfile::parseHeader(start, file.size());
    if (header && header->mark != entry.mark) {
        m_notices << Text::tr("Il passo di cronologia %1 è cambiato dopo essere stato "
                              "elencato: non è stato applicato.")
                         .arg(QDir::toNativeSeparators(entry.filePath));
        return std::nullopt;
    }
    std::optional<Step> step;
    if (header) {
        try {
            step = stepfile::parse(start + file.read(file.size() - start.size()));
        } catch (const std::bad_alloc &) {
            m_notices << Text::tr("Il passo di cronologia %1 è troppo grande per essere "
                                  "letto: non è stato applicato.")
                             .arg(QDir::toNativeSeparators(entry.filePath));
            return std::nullopt;
        }
    }
    file.close();
    if (!step) {
        setAside(entry, Text::tr("è danneggiato"));
        return std::nullopt;
    }
    if (step->info.folder != m_folder) {
        setAside(entry, Text::tr("appartiene alla cartella %1")
                            .arg(QDir::toNativeSeparators(step->info.folder)));
        return std::nullopt;
    }
    return step;
}

void History::setAside(const HistoryEntry &entry, const QString &why)
{
    Chores::instance().settle();
    KnownFolders::instance().forget(m_dir);
    // One rename, which replaces whatever has the new name (a link too) without
    // following it.
    const QString aside = entry.filePath + AsideSuffix;
    const bool moved = !platform::replaceFile(entry.filePath.toStdString(), aside.toStdString());
    m_notices << Text::tr("Il passo di cronologia %1 %2: %3, non verrà applicato.")
                     .arg(QFileInfo(entry.filePath).fileName(), why,
                          moved ? Text::tr("è stato messo da parte come %1")
                                      .arg(QDir::toNativeSeparators(aside))
                                : Text::tr("non si è potuto mettere da parte"));
}

void History::record(Step step)
{
    if (folderIsLink())
        throw HistoryError(takeNotices().join(QLatin1Char(' ')));
    Chores::instance().settle();
    const QDir dir(m_dir);
    KnownFolders &known = KnownFolders::instance();
    std::vector<int> done;
    std::uint32_t previousMark = 0;
    if (std::optional<KnownSteps> steps = stillKnown(m_dir)) {
        done = std::move(steps->done);
        previousMark = steps->lastMark;
    } else {
        done = doneNumbers(m_dir);
        // A step before it that cannot be read leaves no mark: it is set aside when
        // listed, and the history has a gap there.
        if (!done.empty()) {
            if (const auto previous = readHeaderOf(dir.filePath(stepName(done.back(), false))))
                previousMark = previous->mark;
        }
    }
    const int number = done.empty() ? 1 : done.back() + 1;
    step.version = stepfile::kVersion;
    step.info.number = static_cast<std::uint32_t>(number);
    step.info.previousNumber = done.empty() ? 0 : static_cast<std::uint32_t>(done.back());
    step.info.previousMark = done.empty() ? 0 : previousMark;
    const QString path = dir.filePath(stepName(number, false));
    const QByteArray bytes = stepfile::serialize(step);
    // Whatever happens to the folder from here on, it is listed again unless this
    // record ends as it should.
    known.forget(m_dir);
    writeWhole(path, bytes);

    // The folder's oldest go beyond its count; then, across all folders, the oldest
    // beyond the size.
    done.push_back(number);
    const std::size_t keep = static_cast<std::size_t>(std::max(1, m_limits.maxSteps));
    const std::size_t drop = done.size() > keep ? done.size() - keep : 0;
    std::vector<QString> dropped;
    for (std::size_t i = 0; i < drop; ++i)
        dropped.push_back(dir.filePath(stepName(done[i], false)));
    done.erase(done.begin(), done.begin() + static_cast<std::ptrdiff_t>(drop));
    if (sizeCheckDue(m_root, bytes.size(), m_limits.maxTotalBytes)) {
        for (const QString &old : dropped)
            QFile::remove(old);
        trimToSize(path); // may take this folder's oldest too
        return;
    }
    if (const std::optional<stepfile::Header> header = stepfile::parseHeader(bytes, bytes.size()))
        known.remember(m_dir, {std::move(done), header->mark});
    Chores::instance().start(std::move(dropped),
                             dir.filePath(stepName(number + 1, false)) + AheadSuffix);
}

void History::trimToSize(const QString &kept)
{
    std::vector<StepFile> all = stepFilesUnder(m_root);
    // Oldest first: by time, and within one folder by number.
    std::sort(all.begin(), all.end(), [](const StepFile &a, const StepFile &b) {
        if (a.modified != b.modified)
            return a.modified < b.modified;
        return a.number < b.number;
    });
    std::int64_t total = 0;
    for (const StepFile &f : all)
        total += f.size;
    for (const StepFile &f : all) {
        if (total <= m_limits.maxTotalBytes)
            break;
        if (f.path != kept && QFile::remove(f.path))
            total -= f.size;
    }
}

void History::markUndone(const HistoryEntry &entry)
{
    moveEntry(entry, true);
}

void History::markRedone(const HistoryEntry &entry)
{
    moveEntry(entry, false);
}

void History::moveEntry(const HistoryEntry &entry, bool undone)
{
    Chores::instance().settle();
    KnownFolders::instance().forget(m_dir);
    const QString target = QDir(m_dir).filePath(stepName(entry.number, undone));
    if (const platform::Error e =
            platform::replaceFile(entry.filePath.toStdString(), target.toStdString()))
        throw HistoryError(
            (undone ? Text::tr("Il passo di cronologia %1 non si è potuto segnare come "
                               "annullato: %2.")
                    : Text::tr("Il passo di cronologia %1 non si è potuto segnare come "
                               "ripetuto: %2."))
                .arg(QDir::toNativeSeparators(entry.filePath), filesync::causeText(e)));
}

void History::settlePending()
{
    Chores::instance().settle();
}

QStringList History::takeNotices()
{
    return std::exchange(m_notices, {});
}

namespace {

// The descriptors: the date and the record count, which writes change, are not among them.
std::uint32_t layoutOf(const std::optional<QByteArray> &descriptors)
{
    if (!descriptors)
        return 0;
    return journal::crc32(descriptors->constData(), static_cast<std::size_t>(descriptors->size()));
}

} // namespace

std::uint32_t tableLayout(const QString &tablePath)
{
    return layoutOf(dbf::readFieldDescriptors(tablePath));
}

std::uint32_t tableLayoutOf(const QByteArray &tableBytes)
{
    return layoutOf(dbf::fieldDescriptorsOf(tableBytes));
}
