#include "tools/quadrivio-demo/DemoLeague.h"

#include "core/roster/PlayerColumns.h"
#include "core/roster/PlayerRecord.h"
#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbValue.h"
#include "core/rosterdb/table/DbfWriter.h"

#include <QDir>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// splitmix64: small, and the same numbers on every platform and standard library
// (the distributions of <random> are not).
class Prng
{
public:
    explicit Prng(quint64 seed)
        : m_state(seed)
    {
    }

    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // lo..hi, both included.
    int range(int lo, int hi)
    {
        const auto span = static_cast<quint64>(hi - lo + 1);
        return lo + static_cast<int>(next() % span);
    }

    bool chance(int percent) { return range(1, 100) <= percent; }

    template <typename T> const T &pick(const std::vector<T> &items)
    {
        return items[static_cast<std::size_t>(range(0, static_cast<int>(items.size()) - 1))];
    }

    template <typename T> void shuffle(std::vector<T> &items)
    {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1],
                      items[static_cast<std::size_t>(range(0, static_cast<int>(i) - 1))]);
    }

private:
    quint64 m_state;
};

std::vector<QString> texts(std::initializer_list<const char *> items)
{
    std::vector<QString> v;
    for (const char *s : items)
        v.push_back(QString::fromUtf8(s));
    return v;
}

struct DemoTeam
{
    int number;
    const char *city;
    const char *name;
    const char *abbrev;
};

// Invented places and nicknames. "Tempesta" is a city named like its team, so that
// its label is the name alone.
constexpr std::array<DemoTeam, 47> Teams = {{
    {0, "Roccalupa", "Lupi Grigi", "RLG"},
    {1, "Fiumebianco", "Aironi", "FBA"},
    {2, "Pietrafonda", "Falchi", "PTF"},
    {3, "Montecalvo", "Gufi", "MCG"},
    {4, "Valdimare", "Delfini", "VDD"},
    {5, "Borgoverde", "Ramarri", "BVR"},
    {6, "Castelrame", "Cervi", "CRC"},
    {7, "Tempesta", "Tempesta", "TMP"},
    {8, "Acquaferma", "Lucci", "AFL"},
    {9, "Serrachiusa", "Orsi", "SCO"},
    {10, "Poggiovento", "Aquiloni", "PVA"},
    {11, "Lagoscuro", "Anguille", "LSA"},
    {12, "Campofiorito", "Api", "CFA"},
    {13, "Monteferro", "Fabbri", "MFF"},
    {14, "Portosale", "Gabbiani", "PSG"},
    {15, "Vallerossa", "Volpi", "VRV"},
    {16, "Torrebruna", "Corvi", "TBC"},
    {17, "Rivalunga", "Castori", "RLC"},
    {18, "Colleazzurro", "Rondini", "CAR"},
    {19, "Sassoalto", "Stambecchi", "SAS"},
    {20, "Pianalta", "Grilli", "PAG"},
    {21, "Boscofitto", "Cinghiali", "BFC"},
    {22, "Marinella Nuova", "Pescatori", "MNP"},
    {23, "Ventaglio", "Rapaci", "VTR"},
    {24, "Fontescura", "Salamandre", "FSS"},
    {25, "Querceto", "Ghiri", "QRG"},
    {26, "Ponteluce", "Lampi", "PLL"},
    {27, "Calanco", "Tassi", "CLT"},
    {28, "Novaripa", "Martin Pescatori", "NRM"},
    {29, "Olmobasso", "Ricci", "OBR"},
    {30, "Stelle", "Nord", "STN"},
    {31, "Stelle", "Sud", "STS"},
    {32, "Matricole", "Azzurre", "MTA"},
    {33, "Matricole", "Bianche", "MTB"},
    {34, "Leggende", "Anni Settanta", "L70"},
    {35, "Leggende", "Anni Ottanta", "L80"},
    {36, "Leggende", "Anni Novanta", "L90"},
    {37, "Classiche", "Roccalupa d'epoca", "CRE"},
    {38, "Classiche", "Fiumebianco d'epoca", "CFE"},
    {39, "Classiche", "Pietrafonda d'epoca", "CPE"},
    {40, "Classiche", "Montecalvo d'epoca", "CME"},
    {41, "Selezione", "Est", "SLE"},
    {42, "Selezione", "Ovest", "SLO"},
    {43, "Esordienti", "Rossi", "ESR"},
    {44, "Esordienti", "Verdi", "ESV"},
    {45, "Veterani", "Riuniti", "VET"},
    {DemoFreeAgentsTeam, "Free Agents", "Free Agents", "FA"},
}};

constexpr int PerTeam = 15; // roster positions 0..14
constexpr int PlayersInLeague = 1500;
constexpr int CreatedPlayers = 60; // ids above 3061, found by name
constexpr int Rookies = 40;        // only in the new roster, at its end
constexpr int FillerColumns = 142; // 48 + 14 hot spots + CHEMSTRY + fillers = 205

// Ratings drawn from 25..99.
const std::array<qint16 PlayerRecord::*, 22> Ratings = {
    &PlayerRecord::FGPBase,    &PlayerRecord::ThreePtBas, &PlayerRecord::FTPBase,
    &PlayerRecord::DNKAbility, &PlayerRecord::BLKAbility, &PlayerRecord::STLAbility,
    &PlayerRecord::OREAbility, &PlayerRecord::DREAbility, &PlayerRecord::BALAbility,
    &PlayerRecord::OFFAbility, &PlayerRecord::DEFAbility, &PlayerRecord::Speed,
    &PlayerRecord::Quick,      &PlayerRecord::Jump,       &PlayerRecord::Dribble,
    &PlayerRecord::DStrength,  &PlayerRecord::DHardy,     &PlayerRecord::DShootRang,
    &PlayerRecord::Fatigue,    &PlayerRecord::InsideSc,   &PlayerRecord::Primacy,
    &PlayerRecord::Clutch,
};

const std::array<qint16 PlayerRecord::*, 8> StarRatings = {
    &PlayerRecord::SSTAR_HF,  &PlayerRecord::SSTAR_PM,  &PlayerRecord::SSTAR_PW,
    &PlayerRecord::SSTAR_SCO, &PlayerRecord::SSTAR_SCI, &PlayerRecord::SSTAR_SH,
    &PlayerRecord::SSTAR_STO, &PlayerRecord::SSTAR_STI,
};

const std::array<qint16 PlayerRecord::*, HotSpotCount> HotSpots = {
    &PlayerRecord::HOTSPOT_0,  &PlayerRecord::HOTSPOT_1,  &PlayerRecord::HOTSPOT_2,
    &PlayerRecord::HOTSPOT_3,  &PlayerRecord::HOTSPOT_4,  &PlayerRecord::HOTSPOT_5,
    &PlayerRecord::HOTSPOT_6,  &PlayerRecord::HOTSPOT_7,  &PlayerRecord::HOTSPOT_8,
    &PlayerRecord::HOTSPOT_9,  &PlayerRecord::HOTSPOT_10, &PlayerRecord::HOTSPOT_11,
    &PlayerRecord::HOTSPOT_12, &PlayerRecord::HOTSPOT_13,
};

struct DemoPlayer
{
    PlayerRecord record;
    int heightInches = 0;
    int appearId = 0;
};

qint16 clampRating(int value)
{
    return static_cast<qint16>(std::clamp(value, 25, 99));
}

class NameMaker
{
public:
    explicit NameMaker(Prng &rng)
        : m_rng(rng)
    {
    }

    // A first and last name pair not given out before.
    std::pair<QString, QString> make()
    {
        for (;;) {
            QString first = m_rng.pick(m_firstNames);
            QString last = m_rng.pick(m_stems) + m_rng.pick(m_endings);
            if (m_used.contains(first + QLatin1Char('|') + last))
                continue;
            m_used.insert(first + QLatin1Char('|') + last);
            return {first, last};
        }
    }

private:
    Prng &m_rng;
    QSet<QString> m_used;
    const std::vector<QString> m_firstNames = texts({
        "Aldo",    "Bruno",     "Carlo",   "Dario",     "Elia",    "Fabio",  "Gino",    "Ivo",
        "Lino",    "Marco",     "Nello",   "Oreste",    "Piero",   "Remo",   "Sandro",  "Tullio",
        "Ugo",     "Vasco",     "Zeno",    "Niccolò",   "Amedeo",  "Baldo",  "Cosimo",  "Duilio",
        "Ettore",  "Fulvio",    "Gaspare", "Ilario",    "Leandro", "Mirko",  "Nereo",   "Osvaldo",
        "Primo",   "Quinto",    "Rocco",   "Silvano",   "Tiziano", "Ubaldo", "Valerio", "Zaccaria",
        "Aurelio", "Benedetto", "Ciro",    "Desiderio",
    });
    const std::vector<QString> m_stems = texts({
        "Barzo", "Calve", "Dorsa", "Ferra",  "Galba", "Lorbi",  "Marzu", "Nardo", "Pelle",
        "Rosco", "Salve", "Torbe", "Valbo",  "Zanfi", "Belme",  "Corvo", "Brusa", "Fonta",
        "Grisa", "Morle", "Pizzo", "Quarta", "Rivo",  "Scarpa", "Tonde", "Vergo",
    });
    const std::vector<QString> m_endings = texts({
        "ghetti",
        "rini",
        "lacci",
        "monti",
        "vieri",
        "scardi",
        "landi",
        "fiore",
        "rotti",
        "stri",
        "nelli",
        "baldi",
        "gnani",
        "ttoni",
        "rzoli",
        "mbelli",
    });
};

// One player of the new roster, of position and quality drawn from the rng.
DemoPlayer makePlayer(Prng &rng, NameMaker &names, int playerId, int team, int rosterPos)
{
    DemoPlayer p;
    PlayerRecord &r = p.record;
    const auto [first, last] = names.make();
    r.FName = first;
    r.Name = last;
    r.PlayerId = static_cast<qint16>(playerId);
    r.Team = static_cast<qint16>(team);
    r.RosterPos = static_cast<qint16>(rosterPos);
    r.Number = static_cast<qint16>(rng.range(0, 55));
    r.Position = static_cast<qint16>(rosterPos < 5 ? rosterPos : rng.range(0, 4));
    r.Position2 = static_cast<qint16>(std::clamp(r.Position + rng.range(-1, 1), 0, 4));

    // Starters are better than the bench, the bench than the free agents.
    const bool freeAgent = team == DemoFreeAgentsTeam;
    const int quality =
        freeAgent ? rng.range(35, 62) : (rosterPos < 5 ? rng.range(62, 88) : rng.range(45, 72));
    for (qint16 PlayerRecord::*rating : Ratings)
        r.*rating = clampRating(quality + rng.range(-14, 14));
    // Big men block and rebound, guards shoot from outside and handle the ball.
    const int big = 2 - r.Position; // +2 for a centre .. -2 for a point guard
    for (auto member : {&PlayerRecord::BLKAbility, &PlayerRecord::OREAbility,
                        &PlayerRecord::DREAbility, &PlayerRecord::DStrength}) {
        r.*member = clampRating(r.*member + 6 * big);
    }
    for (auto member : {&PlayerRecord::ThreePtBas, &PlayerRecord::Dribble,
                        &PlayerRecord::BALAbility, &PlayerRecord::Speed}) {
        r.*member = clampRating(r.*member - 6 * big);
    }
    int sum = 0;
    for (qint16 PlayerRecord::*rating : Ratings)
        sum += r.*rating;
    r.OverAllRtg = clampRating((sum / static_cast<int>(Ratings.size()) + quality) / 2);
    r.PlayRValue = static_cast<qint16>(r.OverAllRtg * r.OverAllRtg / 3 + rng.range(0, 99));

    r.ScoreArea = static_cast<qint16>(rng.range(0, 9));
    r.DunkPack = static_cast<qint16>(rng.range(0, 24));
    r.ThreePTAtt = clampRating(r.ThreePtBas + rng.range(-10, 10));
    r.ThreePTSty = static_cast<qint16>(rng.range(0, 9));
    r.IsPlayable = static_cast<qint16>(freeAgent ? rng.range(0, 1) : 1);
    r.ChemType = static_cast<qint16>(rng.range(0, 9));
    if (r.OverAllRtg >= 78) {
        int flags = 0;
        for (int n = rng.range(1, 3); n > 0; --n)
            flags |= 1 << rng.range(0, 7);
        r.Superstar = static_cast<qint16>(flags);
        r.Validsstar = static_cast<qint16>(flags | (1 << rng.range(0, 7)));
        for (qint16 PlayerRecord::*star : StarRatings)
            r.*star = static_cast<qint16>(rng.range(30, 99));
    } else if (rng.chance(10)) {
        r.Validsstar = static_cast<qint16>(1 << rng.range(0, 7));
    }
    for (qint16 PlayerRecord::*spot : HotSpots)
        r.*spot = static_cast<qint16>(rng.range(0, 20));

    // Heights follow the position, with a rare extreme from one end of the scale.
    const int tallest[] = {88, 85, 82, 79, 77};
    const int top = tallest[r.Position];
    p.heightInches = rng.chance(1) ? rng.range(63, 91) : rng.range(top - 6, top);
    p.heightInches = std::clamp(p.heightInches, 63, 91);
    r.Weight = static_cast<qint16>((p.heightInches - 60) * 5 + 95 + rng.range(-15, 25));
    p.appearId = playerId;
    return p;
}

// The roster of an earlier release: the same players a little different, some traded,
// a few named in other letter case, no rookies, and retired players in between.
std::vector<DemoPlayer> olderRoster(Prng &rng, NameMaker &names,
                                    const std::vector<DemoPlayer> &current)
{
    std::vector<DemoPlayer> older;
    // Between the highest veteran id (at most 2 per player) and 3061.
    int retiredId = 2900;
    const int veterans = static_cast<int>(current.size()) - Rookies;
    for (int i = 0; i < veterans; ++i) {
        // Rows only in the old roster come before a player, never in place of one, so
        // that each player stands at his new index or later.
        if (rng.chance(3) && retiredId <= 3061) {
            const int team =
                rng.chance(50) ? DemoFreeAgentsTeam : rng.range(0, DemoLeagueTeams - 1);
            older.push_back(makePlayer(rng, names, retiredId++, team, rng.range(5, 14)));
        }
        DemoPlayer p = current[static_cast<std::size_t>(i)];
        PlayerRecord &r = p.record;
        if (rng.chance(40)) {
            for (int n = rng.range(2, 6); n > 0; --n) {
                qint16 PlayerRecord::*rating = Ratings[static_cast<std::size_t>(
                    rng.range(0, static_cast<int>(Ratings.size()) - 1))];
                r.*rating = clampRating(r.*rating + rng.range(-6, 6));
            }
            r.OverAllRtg = clampRating(r.OverAllRtg + rng.range(-3, 3));
        }
        if (r.Team < DemoLeagueTeams && rng.chance(6)) {
            r.Team =
                static_cast<qint16>((r.Team + rng.range(1, DemoLeagueTeams - 1)) % DemoLeagueTeams);
            r.RosterPos = static_cast<qint16>(rng.range(5, 11));
        } else if (r.Team == DemoFreeAgentsTeam && rng.chance(4)) {
            r.Team = static_cast<qint16>(rng.range(0, DemoLeagueTeams - 1));
            r.RosterPos = static_cast<qint16>(rng.range(5, 11));
            r.IsPlayable = 1;
        }
        // Created players carry other ids in each release: they are found by name.
        if (r.PlayerId > 3061) {
            r.PlayerId = static_cast<qint16>(r.PlayerId + 7);
            p.appearId = r.PlayerId;
            if (rng.chance(10))
                r.Name = r.Name.toUpper();
        } else if (rng.chance(1)) {
            r.Name = r.Name.toUpper(); // found by id all the same
        }
        older.push_back(std::move(p));
    }
    return older;
}

std::vector<DemoPlayer> currentRoster(Prng &rng, NameMaker &names)
{
    // Every team gets its 15 roster positions; the remaining players are free agents.
    std::vector<std::pair<int, int>> places;
    for (const DemoTeam &t : Teams) {
        if (t.number == DemoFreeAgentsTeam)
            continue;
        for (int pos = 0; pos < PerTeam; ++pos)
            places.emplace_back(t.number, pos);
    }
    for (int i = static_cast<int>(places.size()); i < PlayersInLeague; ++i)
        places.emplace_back(DemoFreeAgentsTeam, i % PerTeam);
    rng.shuffle(places);

    std::vector<DemoPlayer> players;
    int id = 0;
    const int veterans = PlayersInLeague - CreatedPlayers - Rookies;
    for (int i = 0; i < PlayersInLeague; ++i) {
        if (i < veterans)
            id += rng.range(1, 2);
        else if (i == veterans)
            id = 3100; // created players, then the rookies: all above 3061
        else
            ++id;
        const auto [team, pos] = places[static_cast<std::size_t>(i)];
        players.push_back(makePlayer(rng, names, id, team, pos));
    }
    return players;
}

int playersColumnWidth(const PlayerColumn &column)
{
    const PlayerColumn *c = &column;
    if (c->member == &PlayerRecord::PlayerId)
        return 5;
    if (c->member == &PlayerRecord::PlayRValue)
        return 4;
    if (c->member == &PlayerRecord::Position || c->member == &PlayerRecord::Position2 ||
        c->member == &PlayerRecord::IsPlayable) {
        return 1;
    }
    if (c->member == &PlayerRecord::Superstar || c->member == &PlayerRecord::Validsstar ||
        column.column.startsWith(QLatin1StringView("SSTAR_"))) {
        return 3;
    }
    return 2;
}

QString tablePath(const QString &dir, const char *file)
{
    return QDir(dir).filePath(QLatin1StringView(file));
}

void writePlayers(const QString &dir, const std::vector<DemoPlayer> &players, Prng &rng)
{
    std::vector<DbfColumnDef> columns;
    columns.push_back({QStringLiteral("PLAYERID"), 'N', 5, 0, false});
    columns.push_back({QStringLiteral("NAME"), 'C', 20, 0, false});
    columns.push_back({QStringLiteral("FNAME"), 'C', 20, 0, false});
    std::vector<const PlayerColumn *> numbers;
    for (const PlayerColumn &c : PlayerColumns) {
        if (c.member == &PlayerRecord::PlayerId)
            continue;
        numbers.push_back(&c);
        columns.push_back({QString(c.column).toUpper(), 'N', playersColumnWidth(c), 0, false});
    }
    // The game keeps a second chemistry column beside CHEMTYPE.
    columns.push_back({QStringLiteral("CHEMSTRY"), 'N', 2, 0, false});
    for (int f = 1; f <= FillerColumns; ++f)
        columns.push_back(
            {QStringLiteral("UNUSED_%1").arg(f, 3, 10, QLatin1Char('0')), 'N', 3, 0, false});

    std::vector<std::vector<DbValue>> rows;
    rows.reserve(players.size());
    for (const DemoPlayer &p : players) {
        const PlayerRecord &r = p.record;
        std::vector<DbValue> row;
        row.reserve(columns.size());
        row.push_back(DbValue::number(r.PlayerId));
        row.push_back(DbValue::text(r.Name));
        row.push_back(DbValue::text(r.FName));
        for (const PlayerColumn *c : numbers)
            row.push_back(DbValue::number(r.*(c->member)));
        row.push_back(DbValue::number(r.ChemType));
        for (int f = 0; f < FillerColumns; ++f)
            row.push_back(DbValue::number(rng.chance(70) ? 0 : rng.range(1, 255)));
        rows.push_back(std::move(row));
    }
    createDbfTable(tablePath(dir, "players.dbf"), DbfFlavour::VisualFoxPro, columns, rows);
}

void writeAppearance(const QString &dir, const std::vector<DemoPlayer> &players)
{
    const std::vector<DbfColumnDef> columns = {
        {QStringLiteral("APPEARID"), 'N', 5, 0, false},
        {QStringLiteral("HEIGHT"), 'N', 2, 0, false},
        {QStringLiteral("WEIGHT"), 'N', 3, 0, false},
    };
    std::vector<std::vector<DbValue>> rows;
    rows.reserve(players.size());
    for (const DemoPlayer &p : players) {
        rows.push_back({DbValue::number(p.appearId), DbValue::number(p.heightInches),
                        DbValue::number(p.record.Weight)});
    }
    createDbfTable(tablePath(dir, "appearance.dbf"), DbfFlavour::VisualFoxPro, columns, rows);
}

void writeTeams(const QString &dir)
{
    const std::vector<DbfColumnDef> columns = {
        {QStringLiteral("TEAMNUM"), 'N', 2, 0, false},
        {QStringLiteral("TEAMNAME"), 'C', 24, 0, false},
        {QStringLiteral("CITYNAME"), 'C', 24, 0, false},
        {QStringLiteral("ABBREV"), 'C', 3, 0, false},
    };
    std::vector<std::vector<DbValue>> rows;
    for (const DemoTeam &t : Teams) {
        rows.push_back({DbValue::number(t.number), DbValue::text(QString::fromUtf8(t.name)),
                        DbValue::text(QString::fromUtf8(t.city)),
                        DbValue::text(QString::fromUtf8(t.abbrev))});
    }
    createDbfTable(tablePath(dir, "teams.dbf"), DbfFlavour::VisualFoxPro, columns, rows);
}

int writePlaymap(const QString &path, Prng &rng)
{
    std::vector<DbfColumnDef> columns = {{QStringLiteral("TEAMNUM"), 'N', 2, 0, false}};
    for (int i = 1; i <= 6; ++i)
        columns.push_back({QStringLiteral("OFF_%1").arg(i), 'N', 2, 0, false});
    for (int i = 1; i <= 6; ++i)
        columns.push_back({QStringLiteral("DEF_%1").arg(i), 'N', 2, 0, false});
    std::vector<std::vector<DbValue>> rows;
    for (int team = 0; team < DemoLeagueTeams; ++team) {
        std::vector<DbValue> row = {DbValue::number(team)};
        for (int i = 0; i < 6; ++i)
            row.push_back(DbValue::number(rng.range(0, 29)));
        for (int i = 0; i < 6; ++i)
            row.push_back(DbValue::number(rng.range(0, 19)));
        rows.push_back(std::move(row));
    }
    createDbfTable(path, DbfFlavour::VisualFoxPro, columns, rows);
    return static_cast<int>(rows.size());
}

void makeFolder(const QString &dir)
{
    if (!QDir().mkpath(dir)) {
        throw DbError(QStringLiteral("Impossibile creare la cartella %1: la lega dimostrativa "
                                     "non è stata scritta.")
                          .arg(QDir::toNativeSeparators(dir)));
    }
}

} // namespace

DemoLeagueSummary makeDemoLeague(const QString &outDir, quint64 seed)
{
    Prng rng(seed);
    NameMaker names(rng);
    const std::vector<DemoPlayer> current = currentRoster(rng, names);
    const std::vector<DemoPlayer> older = olderRoster(rng, names, current);

    const QString newDir = QDir(outDir).filePath(QStringLiteral("nuovo"));
    const QString oldDir = QDir(outDir).filePath(QStringLiteral("vecchio"));
    makeFolder(newDir);
    makeFolder(oldDir);

    writePlayers(newDir, current, rng);
    writeAppearance(newDir, current);
    writeTeams(newDir);
    writePlayers(oldDir, older, rng);
    writeAppearance(oldDir, older);
    writeTeams(oldDir);

    DemoLeagueSummary summary;
    summary.newPlayers = static_cast<int>(current.size());
    summary.oldPlayers = static_cast<int>(older.size());
    summary.teams = static_cast<int>(Teams.size());
    summary.playmapRows = writePlaymap(QDir(outDir).filePath(QStringLiteral("playmap.dbf")), rng);
    return summary;
}
