#include "core/roster/PlayerColumns.h"

const PlayerColumn *findPlayerColumn(QStringView name)
{
    for (const PlayerColumn &c : PlayerColumns) {
        if (name.compare(c.column, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}
