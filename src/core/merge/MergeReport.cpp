#include "core/merge/MergeReport.h"

#include "core/roster/TextValues.h"

#include <array>

namespace {

// "1 cella", "2 celle".
QString count(qsizetype n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

constexpr std::array<MergeUnmatched::Kind, 7> AllKinds = {
    MergeUnmatched::Kind::NewInAltro,   MergeUnmatched::Kind::GoneFromAltro,
    MergeUnmatched::Kind::NewInMio,     MergeUnmatched::Kind::GoneFromMio,
    MergeUnmatched::Kind::NotInBase,    MergeUnmatched::Kind::SeveralInAltro,
    MergeUnmatched::Kind::SeveralInMio,
};

} // namespace

QString entryName(const MergeEntry &e)
{
    if (e.kind == MergeEntry::Kind::Team)
        return e.team.isEmpty() ? QStringLiteral("squadra %1").arg(e.teamNum) : e.team;
    const QString name = trimBlanks(e.name);
    const QString fName = trimBlanks(e.fName);
    return fName.isEmpty() ? name : name + QLatin1Char(' ') + fName;
}

QString entryText(const RosterMerge &merge, int entry)
{
    const MergeEntry &e = merge.entries()[static_cast<std::size_t>(entry)];
    if (e.kind == MergeEntry::Kind::Team)
        return e.team.isEmpty() ? QStringLiteral("squadra %1").arg(e.teamNum)
                                : QStringLiteral("%1 (squadra %2)").arg(e.team).arg(e.teamNum);
    QString text = QStringLiteral("%1 (PlayerId %2").arg(entryName(e)).arg(e.playerId);
    if (!e.team.isEmpty())
        text += QStringLiteral(", ") + e.team;
    return text + QLatin1Char(')');
}

QString unmatchedKindName(const RosterMerge &merge, MergeUnmatched::Kind kind, int n)
{
    const bool one = n == 1;
    const bool patch = merge.fromPatch();
    switch (kind) {
    case MergeUnmatched::Kind::NewInAltro:
        if (patch)
            return one ? QStringLiteral("non trovato nel roster")
                       : QStringLiteral("non trovati nel roster");
        return one ? QStringLiteral("nuovo nell'altro") : QStringLiteral("nuovi nell'altro");
    case MergeUnmatched::Kind::GoneFromAltro:
        return one ? QStringLiteral("tolto dall'altro") : QStringLiteral("tolti dall'altro");
    case MergeUnmatched::Kind::NewInMio:
        return one ? QStringLiteral("nuovo nel mio") : QStringLiteral("nuovi nel mio");
    case MergeUnmatched::Kind::GoneFromMio:
        if (patch)
            return one ? QStringLiteral("non trovato nel roster")
                       : QStringLiteral("non trovati nel roster");
        return one ? QStringLiteral("tolto dal mio") : QStringLiteral("tolti dal mio");
    case MergeUnmatched::Kind::NotInBase:
        return QStringLiteral("senza base");
    case MergeUnmatched::Kind::SeveralInAltro:
        return patch ? QStringLiteral("con più righe nella patch")
                     : QStringLiteral("con più righe nell'altro");
    case MergeUnmatched::Kind::SeveralInMio:
        return patch ? QStringLiteral("con più righe nel roster")
                     : QStringLiteral("con più righe nel mio");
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
    const bool patch = merge.fromPatch();
    QString line =
        QStringLiteral("%1: %2 %3, %4 %5, %6; %7")
            .arg(s.fileName, count(s.cellsTaken, "cella", "celle"),
                 patch ? QStringLiteral("dalla patch") : QStringLiteral("dall'altro"),
                 count(cellsKeptAsMio(s), "tenuta", "tenute"),
                 patch ? QStringLiteral("come già nel roster") : QStringLiteral("come nel mio"),
                 count(s.conflicts, "conflitto", "conflitti"),
                 count(s.rowsPaired, "riga appaiata", "righe appaiate"));
    if (s.rowsUnpaired > 0)
        line += QStringLiteral(", %1 senza la riga corrispondente")
                    .arg(count(s.rowsUnpaired, "riga", "righe"));
    if (const QString unmatched = unmatchedCounts(merge, s.table); !unmatched.isEmpty())
        line += QStringLiteral("; non appaiati: ") + unmatched;
    return line;
}

WritePreview mergePreview(const RosterMerge &merge)
{
    WritePreview preview;
    const std::vector<MergeChange> changes = merge.changes();
    QStringList tables;
    int cells = 0;
    int rows = 0;
    for (const MergeTableSummary &s : merge.summary()) {
        const RosterMerge::Pending p = merge.pending(s.table);
        if (p.cells == 0)
            continue;
        cells += p.cells;
        rows += p.rows;
        tables << QStringLiteral("%1 %2 in %3")
                      .arg(s.fileName, count(p.cells, "cella", "celle"),
                           count(p.rows, "riga", "righe"));
    }
    preview.summary =
        cells == 0 ? QStringLiteral("«%1» non cambia nulla: il roster ha già ogni valore scelto.")
                         .arg(merge.historyLabel())
                   : QStringLiteral("«%1» scrive %2 in %3 del roster mio: %4.")
                         .arg(merge.historyLabel(), count(cells, "cella", "celle"),
                              count(rows, "riga", "righe"), tables.join(QStringLiteral(", ")));

    int toAltro = 0;
    for (const MergeConflict &c : merge.conflicts())
        toAltro += c.choice == MergeSide::Altro ? 1 : 0;
    const int toMio = static_cast<int>(merge.conflicts().size()) - toAltro;
    QStringList warning;
    if (!merge.conflicts().empty())
        warning << QStringLiteral("Conflitti: %1 con il valore %2, %3 con quello del mio.")
                       .arg(toAltro)
                       .arg(merge.fromPatch() ? QStringLiteral("della patch")
                                              : QStringLiteral("dell'altro"))
                       .arg(toMio);
    if (!merge.unmatched().empty())
        warning << QStringLiteral("%1 non appaiate: nessuna riga è aggiunta né tolta.")
                       .arg(count(static_cast<qsizetype>(merge.unmatched().size()), "riga",
                                  "righe"));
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
            line += QStringLiteral(" (conflitto)");
        preview.lines << line;
    }
    return preview;
}
