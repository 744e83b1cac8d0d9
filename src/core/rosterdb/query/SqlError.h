#pragma once

#include "core/rosterdb/table/DbError.h"

#include <QString>
#include <QStringView>

// Errors of one statement, pointing at the place where it went wrong: the
// position (counted from 1 for the user) and an excerpt around it, so that a
// long generated UPDATE still shows the spot.
DbError sqlSyntaxError(QStringView statement, qsizetype position, const QString &detail);
DbError sqlStatementError(QStringView statement, qsizetype position, const QString &detail);

// The statement as quoted in messages: whole when short, otherwise the part
// around position with "…" where text was left out.
QString sqlExcerpt(QStringView statement, qsizetype position);
