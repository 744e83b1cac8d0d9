#include "core/merge/MergeReport.h"

#include "core/roster/TextValues.h"

#include <QCoreApplication>

#include <array>

namespace {

// The texts of this file, in the translations' context MergeReport.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(MergeReport)
};

// "1 cella", "2 celle": `one` and `many` are texts of this file's context, with the
// number as %1.
QString count(qsizetype n, const char *one, const char *many)
{
    return Text::tr(n == 1 ? one : many).arg(n);
}

constexpr std::array<MergeUnmatched::Kind, 7> AllKinds = {
    MergeUnmatched::Kind::NewInAltro,   MergeUnmatched::Kind::GoneFromAltro,
    MergeUnmatched::Kind::NewInMio,     MergeUnmatched::Kind::GoneFromMio,
    MergeUnmatched::Kind::NotInBase,    MergeUnmatched::Kind::SeveralInAltro,
    MergeUnmatched::Kind::SeveralInMio,
};

} // namespace

QString cellsText(qsizetype n)
{
    return count(n, QT_TRANSLATE_NOOP("MergeReport", "%1 cella"),
                 QT_TRANSLATE_NOOP("MergeReport", "%1 celle"));
}

QString rowsText(qsizetype n)
{
    return count(n, QT_TRANSLATE_NOOP("MergeReport", "%1 riga"),
                 QT_TRANSLATE_NOOP("MergeReport", "%1 righe"));
}

QString entryName(const MergeEntry &e)
{
    if (e.kind == MergeEntry::Kind::Team)
        return e.team.isEmpty() ? Text::tr("squadra %1").arg(e.teamNum) : e.team;
    const QString name = trimBlanks(e.name);
    const QString fName = trimBlanks(e.fName);
    return fName.isEmpty() ? name : name + QLatin1Char(' ') + fName;
}

QString entryText(const RosterMerge &merge, int entry)
{
    const MergeEntry &e = merge.entries()[static_cast<std::size_t>(entry)];
    if (e.kind == MergeEntry::Kind::Team)
        return e.team.isEmpty() ? Text::tr("squadra %1").arg(e.teamNum)
                                : Text::tr("%1 (squadra %2)").arg(e.team).arg(e.teamNum);
    if (e.team.isEmpty())
        return Text::tr("%1 (PlayerId %2)").arg(entryName(e)).arg(e.playerId);
    return Text::tr("%1 (PlayerId %2, %3)").arg(entryName(e)).arg(e.playerId).arg(e.team);
}

QString unmatchedKindName(const RosterMerge &merge, MergeUnmatched::Kind kind, int n)
{
    const bool one = n == 1;
    const bool patch = merge.fromPatch();
    switch (kind) {
    case MergeUnmatched::Kind::NewInAltro:
        if (patch)
            return one ? Text::tr("non trovato nel roster") : Text::tr("non trovati nel roster");
        return one ? Text::tr("nuovo nell'altro") : Text::tr("nuovi nell'altro");
    case MergeUnmatched::Kind::GoneFromAltro:
        return one ? Text::tr("tolto dall'altro") : Text::tr("tolti dall'altro");
    case MergeUnmatched::Kind::NewInMio:
        return one ? Text::tr("nuovo nel mio") : Text::tr("nuovi nel mio");
    case MergeUnmatched::Kind::GoneFromMio:
        if (patch)
            return one ? Text::tr("non trovato nel roster") : Text::tr("non trovati nel roster");
        return one ? Text::tr("tolto dal mio") : Text::tr("tolti dal mio");
    case MergeUnmatched::Kind::NotInBase:
        return Text::tr("senza base");
    case MergeUnmatched::Kind::SeveralInAltro:
        return patch ? Text::tr("con più righe nella patch") : Text::tr("con più righe nell'altro");
    case MergeUnmatched::Kind::SeveralInMio:
        return patch ? Text::tr("con più righe nel roster") : Text::tr("con più righe nel mio");
    }
    return QString();
}

QString unmatchedCounts(const RosterMerge &merge, RosterTable table)
{
    QStringList parts;
    for (const MergeUnmatched::Kind kind : AllKinds) {
        int n = 0;
        for (const MergeUnmatched &u : merge.unmatched())
            n += u.table == table && u.kind == kind ? 1 : 0;
        if (n > 0)
            parts << QStringLiteral("%1 %2").arg(n).arg(unmatchedKindName(merge, kind, n));
    }
    return parts.join(QStringLiteral(", "));
}

int cellsKeptAsMio(const MergeTableSummary &s)
{
    return s.cellsKept + s.cellsAlike;
}

QString summaryLine(const RosterMerge &merge, const MergeTableSummary &s)
{
    if (!s.merged)
        return QStringLiteral("%1: %2").arg(s.fileName, s.why);
    const QString kept = count(cellsKeptAsMio(s), QT_TRANSLATE_NOOP("MergeReport", "%1 tenuta"),
                               QT_TRANSLATE_NOOP("MergeReport", "%1 tenute"));
    const QString conflicts = count(s.conflicts, QT_TRANSLATE_NOOP("MergeReport", "%1 conflitto"),
                                    QT_TRANSLATE_NOOP("MergeReport", "%1 conflitti"));
    const QString paired = count(s.rowsPaired, QT_TRANSLATE_NOOP("MergeReport", "%1 riga appaiata"),
                                 QT_TRANSLATE_NOOP("MergeReport", "%1 righe appaiate"));
    QString line =
        (merge.fromPatch() ? Text::tr("%1: %2 dalla patch, %3 come già nel roster, %4; %5")
                           : Text::tr("%1: %2 dall'altro, %3 come nel mio, %4; %5"))
            .arg(s.fileName, cellsText(s.cellsTaken), kept, conflicts, paired);
    if (s.rowsUnpaired > 0)
        line += Text::tr(", %1 senza la riga corrispondente").arg(rowsText(s.rowsUnpaired));
    if (const QString unmatched = unmatchedCounts(merge, s.table); !unmatched.isEmpty())
        line += Text::tr("; non appaiati: %1").arg(unmatched);
    return line;
}

WritePreview mergePreview(const RosterMerge &merge)
{
    WritePreview preview;
    const std::vector<MergeChange> changes = merge.changes();
    QStringList tables;
    int cellCount = 0;
    int rowCount = 0;
    for (const MergeTableSummary &s : merge.summary()) {
        const RosterMerge::Pending p = merge.pending(s.table);
        if (p.cells == 0)
            continue;
        cellCount += p.cells;
        rowCount += p.rows;
        tables << Text::tr("%1 %2 in %3").arg(s.fileName, cellsText(p.cells), rowsText(p.rows));
    }
    preview.summary = cellCount == 0
                          ? Text::tr("«%1» non cambia nulla: il roster ha già ogni valore scelto.")
                                .arg(merge.historyLabel())
                          : Text::tr("«%1» scrive %2 in %3 del roster mio: %4.")
                                .arg(merge.historyLabel(), cellsText(cellCount), rowsText(rowCount),
                                     tables.join(QStringLiteral(", ")));

    int toAltro = 0;
    for (const MergeConflict &c : merge.conflicts())
        toAltro += c.choice == MergeSide::Altro ? 1 : 0;
    const int toMio = static_cast<int>(merge.conflicts().size()) - toAltro;
    QStringList warning;
    if (!merge.conflicts().empty())
        warning
            << (merge.fromPatch()
                    ? Text::tr("Conflitti: %1 con il valore della patch, %2 con quello del mio.")
                    : Text::tr("Conflitti: %1 con il valore dell'altro, %2 con quello del mio."))
                   .arg(toAltro)
                   .arg(toMio);
    if (!merge.unmatched().empty())
        warning << Text::tr("%1 non appaiate: nessuna riga è aggiunta né tolta.")
                       .arg(rowsText(static_cast<qsizetype>(merge.unmatched().size())));
    warning << merge.notices();
    preview.warning = warning.join(QLatin1Char(' '));

    // Table by table, under a line that names it; one line a cell.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const MergeChange &c = changes[i];
        if (i == 0 || changes[i - 1].table != c.table) {
            const MergeTableSummary &s = merge.summary()[static_cast<std::size_t>(c.table)];
            if (i > 0)
                preview.lines << QString();
            preview.lines << s.fileName;
        }
        const MergeEntry &e = merge.entries()[static_cast<std::size_t>(c.entry)];
        QString line =
            QStringLiteral("  %1: %2 %3 → %4").arg(entryName(e), c.column, c.before, c.after);
        if (c.conflict >= 0)
            line += Text::tr(" (conflitto)");
        preview.lines << line;
    }
    return preview;
}
