/*
 * Runs the tower and DLD commands for one role against the loaded game tables. The dispatcher
 * picks a handler, which returns its refusals before it changes the role. Commands that finish at
 * once put their answer in the outcome's frames; a fight command takes its musou point and returns
 * an opponent with a record of what is at stake. Progress, a fought-over position or a DLD entry
 * changes only when that record comes back to be settled as a win. The table check covers what the
 * handlers look up, so it belongs before the first request.
 */
#include "TowerService.h"

#include <algorithm>
#include <limits>

#include "BattleSides.h"
#include "Records.h"
#include "engine/core/Log.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {

namespace {

constexpr int kAccepted = 1;
constexpr int kPositions = 3;
constexpr int kHolderLevel = 20;
/// The NPC holders of positions 2 and 3 of every cleared tower.
constexpr const char* kHolderIds[] = {"tower-npc-2", "tower-npc-3"};
constexpr const char* kHolderNames[] = {"Zhou Tai", "Xu Sheng"};
constexpr int kHolderCards[] = {1015, 1016, 1017};
/// The monsters of a DLD list, one per star rank from 1.
constexpr int kDldMonsters[TowerService::kDldSize] = {1, 2, 3, 4, 5};

// Builds an outcome with one frame and both change flags false; a handler that altered the role
// sets the flags itself afterwards.
TowerOutcome answered(short command, const BodyWriter& body)
{
    TowerOutcome outcome;
    outcome.frames.push_back(WireFrame{command, body.bytes()});
    return outcome;
}

// Only the pointer is kept, so the text must outlive the outcome; the string constants of
// TowerService do.
TowerOutcome refused(const char* text)
{
    TowerOutcome outcome;
    outcome.refusal = text;
    return outcome;
}

TowerOutcome unreadableBody()
{
    TowerOutcome outcome;
    outcome.unreadable = true;
    return outcome;
}

/// Monster `monsterId` as a tower opponent of level `level`: the towers'
/// defenders grow with the climb rather than with the monster table, so
/// that a role fresh past the campaign can win the first passes.
std::optional<BattleSide> towerOpponent(int monsterId, int level, int battleType, const GameData& data)
{
    // An unknown monster gives an empty optional, which is passed on so that callers can stop
    // before they charge a point.
    std::optional<BattleSide> side = BattleSides::monster(monsterId, data, battleType);
    if (!side) return side;
    side->level = level;
    // Side and cards are both rescaled, since the side brought the monster's own values. For tower
    // 3 the side gets 3 * kMonsterHpPerLevel hit points, and each card takes its level 3 attack
    // and hp from the card table.
    side->hp = BattleSides::kMonsterHpPerLevel * level;
    for (BattleFighter& card : side->cards) {
        const auto [attack, hp] = data.stats(card.cardId, level);
        card.level = level;
        card.attack = attack;
        card.hp = hp;
    }
    return side;
}

// Valid for positions 2 and 3 only: the position minus 2 indexes the two-element id and name
// arrays, so 2 gives index 0 and 3 gives index 1. The first holder card doubles as the head.
TowerHolder npcHolder(int position)
{
    TowerHolder holder{
        kHolderIds[position - 2], kHolderNames[position - 2], kHolderCards[0], kHolderLevel, position, {}};
    for (int cardId : kHolderCards) holder.cards.emplace_back(cardId, kHolderLevel);
    return holder;
}

TowerHolder roleHolder(const Role& role)
{
    // The head is the first card the role owns, not the first of the current group, and 0 when it
    // owns none.
    TowerHolder holder{role.playerId, role.name,          role.cards.empty() ? 0 : role.cards.front().cardId,
                       role.level,    role.tower.heldPos, {}};
    auto group = role.groups.find(role.currentGroupId);
    if (group == role.groups.end()) return holder;
    for (const std::string& id : group->second) {
        // The limit counts cards actually added, so an id in the group that matches no owned card
        // is skipped without using up a place.
        if (holder.cards.size() == static_cast<std::size_t>(BattleSides::kMonsterCards)) break;
        if (const OwnedCard* card = role.findCard(id)) holder.cards.emplace_back(card->cardId, card->level);
    }
    return holder;
}

std::string holderRecord(const TowerHolder& holder)
{
    // The field order is the wire layout. The card count has to precede the cards, because it
    // tells the reader how many id and level pairs follow before the fixed holding values.
    BodyWriter body;
    body.str(holder.playerId)
        .str(holder.name)
        .i32(holder.headId)
        .i32(holder.level)
        .u8(holder.position)
        .i16(static_cast<short>(holder.cards.size()));
    for (const auto& [cardId, level] : holder.cards) body.i32(cardId).i32(level);
    body.i32(TowerService::kHoldMillis)
        .i32(0)
        .i32(TowerService::kRewardType)
        .i32(TowerService::kRewardValue)
        .i32(TowerService::kSpeed)
        .i32(TowerService::kSpeedTime);
    return body;
}

}  // namespace

bool TowerService::handles(short command)
{
    switch (command) {
        case kCmdTowerList:
        case kCmdTowerPassFight:
        case kCmdBuyMusouPoint:
        case kCmdTowerOccupyInfo:
        case kCmdTowerOccupy:
        case kCmdDldList:
        case kCmdDldRefresh:
        case kCmdDldFight:
            return true;
        default:
            return false;
    }
}

bool TowerService::checkData(const GameData& data)
{
    const TowerTables& tables = data.towerTables();
    if (tables.towers().empty() || tables.pass(1) == nullptr) {
        eng::log("devserver: the tower tables have no tower or no pass 1");
        return false;
    }
    for (const TowerRow& tower : tables.towers()) {
        // Pass ids run on across towers, so the loop from 1 to a tower's highest id also revisits
        // earlier towers' passes. Ids absent from the table are skipped; only a pass that exists
        // must have its monster.
        for (int id = 1; id <= tables.lastPassOf(tower.towerId); ++id) {
            const TowerPassRow* pass = tables.pass(id);
            if (pass != nullptr && data.monster(pass->monsterId) == nullptr) {
                eng::log("devserver: the monster table has no monster %d of pass %d", pass->monsterId, id);
                return false;
            }
        }
    }
    for (int cardId : kHolderCards) {
        if (data.card(cardId) == nullptr) {
            eng::log("devserver: the card table has no tower holder card %d", cardId);
            return false;
        }
    }
    for (int monsterId : kDldMonsters) {
        if (data.monster(monsterId) == nullptr) {
            eng::log("devserver: the monster table has no DLD monster %d", monsterId);
            return false;
        }
    }
    if (data.monster(kHolderMonster) == nullptr) {
        eng::log("devserver: the monster table has no tower holder monster %d", kHolderMonster);
        return false;
    }
    // The handlers read these constants with a fallback of 0, which would make points and
    // refreshes free; this check keeps such tables from passing.
    if (!data.constant(kPointPriceConstant) || !data.constant(kRefreshPriceConstant)) {
        eng::log("devserver: the constant table lacks the musou point price %d or the DLD refresh price %d",
                 kPointPriceConstant, kRefreshPriceConstant);
        return false;
    }
    return true;
}

std::int64_t TowerService::refreshPrice(std::int64_t remaining, int minutePrice)
{
    // Rounds up to started minutes: 60 seconds left gives 59 / 60 + 1 = 1 minute, 61 gives 60 / 60
    // + 1 = 2. The separate case for zero or less is needed because the formula would turn 0 into
    // 1.
    const std::int64_t minutes = remaining <= 0 ? 0 : (remaining - 1) / 60 + 1;
    return minutes * minutePrice;
}

TowerService::TowerService(const GameData& data, std::int64_t now) : data_(data), now_(now) {}

TowerOutcome TowerService::answer(short command, Role& role, eng::Text& body) const
{
    switch (command) {
        case kCmdTowerList:
            return towerList(role);
        case kCmdTowerPassFight:
            return passFight(role, body);
        case kCmdBuyMusouPoint:
            return buyPoints(role, body);
        case kCmdTowerOccupyInfo:
            return positions(role, body);
        case kCmdTowerOccupy:
            return occupy(role, body);
        // The list and refresh commands share one handler and read nothing from the body; the flag
        // decides whether a new list is forced and which command the answer carries.
        case kCmdDldList:
            return dldList(role, false);
        case kCmdDldRefresh:
            return dldList(role, true);
        case kCmdDldFight:
            return dldFight(role, body);
        default:
            return unreadableBody();
    }
}

bool TowerService::cleared(const Role& role, int towerId) const
{
    const int last = data_.towerTables().lastPassOf(towerId);
    // The test for 0 matters: an unknown tower has last pass 0, which would otherwise count as
    // cleared for every role.
    return last != 0 && last <= role.tower.lastPass;
}

std::vector<TowerHolder> TowerService::holders(const Role& role, int towerId) const
{
    std::vector<TowerHolder> list;
    // The role's own holding takes the place of the NPC at that position. A role on position 2 of
    // a cleared tower yields itself at 2 and the NPC at 3, while position 1 is left out of the
    // list. An uncleared tower the role does not hold yields an empty list.
    const bool holdsHere = role.tower.heldTower == towerId && role.tower.heldPos != 0;
    for (int position = 1; position <= kPositions; ++position) {
        if (holdsHere && role.tower.heldPos == position) {
            list.push_back(roleHolder(role));
        } else if (position >= 2 && cleared(role, towerId)) {
            list.push_back(npcHolder(position));
        }
    }
    return list;
}

TowerOutcome TowerService::towerList(const Role& role) const
{
    // The towers up to the open one: the tower of the next pass, or all of
    // them once every pass is cleared.
    const std::vector<TowerRow>& towers = data_.towerTables().towers();
    // With lastPass 10, pass 11 decides the open tower; if that is the second in table order, two
    // towers are shown. If there is no pass 11, the full count set below stays.
    const TowerPassRow* next = data_.towerTables().pass(role.tower.lastPass + 1);
    std::size_t shown = towers.size();
    if (next != nullptr) {
        auto open =
            std::find_if(towers.begin(), towers.end(), [&](const TowerRow& t) { return t.towerId == next->towerId; });
        if (open != towers.end()) shown = static_cast<std::size_t>(open - towers.begin()) + 1;
    }
    BodyWriter body;
    body.i16(static_cast<short>(shown));
    for (std::size_t i = 0; i < shown; ++i) {
        // The name stays empty unless the role itself holds position 1, since the NPCs sit only on
        // 2 and 3.
        std::string king;
        for (const TowerHolder& holder : holders(role, towers[i].towerId)) {
            if (holder.position == 1) king = holder.name;
        }
        body.i32(towers[i].towerId).str(king);
    }
    body.i32(role.tower.lastPass).i32(role.tower.heldTower).u8(role.tower.heldPos);
    return answered(kCmdTowerList, body);
}

TowerOutcome TowerService::passFight(Role& role, eng::Text& body) const
{
    int passId = 0;
    if (!ParseUtil::readInt(body, passId)) return unreadableBody();
    const TowerPassRow* pass = data_.towerTables().pass(passId);
    if (pass == nullptr) return refused(kUnknownPass);
    // Cleared passes may be fought again and one new pass is open: with lastPass 4, passes 1 to 5
    // are accepted and 6 is refused.
    if (passId > role.tower.lastPass + 1) return refused(kPassNotOpen);
    if (role.assets.musouPoint < kFightCost) return refused(kNoPoints);
    TowerOutcome outcome;
    outcome.opponent = towerOpponent(pass->monsterId, pass->towerId, kPassBattle, data_);
    // The opponent must exist before the point is taken, so a failed lookup costs the role
    // nothing.
    if (!outcome.opponent) return unreadableBody();
    role.assets.musouPoint -= kFightCost;
    outcome.changed = true;
    outcome.assetsChanged = true;
    outcome.fight.kind = TowerFight::kPass;
    outcome.fight.passId = passId;
    return outcome;
}

TowerOutcome TowerService::buyPoints(Role& role, eng::Text& body) const
{
    int count = 0;
    if (!ParseUtil::readInt(body, count)) return unreadableBody();
    if (count <= 0) return refused(kBadCount);
    // The product is formed in 64 bits because a large count times the price can exceed an int;
    // computed in an int it could wrap and slip past the gold check.
    const std::int64_t price = static_cast<std::int64_t>(count) * data_.constant(kPointPriceConstant).value_or(0);
    if (price > role.assets.gold) return refused(kTooLittleGold);
    // Guards the point total, again in 64 bits, and stands before the gold is taken so that a
    // refusal leaves both balances as they were.
    if (static_cast<std::int64_t>(role.assets.musouPoint) + count > std::numeric_limits<int>::max()) {
        return refused(kBadCount);
    }
    role.assets.gold -= static_cast<int>(price);
    role.assets.musouPoint += count;
    TowerOutcome outcome = answered(kCmdBuyMusouPoint, BodyWriter());
    outcome.changed = true;
    outcome.assetsChanged = true;
    return outcome;
}

TowerOutcome TowerService::positions(const Role& role, eng::Text& body) const
{
    int towerId = 0;
    if (!ParseUtil::readInt(body, towerId)) return unreadableBody();
    const std::vector<TowerHolder> list = holders(role, towerId);
    BodyWriter answer;
    // The count goes first and the records follow in position order. A tower without holders is
    // still answered, with a count of 0.
    answer.i16(static_cast<short>(list.size()));
    for (const TowerHolder& holder : list) answer.raw(holderRecord(holder));
    answer.i32(0);  // attack cool-down: none here
    return answered(kCmdTowerOccupyInfo, answer);
}

TowerOutcome TowerService::occupy(Role& role, eng::Text& body) const
{
    int towerId = 0;
    int position = 0;
    if (!ParseUtil::readInt(body, towerId) || !ParseUtil::readInt(body, position)) return unreadableBody();
    if (position < 1 || position > kPositions) return refused(kUnknownPosition);
    if (!cleared(role, towerId)) return refused(kTowerNotCleared);
    // Refusing the role's own position here means that a holder found in the list below is always
    // an NPC.
    if (role.tower.heldTower == towerId && role.tower.heldPos == position) return refused(kAlreadyHeld);
    const std::vector<TowerHolder> list = holders(role, towerId);
    auto holder = std::find_if(list.begin(), list.end(), [&](const TowerHolder& h) { return h.position == position; });
    // The tower is cleared at this point, so positions 2 and 3 have a holder and only position 1
    // can be free. Taking it costs no musou point and starts no battle.
    if (holder == list.end()) {
        // A free position is the role's at once; it gives up the one it held.
        role.tower.heldTower = towerId;
        role.tower.heldPos = position;
        TowerOutcome outcome = answered(kCmdTowerOccupy, BodyWriter().u8(kAccepted).u8(1));
        outcome.changed = true;
        return outcome;
    }
    if (role.assets.musouPoint < kFightCost) return refused(kNoPoints);
    TowerOutcome outcome;
    outcome.opponent = towerOpponent(kHolderMonster, towerId, kOccupyBattle, data_);
    if (!outcome.opponent) return unreadableBody();
    // The fight uses the fixed holder monster, so its name is replaced by that of the NPC shown on
    // the position.
    outcome.opponent->name = holder->name;
    role.assets.musouPoint -= kFightCost;
    outcome.changed = true;
    outcome.assetsChanged = true;
    // Only the target is recorded; the role keeps its present position until settleWin moves it,
    // so a lost attack costs the point alone.
    outcome.fight.kind = TowerFight::kOccupy;
    outcome.fight.towerId = towerId;
    outcome.fight.position = position;
    return outcome;
}

void TowerService::freshDldList(Role& role) const
{
    // Ids continue from nextDldId and are not reused: a list with ids 1 to 5 is followed by 6 to
    // 10. A fight begun on the old list therefore cannot match an entry of the new one. Star ranks
    // run from 1 to 5 with the monsters.
    role.tower.dld.clear();
    for (int i = 0; i < kDldSize; ++i)
        role.tower.dld.push_back(DldEntry{role.tower.nextDldId++, kDldMonsters[i], i + 1});
    role.tower.dldRefreshTime = now_ + kDldRefreshSeconds;
}

TowerOutcome TowerService::dldList(Role& role, bool refresh) const
{
    TowerOutcome outcome;
    // A refresh is charged only while entries remain and the free time lies ahead; an emptied list
    // is replaced without cost. The price must be worked out before freshDldList, which overwrites
    // the refresh time it depends on.
    if (refresh && !role.tower.dld.empty() && role.tower.dldRefreshTime > now_) {
        const std::int64_t price =
            refreshPrice(role.tower.dldRefreshTime - now_, data_.constant(kRefreshPriceConstant).value_or(0));
        if (price > role.assets.gold) return refused(kTooLittleGold);
        role.assets.gold -= static_cast<int>(price);
        outcome.assetsChanged = price > 0;
    }
    // A plain list request also creates a list when there is none, either on first use or after
    // the last entry was won.
    if (refresh || role.tower.dld.empty()) {
        freshDldList(role);
        outcome.changed = true;
    }
    BodyWriter body;
    body.i32(Records::wireTime(role.tower.dldRefreshTime)).i16(static_cast<short>(role.tower.dld.size()));
    for (const DldEntry& entry : role.tower.dld) {
        // Entries loaded from a save are checked for being whole numbers, not for naming a known
        // monster, so a missing row is written with an empty name, card 0 and level 1.
        const MonsterRow* monster = data_.monster(entry.monsterId);
        const std::string name = monster ? monster->name : std::string();
        body.i32(entry.id)
            .str(name)
            .i32(monster ? monster->cardId : 0)
            .i32(monster ? monster->level : 1)
            .i32(entry.star)
            .str("Defeat " + name + ".")
            .i32(kFightCost)
            .i32(entry.monsterId)
            .str(name);
    }
    outcome.frames.push_back(WireFrame{refresh ? kCmdDldRefresh : kCmdDldList, body.bytes()});
    return outcome;
}

TowerOutcome TowerService::dldFight(Role& role, eng::Text& body) const
{
    int entryId = 0;
    if (!ParseUtil::readInt(body, entryId)) return unreadableBody();
    auto entry =
        std::find_if(role.tower.dld.begin(), role.tower.dld.end(), [&](const DldEntry& e) { return e.id == entryId; });
    if (entry == role.tower.dld.end()) return refused(kUnknownDld);
    if (role.assets.musouPoint < kFightCost) return refused(kNoPoints);
    TowerOutcome outcome;
    outcome.opponent = BattleSides::monster(entry->monsterId, data_, kDldBattle);
    if (!outcome.opponent) return unreadableBody();
    // The entry stays on the list during the fight and leaves it in settleWin, so after a defeat
    // it can be fought again for another point.
    role.assets.musouPoint -= kFightCost;
    outcome.changed = true;
    outcome.assetsChanged = true;
    outcome.fight.kind = TowerFight::kDld;
    outcome.fight.dldId = entryId;
    return outcome;
}

std::vector<WireFrame> TowerService::settleWin(Role& role, const TowerFight& fight) const
{
    switch (fight.kind) {
        case TowerFight::kPass:
            // Taking the maximum keeps a repeated pass from lowering progress: winning pass 3 with
            // lastPass 7 leaves 7.
            role.tower.lastPass = std::max(role.tower.lastPass, fight.passId);
            return {WireFrame{kCmdTowerPassed, BodyWriter().i32(fight.passId).bytes()}};
        case TowerFight::kOccupy:
            role.tower.heldTower = fight.towerId;
            role.tower.heldPos = fight.position;
            return {WireFrame{kCmdOccupyResult, BodyWriter().u8(kAccepted).u8(1).bytes()}};
        case TowerFight::kDld: {
            auto& list = role.tower.dld;
            // Matching by id makes this harmless when the list was refreshed during the battle: no
            // entry matches and nothing is removed.
            list.erase(std::remove_if(list.begin(), list.end(), [&](const DldEntry& e) { return e.id == fight.dldId; }),
                       list.end());
            return {};
        }
        default:
            return {};
    }
}

}  // namespace devserver
