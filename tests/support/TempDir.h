#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A fresh folder per test, removed afterwards.
class TempDir
{
public:
    TempDir() { EXPECT_TRUE(m_dir.isValid()); }

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    QByteArray read(const QString &name) const { return readFile(file(name)); }

    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }

    // Copies a fixture (a file of tests/fixtures) into this folder.
    QString copyFixture(const QString &fixture, const QString &as = QString()) const
    {
        const QString source = QStringLiteral(QUADRIVIO_FIXTURES_DIR "/") + fixture;
        const QString target = file(as.isEmpty() ? QFileInfo(fixture).fileName() : as);
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(source, target)) << source.toStdString();
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    // Copies every file of a fixture folder (a folder of tests/fixtures) into the
    // folder as of this one, made when missing; returns its path.
    QString copyFixtureFolder(const QString &fixtureFolder, const QString &as) const
    {
        QDir(path()).mkpath(as);
        const QDir source(QStringLiteral(QUADRIVIO_FIXTURES_DIR "/") + fixtureFolder);
        for (const QString &name : source.entryList(QDir::Files))
            copyFixture(fixtureFolder + QLatin1Char('/') + name, as + QLatin1Char('/') + name);
        return file(as);
    }

private:
    QTemporaryDir m_dir;
};
