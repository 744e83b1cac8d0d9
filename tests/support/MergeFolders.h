#pragma once

#include "RosterFolder.h"
#include "TempDir.h"

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

// Three roster folders made from one base, for the merge and the patches: "base",
// "mio" (the one written), "altro", and a program folder for the history and backups.
class MergeFolders
{
public:
    MergeFolders() { QDir(dir.path()).mkpath(QStringLiteral("programma")); }

    void write(const FixtureRoster &base, const FixtureRoster &mio,
               const FixtureRoster &altro) const
    {
        writeRoster(this->base(), base);
        writeRoster(this->mio(), mio);
        writeRoster(this->altro(), altro);
    }

    QString base() const { return dir.file(QStringLiteral("base")); }
    QString mio() const { return dir.file(QStringLiteral("mio")); }
    QString altro() const { return dir.file(QStringLiteral("altro")); }
    QString program() const { return dir.file(QStringLiteral("programma")); }
    QString in(const QString &folder, const char *table) const
    {
        return QDir(folder).filePath(QString::fromLatin1(table));
    }

    TempDir dir;
};

// Four players: 1 and 2 paired by id, 401 and 402 by name (NumIdMax 300); teams 0, 50
// and 7.
inline FixtureRoster mergeLeague()
{
    FixtureRoster r;
    r.playersColumns = 62;
    r.players = {ratedPlayer(1, "Rossi", "Niccolò", 0, 70),
                 ratedPlayer(2, "Bianchi", "Ezio", 7, 60), ratedPlayer(401, "Verdi", "Luca", 7, 66),
                 ratedPlayer(402, "Neri", "Carlo", 50, 55)};
    r.teams = someTeams();
    r.teams.push_back(
        {DbValue::number(7), QStringLiteral("Falchi"), QStringLiteral("Pietrafonda")});
    return r;
}

inline FixturePlayer &playerOf(FixtureRoster &r, int id)
{
    const auto it = std::find_if(r.players.begin(), r.players.end(),
                                 [&](const FixturePlayer &p) { return p.playerId == id; });
    EXPECT_NE(it, r.players.end()) << "no player " << id;
    return *it;
}

// Sets a players column of the player of that id.
inline void setValue(FixtureRoster &r, int id, const char *column, DbValue value)
{
    FixturePlayer &p = playerOf(r, id);
    const QString name = QString::fromLatin1(column);
    for (auto &[c, v] : p.set) {
        if (c.compare(name, Qt::CaseInsensitive) == 0) {
            v = std::move(value);
            return;
        }
    }
    p.set.emplace_back(name, std::move(value));
}

// The tables a byte comparison of two roster folders looks at.
inline const QStringList &mergedTables()
{
    static const QStringList tables = {QStringLiteral("players.dbf"),
                                       QStringLiteral("appearance.dbf"),
                                       QStringLiteral("teams.dbf"), QStringLiteral("playmap.dbf")};
    return tables;
}

// A table's bytes with its last-update date blanked: a write stamps today's.
inline QByteArray withoutDate(QByteArray bytes)
{
    if (bytes.size() > 4)
        bytes.replace(1, 3, QByteArray(3, '\0'));
    return bytes;
}

// Debian's python3 running a script of tests/fixtures; its standard output, or a
// failure of the test that says what went wrong.
inline QByteArray runFixtureScript(const char *script, const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            QStringList{QStringLiteral(QUADRIVIO_FIXTURES_DIR "/") + QString::fromLatin1(script)} +
                args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << script << " failed (is /usr/bin/python3 installed?): "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    return p.readAllStandardOutput();
}
