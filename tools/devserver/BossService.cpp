/*
 * Answers the world boss commands and books the result of a boss fight. The answer method
 * dispatches a command to a handler, which returns a BossOutcome holding a frame, a refusal text,
 * an unreadable mark or, for an attack, the opponent to fight. An attack changes nothing by
 * itself: the boss's hit points, the role's damage and its cool-down move only when settle is
 * called with the ended battle. Standings live in the shared BossState of the world, so the
 * service object keeps none of its own.
 */
#include "BossService.h"

#include <algorithm>

#include "BattleSides.h"
#include "BossRanking.h"
#include "Records.h"
#include "engine/core/Log.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {

namespace {

constexpr int kAccepted = 1;

BossOutcome answered(short command, const BodyWriter& body)
{
    BossOutcome outcome;
    outcome.frames.push_back(WireFrame{command, body.bytes()});
    return outcome;
}

// Only the pointer is kept, so the text must outlive the outcome; the callers here pass the
// class's string constants.
BossOutcome refused(const char* text)
{
    BossOutcome outcome;
    outcome.refusal = text;
    return outcome;
}

BossOutcome unreadableBody()
{
    BossOutcome outcome;
    outcome.unreadable = true;
    return outcome;
}

}  // namespace

// Must list the same commands as the switch in answer, which reports a command it does not know as
// an unreadable body.
bool BossService::handles(short command)
{
    switch (command) {
        case kCmdBossAttack:
        case kCmdBossTime:
        case kCmdBossInfo:
        case kCmdBossRankList:
        case kCmdBossResetCoolDown:
        case kCmdBossEnhance:
            return true;
        default:
            return false;
    }
}

bool BossService::checkData(const GameData& data)
{
    if (data.monster(kBossMonster) == nullptr) {
        eng::log("devserver: the monster table has no world boss %d", kBossMonster);
        return false;
    }
    if (!data.constant(kMinutePriceConstant)) {
        eng::log("devserver: the constant table has no boss cool-down price %d", kMinutePriceConstant);
        return false;
    }
    if (data.bossEnhance(1) == nullptr) {
        eng::log("devserver: the boss enhance table has no level 1");
        return false;
    }
    return true;
}

int BossService::resetPrice(std::int64_t remaining, int minutePrice)
{
    // Rounds up to started minutes: 1 and 60 seconds both cost one minute, 61 seconds cost two,
    // and a cool-down already over costs nothing.
    const std::int64_t minutes = remaining <= 0 ? 0 : (remaining - 1) / 60 + 1;
    return static_cast<int>(minutes) * minutePrice;
}

BossService::BossService(World& world, const GameData& data, const BossWindow& window, std::int64_t now)
    : world_(world), data_(data), window_(window), now_(now)
{
}

BossOutcome BossService::answer(short command, Role& role, eng::Text& body)
{
    switch (command) {
        case kCmdBossTime:
            return answered(command,
                            BodyWriter().i32(Records::wireTime(window_.start)).i32(Records::wireTime(window_.end)));
        case kCmdBossInfo:
            return info(role);
        case kCmdBossAttack:
            return attack(role, body);
        case kCmdBossRankList:
            return rankList();
        case kCmdBossResetCoolDown:
            return resetCoolDown(role);
        case kCmdBossEnhance:
            return enhance(role, body);
        default:
            return unreadableBody();
    }
}

// Returns a copy and uses find, so merely asking adds no entry to the saved map. Changes have to
// go through the map itself.
BossStanding BossService::standingOf(const Role& role) const
{
    auto it = world_.boss().roles.find(role.playerId);
    return it == world_.boss().roles.end() ? BossStanding{} : it->second;
}

BossOutcome BossService::info(const Role& role) const
{
    const MonsterRow* boss = data_.monster(kBossMonster);
    const BossStanding standing = standingOf(role);
    // The order of these calls is the wire layout. The current hit points come before the full
    // ones, and the rank is 0 for a role without damage.
    return answered(kCmdBossInfo, BodyWriter()
                                      .i32(kBossMonster)
                                      .str(boss ? boss->name : std::string())
                                      .str(kDescription)
                                      .i32(world_.boss().hp)
                                      .i32(BossState::kFullHp)
                                      .i32(Records::wireTime(standing.coolDownEnd))
                                      .i32(BossRanking::rankOf(world_, role.playerId))
                                      .i32(standing.enhance));
}

BossOutcome BossService::attack(const Role& role, eng::Text& body) const
{
    unsigned char one = 0;
    // The value is not used, but the byte must be present: a body without it is unreadable,
    // whatever the state of the boss.
    if (!ParseUtil::readByte(body, one)) return unreadableBody();
    if (!window_.isOpen(now_)) return refused(kNotOpen);
    if (world_.boss().hp <= 0) return refused(kFallen);
    // An end equal to the current time no longer blocks, which is what lets an attack follow a
    // bought reset in the same second.
    if (standingOf(role).coolDownEnd > now_) return refused(kCooling);
    BossOutcome outcome;
    // The opponent's hit points come from the monster's level, not from the shared boss pool;
    // settle carries the loss over.
    outcome.opponent = BattleSides::monster(kBossMonster, data_, BattleSide::kBossBattle);
    if (!outcome.opponent) return unreadableBody();
    return outcome;
}

BossOutcome BossService::rankList() const
{
    const std::vector<BossRankRow> rows = BossRanking::rows(world_);
    BodyWriter body;
    // The count goes first, so it has to match the number of rows written after it.
    body.i16(static_cast<short>(rows.size()));
    for (const BossRankRow& row : rows) {
        body.str(row.id).str(row.name).i32(row.pic).u8(row.evolveStatus).i32(row.level).i32(row.score).i32(row.rank);
    }
    return answered(kCmdBossRankList, body);
}

BossOutcome BossService::resetCoolDown(Role& role)
{
    // Creates the standing when the role has none. Its cool-down end of 0 lies in the past, so the
    // price is 0 and the reset is accepted free of charge.
    BossStanding& standing = world_.boss().roles[role.playerId];
    const int price = resetPrice(standing.coolDownEnd - now_, data_.constant(kMinutePriceConstant).value_or(0));
    if (role.assets.gold < price) return refused(kTooLittleGold);
    role.assets.gold -= price;
    standing.coolDownEnd = now_;
    BossOutcome outcome =
        answered(kCmdBossResetCoolDown, BodyWriter().u8(kAccepted).i32(Records::wireTime(standing.coolDownEnd)));
    outcome.changed = outcome.assetsChanged = true;
    return outcome;
}

BossOutcome BossService::enhance(Role& role, eng::Text& body)
{
    unsigned char option = 0;
    if (!ParseUtil::readByte(body, option)) return unreadableBody();
    if (option != kSilver && option != kGold) return refused(kUnknownOption);
    const BossStanding current = standingOf(role);
    // The row of the level being tried for holds its prices; when the table has no such row, the
    // role is at the top.
    const BossEnhanceRow* next = data_.bossEnhance(current.enhance + 1);
    if (next == nullptr) return refused(kAtTop);
    // A reference, so the subtraction below takes the price straight from the role's gold or
    // silver.
    int& purse = option == kGold ? role.assets.gold : role.assets.silver;
    const int price = option == kGold ? next->goldCost : next->silverCost;
    if (purse < price) return refused(option == kGold ? kTooLittleGold : kTooLittleSilver);
    // Paid before success is known, so a failed silver attempt costs its full price as well.
    purse -= price;
    // Taken only after the refusals, so a refused attempt leaves no new entry in the map.
    BossStanding& standing = world_.boss().roles[role.playerId];
    bool succeeded = true;
    if (option == kSilver) {
        // Every second silver attempt at a level succeeds.
        standing.silverTries = (standing.silverTries + 1) % 2;
        succeeded = standing.silverTries == 0;
    }
    if (succeeded) {
        ++standing.enhance;
        // Also clears a failed silver attempt when gold raises the level, so silver at the next
        // level starts from its first try.
        standing.silverTries = 0;
    }
    // current is the copy made before the change, so this names the level tried for in both cases.
    eng::log("devserver: role %s %s its boss bonus to level %d", role.playerId.c_str(),
             succeeded ? "raised" : "failed to raise", current.enhance + 1);
    BossOutcome outcome = answered(kCmdBossEnhance, BodyWriter().u8(kAccepted).u8(succeeded ? 1 : 0));
    outcome.changed = outcome.assetsChanged = true;
    return outcome;
}

// Nothing here marks the battle as settled, so the caller must pass an ended battle once; a second
// call would add its damage again.
bool BossService::settle(Role& role, const RoleBattle& battle)
{
    if (battle.result == 0 || battle.opponent.battleType != BattleSide::kBossBattle) return false;
    BossState& boss = world_.boss();
    const int lost = std::max(0, battle.opponentCamp.maxHp - battle.opponentCamp.hp);
    // Fights of several roles can overlap, so the pool may have shrunk since this one began. With
    // 300 left, a fight that took 600 counts as 300, and the shared hit points do not drop below
    // 0.
    const int damage = std::min(lost, boss.hp);
    boss.hp -= damage;
    BossStanding& standing = boss.roles[role.playerId];
    standing.damage += damage;
    // Starts from the time of this request, and also after a fight that did no damage.
    standing.coolDownEnd = now_ + kCoolDownSeconds;
    eng::log("devserver: role %s took %d HP off the world boss (%d left)", role.playerId.c_str(), damage, boss.hp);
    return true;
}

}  // namespace devserver
