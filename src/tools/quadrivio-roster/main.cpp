// quadrivio-roster diff BASE MIO -o PATCH [--descrizione TESTO] [--numidmax N]
// quadrivio-roster apply PATCH ROSTER [--conflicts mio|altro|fail] [--numidmax N] [--dry-run]
// quadrivio-roster merge BASE MIO ALTRO [--conflicts mio|altro|fail] [--numidmax N] [--dry-run]
//
// The merge of two rosters made from one base, and the roster patches, from the command
// line: the same core as the editor's, writing through its one write path (the backup
// before the run's first write, one step of the folder's history). Its folders
// (QUADRIVIO.INI, the history, the backups) are the editor's: programFolders() of the
// tool's own folder; it speaks the editor's language (QUADRIVIO.INI's Lingua, else the
// system's).

#include "core/merge/MergeError.h"
#include "core/merge/MergeReport.h"
#include "core/merge/RosterMerge.h"
#include "core/merge/RosterPatch.h"
#include "core/roster/TextValues.h"
#include "core/settings/IniFiles.h"
#include "core/settings/Language.h"
#include "core/settings/ProgramFolders.h"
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
constexpr int ExitFailure = 1; // a wrong command line too
constexpr int ExitConflicts = 3;

// The threshold when neither the command line nor QUADRIVIO.INI gives one.
constexpr double DefaultNumIdMax = 300;

// The texts of the tool, in the translations' context QuadrivioRoster. The report's
// tab-separated lines keep their first field and their keys (conflitto, base=, mio=,
// altro=, non appaiato) in every language, for the scripts that read them.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(QuadrivioRoster)
};

const char Usage[] = QT_TRANSLATE_NOOP(
    "QuadrivioRoster",
    "Uso:\n"
    "  quadrivio-roster diff BASE MIO -o PATCH [--descrizione TESTO] [--numidmax N]\n"
    "      Scrive nella patch PATCH.qpatch quello che MIO ha cambiato rispetto a BASE.\n"
    "  quadrivio-roster apply PATCH ROSTER [--conflicts mio|altro|fail] [--numidmax N] "
    "[--dry-run]\n"
    "      Applica la patch a ROSTER.\n"
    "  quadrivio-roster merge BASE MIO ALTRO [--conflicts mio|altro|fail] [--numidmax N] "
    "[--dry-run]\n"
    "      Unisce in MIO quello che ALTRO ha cambiato rispetto a BASE.\n"
    "Un valore cambiato da entrambe le parti è un conflitto: --conflicts mio (il valore "
    "predefinito) tiene quello del roster scritto, altro prende quello dell'altro roster o "
    "della patch, fail non scrive nulla ed esce con 3.\n"
    "--dry-run mostra cosa cambierebbe senza scrivere. NumIdMax viene da --numidmax, "
    "altrimenti da QUADRIVIO.INI accanto al programma, altrimenti è 300.\n"
    "Uscita: 0 scritto (con --dry-run: si può scrivere), 3 conflitti con --conflicts fail "
    "(non è stato scritto nulla), 1 errore (non è stato scritto nulla, salvo dove il "
    "messaggio dice altro).\n");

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
    std::fputs(Text::tr(Usage).toUtf8().constData(), stderr);
    return ExitFailure;
}

enum class ConflictRule { Mio, Altro, Stop };

struct Command
{
    QString verb;
    QStringList folders;
    ConflictRule conflicts = ConflictRule::Mio;
    bool conflictsGiven = false;
    std::optional<double> numIdMax;
    QString output; // diff: -o
    QString description;
    bool descriptionGiven = false;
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
            c.conflictsGiven = true;
            if (v == QStringLiteral("mio"))
                c.conflicts = ConflictRule::Mio;
            else if (v == QStringLiteral("altro"))
                c.conflicts = ConflictRule::Altro;
            else if (v == QStringLiteral("fail"))
                c.conflicts = ConflictRule::Stop;
            else {
                problem = Text::tr("--conflicts vuole mio, altro o fail.");
                return std::nullopt;
            }
        } else if (a == QLatin1StringView("--numidmax")) {
            const std::optional<QString> v = value();
            bool ok = false;
            const double n = v ? v->toDouble(&ok) : 0.0;
            if (!ok) {
                problem = Text::tr("--numidmax vuole un numero.");
                return std::nullopt;
            }
            c.numIdMax = n;
        } else if (a == QLatin1StringView("-o")) {
            const std::optional<QString> v = value();
            if (!v || v->isEmpty()) {
                problem = Text::tr("-o vuole la cartella della patch da scrivere.");
                return std::nullopt;
            }
            c.output = *v;
        } else if (a == QLatin1StringView("--descrizione")) {
            const std::optional<QString> v = value();
            if (!v) {
                problem = Text::tr("--descrizione vuole un testo.");
                return std::nullopt;
            }
            c.description = *v;
            c.descriptionGiven = true;
        } else if (a == QLatin1StringView("--dry-run")) {
            c.dryRun = true;
        } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            problem = Text::tr("Opzione sconosciuta: %1.").arg(a);
            return std::nullopt;
        } else {
            c.folders << a;
        }
    }
    const auto wants = [&](qsizetype n, bool writes) {
        if (c.folders.size() != n) {
            problem = Text::tr("%1 vuole %2 cartelle, ne ha %3.")
                          .arg(c.verb)
                          .arg(n)
                          .arg(c.folders.size());
            return false;
        }
        if (!writes && (c.conflictsGiven || c.dryRun)) {
            problem = Text::tr("%1 non ha --conflicts né --dry-run.").arg(c.verb);
            return false;
        }
        if (writes && (!c.output.isEmpty() || c.descriptionGiven)) {
            problem = Text::tr("%1 non ha -o né --descrizione.").arg(c.verb);
            return false;
        }
        return true;
    };
    if (c.verb == QLatin1StringView("merge")) {
        if (!wants(3, true))
            return std::nullopt;
    } else if (c.verb == QLatin1StringView("diff")) {
        if (!wants(2, false))
            return std::nullopt;
        if (c.output.isEmpty()) {
            problem = Text::tr("diff vuole -o PATCH, la cartella della patch da scrivere.");
            return std::nullopt;
        }
    } else if (c.verb == QLatin1StringView("apply")) {
        if (!wants(2, true))
            return std::nullopt;
    } else {
        problem = Text::tr("Comando sconosciuto: %1.").arg(c.verb);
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

// "1 cella", "2 celle": `one` and `many` are texts of the tool's context, with the
// number as %1.
QString count(qsizetype n, const char *one, const char *many)
{
    return Text::tr(n == 1 ? one : many).arg(n);
}

QString fileOf(const RosterMerge &merge, RosterTable table)
{
    return merge.summary()[static_cast<std::size_t>(table)].fileName;
}

// The summary, then one line per conflict and per unmatched row.
void printReport(const RosterMerge &merge)
{
    for (const MergeTableSummary &s : merge.summary()) {
        out(summaryLine(merge, s));
        for (const QString &c : s.skippedColumns)
            out(Text::tr("  colonna saltata: %1").arg(c));
        if (!s.columnsWithoutBase.isEmpty())
            out(Text::tr("  colonne senza base (ogni differenza è un conflitto): %1")
                    .arg(s.columnsWithoutBase.join(QStringLiteral(", "))));
    }
    for (const QString &notice : merge.notices())
        out(notice);
    for (const MergeConflict &c : merge.conflicts()) {
        out(QStringLiteral("conflitto\t%1\t%2\t%3\tbase=%4\tmio=%5\taltro=%6")
                .arg(fileOf(merge, c.table), entryText(merge, c.entry), c.column,
                     c.hasBase ? c.base : QStringLiteral("(nessuna)"), c.mio, c.altro));
    }
    for (const MergeUnmatched &u : merge.unmatched()) {
        QString what = merge.unmatchedText(u.kind);
        if (u.candidates > 1)
            what += Text::tr(" (%1 righe)").arg(u.candidates);
        out(QStringLiteral("non appaiato\t%1\t%2\t%3")
                .arg(fileOf(merge, u.table), entryText(merge, u.entry), what));
    }
}

// "players.dbf 401 celle in 380 righe, teams.dbf 1 cella in 1 riga".
QString pendingText(const RosterMerge &merge)
{
    QStringList written;
    for (const RosterTable t : AllRosterTables) {
        const RosterMerge::Pending p = merge.pending(t);
        if (p.cells > 0)
            written << Text::tr("%1 %2 in %3")
                           .arg(fileOf(merge, t), cellsText(p.cells), rowsText(p.rows));
    }
    return written.join(QStringLiteral(", "));
}

// Applies the rule, reports, and writes: the exit code.
int carryOut(RosterMerge &merge, const Command &c, const ProgramFolders &folders)
{
    if (c.conflicts == ConflictRule::Altro)
        merge.chooseAll(MergeSide::Altro);
    printReport(merge);
    const qsizetype conflicts = static_cast<qsizetype>(merge.conflicts().size());
    if (c.conflicts == ConflictRule::Stop && conflicts > 0) {
        err(conflicts == 1
                ? Text::tr("C'è un conflitto e --conflicts fail: non è stato scritto nulla.")
                : Text::tr("Ci sono %1 conflitti e --conflicts fail: non è stato scritto nulla.")
                      .arg(conflicts));
        return ExitConflicts;
    }
    if (conflicts > 0) {
        const QString rule =
            c.conflicts != ConflictRule::Altro
                ? Text::tr("Conflitti: %1, ognuno con il valore del roster scritto.")
            : merge.fromPatch() ? Text::tr("Conflitti: %1, ognuno con il valore della patch.")
                                : Text::tr("Conflitti: %1, ognuno con il valore dell'altro.");
        out(rule.arg(conflicts));
    }
    const QString folder = QDir::toNativeSeparators(merge.mioFolder());
    if (!merge.hasChanges()) {
        out(Text::tr("Niente da scrivere: %1 è già così.").arg(folder));
        return ExitDone;
    }
    if (c.dryRun) {
        out(Text::tr("Prova (--dry-run): scriverebbe in %1: %2. Non è stato scritto nulla.")
                .arg(folder, pendingText(merge)));
        return ExitDone;
    }
    WriteRequest request = merge.writeRequest(folders.settings, merge.historyLabel());
    request.dataDir = folders.data;
    const WriteResult result = writeToRoster(request);
    if (!result.ok()) {
        QString message = writeFailureMessage(result) + writeNotices(result);
        if (result.stage == WriteResult::Stage::Refused)
            message += Text::tr("\nRieseguire il comando: le tabelle saranno rilette.");
        err(message);
        return ExitFailure;
    }
    out(Text::tr("Scritto in %1: %2. Nella cronologia: «%3».")
            .arg(folder, pendingText(merge), merge.historyLabel()) +
        writeNotices(result));
    return ExitDone;
}

// What a row left out of a patch is, in the words of the export: the merge behind it
// is the base's own against the modified roster.
QString notExported(MergeUnmatched::Kind kind)
{
    switch (kind) {
    case MergeUnmatched::Kind::NewInAltro:
    case MergeUnmatched::Kind::GoneFromMio:
        return Text::tr("solo nel roster modificato: non esportato");
    case MergeUnmatched::Kind::GoneFromAltro:
    case MergeUnmatched::Kind::NewInMio:
        return Text::tr("solo nel roster base: non esportato");
    case MergeUnmatched::Kind::NotInBase:
    case MergeUnmatched::Kind::SeveralInAltro:
    case MergeUnmatched::Kind::SeveralInMio:
        break;
    }
    return Text::tr("più righe corrispondenti: non esportato");
}

int diffCommand(const Command &c, const MergeOptions &options)
{
    QString folder = c.output;
    if (!folder.endsWith(QLatin1StringView(PatchSuffix), Qt::CaseInsensitive))
        folder += QLatin1StringView(PatchSuffix);
    QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
    name.chop(static_cast<qsizetype>(sizeof PatchSuffix - 1));
    if (name.trimmed().isEmpty()) {
        err(Text::tr("La patch %1 non ha nome: -o vuole NOME.qpatch. Non è stato scritto "
                     "nulla.")
                .arg(QDir::toNativeSeparators(folder)));
        return ExitFailure;
    }
    const PatchExport exported =
        exportPatch(c.folders.at(0), c.folders.at(1), name, c.description, options);
    writePatch(exported.patch, folder);
    const RosterMerge &merge = exported.merge;
    for (const RosterTable t : AllRosterTables) {
        const MergeTableSummary &s = merge.summary()[static_cast<std::size_t>(t)];
        int cellCount = 0;
        int rowCount = 0;
        for (const PatchTable &p : exported.patch.tables) {
            if (p.table == t) {
                cellCount = p.cellCount();
                rowCount = static_cast<int>(p.rows.size());
            }
        }
        QString line;
        if (!s.merged)
            line = QStringLiteral("%1: %2").arg(s.fileName, s.why);
        else
            line = Text::tr("%1: %2 nella patch (%3), 0 tenute, 0 conflitti; %4")
                       .arg(s.fileName, cellsText(cellCount), rowsText(rowCount),
                            count(s.rowsPaired,
                                  QT_TRANSLATE_NOOP("QuadrivioRoster", "%1 riga appaiata"),
                                  QT_TRANSLATE_NOOP("QuadrivioRoster", "%1 righe appaiate")));
        int unmatched = 0;
        for (const MergeUnmatched &u : merge.unmatched())
            unmatched += u.table == t ? 1 : 0;
        if (unmatched > 0)
            line += Text::tr("; non appaiati: %1").arg(unmatched);
        out(line);
    }
    for (const QString &n : exported.notCarried)
        out(Text::tr("colonna non esportata: %1").arg(n));
    for (const MergeUnmatched &u : merge.unmatched()) {
        out(QStringLiteral("non appaiato\t%1\t%2\t%3")
                .arg(fileOf(merge, u.table), entryText(merge, u.entry), notExported(u.kind)));
    }
    int cellCount = 0;
    for (const PatchTable &t : exported.patch.tables)
        cellCount += t.cellCount();
    out(Text::tr("Patch «%1» scritta in %2: %3.")
            .arg(exported.patch.name, QDir::toNativeSeparators(folder), cellsText(cellCount)));
    return ExitDone;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The editor's name, so that an installed tool shares the editor's folders.
    QCoreApplication::setApplicationName(QStringLiteral("QUADRIVIO"));
    const ProgramFolders folders = programFolders(QCoreApplication::applicationDirPath());
    // The editor's language, from the same QUADRIVIO.INI: before the first text.
    startInLanguage(iniFilePath(folders.settings));
    QString problem;
    const std::optional<Command> command = parse(QCoreApplication::arguments(), problem);
    if (!command)
        return usage(problem);
    const MergeOptions options = optionsFor(*command, folders.settings);
    try {
        if (command->verb == QLatin1StringView("merge")) {
            RosterMerge merge = RosterMerge::ofFolders(
                command->folders.at(0), command->folders.at(1), command->folders.at(2), options);
            return carryOut(merge, *command, folders);
        }
        if (command->verb == QLatin1StringView("diff"))
            return diffCommand(*command, options);
        RosterMerge merge =
            planPatch(readPatch(command->folders.at(0)), command->folders.at(1), options);
        return carryOut(merge, *command, folders);
    } catch (const MergeError &e) {
        err(e.message());
        return ExitFailure;
    }
}
