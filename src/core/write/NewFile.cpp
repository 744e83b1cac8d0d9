#include "core/write/NewFile.h"

#include "core/rosterdb/table/FileSync.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <utility>

namespace {

// The texts of this file, in the translations' context NewFile.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(NewFile)
};

} // namespace

bool nameTaken(const QString &path)
{
    platform::FileKind kind = platform::FileKind::Missing;
    return platform::fileKind(path.toStdString(), kind) || kind != platform::FileKind::Missing;
}

bool removeEntry(const QString &path)
{
    QFile::remove(path);
    return !nameTaken(path);
}

NewFile::NewFile(QString path)
    : m_path(std::move(path))
    , m_file(m_path)
{
}

NewFile::~NewFile()
{
    if (m_kept)
        return;
    const bool made = m_file.isOpen();
    m_file.close();
    if (made)
        QFile::remove(m_path);
}

bool NewFile::create()
{
    if (!removeEntry(m_path)) {
        m_cause = Text::tr("al suo posto c'è qualcosa che non si può togliere");
        return false;
    }
    // NewOnly: created here or not at all; a link put in its place meanwhile is not
    // followed.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        m_cause = filesync::failureCause(m_file);
        return false;
    }
    return true;
}

bool NewFile::write(const char *data, qint64 size)
{
    while (size > 0) {
        const qint64 written = m_file.write(data, size);
        if (written <= 0) {
            m_cause = filesync::failureCause(m_file);
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool NewFile::flush()
{
    if (const platform::Error e = filesync::flush(m_file)) {
        m_cause = filesync::failureCause(m_file, e);
        return false;
    }
    return true;
}

bool NewFile::moveTo(const QString &target)
{
    m_file.close();
    if (const platform::Error e =
            platform::replaceFile(m_path.toStdString(), target.toStdString())) {
        m_cause = filesync::causeText(e);
        QFile::remove(m_path);
        return false;
    }
    m_kept = true;
    return true;
}

void NewFile::keep()
{
    m_file.close();
    m_kept = true;
}
