#include "core/roster/Playmap.h"

#include "core/roster/CodeTables.h"

const PlaymapEntry *findPlaymapEntry(const PlaymapRows &rows, qint16 teamNum)
{
    for (int i = 0; i < rows.count; ++i) {
        if (rows.entries[static_cast<std::size_t>(i)].TEAMNUM == teamNum)
            return &rows.entries[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

std::vector<PlaybookTeam> playbookTeams(const TeamTable &teams)
{
    std::vector<PlaybookTeam> listed;
    for (std::size_t r = 0; r < teams.size(); ++r) {
        const TeamEntry &t = teams[r][0];
        if (t.TEAMNAME.isEmpty() && t.CITYNAME.isEmpty())
            continue;
        listed.push_back({static_cast<int>(r), t.TEAMNUM, teamLabel(t.CITYNAME, t.TEAMNAME)});
    }
    return listed;
}

int playbookListIndex(qint16 code)
{
    return code >= 0 && code < static_cast<int>(PlaybookNames.size()) ? code : -1;
}

std::array<int, ShownPlaybooks> playbookCodesToSave(const std::array<int, ShownPlaybooks> &chosen,
                                                    const PlaymapEntry &stored)
{
    std::array<int, ShownPlaybooks> codes{};
    for (std::size_t j = 0; j < codes.size(); ++j)
        codes[j] = chosen[j] >= 0 ? chosen[j] : stored.OFF[j];
    return codes;
}
