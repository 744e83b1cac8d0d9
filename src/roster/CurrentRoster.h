#pragma once

#include "roster/RosterModel.h"

#include <QString>

// The connection string of DBCurrent.dsn for a write to the new roster. The team
// editor and the global update rewrite that file from the "Nuovo" box when they
// open, so after a folder was chosen without reloading it may name another roster
// than the one on screen: a write there would land on that roster's rows of the
// same ids. Throws DbError, before anything is opened, when the file does not name
// the folder the model was loaded from.
QString currentRosterConnection(const QString &programDir, const RosterModel &model);
