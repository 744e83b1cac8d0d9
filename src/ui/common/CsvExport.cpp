#include "ui/common/CsvExport.h"

#include "core/roster/RatingsCsv.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/WaitCursor.h"

#include <QCoreApplication>

namespace {

// The texts of this file, in the translations' context CsvExport.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(CsvExport)
};

} // namespace

void exportCsvFile(QWidget *parent, const std::function<QString()> &write)
{
    exportCsvFiles(parent, [&write] { return QStringList{write()}; });
}

void exportCsvFiles(QWidget *parent, const std::function<QStringList()> &write)
{
    QStringList paths;
    try {
        WaitCursor wait;
        paths = write();
    } catch (const CsvExportError &e) {
        // The cause tells the user what to change: the entry's name, the folder...
        showMessage(parent,
                    Text::tr("Si e' verificato un errore, impossibile finire l'esportazione\n%1")
                        .arg(e.message()),
                    Text::tr("Attenzione"));
        return;
    }
    showMessage(
        parent,
        Text::tr("Esportazione completata con successo in %1").arg(paths.join(Text::tr("\ne in "))),
        Text::tr("Elaborare"));
}
