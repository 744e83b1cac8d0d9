#include "core/merge/RosterPatch.h"

#include "core/merge/MergeError.h"
#include "core/merge/MergeParts.h"
#include "core/merge/PatchCsv.h"
#include "core/merge/RosterPairing.h"
#include "core/roster/TextValues.h"
#include "core/rosterdb/table/FieldCodec.h"
#include "core/rosterdb/table/FileSync.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace {

// The texts of this file, in the translations' context RosterPatch.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(RosterPatch)
};

const QString ManifestFile = QStringLiteral("manifest.ini");
const QString PatchSection = QStringLiteral("QPATCH");
const QString BaseSection = QStringLiteral("Base");
constexpr qsizetype MaxManifestBytes = 64 << 10;

bool keyedByPlayer(RosterTable table)
{
    return table == RosterTable::Players || table == RosterTable::Appearance;
}

// The key columns that lead every row of a table's CSV.
QStringList keyColumns(RosterTable table)
{
    return keyedByPlayer(table) ? identityColumns(RosterTable::Players)
                                : identityColumns(RosterTable::Teams);
}

[[noreturn]] void failAt(const QString &file, int line, const QString &cause)
{
    throw MergeError(Text::tr("Patch non valida: %1, riga %2: %3. Non è stato scritto "
                              "nulla.")
                         .arg(file)
                         .arg(line)
                         .arg(cause));
}

// ---------------------------------------------------------------------------
// The manifest: a small INI file, read strictly.

struct IniValue
{
    QString value;
    int line = 0;
};

struct IniSection
{
    QString name;
    int line = 0;
    std::map<QString, IniValue> values; // by lower-case key
};

std::vector<IniSection> parseIni(const QByteArray &bytes)
{
    if (bytes.size() > MaxManifestBytes)
        failAt(ManifestFile, 1,
               Text::tr("il file è di %1 byte, più dei %2 di un manifesto")
                   .arg(bytes.size())
                   .arg(MaxManifestBytes));
    if (const qsizetype bad = patchcsv::firstInvalidUtf8(bytes); bad >= 0)
        failAt(ManifestFile, patchcsv::lineAt(bytes, bad),
               Text::tr("il byte %1 non è testo UTF-8").arg(bad + 1));
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    std::vector<IniSection> sections;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        const QString l = lines[i].trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char(';')) || l.startsWith(QLatin1Char('#')))
            continue;
        if (l.startsWith(QLatin1Char('['))) {
            if (!l.endsWith(QLatin1Char(']')) || l.size() < 3)
                failAt(ManifestFile, line,
                       Text::tr("«%1» non è l'intestazione di una sezione").arg(l));
            const QString name = l.mid(1, l.size() - 2).trimmed();
            for (const IniSection &s : sections) {
                if (s.name.compare(name, Qt::CaseInsensitive) == 0)
                    failAt(
                        ManifestFile, line,
                        Text::tr("la sezione [%1] compare già alla riga %2").arg(name).arg(s.line));
            }
            sections.push_back({name, line, {}});
            continue;
        }
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        if (eq <= 0)
            failAt(ManifestFile, line,
                   Text::tr("«%1» non è né una sezione né una chiave=valore").arg(l));
        if (sections.empty())
            failAt(ManifestFile, line, Text::tr("una chiave prima di ogni sezione"));
        const QString key = l.first(eq).trimmed().toLower();
        auto &values = sections.back().values;
        if (const auto it = values.find(key); it != values.end())
            failAt(ManifestFile, line,
                   Text::tr("la chiave %1 compare già alla riga %2")
                       .arg(l.first(eq).trimmed())
                       .arg(it->second.line));
        values[key] = IniValue{l.sliced(eq + 1).trimmed(), line};
    }
    return sections;
}

const IniSection *findSection(const std::vector<IniSection> &sections, const QString &name)
{
    for (const IniSection &s : sections) {
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

const IniValue &requiredValue(const IniSection &section, const char *key)
{
    const auto it = section.values.find(QString::fromLatin1(key).toLower());
    if (it == section.values.end())
        failAt(ManifestFile, section.line,
               Text::tr("nella sezione [%1] manca la chiave %2")
                   .arg(section.name, QLatin1StringView(key)));
    return it->second;
}

QString optionalValue(const IniSection &section, const char *key)
{
    const auto it = section.values.find(QString::fromLatin1(key).toLower());
    return it == section.values.end() ? QString() : it->second.value;
}

int countValue(const IniSection &section, const char *key, int max)
{
    const IniValue &v = requiredValue(section, key);
    bool ok = false;
    const int n = v.value.toInt(&ok);
    if (!ok || n < 0 || n > max)
        failAt(ManifestFile, v.line,
               Text::tr("%1=%2 non è un numero da 0 a %3")
                   .arg(QLatin1StringView(key), v.value)
                   .arg(max));
    return n;
}

// ---------------------------------------------------------------------------
// A table's CSV.

qint16 keyNumber(const QString &text, const QString &column, const QString &file, int line)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
        failAt(file, line,
               Text::tr("%1 «%2» non è un numero intero da -32768 a 32767").arg(column, text));
    return static_cast<qint16>(n);
}

PatchTable parseTable(RosterTable table, const QByteArray &bytes, const QString &file)
{
    const std::vector<patchcsv::Record> records = patchcsv::readRecords(bytes, file);
    if (records.empty())
        failAt(file, 1, Text::tr("il file è vuoto: manca l'intestazione che comincia con @@"));
    const patchcsv::Record &header = records.front();
    if (header.fields.front() != QLatin1StringView("@@"))
        failAt(file, header.line,
               Text::tr("la prima riga deve essere l'intestazione, che comincia con @@"));
    const QStringList keys = keyColumns(table);
    const auto keyCount = static_cast<std::size_t>(keys.size());
    bool keysRight = header.fields.size() >= 1 + keyCount;
    for (std::size_t k = 0; keysRight && k < keyCount; ++k)
        keysRight =
            header.fields[1 + k].compare(keys[static_cast<qsizetype>(k)], Qt::CaseInsensitive) == 0;
    if (!keysRight)
        failAt(file, header.line,
               Text::tr("dopo @@ vengono le colonne %1").arg(keys.join(QStringLiteral(", "))));

    PatchTable out;
    out.table = table;
    for (std::size_t c = 1 + keyCount; c < header.fields.size(); ++c) {
        const QString &name = header.fields[c];
        if (name.trimmed().isEmpty())
            failAt(file, header.line,
                   Text::tr("la colonna %1 dell'intestazione non ha nome").arg(c + 1));
        if (isIdentityColumn(table, name) || isIdentityColumn(RosterTable::Players, name))
            failAt(file, header.line,
                   Text::tr("la colonna %1 è una chiave: non si cambia con una patch").arg(name));
        if (out.columns.contains(name, Qt::CaseInsensitive))
            failAt(file, header.line, Text::tr("la colonna %1 è ripetuta").arg(name));
        out.columns << name;
    }

    std::map<QString, int> seen; // key -> line
    for (std::size_t r = 1; r < records.size(); ++r) {
        const patchcsv::Record &record = records[r];
        const QString &action = record.fields.front();
        if (action.isEmpty() || action == QLatin1StringView("..."))
            continue; // context, rows left out
        if (action == QLatin1StringView("+++") || action == QLatin1StringView("---"))
            failAt(file, record.line,
                   Text::tr("una riga aggiunta o tolta (%1): le tabelle del gioco tengono "
                            "le loro righe, una patch le cambia soltanto")
                       .arg(action));
        if (action == QLatin1StringView("!") || action == QLatin1StringView("@@"))
            failAt(file, record.line,
                   Text::tr("una seconda intestazione (%1): una patch non cambia le colonne")
                       .arg(action));
        if (!patchcsv::isArrow(action))
            failAt(file, record.line, Text::tr("l'azione «%1» non è conosciuta").arg(action));
        if (record.fields.size() != header.fields.size())
            failAt(file, record.line,
                   Text::tr("la riga ha %1 campi, l'intestazione %2")
                       .arg(record.fields.size())
                       .arg(header.fields.size()));
        PatchRow row;
        row.line = record.line;
        QString key;
        if (keyedByPlayer(table)) {
            row.playerId = keyNumber(record.fields[1], keys[0], file, record.line);
            row.name = trimTrailingBlanks(record.fields[2]);
            row.fName = trimTrailingBlanks(record.fields[3]);
            key = QStringLiteral("%1\n%2\n%3").arg(row.playerId).arg(row.name, row.fName);
        } else {
            row.teamNum = keyNumber(record.fields[1], keys[0], file, record.line);
            key = QString::number(row.teamNum);
        }
        if (const auto [it, added] = seen.emplace(key, record.line); !added)
            failAt(file, record.line,
                   Text::tr("la stessa riga compare già alla riga %1").arg(it->second));
        for (qsizetype c = 0; c < out.columns.size(); ++c) {
            const QString &cell = record.fields[1 + keyCount + static_cast<std::size_t>(c)];
            const qsizetype at = cell.indexOf(action);
            if (at < 0) {
                // Not changed: its value, shown for whoever reads the file.
                row.unchanged.push_back({static_cast<int>(c), patchcsv::unescapeValue(cell)});
                continue;
            }
            row.changes.push_back({static_cast<int>(c), patchcsv::unescapeValue(cell.first(at)),
                                   patchcsv::unescapeValue(cell.sliced(at + action.size()))});
        }
        out.rows.push_back(std::move(row));
    }
    return out;
}

QByteArray tableCsv(const PatchTable &t)
{
    const QStringList keys = keyColumns(t.table);
    std::vector<QString> header = {QStringLiteral("@@")};
    for (const QString &k : keys)
        header.push_back(k);
    for (const QString &c : t.columns)
        header.push_back(c);
    QByteArray out = patchcsv::recordLine(header);
    for (const PatchRow &row : t.rows) {
        std::vector<QString> values;
        for (const PatchChange &c : row.changes) {
            values.push_back(patchcsv::escapeValue(c.before));
            values.push_back(patchcsv::escapeValue(c.after));
        }
        for (const PatchValue &v : row.unchanged)
            values.push_back(patchcsv::escapeValue(v.value));
        const QString arrow = patchcsv::arrowFor(values);
        std::vector<QString> fields = {arrow};
        if (keyedByPlayer(t.table)) {
            fields.push_back(QString::number(row.playerId));
            fields.push_back(row.name);
            fields.push_back(row.fName);
        } else {
            fields.push_back(QString::number(row.teamNum));
        }
        std::vector<QString> cells(static_cast<std::size_t>(t.columns.size()));
        for (const PatchValue &v : row.unchanged)
            cells[static_cast<std::size_t>(v.column)] = patchcsv::escapeValue(v.value);
        for (const PatchChange &c : row.changes)
            cells[static_cast<std::size_t>(c.column)] =
                patchcsv::escapeValue(c.before) + arrow + patchcsv::escapeValue(c.after);
        fields.insert(fields.end(), cells.begin(), cells.end());
        out += patchcsv::recordLine(fields);
    }
    return out;
}

QByteArray manifestText(const RosterPatch &patch)
{
    QString text;
    const auto line = [&](const QString &l) { text += l + QStringLiteral("\r\n"); };
    line(QStringLiteral("[%1]").arg(PatchSection));
    line(QStringLiteral("Formato=%1").arg(PatchFormat));
    line(QStringLiteral("Nome=%1").arg(patch.name));
    line(QStringLiteral("Descrizione=%1").arg(patch.description));
    line(QStringLiteral("Creato=%1").arg(patch.created));
    line(QStringLiteral("Base=%1").arg(patch.base));
    line(QStringLiteral("Modificato=%1").arg(patch.modified));
    line(QStringLiteral("NumIdMax=%1").arg(patch.numIdMax));
    QStringList names;
    for (const PatchTable &t : patch.tables)
        names << QString(rosterTableName(t.table));
    line(QStringLiteral("Tabelle=%1").arg(names.join(QLatin1Char(','))));
    line(QString());
    line(QStringLiteral("[%1]").arg(BaseSection));
    for (const PatchBaseTable &b : patch.baseTables)
        line(QStringLiteral("%1=%2 %3").arg(b.file).arg(b.size).arg(b.sha256));
    for (const PatchTable &t : patch.tables) {
        line(QString());
        line(QStringLiteral("[%1]").arg(rosterTableName(t.table)));
        line(QStringLiteral("File=%1").arg(t.fileName()));
        line(QStringLiteral("Righe=%1").arg(t.rows.size()));
        line(QStringLiteral("Celle=%1").arg(t.cellCount()));
    }
    return text.toUtf8();
}

// A value of the manifest on one line: line breaks would add lines to it.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.trimmed();
}

QString folderName(const QString &folder)
{
    const QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
    return name.isEmpty() ? QDir::toNativeSeparators(folder) : name;
}

// The file of a table as it is on the disk now: its size and SHA-256, which whoever
// receives a patch can check with any tool. False when it cannot be read.
bool fileDigest(const QString &path, PatchBaseTable &out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        return false;
    out.file = QFileInfo(path).fileName().toLower();
    out.size = f.size();
    out.sha256 = QString::fromLatin1(hash.result().toHex());
    return true;
}

QString tablePath(const RosterTables &roster, RosterTable table)
{
    return QDir(roster.folder()).filePath(roster[table].fileName);
}

// "players.dbf=1523456 5f1c…": the size in bytes and the SHA-256 of one base table.
PatchBaseTable baseTableValue(const QString &key, const IniValue &v)
{
    PatchBaseTable out;
    RosterTable table = RosterTable::Players;
    QString name = key;
    if (!name.endsWith(QLatin1StringView(".dbf")) ||
        !rosterTableOfName(QStringView(name).chopped(4), table))
        failAt(ManifestFile, v.line,
               Text::tr("«%1» non è una tabella del roster (players.dbf, appearance.dbf, "
                        "teams.dbf, playmap.dbf)")
                   .arg(key));
    const QStringList parts = v.value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool ok = parts.size() == 2;
    out.size = ok ? parts[0].toLongLong(&ok) : 0;
    ok = ok && out.size >= 0 && parts[1].size() == 64 &&
         std::all_of(parts[1].begin(), parts[1].end(), [](QChar c) {
             return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                    (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
         });
    if (!ok)
        failAt(ManifestFile, v.line,
               Text::tr("%1=%2 non dice la dimensione in byte e lo SHA-256 (64 cifre "
                        "esadecimali minuscole) della tabella")
                   .arg(key, v.value));
    out.file = name;
    out.sha256 = parts[1];
    return out;
}

} // namespace

QString PatchTable::fileName() const
{
    return QString(rosterTableName(table)) + QStringLiteral(".csv");
}

int PatchTable::cellCount() const
{
    int n = 0;
    for (const PatchRow &r : rows)
        n += static_cast<int>(r.changes.size());
    return n;
}

// ---------------------------------------------------------------------------
// Export

PatchExport exportPatch(const QString &base, const QString &modified, const QString &name,
                        const QString &description, const MergeOptions &options)
{
    // The rosters' roles, as the messages name them.
    const auto baseTables = RosterTables::read(base, Text::tr("base"));
    const auto modifiedTables = RosterTables::read(modified, Text::tr("modificato"));
    // The base merged with the modified roster: every change of the latter is taken.
    std::shared_ptr<MergeParts> parts =
        mergeTables(baseTables, baseTables, modifiedTables, options);
    parts->labelPrefix = QStringLiteral("Patch");
    parts->sourceName = name;
    PatchExport out{RosterPatch(), RosterMerge(parts), {}};
    RosterPatch &patch = out.patch;
    patch.name = oneLine(name);
    patch.description = oneLine(description);
    patch.created = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    patch.base = oneLine(folderName(base));
    patch.modified = oneLine(folderName(modified));
    patch.numIdMax = options.numIdMax;
    for (const RosterTable t : AllRosterTables) {
        if (!(*baseTables)[t].present())
            continue;
        PatchBaseTable digest;
        if (!fileDigest(tablePath(*baseTables, t), digest))
            throw MergeError(
                Text::tr("La tabella %1 del %2 non si può leggere: la patch "
                         "non è stata scritta.")
                    .arg((*baseTables)[t].fileName, rosterLabel(Text::tr("base"), base)));
        patch.baseTables.push_back(std::move(digest));
    }

    for (const RosterTable t : AllRosterTables) {
        if (!(*baseTables)[t].present() || !(*modifiedTables)[t].present())
            continue;
        const DbfTable &from = *(*baseTables)[t].table;
        const DbfTable &to = *(*modifiedTables)[t].table;
        struct Carried
        {
            const PendingCell *cell;
            CellText before;
            CellText after;
        };
        std::vector<Carried> carried;
        std::set<int> used; // base columns, in table order
        for (const PendingCell &cell : parts->cells) {
            if (cell.table != t)
                continue;
            const DbfField &f = from.column(cell.column);
            if (!carriedAsText(f)) {
                const QString note = Text::tr("%1.%2: %3, che una patch non porta")
                                         .arg(rosterTableName(t), f.name, fieldcodec::typeLabel(f));
                if (!out.notCarried.contains(note))
                    out.notCarried << note;
                continue;
            }
            Carried c{&cell, cellText(from, cell.record, cell.column),
                      cellText(to, cell.sourceRecord, cell.sourceColumn)};
            if (c.before == c.after)
                continue; // other bytes for the same value: nothing a patch can say
            used.insert(cell.column);
            carried.push_back(std::move(c));
        }
        if (carried.empty())
            continue;
        PatchTable table;
        table.table = t;
        std::map<int, int> columnOf; // base column -> patch column
        for (const int c : used) {
            columnOf[c] = static_cast<int>(table.columns.size());
            table.columns << from.column(c).name;
        }
        std::map<int, std::size_t> rowOf;  // entry -> row
        std::vector<std::int64_t> records; // each row's record in the base
        for (const Carried &c : carried) {
            auto it = rowOf.find(c.cell->entry);
            if (it == rowOf.end()) {
                records.push_back(c.cell->record);
                const MergeEntry &e = parts->entries[static_cast<std::size_t>(c.cell->entry)];
                PatchRow row;
                row.playerId = e.playerId;
                row.name = e.name;
                row.fName = e.fName;
                row.teamNum = e.teamNum;
                table.rows.push_back(std::move(row));
                it = rowOf.emplace(c.cell->entry, table.rows.size() - 1).first;
            }
            table.rows[it->second].changes.push_back({columnOf[c.cell->column], c.before, c.after});
        }
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            PatchRow &row = table.rows[r];
            std::sort(
                row.changes.begin(), row.changes.end(),
                [](const PatchChange &a, const PatchChange &b) { return a.column < b.column; });
            // The row's other columns with their value, the same in both rosters.
            std::set<int> changed;
            for (const PatchChange &c : row.changes)
                changed.insert(c.column);
            for (const auto &[column, index] : columnOf) {
                if (!changed.count(index))
                    row.unchanged.push_back({index, cellText(from, records[r], column)});
            }
        }
        patch.tables.push_back(std::move(table));
    }
    return out;
}

void writePatch(const RosterPatch &patch, const QString &folder)
{
    const QString target = QDir::cleanPath(folder);
    const auto fail = [&](const QString &cause) {
        throw MergeError(Text::tr("La patch %1 non si è potuta scrivere: %2.")
                             .arg(QDir::toNativeSeparators(target), cause));
    };
    if (QFileInfo::exists(target))
        fail(Text::tr("esiste già; scegliere un altro nome"));
    const QString parent = QFileInfo(target).absolutePath();
    if (!QFileInfo(parent).isDir())
        fail(Text::tr("la cartella %1 non esiste").arg(QDir::toNativeSeparators(parent)));
    // Written aside, then renamed: a patch is there whole or not at all.
    QTemporaryDir aside(
        QDir(parent).filePath(QFileInfo(target).fileName() + QStringLiteral(".tmp-XXXXXX")));
    if (!aside.isValid())
        fail(
            Text::tr("non si può creare una cartella in %1").arg(QDir::toNativeSeparators(parent)));
    const auto writeFile = [&](const QString &name, const QByteArray &bytes) {
        QFile f(aside.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() ||
            !filesync::flushFile(f))
            fail(Text::tr("%1 non si può scrivere (%2)").arg(name, filesync::failureCause(f)));
    };
    for (const PatchTable &t : patch.tables)
        writeFile(t.fileName(), tableCsv(t));
    writeFile(ManifestFile, manifestText(patch));
    if (!QDir().rename(aside.path(), target))
        fail(Text::tr("la cartella non si può creare"));
    aside.setAutoRemove(false);
}

// ---------------------------------------------------------------------------
// Reading

RosterPatch parsePatch(const QByteArray &manifest,
                       const std::function<std::optional<QByteArray>(const QString &)> &file)
{
    const std::vector<IniSection> sections = parseIni(manifest);
    const IniSection *head = findSection(sections, PatchSection);
    if (!head)
        failAt(ManifestFile, 1,
               Text::tr("manca la sezione [%1]: non è una patch di QUADRIVIO").arg(PatchSection));
    const IniValue &format = requiredValue(*head, "Formato");
    if (format.value != QString::number(PatchFormat))
        failAt(ManifestFile, format.line,
               Text::tr("il formato %1 non è conosciuto: questa versione legge il formato %2")
                   .arg(format.value)
                   .arg(PatchFormat));
    RosterPatch patch;
    patch.name = requiredValue(*head, "Nome").value;
    if (patch.name.isEmpty())
        failAt(ManifestFile, requiredValue(*head, "Nome").line, Text::tr("la patch non ha nome"));
    patch.description = optionalValue(*head, "Descrizione");
    patch.created = optionalValue(*head, "Creato");
    patch.base = optionalValue(*head, "Base");
    patch.modified = optionalValue(*head, "Modificato");
    const IniValue &numIdMax = requiredValue(*head, "NumIdMax");
    bool numberOk = false;
    patch.numIdMax = numIdMax.value.toDouble(&numberOk);
    if (!numberOk)
        failAt(ManifestFile, numIdMax.line,
               Text::tr("NumIdMax=%1 non è un numero").arg(numIdMax.value));
    const IniSection *baseSection = findSection(sections, BaseSection);
    if (!baseSection)
        failAt(ManifestFile, head->line,
               Text::tr("manca la sezione [%1] con le tabelle della base").arg(BaseSection));
    for (const auto &[key, value] : baseSection->values)
        patch.baseTables.push_back(baseTableValue(key, value));
    std::sort(patch.baseTables.begin(), patch.baseTables.end(),
              [](const PatchBaseTable &a, const PatchBaseTable &b) {
                  RosterTable x = RosterTable::Players;
                  RosterTable y = RosterTable::Players;
                  rosterTableOfName(QStringView(a.file).chopped(4), x);
                  rosterTableOfName(QStringView(b.file).chopped(4), y);
                  return x < y;
              });

    const IniValue &tables = requiredValue(*head, "Tabelle");
    std::set<RosterTable> listed;
    for (const QString &item : tables.value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        RosterTable t = RosterTable::Players;
        if (!rosterTableOfName(item.trimmed(), t))
            failAt(ManifestFile, tables.line,
                   Text::tr("«%1» non è una tabella del roster (players, appearance, "
                            "teams, playmap)")
                       .arg(item.trimmed()));
        if (!listed.insert(t).second)
            failAt(ManifestFile, tables.line,
                   Text::tr("la tabella %1 è elencata due volte").arg(item.trimmed()));
    }
    for (const RosterTable t : AllRosterTables) {
        if (!listed.count(t))
            continue;
        const QString name = rosterTableName(t);
        const IniSection *section = findSection(sections, name);
        if (!section)
            failAt(ManifestFile, tables.line,
                   Text::tr("manca la sezione [%1] della tabella elencata").arg(name));
        const IniValue &fileValue = requiredValue(*section, "File");
        const QString expected = name + QStringLiteral(".csv");
        if (fileValue.value.compare(expected, Qt::CaseInsensitive) != 0)
            failAt(ManifestFile, fileValue.line,
                   Text::tr("il file della tabella %1 deve essere %2, non «%3»")
                       .arg(name, expected, fileValue.value));
        const int rows = countValue(*section, "Righe", patchcsv::MaxRecords);
        const int cells = countValue(*section, "Celle", std::numeric_limits<int>::max());
        const std::optional<QByteArray> bytes = file(expected);
        if (!bytes)
            failAt(ManifestFile, fileValue.line,
                   Text::tr("manca il file %1 che il manifesto elenca").arg(expected));
        PatchTable table = parseTable(t, *bytes, expected);
        const int lastLine = table.rows.empty() ? 1 : table.rows.back().line;
        if (static_cast<int>(table.rows.size()) != rows || table.cellCount() != cells)
            failAt(expected, lastLine,
                   Text::tr("il file ha %1 righe cambiate e %2 celle, il manifesto ne "
                            "indica %3 e %4: la patch è incompleta o danneggiata")
                       .arg(table.rows.size())
                       .arg(table.cellCount())
                       .arg(rows)
                       .arg(cells));
        patch.tables.push_back(std::move(table));
    }
    return patch;
}

RosterPatch readPatch(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        throw MergeError(
            Text::tr("La patch %1 non c'è: è attesa una cartella NOME%2.")
                .arg(QDir::toNativeSeparators(folder), QLatin1StringView(PatchSuffix)));
    const auto read = [&](const QString &name) -> std::optional<QByteArray> {
        QFile f(QDir(folder).filePath(name));
        if (!QFileInfo(f.fileName()).isFile() || !f.open(QIODevice::ReadOnly))
            return std::nullopt;
        // One byte more than any file may have: too long a file says so itself.
        return f.read(patchcsv::MaxFileBytes + 1);
    };
    const std::optional<QByteArray> manifest = read(ManifestFile);
    if (!manifest)
        throw MergeError(Text::tr("Nella cartella %1 manca manifest.ini: non è una patch di "
                                  "QUADRIVIO. Non è stato scritto nulla.")
                             .arg(QDir::toNativeSeparators(folder)));
    return parsePatch(*manifest, read);
}

// ---------------------------------------------------------------------------
// Applying

namespace {

class PatchPlan
{
public:
    PatchPlan(const RosterPatch &patch, std::shared_ptr<const RosterTables> roster,
              const MergeOptions &options)
        : m_patch(patch)
        , m_roster(std::move(roster))
        , m_options(options)
        , m_parts(std::make_shared<MergeParts>())
    {
        m_parts->mio = m_roster;
        m_parts->fromPatch = true;
        m_parts->labelPrefix = QStringLiteral("Patch");
        m_parts->sourceName = patch.name;
    }

    std::shared_ptr<MergeParts> build();

private:
    void planTable(const PatchTable &table);
    int playerEntry(const PatchRow &row, int rosterRow);
    int teamEntry(qint16 teamNum);
    // The roster's rows a patch row stands for.
    std::vector<int> rowsFor(const PatchTable &table, const PatchRow &row) const;
    // A notice when the roster is not the base the patch was made on.
    void noteAnotherBase();

    const RosterPatch &m_patch;
    std::shared_ptr<const RosterTables> m_roster;
    MergeOptions m_options;
    std::shared_ptr<MergeParts> m_parts;
    std::vector<PlayerRecord> m_players; // names without their padding
    std::unique_ptr<PlayerIndex> m_index;
    std::vector<qint16> m_playerTeams;
    QHash<qint16, QString> m_teamLabels;
    std::map<RosterTable, std::map<qint16, std::vector<int>>> m_teamRows;
    std::map<QString, int> m_playerEntries;
    QHash<qint16, int> m_teamEntries;
};

int PatchPlan::playerEntry(const PatchRow &row, int rosterRow)
{
    const QString key = QStringLiteral("%1\n%2\n%3").arg(row.playerId).arg(row.name, row.fName);
    if (const auto it = m_playerEntries.find(key); it != m_playerEntries.end())
        return it->second;
    MergeEntry e;
    e.kind = MergeEntry::Kind::Player;
    e.playerId = row.playerId;
    e.name = row.name;
    e.fName = row.fName;
    if (rosterRow >= 0) {
        // The player as the roster that is written has him.
        const PlayerRecord &r = m_players[static_cast<std::size_t>(rosterRow)];
        e.playerId = r.PlayerId;
        e.name = r.Name;
        e.fName = r.FName;
        e.teamNum = m_playerTeams[static_cast<std::size_t>(rosterRow)];
        e.team = m_teamLabels.value(e.teamNum);
    }
    m_parts->entries.push_back(std::move(e));
    const int entry = static_cast<int>(m_parts->entries.size()) - 1;
    m_playerEntries.emplace(key, entry);
    return entry;
}

int PatchPlan::teamEntry(qint16 teamNum)
{
    if (const auto it = m_teamEntries.constFind(teamNum); it != m_teamEntries.cend())
        return *it;
    MergeEntry e;
    e.kind = MergeEntry::Kind::Team;
    e.teamNum = teamNum;
    e.team = m_teamLabels.value(teamNum);
    m_parts->entries.push_back(std::move(e));
    const int entry = static_cast<int>(m_parts->entries.size()) - 1;
    m_teamEntries.insert(teamNum, entry);
    return entry;
}

std::vector<int> PatchPlan::rowsFor(const PatchTable &table, const PatchRow &row) const
{
    if (keyedByPlayer(table.table)) {
        PlayerRecord key;
        key.PlayerId = row.playerId;
        key.Name = row.name;
        key.FName = row.fName;
        // A patch knows no rows: the walk runs over the whole roster.
        return m_index->counterparts(key, 0, m_options.numIdMax, 0);
    }
    const auto &rows = m_teamRows.at(table.table);
    const auto it = rows.find(row.teamNum);
    return it == rows.end() ? std::vector<int>() : it->second;
}

void PatchPlan::planTable(const PatchTable &table)
{
    MergeTableSummary &summary = m_parts->summary[static_cast<std::size_t>(table.table)];
    const TableRead &read = (*m_roster)[table.table];
    const QString file = table.fileName();
    if (!read.present()) {
        summary.why = Text::tr("non applicata: manca nel roster mio");
        return;
    }
    const DbfTable &t = *read.table;
    summary.merged = true;
    summary.why.clear();
    std::vector<int> columns; // the roster's column of each patch column; -1: skipped
    for (const QString &name : table.columns) {
        const int c = t.columnIndex(name);
        QString why;
        if (c < 0)
            why = Text::tr("manca nel roster mio");
        else if (!carriedAsText(t.column(c)))
            why = Text::tr("è di tipo %1, che una patch non porta")
                      .arg(fieldcodec::typeLabel(t.column(c)));
        else
            why = t.writeRefusal(c);
        if (!why.isEmpty())
            summary.skippedColumns << QStringLiteral("%1: %2").arg(name, why);
        columns.push_back(why.isEmpty() ? c : -1);
    }
    for (const PatchRow &row : table.rows) {
        const std::vector<int> found = rowsFor(table, row);
        const bool player = keyedByPlayer(table.table);
        const int entry = player ? playerEntry(row, found.size() == 1 ? found.front() : -1)
                                 : teamEntry(row.teamNum);
        if (found.size() != 1) {
            m_parts->unmatched.push_back({found.empty() ? MergeUnmatched::Kind::GoneFromMio
                                                        : MergeUnmatched::Kind::SeveralInMio,
                                          table.table, entry, static_cast<int>(found.size())});
            continue;
        }
        // appearance row k belongs to players row k.
        if (static_cast<std::size_t>(found.front()) >= read.live.size()) {
            ++summary.rowsUnpaired;
            continue;
        }
        const std::int64_t record = read.live[static_cast<std::size_t>(found.front())];
        ++summary.rowsPaired;
        for (const PatchChange &change : row.changes) {
            const int c = columns[static_cast<std::size_t>(change.column)];
            if (c < 0)
                continue;
            const CellText now = cellText(t, record, c);
            const DbfField &field = t.column(c);
            if (sameValue(field, now, change.after)) {
                ++summary.cellsAlike;
                continue;
            }
            PendingCell cell;
            cell.table = table.table;
            cell.record = record;
            cell.column = c;
            cell.entry = entry;
            if (const QString why = encodeCellText(t, c, change.after, cell.bytes, cell.null);
                !why.isEmpty())
                failAt(file, row.line, Text::tr("colonna %1: %2").arg(t.column(c).name, why));
            cell.shownAfter = shownText(change.after);
            if (sameValue(field, now, change.before)) {
                ++summary.cellsTaken;
            } else {
                MergeConflict conflict;
                conflict.table = table.table;
                conflict.entry = entry;
                conflict.column = t.column(c).name;
                conflict.base = shownText(change.before);
                conflict.mio = shownText(now);
                conflict.altro = shownText(change.after);
                m_parts->addConflict(cell, summary, std::move(conflict));
            }
            m_parts->cells.push_back(std::move(cell));
        }
    }
}

std::shared_ptr<MergeParts> PatchPlan::build()
{
    for (const RosterTable t : AllRosterTables) {
        MergeTableSummary s = MergeParts::tableSummary(t, (*m_roster)[t]);
        s.why = Text::tr("la patch non la cambia");
        m_parts->summary.push_back(std::move(s));
    }
    m_teamLabels = teamLabels(*m_roster);
    m_players = playerIdentities(*m_roster);
    for (PlayerRecord &r : m_players) {
        r.Name = trimTrailingBlanks(r.Name);
        r.FName = trimTrailingBlanks(r.FName);
    }
    m_index = std::make_unique<PlayerIndex>(m_players);
    m_playerTeams = playerTeams(*m_roster);
    for (const RosterTable t : {RosterTable::Teams, RosterTable::Playmap}) {
        auto &rows = m_teamRows[t];
        if (!(*m_roster)[t].present())
            continue;
        const std::vector<qint16> numbers = teamNumbers(*m_roster, t);
        for (std::size_t k = 0; k < numbers.size(); ++k)
            rows[numbers[k]].push_back(static_cast<int>(k));
    }
    for (const PatchTable &table : m_patch.tables)
        planTable(table);
    noteAnotherBase();
    if (m_patch.numIdMax != m_options.numIdMax)
        m_parts->notices << Text::tr("La patch è stata fatta con NumIdMax %1; qui i "
                                     "giocatori sono cercati con NumIdMax %2.")
                                .arg(m_patch.numIdMax)
                                .arg(m_options.numIdMax);
    return m_parts;
}

void PatchPlan::noteAnotherBase()
{
    QStringList other;
    for (const PatchBaseTable &b : m_patch.baseTables) {
        RosterTable t = RosterTable::Players;
        rosterTableOfName(QStringView(b.file).chopped(4), t);
        PatchBaseTable now;
        // The size first: a table of another size is another file without reading it.
        const bool same = (*m_roster)[t].present() && (*m_roster)[t].identity.size == b.size &&
                          fileDigest(tablePath(*m_roster, t), now) && now.size == b.size &&
                          now.sha256 == b.sha256;
        if (!same)
            other << b.file;
    }
    if (other.isEmpty())
        return;
    const QString tables = other.join(QStringLiteral(", "));
    m_parts->notices
        << (m_patch.base.isEmpty()
                ? Text::tr("La patch è stata fatta su un'altra base: %1 del roster "
                           "non sono le tabelle da cui è stata fatta. È applicata per "
                           "valori: una cella cambia dove il roster ha ancora il valore "
                           "di prima (o già quello nuovo), le altre sono conflitti.")
                      .arg(tables)
                : Text::tr("La patch è stata fatta su un'altra base «%1»: %2 del roster "
                           "non sono le tabelle da cui è stata fatta. È applicata per "
                           "valori: una cella cambia dove il roster ha ancora il valore "
                           "di prima (o già quello nuovo), le altre sono conflitti.")
                      .arg(m_patch.base, tables));
}

} // namespace

RosterMerge planPatch(const RosterPatch &patch, const QString &folder, const MergeOptions &options)
{
    PatchPlan plan(patch, RosterTables::read(folder, Text::tr("mio")), options);
    return RosterMerge(plan.build());
}
