// quadrivio-roster merge BASE MIO ALTRO [--conflicts mio|altro|ferma] [--numidmax N] [--dry-run]
// quadrivio-roster export BASE MODIFICATO PATCH [--nome NOME] [--numidmax N]
// quadrivio-roster apply PATCH MIO [--conflicts mio|altro|ferma] [--numidmax N] [--dry-run]
//
// The merge of two rosters made from one base, and the roster patches, from the command
// line: the same core as the editor's, writing through its one write path (the backup
// before the run's first write, one step of the folder's history). The program folder
// (QUADRIVIO.INI, the history, the backups) is the tool's own folder.

#include "core/merge/MergeError.h"
#include "core/merge/RosterMerge.h"
#include "core/merge/RosterPatch.h"
#include "core/roster/TextValues.h"
#include "core/settings/IniFiles.h"
#include "core/settings/SettingsKeys.h"
#include "core/write/RosterWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

constexpr int ExitDone = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;
constexpr int ExitConflicts = 3;

// The threshold when neither the command line nor QUADRIVIO.INI gives one.
constexpr double DefaultNumIdMax = 300;

const char Usage[] =
    "Uso:\n"
    "  quadrivio-roster merge BASE MIO ALTRO [--conflicts mio|altro|ferma] [--numidmax N] "
    "[--dry-run]\n"
    "      Unisce in MIO quello che ALTRO ha cambiato rispetto a BASE.\n"
    "  quadrivio-roster export BASE MODIFICATO PATCH [--nome NOME] [--numidmax N]\n"
    "      Scrive in PATCH.qpatch quello che MODIFICATO ha cambiato rispetto a BASE.\n"
    "  quadrivio-roster apply PATCH MIO [--conflicts mio|altro|ferma] [--numidmax N] "
    "[--dry-run]\n"
    "      Applica la patch a MIO.\n"
    "Un valore cambiato da entrambe le parti è un conflitto: --conflicts mio (il valore "
    "predefinito) tiene quello di MIO, altro prende l'altro, ferma non scrive nulla ed esce "
    "con 3.\n"
    "--dry-run mostra cosa cambierebbe senza scrivere. NumIdMax viene da --numidmax, "
    "altrimenti da QUADRIVIO.INI accanto al programma, altrimenti è 300.\n"
    "Uscita: 0 fatto, 1 errore (non è stato scritto nulla, salvo dove il messaggio dice "
    "altro), 2 uso sbagliato, 3 conflitti con --conflicts ferma.\n";

void out(const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
}

void err(const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

int usage(const QString &problem)
{
    if (!problem.isEmpty())
        err(problem);
    std::fputs(Usage, stderr);
    return ExitUsage;
}

enum class ConflictRule { Mio, Altro, Stop };

struct Command
{
    QString verb;
    QStringList folders;
    ConflictRule conflicts = ConflictRule::Mio;
    std::optional<double> numIdMax;
    QString name;
    bool dryRun = false;
};

// The command, or the reason it is none.
std::optional<Command> parse(const QStringList &args, QString &problem)
{
    Command c;
    if (args.size() < 2) {
        problem = QString();
        return std::nullopt;
    }
    c.verb = args.at(1);
    for (qsizetype i = 2; i < args.size(); ++i) {
        const QString &a = args.at(i);
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args.at(++i);
        };
        if (a == QLatin1StringView("--conflicts")) {
            const std::optional<QString> v = value();
            if (v == QStringLiteral("mio"))
                c.conflicts = ConflictRule::Mio;
            else if (v == QStringLiteral("altro"))
                c.conflicts = ConflictRule::Altro;
            else if (v == QStringLiteral("ferma"))
                c.conflicts = ConflictRule::Stop;
            else {
                problem = QStringLiteral("--conflicts vuole mio, altro o ferma.");
                return std::nullopt;
            }
        } else if (a == QLatin1StringView("--numidmax")) {
            const std::optional<QString> v = value();
            bool ok = false;
            const double n = v ? v->toDouble(&ok) : 0.0;
            if (!ok) {
                problem = QStringLiteral("--numidmax vuole un numero.");
                return std::nullopt;
            }
            c.numIdMax = n;
        } else if (a == QLatin1StringView("--nome")) {
            const std::optional<QString> v = value();
            if (!v || v->trimmed().isEmpty()) {
                problem = QStringLiteral("--nome vuole il nome della patch.");
                return std::nullopt;
            }
            c.name = v->trimmed();
        } else if (a == QLatin1StringView("--dry-run")) {
            c.dryRun = true;
        } else if (a.startsWith(QLatin1StringView("--"))) {
            problem = QStringLiteral("Opzione sconosciuta: %1.").arg(a);
            return std::nullopt;
        } else {
            c.folders << a;
        }
    }
    const auto wants = [&](qsizetype n, bool conflicts, bool name) {
        if (c.folders.size() != n) {
            problem = QStringLiteral("%1 vuole %2 cartelle, ne ha %3.")
                          .arg(c.verb)
                          .arg(n)
                          .arg(c.folders.size());
            return false;
        }
        if (!conflicts && (c.conflicts != ConflictRule::Mio || c.dryRun)) {
            problem = QStringLiteral("%1 non ha --conflicts né --dry-run.").arg(c.verb);
            return false;
        }
        if (!name && !c.name.isEmpty()) {
            problem = QStringLiteral("%1 non ha --nome.").arg(c.verb);
            return false;
        }
        return true;
    };
    if (c.verb == QLatin1StringView("merge")) {
        if (!wants(3, true, false))
            return std::nullopt;
    } else if (c.verb == QLatin1StringView("export")) {
        if (!wants(3, false, true))
            return std::nullopt;
    } else if (c.verb == QLatin1StringView("apply")) {
        if (!wants(2, true, false))
            return std::nullopt;
    } else {
        problem = QStringLiteral("Comando sconosciuto: %1.").arg(c.verb);
        return std::nullopt;
    }
    return c;
}

MergeOptions optionsFor(const Command &c, const QString &programDir)
{
    MergeOptions options;
    options.numIdMax = DefaultNumIdMax;
    if (c.numIdMax) {
        options.numIdMax = *c.numIdMax;
    } else {
        const QString ini = iniFilePath(programDir);
        const QString text = ReadIniValue(QString::fromLatin1(Settings::NumIdMax.section),
                                          QString::fromLatin1(Settings::NumIdMax.key), ini);
        if (!text.trimmed().isEmpty())
            options.numIdMax = numericValue(text);
    }
    return options;
}

// "1 cella", "2 celle".
QString count(qsizetype n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

QString entryText(const RosterMerge &merge, int entry)
{
    const MergeEntry &e = merge.entries()[static_cast<std::size_t>(entry)];
    if (e.kind == MergeEntry::Kind::Team)
        return e.team.isEmpty() ? QStringLiteral("squadra %1").arg(e.teamNum)
                                : QStringLiteral("%1 (squadra %2)").arg(e.team).arg(e.teamNum);
    QString text = QStringLiteral("%1 %2 (PlayerId %3")
                       .arg(trimBlanks(e.name), trimBlanks(e.fName))
                       .arg(e.playerId);
    if (!e.team.isEmpty())
        text += QStringLiteral(", ") + e.team;
    return text + QLatin1Char(')');
}

QString fileOf(const RosterMerge &merge, RosterTable table)
{
    return merge.summary()[static_cast<std::size_t>(table)].fileName;
}

void printReport(const RosterMerge &merge, const QString &takenWord)
{
    for (const MergeTableSummary &s : merge.summary()) {
        if (!s.merged) {
            out(QStringLiteral("%1: %2").arg(s.fileName, s.why));
            continue;
        }
        QString line = QStringLiteral("%1: %2, %3 %4, %5")
                           .arg(s.fileName, count(s.rowsPaired, "riga appaiata", "righe appaiate"),
                                count(s.cellsTaken, "cella", "celle"), takenWord,
                                count(s.conflicts, "conflitto", "conflitti"));
        if (s.cellsKept > 0)
            line += QStringLiteral(", ") + count(s.cellsKept, "cella cambiata solo nel mio",
                                                 "celle cambiate solo nel mio");
        if (s.cellsAlike > 0)
            line +=
                QStringLiteral(", ") + count(s.cellsAlike, "cella già uguale", "celle già uguali");
        if (s.rowsUnpaired > 0)
            line += QStringLiteral(", %1 senza la riga corrispondente")
                        .arg(count(s.rowsUnpaired, "riga", "righe"));
        out(line);
        for (const QString &c : s.skippedColumns)
            out(QStringLiteral("  colonna saltata: %1").arg(c));
        if (!s.columnsWithoutBase.isEmpty())
            out(QStringLiteral("  colonne senza base (ogni differenza è un conflitto): %1")
                    .arg(s.columnsWithoutBase.join(QStringLiteral(", "))));
    }
    if (!merge.conflicts().empty())
        out(QStringLiteral("Conflitti: %1").arg(merge.conflicts().size()));
    for (const MergeConflict &c : merge.conflicts()) {
        out(QStringLiteral("conflitto\t%1\t%2\t%3\tbase=%4\tmio=%5\taltro=%6\tscelto=%7")
                .arg(fileOf(merge, c.table), entryText(merge, c.entry), c.column,
                     c.hasBase ? c.base : QStringLiteral("(nessuna)"), c.mio, c.altro,
                     sideText(c.choice)));
    }
    if (!merge.unmatched().empty())
        out(QStringLiteral("Righe non appaiate: %1").arg(merge.unmatched().size()));
    for (const MergeUnmatched &u : merge.unmatched()) {
        QString what = merge.unmatchedText(u.kind);
        if (u.candidates > 1)
            what += QStringLiteral(" (%1 righe)").arg(u.candidates);
        out(QStringLiteral("non appaiato\t%1\t%2\t%3")
                .arg(fileOf(merge, u.table), entryText(merge, u.entry), what));
    }
}

// Applies the rule, reports, and writes: the exit code.
int carryOut(RosterMerge &merge, const Command &c, const QString &programDir)
{
    if (c.conflicts == ConflictRule::Altro)
        merge.chooseAll(MergeSide::Altro);
    printReport(merge, c.verb == QLatin1StringView("apply") ? QStringLiteral("dalla patch")
                                                            : QStringLiteral("dall'altro"));
    if (c.conflicts == ConflictRule::Stop && !merge.conflicts().empty()) {
        err(QStringLiteral("Ci sono %1 conflitti e --conflicts ferma: non è stato scritto nulla.")
                .arg(merge.conflicts().size()));
        return ExitConflicts;
    }
    if (c.dryRun) {
        out(QStringLiteral("Prova (--dry-run): non è stato scritto nulla."));
        return ExitDone;
    }
    if (!merge.hasChanges()) {
        out(QStringLiteral("Niente da scrivere: %1 è già così.")
                .arg(QDir::toNativeSeparators(merge.mioFolder())));
        return ExitDone;
    }
    const WriteResult result = writeToRoster(merge.writeRequest(programDir, merge.historyLabel()));
    if (!result.ok()) {
        QString message = writeFailureMessage(result) + writeNotices(result);
        if (result.stage == WriteResult::Stage::Refused)
            message += QStringLiteral("\nRieseguire il comando: le tabelle saranno rilette.");
        err(message);
        return ExitFailure;
    }
    QStringList written;
    for (const RosterTable t : AllRosterTables) {
        const RosterMerge::Pending p = merge.pending(t);
        if (p.cells > 0)
            written << QStringLiteral("%1 %2 in %3")
                           .arg(fileOf(merge, t), count(p.cells, "cella", "celle"),
                                count(p.rows, "riga", "righe"));
    }
    out(QStringLiteral("Scritto in %1: %2. Nella cronologia: «%3».")
            .arg(QDir::toNativeSeparators(merge.mioFolder()), written.join(QStringLiteral(", ")),
                 merge.historyLabel()) +
        writeNotices(result));
    return ExitDone;
}

int exportCommand(const Command &c, const MergeOptions &options)
{
    QString folder = c.folders.at(2);
    if (!folder.endsWith(QLatin1StringView(PatchSuffix), Qt::CaseInsensitive))
        folder += QLatin1StringView(PatchSuffix);
    QString name = c.name;
    if (name.isEmpty()) {
        name = QFileInfo(QDir::cleanPath(folder)).fileName();
        name.chop(static_cast<qsizetype>(sizeof PatchSuffix - 1));
    }
    const PatchExport exported = exportPatch(c.folders.at(0), c.folders.at(1), name, QString(), options);
    writePatch(exported.patch, folder);
    int cells = 0;
    for (const PatchTable &t : exported.patch.tables) {
        out(QStringLiteral("%1: %2, %3")
                .arg(t.fileName(), count(static_cast<qsizetype>(t.rows.size()), "riga", "righe"),
                     count(t.cellCount(), "cella", "celle")));
        cells += t.cellCount();
    }
    for (const QString &n : exported.notCarried)
        out(QStringLiteral("colonna non esportata: %1").arg(n));
    const RosterMerge &merge = exported.merge;
    for (const MergeUnmatched &u : merge.unmatched()) {
        QString what;
        switch (u.kind) {
        case MergeUnmatched::Kind::GoneFromAltro:
        case MergeUnmatched::Kind::NewInMio:
            what = QStringLiteral("solo nel roster base");
            break;
        case MergeUnmatched::Kind::NewInAltro:
        case MergeUnmatched::Kind::GoneFromMio:
            what = QStringLiteral("solo nel roster modificato: non esportato");
            break;
        case MergeUnmatched::Kind::SeveralInAltro:
        case MergeUnmatched::Kind::SeveralInMio:
            what = QStringLiteral("più righe corrispondenti: non esportato");
            break;
        case MergeUnmatched::Kind::NotInBase:
            continue; // the base paired with itself: never
        }
        out(QStringLiteral("non appaiato\t%1\t%2\t%3")
                .arg(fileOf(merge, u.table), entryText(merge, u.entry), what));
    }
    out(QStringLiteral("Patch «%1» scritta in %2: %3.")
            .arg(exported.patch.name, QDir::toNativeSeparators(folder),
                 count(cells, "cella", "celle")));
    return ExitDone;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QString problem;
    const std::optional<Command> command = parse(QCoreApplication::arguments(), problem);
    if (!command)
        return usage(problem);
    const QString programDir = QCoreApplication::applicationDirPath();
    const MergeOptions options = optionsFor(*command, programDir);
    try {
        if (command->verb == QLatin1StringView("merge")) {
            RosterMerge merge = RosterMerge::ofFolders(
                command->folders.at(0), command->folders.at(1), command->folders.at(2), options);
            return carryOut(merge, *command, programDir);
        }
        if (command->verb == QLatin1StringView("export"))
            return exportCommand(*command, options);
        RosterMerge merge =
            planPatch(readPatch(command->folders.at(0)), command->folders.at(1), options);
        return carryOut(merge, *command, programDir);
    } catch (const MergeError &e) {
        err(e.message());
        return ExitFailure;
    }
}
