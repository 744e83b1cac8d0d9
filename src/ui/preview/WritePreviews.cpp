#include "ui/preview/WritePreviews.h"

#include "rosterdb/DbError.h"
#include "sql/WritePreview.h"
#include "ui/common/WaitCursor.h"
#include "ui/preview/FrmAnteprima.h"

namespace {

WritePreview unavailable(const DbError &e)
{
    WritePreview preview;
    preview.summary = QStringLiteral("Anteprima non disponibile.");
    preview.warning = e.message();
    return preview;
}

} // namespace

bool confirmImport(QWidget *parent, const RosterModel &model, const ImportRequest &request,
                   const ImportPlan &plan)
{
    WritePreview preview;
    try {
        WaitCursor wait;
        preview = importPreviewText(model, previewImport(model, request, plan));
    } catch (const DbError &e) {
        preview = unavailable(e);
    }
    return confirmWrite(parent, QStringLiteral("Anteprima importazione"), preview);
}

bool confirmBulkUpdate(QWidget *parent, const RosterModel &model, const BulkUpdate &update)
{
    WritePreview preview;
    try {
        WaitCursor wait;
        preview = bulkPreviewText(previewBulkUpdate(model, update));
    } catch (const DbError &e) {
        preview = unavailable(e);
    }
    return confirmWrite(parent, QStringLiteral("Anteprima modifica globale"), preview);
}
