/*
 * Files PK reports in a role's standing and converts battle sides to and from the smaller form a
 * report stores. team() strips a side down to identity, hp and cards, and side() builds it up
 * again for a replay.
 */
#include "PkReports.h"

#include "BattleSides.h"

namespace devserver {

namespace {

std::vector<PkCard> keptCards(const std::vector<BattleFighter>& fighters)
{
    std::vector<PkCard> cards;
    for (const BattleFighter& f : fighters) cards.push_back(PkCard{f.playerCardId, f.cardId, f.level, f.exp});
    return cards;
}

// Rebuilds fighters from the four kept fields; BattleSides::fighter() works out the rest from the
// game data.
std::vector<BattleFighter> fighters(const std::vector<PkCard>& cards, const GameData& data)
{
    std::vector<BattleFighter> out;
    for (const PkCard& kept : cards) {
        OwnedCard card;
        card.playerCardId = kept.playerCardId;
        card.cardId = kept.cardId;
        card.level = kept.level;
        card.exp = kept.exp;
        out.push_back(BattleSides::fighter(card, data));
    }
    return out;
}

}  // namespace

void PkReports::keep(PkStanding& standing, PkReport report)
{
    report.reportId = "pk" + std::to_string(++standing.lastReportNumber);
    // Read before the move below, which leaves `report` unusable.
    const int type = report.type;
    standing.reports.insert(standing.reports.begin(), std::move(report));
    int seen = 0;
    std::vector<PkReport> kept;
    for (PkReport& r : standing.reports) {
        // The list is newest first, so the 21st report of this type is the oldest one. Reports of
        // the other type pass uncounted.
        if (r.type == type && ++seen > kKept) continue;
        kept.push_back(std::move(r));
    }
    standing.reports = std::move(kept);
}

// The pointer leads into standing.reports, which keep() rebuilds, so do not hold it across a
// keep().
const PkReport* PkReports::find(const PkStanding& standing, const std::string& reportId)
{
    for (const PkReport& report : standing.reports) {
        if (report.reportId == reportId) return &report;
    }
    return nullptr;
}

PkTeam PkReports::team(const BattleSide& side)
{
    PkTeam team;
    team.playerType = side.playerType;
    team.id = side.id;
    team.name = side.name;
    team.level = side.level;
    team.hp = side.hp;
    team.cardGroupId = side.cardGroupId;
    team.cards = keptCards(side.cards);
    team.reinforcements = keptCards(side.reinforcements);
    return team;
}

BattleSide PkReports::side(const PkTeam& team, const GameData& data, int battleType)
{
    BattleSide side;
    side.playerType = team.playerType;
    side.id = team.id;
    side.name = team.name;
    side.level = team.level;
    side.hp = team.hp;
    side.cardGroupId = team.cardGroupId;
    side.cards = fighters(team.cards, data);
    side.reinforcements = fighters(team.reinforcements, data);
    side.battleType = battleType;
    return side;
}

}  // namespace devserver
