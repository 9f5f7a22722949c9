/*
 * Serves two fixed reports whose opponents are rebuilt from their rank in the famous arena.
 * asksForThem and namesOne look at a copy of the body, so the caller can still read it from the
 * start, while replay reads the body itself and turns the named report into a battle. The list and
 * the lookups share one static table, so the ids listed are the ones replay accepts.
 */
#include "ArenaReports.h"

#include <vector>

#include "ArenaPlayers.h"
#include "BattleSides.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {

namespace {

/// One kept arena report, as its row shows it.
struct ArenaReport {
    const char* reportId;
    int won;
    int opponentRank;  ///< the famous arena's player it was fought against
    int round;
    int stage;
    int score;
    int rank;
    int promoted;
    int hoursAgo;
};

const std::vector<ArenaReport>& reports()
{
    // Built on the first call and kept until the program ends, so the pointers find returns stay
    // valid.
    static const std::vector<ArenaReport> kept = {{"arena-r1", 1, 16, 1, 1, 3, 16, 1, 2},
                                                  {"arena-r2", 0, 1, 1, 2, 1, 8, 0, 1}};
    return kept;
}

const ArenaReport* find(const std::string& reportId)
{
    for (const ArenaReport& report : reports()) {
        if (reportId == report.reportId) return &report;
    }
    return nullptr;
}

/// The report id a 406 body names, read from a copy; empty when cut.
std::string namedId(const eng::Text& body)
{
    eng::Text copy;
    copy.assign(body.str());
    std::string id;
    return ParseUtil::readString(copy, id) ? id : std::string();
}

}  // namespace

bool ArenaReports::asksForThem(const eng::Text& body)
{
    eng::Text copy;
    copy.assign(body.str());
    int type = 0;
    return ParseUtil::readInt(copy, type) && type == kType;
}

bool ArenaReports::namesOne(const eng::Text& body)
{
    // A cut body gives an empty id, which equals no report's id and so needs no case of its own.
    return find(namedId(body)) != nullptr;
}

std::string ArenaReports::list(std::int64_t now)
{
    BodyWriter out;
    out.i32(kType).i16(static_cast<short>(reports().size()));
    for (const ArenaReport& report : reports()) {
        const ArenaPlayer opponent = ArenaPlayers::player(1, report.opponentRank);
        out.str(report.reportId).u8(report.won).str(opponent.id).str(opponent.name).i32(opponent.level);
        // Dated relative to the request: a report 2 hours old is stamped now - 7200, and its age
        // stays the same however late the list is asked for.
        out.i32(static_cast<int>(now - 3600 * report.hoursAgo)).i32(report.round).i32(report.stage);
        out.i32(report.score).i32(opponent.pic).i32(report.rank).i32(report.promoted);
    }
    return out;
}

std::optional<PkBattle> ArenaReports::replay(eng::Text& body, const Role& role, const GameData& data)
{
    std::string reportId;
    if (!ParseUtil::readString(body, reportId)) return std::nullopt;
    const ArenaReport* report = find(reportId);
    if (report == nullptr) return std::nullopt;
    const ArenaPlayer opponent = ArenaPlayers::player(1, report->opponentRank);
    PkBattle battle;
    // Built before the opponent, whose hit points are copied from it below.
    battle.own = BattleSides::role(role, data, BattleSide::kReplayBattle);
    battle.opponent.playerType = BattleSide::kRole;
    battle.opponent.id = opponent.id;
    battle.opponent.name = opponent.name;
    battle.opponent.level = opponent.level;
    // An even fight: the player has the role's hp.
    battle.opponent.hp = battle.own.hp;
    battle.opponent.battleType = BattleSide::kReplayBattle;
    for (const OwnedCard& card : ArenaPlayers::team(opponent)) {
        battle.opponent.cards.push_back(BattleSides::fighter(card, data));
    }
    battle.fight.kind = PkFight::kReplay;
    battle.fight.opponent.id = opponent.id;
    battle.fight.opponent.name = opponent.name;
    battle.fight.opponent.level = opponent.level;
    return battle;
}

}  // namespace devserver
