#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

class QThread;

// A file that the history or the backup makes. It is always a new file: whatever has
// its name is removed first (a link itself, never what it points to), and the open
// creates the file or fails, so that a name that is a symbolic link, or a hard link
// to another file, never lets a write reach that other file. Every failure is said
// in Italian through filesync::failureCause().
class NewFile
{
public:
    explicit NewFile(QString path);
    ~NewFile(); // removes the file unless it was kept or moved
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    // Each returns false, with cause() saying why, when it fails.
    bool create();
    // All the bytes, or false: a write cut short by a full disk is tried again, so
    // that the system names the cause.
    bool write(const char *data, qint64 size);
    bool write(const QByteArray &bytes) { return write(bytes.constData(), bytes.size()); }
    bool flush(); // to the disk
    // Closes it and puts it in the place of `target` in one step: what is there,
    // a link too, is replaced, not written through.
    bool moveTo(const QString &target);
    // Closes it and leaves it where it is.
    void keep();
    // For a file made on one thread and written on another: the thread that uses it
    // from now on. Called on the thread that made it.
    void handTo(QThread *thread) { m_file.moveToThread(thread); }

    const QString &cause() const { return m_cause; }

private:
    QString m_path;
    QFile m_file;
    QString m_cause;
    bool m_kept = false;
};

// Whether anything has the name `path`: a dangling link too.
bool nameTaken(const QString &path);

// Removes the file or link at `path` itself, never what a link points to; true when
// nothing has the name afterwards.
bool removeEntry(const QString &path);
