#pragma once

#include "core/roster/RosterModel.h"
#include "core/statements/BulkUpdate.h"
#include "core/statements/RosterImport.h"

class QWidget;

// The previews the league-wide writes show before they run. Each returns true when
// the write may go ahead ("Procedi"), false when the user chose "Annulla". When the
// change cannot be worked out in memory the window says why, and the user still
// decides: the write checks its statements itself.
bool confirmImport(QWidget *parent, const RosterModel &model, const ImportRequest &request,
                   const ImportPlan &plan);
bool confirmBulkUpdate(QWidget *parent, const RosterModel &model, const BulkUpdate &update);
