#include "core/merge/RosterPatch.h"
#include "core/merge/MergeError.h"
#include "core/rosterdb/table/DbfTable.h"
#include "core/rosterdb/table/DbfWriter.h"
#include "core/write/RosterWrite.h"

#include "MergeFolders.h"
#include "PlaymapFixture.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

const MergeOptions Options{300, 0};

// The league with texts that the CSV must quote, escape or keep apart from a Null.
FixtureRoster awkwardLeague()
{
    FixtureRoster r = mergeLeague();
    r.teams[0].teamName = QStringLiteral("NULL");
    r.teams[1].cityName = QString(); // Null
    r.teams[2].teamName = QStringLiteral("Falchi, \"Neri\"");
    return r;
}

// A modified roster that changes every table, with values the format must carry.
FixtureRoster modifiedLeague()
{
    FixtureRoster r = awkwardLeague();
    setValue(r, 1, "OverAllRtg", DbValue::number(75));
    setValue(r, 2, "Number", DbValue());
    setValue(r, 401, "Speed", DbValue::number(0.5));
    setValue(r, 402, "Jump", DbValue::number(-3));
    playerOf(r, 401).height = DbValue::number(84);
    r.teams[0].teamName = QStringLiteral("_NULL");
    r.teams[1].cityName = QStringLiteral(" Free Agents ");
    r.teams[2].teamName = QStringLiteral("Falchi->Aquile");
    r.teams[2].cityName = QString::fromUtf8("Città d'Àrno");
    return r;
}

// A patch of what `modified` changed since `base`, written into the folders' "p.qpatch".
QString exported(const MergeFolders &f, const QString &base, const QString &modified)
{
    const QString folder = f.dir.file(QStringLiteral("p.qpatch"));
    writePatch(
        exportPatch(base, modified, QStringLiteral("prova"), QStringLiteral("Prova"), Options)
            .patch,
        folder);
    return folder;
}

WriteResult apply(const MergeFolders &f, const QString &patch, const QString &target,
                  MergeSide side = MergeSide::Mio)
{
    RosterMerge plan = planPatch(readPatch(patch), target, Options);
    plan.chooseAll(side);
    return writeToRoster(plan.writeRequest(f.program(), plan.historyLabel()));
}

void writePlaymaps(const MergeFolders &f)
{
    for (const QString &folder : {f.base(), f.mio()})
        writePlaymap(QDir(folder).filePath(QStringLiteral("playmap.dbf")), playmapLeague(3));
    std::vector<PlaymapFixtureRow> rows = playmapLeague(3);
    rows[2].playbooks[3] = 28;
    writePlaymap(QDir(f.altro()).filePath(QStringLiteral("playmap.dbf")), rows);
}

TEST(RosterPatch, ExportedAndAppliedToTheBaseItGivesTheModifiedRosterBack)
{
    MergeFolders f;
    // Mio is a copy of the base that the patch is laid over.
    f.write(awkwardLeague(), awkwardLeague(), modifiedLeague());
    writePlaymaps(f);
    const QString patch = exported(f, f.base(), f.altro());
    // The very tables the patch was made on: nothing to say about its base.
    const RosterMerge plan = planPatch(readPatch(patch), f.mio(), Options);
    EXPECT_TRUE(plan.notices().isEmpty()) << plan.notices().join(QLatin1Char('\n')).toStdString();
    // Another NumIdMax than the patch's is said.
    const RosterMerge otherRule = planPatch(readPatch(patch), f.mio(), MergeOptions{400, 0});
    EXPECT_EQ(otherRule.notices(),
              QStringList(QString::fromUtf8("La patch è stata fatta con NumIdMax 300; qui i "
                                            "giocatori sono cercati con NumIdMax 400.")));
    const WriteResult r = apply(f, patch, f.mio());
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    for (const QString &table : mergedTables())
        EXPECT_EQ(withoutDate(TempDir::readFile(QDir(f.mio()).filePath(table))),
                  withoutDate(TempDir::readFile(QDir(f.altro()).filePath(table))))
            << table.toStdString();
    // A second time it finds everything in place already.
    const RosterMerge again = planPatch(readPatch(patch), f.mio(), Options);
    EXPECT_FALSE(again.hasChanges());
    EXPECT_TRUE(again.conflicts().empty());
    EXPECT_EQ(again.summary()[0].cellsAlike, 4);
}

TEST(RosterPatch, TheFilesAreAManifestAndOneHighlighterDiffPerChangedTable)
{
    MergeFolders f;
    f.write(awkwardLeague(), awkwardLeague(), modifiedLeague());
    const QString patch = exported(f, f.base(), f.altro());
    EXPECT_EQ(QDir(patch).entryList(QDir::Files),
              (QStringList{QStringLiteral("appearance.csv"), QStringLiteral("manifest.ini"),
                           QStringLiteral("players.csv"), QStringLiteral("teams.csv")}));
    const QByteArray manifest =
        TempDir::readFile(QDir(patch).filePath(QStringLiteral("manifest.ini")));
    EXPECT_TRUE(manifest.startsWith("[QPATCH]\r\nFormato=1\r\nNome=prova\r\nDescrizione=Prova\r\n"
                                    "Creato="));
    // The base's tables by size and SHA-256, which anyone can check.
    QByteArray base = "[Base]\r\n";
    for (const char *table : {"players.dbf", "appearance.dbf", "teams.dbf"}) {
        const QByteArray bytes = TempDir::readFile(f.in(f.base(), table));
        base += QByteArray(table) + '=' + QByteArray::number(bytes.size()) + ' ' +
                QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + "\r\n";
    }
    EXPECT_TRUE(manifest.contains("\r\nBase=base\r\nModificato=altro\r\nNumIdMax=300\r\n"
                                  "Tabelle=players,appearance,teams\r\n\r\n" +
                                  base +
                                  "\r\n[players]\r\nFile=players.csv\r\nRighe=4\r\nCelle=4\r\n"))
        << manifest.toStdString();
    // Each changed row with its key, its changed cells old->new and its other cells as
    // they are.
    const QByteArray players =
        TempDir::readFile(QDir(patch).filePath(QStringLiteral("players.csv")));
    EXPECT_EQ(players, QByteArray("@@,PlayerId,Name,FName,NUMBER,OVERALLRTG,SPEED,JUMP\r\n"
                                  "->,1,Rossi,Niccol\xC3\xB2,11.00,70.00->75.00,201.00,221.00\r\n"
                                  "->,2,Bianchi,Ezio,12.00->NULL,60.00,202.00,222.00\r\n"
                                  "->,401,Verdi,Luca,11.00,66.00,201.00->0.50,221.00\r\n"
                                  "->,402,Neri,Carlo,12.00,55.00,202.00,222.00->-3.00\r\n"))
        << players.toStdString();
    // A Null, a text that reads NULL, one that holds the arrow, quotes and commas.
    EXPECT_EQ(TempDir::readFile(QDir(patch).filePath(QStringLiteral("teams.csv"))),
              QByteArray("@@,TEAMNUM,TEAMNAME,CITYNAME\r\n"
                         "->,0,_NULL->__NULL,Valdimare\r\n"
                         "->,50,Free Agents,NULL-> Free Agents\r\n"
                         "-->,7,\"Falchi, \"\"Neri\"\"-->Falchi->Aquile\","
                         "Pietrafonda-->Citt\xC3\xA0 d'\xC3\x80rno\r\n"));
}

TEST(RosterPatch, LaidOverAnotherRosterItTakesOnlyWhatStillHoldsTheValueBefore)
{
    MergeFolders f;
    FixtureRoster target = awkwardLeague();
    setValue(target, 1, "OverAllRtg", DbValue::number(71)); // changed here too: a conflict
    setValue(target, 2, "Number", DbValue());               // already as in the patch
    target.players.back() = ratedPlayer(403, "Altro", "Giocatore", 50, 40); // 402 missing
    f.write(awkwardLeague(), target, modifiedLeague());
    const QString patch = exported(f, f.base(), f.altro());

    RosterMerge plan = planPatch(readPatch(patch), f.mio(), Options);
    EXPECT_EQ(plan.historyLabel(), QStringLiteral("Patch: prova"));
    const MergeTableSummary &players = plan.summary()[0];
    EXPECT_EQ(players.rowsPaired, 3);
    EXPECT_EQ(players.cellsTaken, 1); // 401's Speed
    EXPECT_EQ(players.cellsAlike, 1);
    ASSERT_EQ(plan.conflicts().size(), 1u);
    const MergeConflict &c = plan.conflicts().front();
    EXPECT_EQ(c.column, QStringLiteral("OVERALLRTG"));
    EXPECT_EQ(c.base, QStringLiteral("70.00"));
    EXPECT_EQ(c.mio, QStringLiteral("71.00"));
    EXPECT_EQ(c.altro, QStringLiteral("75.00"));
    ASSERT_EQ(plan.unmatched().size(), 1u);
    EXPECT_EQ(plan.unmatched().front().kind, MergeUnmatched::Kind::GoneFromMio);
    EXPECT_EQ(plan.entries()[static_cast<std::size_t>(plan.unmatched().front().entry)].name,
              QStringLiteral("Neri"));
    EXPECT_EQ(plan.unmatchedText(MergeUnmatched::Kind::GoneFromMio),
              QStringLiteral("nella patch ma non nel roster: non applicato"));

    // Another base than the patch's: applied by values all the same, and said.
    ASSERT_EQ(plan.notices().size(), 1);
    EXPECT_TRUE(plan.notices().front().startsWith(
        QString::fromUtf8("La patch è stata fatta su un'altra base «base»: players.dbf, "
                          "appearance.dbf del roster non sono le tabelle da cui è stata fatta. È "
                          "applicata per valori")))
        << plan.notices().front().toStdString();
    ASSERT_TRUE(apply(f, patch, f.mio(), MergeSide::Altro).ok());
    const RosterMerge after = planPatch(readPatch(patch), f.mio(), Options);
    EXPECT_TRUE(after.conflicts().empty());
    EXPECT_EQ(after.summary()[0].cellsAlike, 3);
}

TEST(RosterPatch, NumbersAreFoundAndStoredInColumnsOfOtherWidths)
{
    MergeFolders f;
    f.write(awkwardLeague(), awkwardLeague(), modifiedLeague());
    // Mio's players table laid out narrower than the one the patch was made on.
    std::vector<std::vector<DbValue>> rows;
    for (const FixturePlayer &p : awkwardLeague().players) {
        const auto value = [&](const char *column) {
            return DbValue::number(defaultValue(QString::fromLatin1(column), p.playerId));
        };
        rows.push_back({DbValue::number(p.playerId), DbValue::text(p.name), DbValue::text(p.fName),
                        value("Number"), DbValue::number(p.playerId == 1 ? 70 : 1), value("Speed"),
                        value("Jump")});
    }
    createDbfTable(f.in(f.mio(), "players.dbf"), DbfFlavour::VisualFoxPro,
                   {{QStringLiteral("PLAYERID"), 'N', 5, 0, false},
                    {QStringLiteral("NAME"), 'C', 20, 0, false},
                    {QStringLiteral("FNAME"), 'C', 20, 0, false},
                    {QStringLiteral("NUMBER"), 'N', 3, 0, true},
                    {QStringLiteral("OVERALLRTG"), 'N', 3, 0, false},
                    {QStringLiteral("SPEED"), 'N', 5, 1, false},
                    {QStringLiteral("JUMP"), 'N', 4, 0, false}},
                   rows);
    const QString patch = exported(f, f.base(), f.altro());
    const RosterMerge plan = planPatch(readPatch(patch), f.mio(), Options);
    EXPECT_TRUE(plan.conflicts().empty());
    EXPECT_EQ(plan.summary()[0].cellsTaken, 4);
    ASSERT_TRUE(apply(f, patch, f.mio()).ok());
    const auto table = DbfTable::open(f.in(f.mio(), "players.dbf"));
    const auto stored = [&](int row, const char *column) {
        return cellText(*table, row, table->columnIndex(QString::fromLatin1(column)));
    };
    // 75.00 and -3.00 as a column of no decimals holds them, 0.50 with one.
    EXPECT_EQ(stored(0, "OVERALLRTG"), (CellText{false, QStringLiteral("75")}));
    EXPECT_EQ(stored(1, "NUMBER"), (CellText{true, QString()}));
    EXPECT_EQ(stored(2, "SPEED"), (CellText{false, QStringLiteral("0.5")}));
    EXPECT_EQ(stored(3, "JUMP"), (CellText{false, QStringLiteral("-3")}));
}

// A valid patch of the league, then `damage` done to its files.
struct Damage
{
    const char *what;
    std::function<void(const QString &patch)> damage;
    std::vector<const char *> message; // parts of it
};

void edit(const QString &patch, const char *file, const std::function<void(QByteArray &)> &change)
{
    const QString path = QDir(patch).filePath(QString::fromLatin1(file));
    QByteArray bytes = TempDir::readFile(path);
    change(bytes);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

void replace(const QString &patch, const char *file, const char *from, const char *to)
{
    edit(patch, file, [&](QByteArray &b) {
        ASSERT_TRUE(b.contains(from)) << from;
        b.replace(from, to);
    });
}

TEST(RosterPatch, ADamagedOrForeignPatchIsRefusedNamingTheFileAndTheLine)
{
    const Damage cases[] = {
        {"no manifest",
         [](const QString &p) { QFile::remove(QDir(p).filePath(QStringLiteral("manifest.ini"))); },
         {"manca manifest.ini: non è una patch di QUADRIVIO"}},
        {"not our manifest",
         [](const QString &p) { replace(p, "manifest.ini", "[QPATCH]", "[ALTRO]"); },
         {"manifest.ini, riga 1: manca la sezione [QPATCH]"}},
        {"a later format",
         [](const QString &p) { replace(p, "manifest.ini", "Formato=1", "Formato=2"); },
         {"manifest.ini, riga 2: il formato 2 non è conosciuto"}},
        {"a table of another game",
         [](const QString &p) {
             replace(p, "manifest.ini", "Tabelle=players,", "Tabelle=giocatori,players,");
         },
         {"manifest.ini, riga 9: «giocatori» non è una tabella del roster"}},
        {"no base named",
         [](const QString &p) { replace(p, "manifest.ini", "[Base]", "[Origine]"); },
         {"manifest.ini, riga 1: manca la sezione [Base] con le tabelle della base"}},
        {"a base table without its checksum",
         [](const QString &p) {
             edit(p, "manifest.ini", [](QByteArray &b) {
                 const qsizetype at = b.indexOf("teams.dbf=");
                 ASSERT_GE(at, 0);
                 b.truncate(b.indexOf(' ', at) + 1);
                 b.append("0000\r\n");
             });
         },
         {"manifest.ini, riga 14: teams.dbf=", "non dice la dimensione in byte e lo SHA-256"}},
        {"no NumIdMax",
         [](const QString &p) { replace(p, "manifest.ini", "NumIdMax=300", "NumIdMin=300"); },
         {"manifest.ini, riga 1: nella sezione [QPATCH] manca la chiave NumIdMax"}},
        {"a file the manifest lists is missing",
         [](const QString &p) { QFile::remove(QDir(p).filePath(QStringLiteral("teams.csv"))); },
         {"manca il file teams.csv"}},
        {"a file cut short",
         [](const QString &p) {
             edit(p, "players.csv",
                  [](QByteArray &b) { b.chop(b.size() - b.lastIndexOf("->,402")); });
         },
         {"players.csv, riga 4:", "incompleta o danneggiata"}},
        {"bytes that are not UTF-8",
         [](const QString &p) { replace(p, "players.csv", "Bianchi", "Bian\xE8hi"); },
         {"players.csv, riga 3: il byte"}},
        {"a quote left open",
         [](const QString &p) { replace(p, "players.csv", "Bianchi", "\"Bianchi"); },
         {"players.csv, riga 3: le virgolette aperte qui"}},
        {"a row added",
         [](const QString &p) { replace(p, "players.csv", "->,2,", "+++,2,"); },
         {"players.csv, riga 3: una riga aggiunta o tolta"}},
        {"the key columns missing",
         [](const QString &p) { replace(p, "teams.csv", "@@,TEAMNUM,", "@@,"); },
         {"teams.csv, riga 1: dopo @@ vengono le colonne TEAMNUM"}},
        {"a field too few",
         [](const QString &p) { replace(p, "players.csv", "Ezio,", "Ezio"); },
         {"players.csv, riga 3: la riga ha 7 campi, l'intestazione 8"}},
        {"one player twice",
         [](const QString &p) {
             replace(p, "players.csv", "->,401,Verdi,Luca", "->,2,Bianchi,Ezio");
         },
         {"players.csv, riga 4: la stessa riga compare già alla riga 3"}},
        {"an id that is no number",
         [](const QString &p) { replace(p, "players.csv", "->,401,", "->,4x1,"); },
         {"players.csv, riga 4: PlayerId «4x1» non è un numero intero"}},
        {"a rating that is no number",
         [](const QString &p) { replace(p, "players.csv", "->75.00", "->75,5"); },
         {"players.csv, riga 2: la riga ha 9 campi"}},
        {"a rating that is text",
         [](const QString &p) { replace(p, "players.csv", "->75.00", "->alto"); },
         {"players.csv, riga 2: colonna OVERALLRTG: «alto» non è un numero"}},
        {"a name longer than its column",
         [](const QString &p) {
             replace(p, "teams.csv", "->__NULL", "->Un nome lungo più di venti lettere");
         },
         {"teams.csv, riga 2: colonna TEAMNAME: il testo «Un nome lungo più di venti lettere» è "
          "più lungo della colonna"}},
    };
    for (const Damage &c : cases) {
        SCOPED_TRACE(c.what);
        MergeFolders f;
        f.write(awkwardLeague(), awkwardLeague(), modifiedLeague());
        const QString patch = exported(f, f.base(), f.altro());
        c.damage(patch);
        QString message;
        try {
            planPatch(readPatch(patch), f.mio(), Options);
        } catch (const MergeError &e) {
            message = e.message();
        }
        for (const char *part : c.message)
            EXPECT_TRUE(message.contains(QString::fromUtf8(part))) << message.toStdString();
        EXPECT_TRUE(message.endsWith(QString::fromUtf8("Non è stato scritto nulla.")))
            << message.toStdString();
    }
}

TEST(RosterPatch, JunkNeverCrashesTheReaderAndEndsInAPatchOrAMessage)
{
    MergeFolders f;
    f.write(awkwardLeague(), awkwardLeague(), modifiedLeague());
    const QString patch = exported(f, f.base(), f.altro());
    const QByteArray manifest =
        TempDir::readFile(QDir(patch).filePath(QStringLiteral("manifest.ini")));
    const QByteArray players =
        TempDir::readFile(QDir(patch).filePath(QStringLiteral("players.csv")));
    const QByteArray teams = TempDir::readFile(QDir(patch).filePath(QStringLiteral("teams.csv")));
    const QByteArray appearance =
        TempDir::readFile(QDir(patch).filePath(QStringLiteral("appearance.csv")));
    std::mt19937 random(2008);
    const auto mutate = [&](QByteArray bytes) {
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const auto at = static_cast<qsizetype>(random() % static_cast<unsigned>(bytes.size()));
            switch (random() % 4) {
            case 0:
                bytes[at] = static_cast<char>(random() % 256);
                break;
            case 1:
                bytes.insert(at, QByteArray(1 + static_cast<int>(random() % 8),
                                            ",\"\n->NUL@+"[random() % 10]));
                break;
            case 2:
                bytes.truncate(at);
                break;
            default:
                bytes.remove(at, 1 + static_cast<qsizetype>(random() % 16));
                break;
            }
        }
        return bytes;
    };
    int parsed = 0;
    int refused = 0;
    for (int i = 0; i < 3000; ++i) {
        const int which = static_cast<int>(random() % 4);
        const QByteArray m = which == 0 ? mutate(manifest) : manifest;
        const QByteArray p = which == 1 ? mutate(players) : players;
        const QByteArray t = which == 2 ? mutate(teams) : teams;
        const QByteArray a = which == 3 ? mutate(appearance) : appearance;
        try {
            const RosterPatch read =
                parsePatch(m, [&](const QString &name) -> std::optional<QByteArray> {
                    if (name == QLatin1StringView("players.csv"))
                        return p;
                    if (name == QLatin1StringView("teams.csv"))
                        return t;
                    if (name == QLatin1StringView("appearance.csv"))
                        return a;
                    return std::nullopt;
                });
            planPatch(read, f.mio(), Options);
            ++parsed;
        } catch (const MergeError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Patch non valida: ")))
                << e.message().toStdString();
            ++refused;
        }
    }
    // Both ends are reached: the mutations are neither all harmless nor all fatal.
    EXPECT_GT(parsed, 100);
    EXPECT_GT(refused, 100);
}

} // namespace
