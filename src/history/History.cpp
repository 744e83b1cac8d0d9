#include "history/History.h"

#include "history/FolderKey.h"
#include "rosterdb/Journal.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <map>

namespace {

const QString DoneSuffix = QStringLiteral(".qstep");
const QString UndoneSuffix = QStringLiteral(".qredo");
const QString AsideSuffix = QStringLiteral(".scartato");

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

std::vector<StepFile> stepFilesUnder(const QString &root)
{
    std::vector<StepFile> files;
    QDirIterator it(root, {QStringLiteral("*") + DoneSuffix, QStringLiteral("*") + UndoneSuffix},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        files.push_back(
            {info.filePath(), info.size(), info.lastModified(), numberOf(info.fileName())});
    }
    return files;
}

} // namespace

HistoryError::HistoryError(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

History::History(const QString &programDir, const QString &folder, HistoryLimits limits)
    : m_folder(folderIdentity(folder))
    , m_dir(QDir(rootFor(programDir)).filePath(folderKey(folder)))
    , m_root(rootFor(programDir))
    , m_limits(limits)
{
}

QString History::rootFor(const QString &programDir)
{
    return QDir(programDir).filePath(QStringLiteral("cronologia"));
}

std::vector<HistoryEntry> History::entries()
{
    std::vector<HistoryEntry> list;
    const QDir dir(m_dir);
    const QStringList names = dir.entryList(
        {QStringLiteral("*") + DoneSuffix, QStringLiteral("*") + UndoneSuffix}, QDir::Files);
    for (const QString &name : names) {
        HistoryEntry entry;
        entry.filePath = dir.filePath(name);
        entry.number = numberOf(name);
        entry.undone = name.endsWith(UndoneSuffix);
        QFile file(entry.filePath);
        std::optional<StepInfo> info;
        if (file.open(QIODevice::ReadOnly))
            info = stepfile::parseInfo(readStart(file));
        file.close();
        if (!info || entry.number == 0) {
            setAside(entry, QStringLiteral("è danneggiato"));
            continue;
        }
        if (info->folder != m_folder) {
            setAside(entry, QStringLiteral("appartiene alla cartella %1")
                                .arg(QDir::toNativeSeparators(info->folder)));
            continue;
        }
        entry.info = std::move(*info);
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

std::optional<Step> History::load(const HistoryEntry &entry)
{
    QFile file(entry.filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        m_notices << QStringLiteral("Il passo di cronologia %1 non si può leggere: %2.")
                         .arg(QDir::toNativeSeparators(entry.filePath), file.errorString());
        return std::nullopt;
    }
    std::optional<Step> step = stepfile::parse(file.readAll());
    file.close();
    if (!step) {
        setAside(entry, QStringLiteral("è danneggiato"));
        return std::nullopt;
    }
    if (step->info.folder != m_folder) {
        setAside(entry, QStringLiteral("appartiene alla cartella %1")
                            .arg(QDir::toNativeSeparators(step->info.folder)));
        return std::nullopt;
    }
    return step;
}

void History::setAside(const HistoryEntry &entry, const QString &why)
{
    const QString aside = entry.filePath + AsideSuffix;
    QFile::remove(aside);
    const bool moved = QFile::rename(entry.filePath, aside);
    m_notices << QStringLiteral("Il passo di cronologia %1 %2: %3, non verrà applicato.")
                     .arg(QFileInfo(entry.filePath).fileName(), why,
                          moved ? QStringLiteral("è stato messo da parte come %1")
                                      .arg(QDir::toNativeSeparators(aside))
                                : QStringLiteral("non si è potuto mettere da parte"));
}

void History::record(const Step &step)
{
    if (!QDir().mkpath(m_dir))
        throw HistoryError(QStringLiteral("La cartella della cronologia %1 non si può creare.")
                               .arg(QDir::toNativeSeparators(m_dir)));
    int last = 0;
    const QDir dir(m_dir);
    for (const QString &name : dir.entryList({QStringLiteral("*") + UndoneSuffix}, QDir::Files))
        QFile::remove(dir.filePath(name)); // a new write ends what could be redone
    for (const QString &name : dir.entryList({QStringLiteral("*") + DoneSuffix}, QDir::Files))
        last = std::max(last, numberOf(name));

    const QString path = dir.filePath(stepName(last + 1, false));
    QSaveFile file(path);
    const QByteArray bytes = stepfile::serialize(step);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw HistoryError(QStringLiteral("Il passo di cronologia %1 non si è potuto scrivere: %2.")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
    trim(path);
}

void History::trim(const QString &kept)
{
    std::vector<StepFile> all = stepFilesUnder(m_root);
    // Oldest first: by time, and within one folder by number.
    std::sort(all.begin(), all.end(), [](const StepFile &a, const StepFile &b) {
        if (a.modified != b.modified)
            return a.modified < b.modified;
        return a.number < b.number;
    });
    const QString ownDir = QDir::cleanPath(m_dir);
    auto inOwnFolder = [&](const StepFile &f) {
        return QDir::cleanPath(QFileInfo(f.path).absolutePath()) == ownDir;
    };
    std::int64_t total = 0;
    int own = 0;
    for (const StepFile &f : all) {
        total += f.size;
        own += inOwnFolder(f) ? 1 : 0;
    }
    // The folder's own count first, by number, so that its oldest go.
    std::vector<const StepFile *> ownFiles;
    for (const StepFile &f : all) {
        if (inOwnFolder(f))
            ownFiles.push_back(&f);
    }
    std::sort(ownFiles.begin(), ownFiles.end(),
              [](const StepFile *a, const StepFile *b) { return a->number < b->number; });
    std::map<QString, bool> removed;
    for (const StepFile *f : ownFiles) {
        if (own <= m_limits.maxSteps || f->path == kept)
            break;
        if (QFile::remove(f->path)) {
            removed[f->path] = true;
            total -= f->size;
            --own;
        }
    }
    for (const StepFile &f : all) {
        if (total <= m_limits.maxTotalBytes)
            break;
        if (f.path == kept || removed.count(f.path))
            continue;
        if (QFile::remove(f.path))
            total -= f.size;
    }
}

void History::markUndone(const HistoryEntry &entry)
{
    const QString target = QDir(m_dir).filePath(stepName(entry.number, true));
    if (!QFile::rename(entry.filePath, target))
        throw HistoryError(QStringLiteral("Il passo di cronologia %1 non si è potuto segnare come "
                                          "annullato.")
                               .arg(QDir::toNativeSeparators(entry.filePath)));
}

void History::markRedone(const HistoryEntry &entry)
{
    const QString target = QDir(m_dir).filePath(stepName(entry.number, false));
    if (!QFile::rename(entry.filePath, target))
        throw HistoryError(QStringLiteral("Il passo di cronologia %1 non si è potuto segnare come "
                                          "ripetuto.")
                               .arg(QDir::toNativeSeparators(entry.filePath)));
}

QStringList History::takeNotices()
{
    return std::exchange(m_notices, {});
}

std::uint32_t tableLayout(const QString &tablePath)
{
    QFile file(tablePath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray fixed = file.read(32);
    if (fixed.size() < 32)
        return 0;
    const int headerLength =
        static_cast<unsigned char>(fixed[8]) | (static_cast<unsigned char>(fixed[9]) << 8);
    // The descriptors after the fixed 32 bytes; the date and the record count, which
    // writes change, are not among them.
    const QByteArray descriptors = file.read(std::max(0, headerLength - 32));
    return journal::crc32(descriptors.constData(), static_cast<std::size_t>(descriptors.size()));
}
