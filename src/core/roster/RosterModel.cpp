#include "core/roster/RosterModel.h"

RosterModel::RosterModel()
    : m_data(std::make_unique<Data>())
{
}

RosterModel::~RosterModel() = default;

RosterModel::RosterModel(const RosterModel &other)
    : m_data(std::make_unique<Data>(*other.m_data))
{
}

RosterModel &RosterModel::operator=(const RosterModel &other)
{
    if (this != &other)
        m_data = std::make_unique<Data>(*other.m_data);
    return *this;
}

RosterModel::RosterModel(RosterModel &&other) noexcept = default;
RosterModel &RosterModel::operator=(RosterModel &&other) noexcept = default;

bool operator==(const RosterModel &a, const RosterModel &b)
{
    return *a.m_data == *b.m_data;
}

int loadedPlayerCount(const PlayerArray &players)
{
    int n = 0;
    while (n < PlayerCapacity && players[static_cast<std::size_t>(n)].InUse)
        ++n;
    return n;
}
