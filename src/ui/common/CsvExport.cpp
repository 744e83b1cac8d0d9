#include "ui/common/CsvExport.h"

#include "core/roster/RatingsCsv.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/WaitCursor.h"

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
        showMessage(
            parent,
            QStringLiteral("Si e' verificato un errore, impossibile finire l'esportazione\n") +
                e.message(),
            QStringLiteral("Attenzione"));
        return;
    }
    showMessage(parent,
                QStringLiteral("Esportazione completata con successo in ") +
                    paths.join(QStringLiteral("\ne in ")),
                QStringLiteral("Elaborare"));
}
