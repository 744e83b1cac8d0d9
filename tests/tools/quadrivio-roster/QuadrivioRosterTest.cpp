#include "core/rosterdb/RosterDb.h"
#include "core/settings/SettingsKeys.h"

#include "MergeFolders.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// The tool copied into the folders' program folder, so that QUADRIVIO.INI, the history
// and the backups are those of the test; run where the system's language is none the
// program has, so that without Lingua in its INI it speaks Italian.
ToolRun run(const MergeFolders &f, const QStringList &arguments)
{
    const QString tool = QDir(f.program()).filePath(QStringLiteral("quadrivio-roster"));
    if (!QFile::exists(tool)) {
        EXPECT_TRUE(QFile::copy(QStringLiteral(QUADRIVIO_ROSTER_EXE), tool));
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.remove(QStringLiteral("LANGUAGE"));
    QProcess p;
    p.setProcessEnvironment(environment);
    p.start(tool, arguments);
    EXPECT_TRUE(p.waitForFinished(60000));
    return ToolRun{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                   QString::fromUtf8(p.readAllStandardError())};
}

double valueIn(const QString &folder, const char *column, int row)
{
    RosterDb db;
    db.openFolder(folder);
    RowSet rows = db.select(QStringLiteral("SELECT * FROM players"));
    rows.moveFirst();
    for (int k = 0; k < row; ++k)
        rows.moveNext();
    return rows.field(QString::fromLatin1(column)).toNumber();
}

// A conflict on player 1's Speed, and Altro's OverAllRtg of player 2 to take.
void writeConflict(const MergeFolders &f)
{
    const FixtureRoster base = mergeLeague();
    FixtureRoster mio = base;
    FixtureRoster altro = base;
    setValue(mio, 1, "Speed", DbValue::number(71));
    setValue(altro, 1, "Speed", DbValue::number(72));
    setValue(altro, 2, "OverAllRtg", DbValue::number(64));
    setValue(mio, 401, "Jump", DbValue::number(5));
    altro.players.pop_back();
    f.write(base, mio, altro);
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

TEST(QuadrivioRoster, MergeWritesMioWithItsHistoryAndBackupBesideTheTool)
{
    MergeFolders f;
    writeConflict(f);
    const ToolRun r = run(f, {QStringLiteral("merge"), f.base(), f.mio(), f.altro()});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    // The summary per table, then one line per conflict and per unmatched player.
    EXPECT_TRUE(r.out.startsWith(QString::fromUtf8(
        "players.dbf: 1 cella dall'altro, 1 tenuta come nel mio, 1 conflitto; 3 righe appaiate; "
        "non appaiati: 1 tolto dall'altro\n"
        "appearance.dbf: 0 celle dall'altro, 0 tenute come nel mio, 0 conflitti; 3 righe "
        "appaiate\n")))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QString::fromUtf8(
        "conflitto\tplayers.dbf\tRossi Niccolò (PlayerId 1, Valdimare Aironi)\tSPEED\t"
        "base=201.00\tmio=71.00\taltro=72.00\n"
        "non appaiato\tplayers.dbf\tNeri Carlo (PlayerId 402, Free Agents)\ttolto dal roster "
        "altro: resta nel mio com'è\n"
        "Conflitti: 1, ognuno con il valore del roster scritto.\n")))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Nella cronologia: «Unisci: altro».")))
        << r.out.toStdString();
    EXPECT_EQ(valueIn(f.mio(), "OverAllRtg", 1), 64);
    EXPECT_EQ(valueIn(f.mio(), "Speed", 0), 71);
    EXPECT_TRUE(entries(f.program()).contains(QStringLiteral("cronologia")));
    EXPECT_TRUE(entries(f.program()).contains(QStringLiteral("backup")));
    // The roster folder gets nothing but the lock files beside its tables.
    for (const QString &name : entries(f.mio()))
        EXPECT_TRUE(name.endsWith(QLatin1StringView(".dbf")) ||
                    name.endsWith(QLatin1StringView(".qlock")))
            << name.toStdString();
}

TEST(QuadrivioRoster, TheConflictRuleDecidesAndFailWritesNothing)
{
    struct Case
    {
        QStringList options;
        int exitCode;
        double speed;   // player 1's after the run
        double overall; // player 2's
    };
    const Case cases[] = {
        {{}, 0, 71, 64},
        {{QStringLiteral("--conflicts"), QStringLiteral("mio")}, 0, 71, 64},
        {{QStringLiteral("--conflicts"), QStringLiteral("altro")}, 0, 72, 64},
        {{QStringLiteral("--conflicts"), QStringLiteral("fail")}, 3, 71, 60},
        {{QStringLiteral("--dry-run"), QStringLiteral("--conflicts"), QStringLiteral("altro")},
         0,
         71,
         60},
        {{QStringLiteral("--dry-run"), QStringLiteral("--conflicts"), QStringLiteral("fail")},
         3,
         71,
         60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString());
        MergeFolders f;
        writeConflict(f);
        const QByteArray before = TempDir::readFile(f.in(f.mio(), "players.dbf"));
        const ToolRun r =
            run(f, QStringList{QStringLiteral("merge"), f.base(), f.mio(), f.altro()} + c.options);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_EQ(valueIn(f.mio(), "Speed", 0), c.speed);
        EXPECT_EQ(valueIn(f.mio(), "OverAllRtg", 1), c.overall);
        if (c.overall == 60) {
            EXPECT_EQ(TempDir::readFile(f.in(f.mio(), "players.dbf")), before);
            EXPECT_FALSE(entries(f.program()).contains(QStringLiteral("backup")));
        }
    }
}

TEST(QuadrivioRoster, NumIdMaxComesFromTheOptionThenTheIniBesideTheToolThen300)
{
    struct Case
    {
        const char *what;
        const char *ini; // nullptr: no QUADRIVIO.INI
        QStringList options;
        bool pairedById; // player 350, renamed in Altro, takes Altro's rating
    };
    const Case cases[] = {
        {"neither: 300", nullptr, {}, false},
        {"the INI beside the tool", "400", {}, true},
        {"an empty setting: 300", "", {}, false},
        {"the option before the INI",
         "400",
         {QStringLiteral("--numidmax"), QStringLiteral("300")},
         false},
        {"the option alone", nullptr, {QStringLiteral("--numidmax"), QStringLiteral("350")}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MergeFolders f;
        FixtureRoster base = mergeLeague();
        base.players.push_back(ratedPlayer(350, "Gialli", "Mino", 0, 50));
        FixtureRoster altro = base;
        playerOf(altro, 350).name = QStringLiteral("Giallini");
        setValue(altro, 350, "OverAllRtg", DbValue::number(58));
        f.write(base, base, altro);
        if (c.ini)
            writeSetting(Settings::NumIdMax, QString::fromLatin1(c.ini), iniFilePath(f.program()));
        const ToolRun r =
            run(f, QStringList{QStringLiteral("merge"), f.base(), f.mio(), f.altro()} + c.options);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(valueIn(f.mio(), "OverAllRtg", 4), c.pairedById ? 58 : 50);
        EXPECT_EQ(r.out.contains(QStringLiteral("non appaiato\tplayers.dbf\tGialli Mino")),
                  !c.pairedById)
            << r.out.toStdString();
    }
}

TEST(QuadrivioRoster, AWrongCommandLineExitsWithOneAndSaysHowToUseIt)
{
    const QStringList cases[] = {
        {},
        {QStringLiteral("unisci"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
        {QStringLiteral("merge"), QStringLiteral("a"), QStringLiteral("b")},
        {QStringLiteral("merge"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
         QStringLiteral("--conflicts"), QStringLiteral("ferma")},
        {QStringLiteral("merge"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
         QStringLiteral("-o"), QStringLiteral("x")},
        {QStringLiteral("diff"), QStringLiteral("a"), QStringLiteral("b")},
        {QStringLiteral("diff"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("-o"),
         QStringLiteral("p"), QStringLiteral("--dry-run")},
        {QStringLiteral("apply"), QStringLiteral("p"), QStringLiteral("a"),
         QStringLiteral("--numidmax"), QStringLiteral("tanti")},
        {QStringLiteral("apply"), QStringLiteral("p"), QStringLiteral("a"),
         QStringLiteral("--forza")},
    };
    MergeFolders f;
    for (const QStringList &args : cases) {
        const ToolRun r = run(f, args);
        EXPECT_EQ(r.exitCode, 1) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Uso:"))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

// Lingua=en in the editor's QUADRIVIO.INI beside the tool: the tool speaks English, and
// its report's records keep their first field for the scripts that read them.
TEST(QuadrivioRoster, SpeaksTheLanguageOfTheIniBesideIt)
{
    MergeFolders f;
    FixtureRoster base = mergeLeague();
    base.players.push_back(ratedPlayer(350, "Gialli", "Mino", 0, 50));
    FixtureRoster altro = base;
    setValue(altro, 401, "Speed", DbValue::number(12));
    playerOf(altro, 350).name = QStringLiteral("Giallini");
    f.write(base, base, altro);
    ASSERT_TRUE(writeSetting(Settings::Lingua, QStringLiteral("en"), iniFilePath(f.program())));

    const ToolRun wrong = run(f, {QStringLiteral("unisci")});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(wrong.err.startsWith(QStringLiteral("Unknown command: unisci.\nUsage:\n")))
        << wrong.err.toStdString();

    const ToolRun merged = run(
        f, {QStringLiteral("merge"), f.base(), f.mio(), f.altro(), QStringLiteral("--dry-run")});
    EXPECT_EQ(merged.exitCode, 0) << merged.err.toStdString();
    EXPECT_TRUE(merged.out.startsWith(QStringLiteral(
        "players.dbf: 1 cell from Other, 0 kept as in Mine, 0 conflicts; 4 rows paired; unpaired: "
        "1 new in Other, 1 removed from Other\n")))
        << merged.out.toStdString();
    EXPECT_TRUE(merged.out.contains(
        QStringLiteral("non appaiato\tplayers.dbf\tGialli Mino (PlayerId 350, ")))
        << merged.out.toStdString();
    EXPECT_TRUE(merged.out.contains(QStringLiteral("Trial (--dry-run): it would write in ")))
        << merged.out.toStdString();
}

TEST(QuadrivioRoster, ExportThenApplyGivesTheModifiedRosterBack)
{
    MergeFolders f;
    const FixtureRoster base = mergeLeague();
    FixtureRoster altro = base;
    setValue(altro, 401, "Speed", DbValue::number(12));
    altro.teams[2].teamName = QStringLiteral("Aquile");
    f.write(base, base, altro);
    const QString patch = f.dir.file(QStringLiteral("stagione"));
    const ToolRun exported =
        run(f, {QStringLiteral("diff"), f.base(), f.altro(), QStringLiteral("-o"), patch,
                QStringLiteral("--descrizione"), QStringLiteral("Marzo")});
    EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_TRUE(exported.out.startsWith(QString::fromUtf8(
        "players.dbf: 1 cella nella patch (1 riga), 0 tenute, 0 conflitti; 4 righe appaiate\n")))
        << exported.out.toStdString();
    EXPECT_TRUE(exported.out.contains(QStringLiteral("Patch «stagione» scritta in")))
        << exported.out.toStdString();
    EXPECT_TRUE(
        TempDir::readFile(
            QDir(patch + QStringLiteral(".qpatch")).filePath(QStringLiteral("manifest.ini")))
            .contains("\r\nDescrizione=Marzo\r\n"));
    const ToolRun applied =
        run(f, {QStringLiteral("apply"), patch + QStringLiteral(".qpatch"), f.mio()});
    EXPECT_EQ(applied.exitCode, 0) << applied.err.toStdString();
    EXPECT_TRUE(applied.out.contains(QStringLiteral("Nella cronologia: «Patch: stagione».")))
        << applied.out.toStdString();
    for (const QString &table : mergedTables()) {
        const QString ours = QDir(f.mio()).filePath(table);
        if (QFile::exists(ours)) {
            EXPECT_EQ(withoutDate(TempDir::readFile(ours)),
                      withoutDate(TempDir::readFile(QDir(f.altro()).filePath(table))))
                << table.toStdString();
        }
    }
    // Laid over the roster it made, which is no longer its base: said, and nothing to do.
    const ToolRun again =
        run(f, {QStringLiteral("apply"), patch + QStringLiteral(".qpatch"), f.mio()});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains(
        QString::fromUtf8("La patch è stata fatta su un'altra base «base»: players.dbf, "
                          "teams.dbf del roster non sono le tabelle da cui è stata fatta.")))
        << again.out.toStdString();
    EXPECT_TRUE(again.out.contains(QStringLiteral("Niente da scrivere")));
}

TEST(QuadrivioRoster, ADamagedPatchOrAMissingFolderExitsWithOneAndWritesNothing)
{
    MergeFolders f;
    const FixtureRoster base = mergeLeague();
    FixtureRoster altro = base;
    setValue(altro, 2, "Speed", DbValue::number(12));
    setValue(altro, 401, "Speed", DbValue::number(13));
    f.write(base, base, altro);
    const QString patch = f.dir.file(QStringLiteral("rotta.qpatch"));
    ASSERT_EQ(
        run(f, {QStringLiteral("diff"), f.base(), f.altro(), QStringLiteral("-o"), patch}).exitCode,
        0);
    const QString csv = QDir(patch).filePath(QStringLiteral("players.csv"));
    QByteArray bytes = TempDir::readFile(csv);
    bytes.replace("->,401,", "->,401,\"");
    f.dir.write(QStringLiteral("rotta.qpatch/players.csv"), bytes);
    const QByteArray before = TempDir::readFile(f.in(f.mio(), "players.dbf"));

    const ToolRun damaged = run(f, {QStringLiteral("apply"), patch, f.mio()});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_TRUE(damaged.err.startsWith(QString::fromUtf8("Patch non valida: players.csv, riga 3: "
                                                         "le virgolette aperte qui")))
        << damaged.err.toStdString();
    const ToolRun missing =
        run(f, {QStringLiteral("merge"), f.base(), f.mio(), f.dir.file(QStringLiteral("nessuna"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("La cartella del roster altro non esiste")))
        << missing.err.toStdString();
    EXPECT_EQ(TempDir::readFile(f.in(f.mio(), "players.dbf")), before);
    EXPECT_FALSE(entries(f.program()).contains(QStringLiteral("backup")));
}

} // namespace
