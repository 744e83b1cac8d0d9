#include "core/statements/PlaybookUpdate.h"

QString playbookUpdateStatement(const std::array<int, ShownPlaybooks> &codes, int teamNum)
{
    QString statement = QStringLiteral("UPDATE playmap SET ");
    for (std::size_t j = 0; j < codes.size(); ++j) {
        if (j > 0)
            statement += QLatin1Char(',');
        statement += PlaybookColumns[j];
        statement += QStringLiteral(" = ") + QString::number(codes[j]);
    }
    return statement + QStringLiteral(" WHERE TEAMNUM=") + QString::number(teamNum);
}
