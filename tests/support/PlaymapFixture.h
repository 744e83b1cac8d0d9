#pragma once

#include "core/roster/Playmap.h"
#include "core/rosterdb/table/DbfWriter.h"

#include "TempDir.h"

#include <QString>

#include <array>
#include <vector>

// playmap.dbf as the game lays it out: the team number, six offensive and six
// defensive playbooks, two digits each.
struct PlaymapFixtureRow
{
    int team = 0;
    std::array<int, 12> playbooks{}; // OFF_1 .. OFF_6, DEF_1 .. DEF_6
};

// A row whose playbooks count up from first (modulo 30).
PlaymapFixtureRow playmapRow(int team, int first);
// Teams 0 .. teams-1, team t counting up from t.
std::vector<PlaymapFixtureRow> playmapLeague(int teams);

std::vector<DbfColumnDef> playmapColumns();
void writePlaymap(const QString &path, const std::vector<PlaymapFixtureRow> &rows,
                  const std::vector<DbfColumnDef> &columns = playmapColumns());

// The bytes of OFF_1 .. OFF_4 of a row (from 0) in a table written by writePlaymap.
struct ByteRange
{
    int first = 0;
    int end = 0;
};
ByteRange playbookBytes(const QByteArray &table, int row);

// True when the two images differ at most in the last-update date and in the given
// range.
bool sameOutside(const QByteArray &before, const QByteArray &after, ByteRange changed);

// The code of a playbook name; a name that is not one fails the test.
int playbookCode(const char *name);

// A temporary folder for playmap.dbf, with the program folder inside it.
class PlaymapFolders
{
public:
    PlaymapFolders() { QDir(dir.path()).mkpath(QStringLiteral("programma")); }
    QString program() const { return dir.file(QStringLiteral("programma")); }
    QString table() const { return dir.file(QStringLiteral("playmap.dbf")); }
    TempDir dir;
};
