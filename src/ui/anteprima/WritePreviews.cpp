#include "ui/anteprima/WritePreviews.h"

#include "core/QuadrivioError.h"
#include "core/statements/WritePreview.h"
#include "ui/anteprima/FrmAnteprima.h"
#include "ui/common/WaitCursor.h"

#include <QCoreApplication>

namespace {

// The texts of this file, in the translations' context WritePreviews.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(WritePreviews)
};

WritePreview unavailable(const QuadrivioError &e)
{
    WritePreview preview;
    preview.summary = Text::tr("Anteprima non disponibile.");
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
    } catch (const QuadrivioError &e) {
        preview = unavailable(e);
    }
    return confirmWrite(parent, Text::tr("Anteprima importazione"), preview);
}

bool confirmBulkUpdate(QWidget *parent, const RosterModel &model, const BulkUpdate &update)
{
    WritePreview preview;
    try {
        WaitCursor wait;
        preview = bulkPreviewText(previewBulkUpdate(model, update));
    } catch (const QuadrivioError &e) {
        preview = unavailable(e);
    }
    return confirmWrite(parent, Text::tr("Anteprima modifica globale"), preview);
}
