#include "core/statements/WritePreview.h"

#include "core/roster/CodeTables.h"
#include "core/roster/PlayerColumns.h"
#include "core/roster/TextValues.h"
#include "core/statements/ModelStatement.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The texts of this file, in the translations' context WritePreview.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(WritePreview)
};

constexpr int LowestRating = 0;
constexpr int HighestRating = 99;

std::vector<PlayerRecord> loadedNewPlayers(const RosterModel &model)
{
    const PlayerArray &players = model.NewPlayers();
    return {players.begin(), players.begin() + loadedPlayerCount(players)};
}

QString playerName(const PlayerRecord &p)
{
    return joinedNames(p.Name, p.FName);
}

QString teamName(const RosterModel &model, qint16 team)
{
    const QString label = AssegnaTeam(team, model.Teams());
    return label.isEmpty() ? Text::tr("squadra %1").arg(team) : label;
}

QString range(int low, int high)
{
    return QString::number(low) + QString::fromUtf8("–") + QString::number(high);
}

} // namespace

ImportPreview previewImport(const RosterModel &model, const ImportRequest &request,
                            const ImportPlan &plan)
{
    ImportPreview preview;
    preview.after = loadedNewPlayers(model);
    preview.statements = static_cast<int>(plan.statements.size());
    for (const QString &statement : plan.statements)
        applyPlayersUpdate(preview.after, statement);

    const PlayerArray &before = model.NewPlayers();
    for (std::size_t s = 0; s < plan.steps.size(); ++s) {
        const int i = plan.steps[s].newIndex;
        const PlayerRecord &was = before[static_cast<std::size_t>(i)];
        const PlayerRecord &will = preview.after[static_cast<std::size_t>(i)];
        const ImportPreview::Move move{i, was.Team, will.Team};
        if (was.Team != will.Team)
            (plan.steps[s].oldIndex < 0 ? preview.freeAgents : preview.moves).push_back(move);
        else if (plan.steps[s].oldIndex < 0 && was.IsPlayable != will.IsPlayable)
            preview.locked.push_back(move);
    }
    if (request.withRatings) {
        for (std::size_t j = 0; j < request.ticked.size(); ++j) {
            if (!request.ticked[j])
                continue;
            qint16 PlayerRecord::*member = RatingBoxes[j].column->member;
            int changed = 0;
            for (std::size_t i = 0; i < preview.after.size(); ++i)
                changed += preview.after[i].*member != before[i].*member ? 1 : 0;
            preview.ratings.push_back({static_cast<int>(j), changed});
        }
    }
    return preview;
}

WritePreview importPreviewText(const RosterModel &model, const ImportPreview &preview)
{
    WritePreview text;
    text.after = preview.after;
    text.summary = Text::tr("%1 giocatori aggiornati dal vecchio roster: %2 cambiano "
                            "squadra, %3 diventano FREE AGENTS perché non trovati.")
                       .arg(preview.statements)
                       .arg(preview.moves.size())
                       .arg(preview.freeAgents.size());
    QStringList warnings;
    if (!preview.freeAgents.empty())
        warnings << Text::tr("%1 giocatori non hanno un corrispondente nel vecchio "
                             "roster: diventano FREE AGENTS con bloccaggio ON.")
                        .arg(preview.freeAgents.size());
    if (!preview.locked.empty())
        warnings << Text::tr("%1 FREE AGENTS non trovati nel vecchio roster restano "
                             "tali, con bloccaggio ON.")
                        .arg(preview.locked.size());
    text.warning = warnings.join(QLatin1Char(' '));
    const PlayerArray &before = model.NewPlayers();
    const auto moveLine = [&](const ImportPreview::Move &m) {
        return QString::fromUtf8("  %1: %2 → %3")
            .arg(playerName(before[static_cast<std::size_t>(m.newIndex)]),
                 teamName(model, m.fromTeam), teamName(model, m.toTeam));
    };
    if (!preview.moves.empty()) {
        text.lines << Text::tr("Cambiano squadra:");
        for (const ImportPreview::Move &m : preview.moves)
            text.lines << moveLine(m);
    }
    if (!preview.freeAgents.empty()) {
        text.lines << Text::tr("Diventano FREE AGENTS (non trovati nel vecchio roster):");
        for (const ImportPreview::Move &m : preview.freeAgents)
            text.lines << moveLine(m);
    }
    if (!preview.locked.empty()) {
        text.lines << Text::tr(
            "Restano FREE AGENTS, con bloccaggio ON (non trovati nel vecchio roster):");
        for (const ImportPreview::Move &m : preview.locked)
            text.lines << QStringLiteral("  ") +
                              playerName(before[static_cast<std::size_t>(m.newIndex)]);
    }
    if (!preview.ratings.empty()) {
        text.lines << Text::tr("Ratings copiati (giocatori il cui valore cambia):");
        for (const ImportPreview::RatingCount &r : preview.ratings)
            text.lines << QStringLiteral("  %1: %2")
                              .arg(ratingBoxCaption(RatingBoxes[static_cast<std::size_t>(r.box)]))
                              .arg(r.changed);
    }
    return text;
}

BulkPreview previewBulkUpdate(const RosterModel &model, const BulkUpdate &update)
{
    const PlayerColumn *column = findPlayerColumn(update.column);
    BulkPreview preview;
    preview.column = bulkRatingLabel(update.column);
    preview.after = loadedNewPlayers(model);
    const std::vector<int> rows = applyPlayersUpdate(preview.after, bulkUpdateStatement(update));
    preview.matched = static_cast<int>(rows.size());
    if (!column)
        return preview; // an unknown column has been refused already

    const PlayerArray &before = model.NewPlayers();
    bool first = true;
    for (const int i : rows) {
        const int old = before[static_cast<std::size_t>(i)].*column->member;
        const int now = preview.after[static_cast<std::size_t>(i)].*column->member;
        if (first) {
            preview.minBefore = preview.maxBefore = old;
            preview.minAfter = preview.maxAfter = now;
            first = false;
        }
        preview.minBefore = std::min(preview.minBefore, old);
        preview.maxBefore = std::max(preview.maxBefore, old);
        preview.minAfter = std::min(preview.minAfter, now);
        preview.maxAfter = std::max(preview.maxAfter, now);
        preview.changed += old != now ? 1 : 0;
        if (now < LowestRating || now > HighestRating) {
            const PlayerRecord &p = before[static_cast<std::size_t>(i)];
            preview.outside.push_back({i, playerName(p), teamName(model, p.Team), old, now});
        }
    }
    preview.outsideRange = static_cast<int>(preview.outside.size());
    return preview;
}

WritePreview bulkPreviewText(const BulkPreview &preview)
{
    WritePreview text;
    text.after = preview.after;
    if (preview.matched == 0) {
        text.summary = Text::tr("Nessun giocatore corrisponde al filtro: il comando non "
                                "cambierà nessun valore.");
        return text;
    }
    text.summary = Text::tr("%1 giocatori; %2 da %3 a %4")
                       .arg(preview.matched)
                       .arg(preview.column, range(preview.minBefore, preview.maxBefore),
                            range(preview.minAfter, preview.maxAfter));
    if (preview.changed < preview.matched)
        text.lines << Text::tr("%1 di questi giocatori mantengono il valore che hanno.")
                          .arg(preview.matched - preview.changed);
    if (preview.outsideRange > 0) {
        text.warning = Text::tr("Attenzione: nuovi valori fuori dall'intervallo %1 "
                                "(giocatori: %2).")
                           .arg(range(LowestRating, HighestRating))
                           .arg(preview.outsideRange);
        text.lines
            << Text::tr("Escono dall'intervallo %1:").arg(range(LowestRating, HighestRating));
        for (const BulkPreview::OutOfRange &o : preview.outside)
            text.lines << QString::fromUtf8("  %1 (%2): %3 → %4")
                              .arg(o.player, o.team)
                              .arg(o.before)
                              .arg(o.after);
    }
    return text;
}
