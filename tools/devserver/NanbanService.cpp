/*
 * Runs a defence fought round by round against a repeating row of monsters, with a card group, a
 * props shop and resets. The role saves a group, beginDefence() names the opponent, the caller
 * builds the own side with defenders() and plays the battle, and settle() then moves the run on or
 * takes its toll. All progress lives in role.nanban; the service itself adds just the game data
 * and the VIP level it was built with. Commands check everything first and change the role last,
 * and the caller must save it when the outcome says changed.
 */
#include "NanbanService.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "BattleRules.h"
#include "BattleSides.h"
#include "engine/core/Log.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {

namespace {

/// One offer of the props shop. Type 1: the client looks for the prop's
/// configuration row, and shows no picture without one.
struct PropOffer {
    // The key under which a role's purchases, stock and active buffs are kept.
    int id;
    const char* name;
    const char* description;
    // Compared with the purchases made, not with the stock, so using a prop does not free a place.
    // A reset does not clear those purchases.
    int limit;
    // In the run's coins, not in the role's gold.
    int price;
};

constexpr int kOfferType = 1;

constexpr PropOffer kOffers[] = {
    {1, "Healing Draught", "Steadies the defenders for the coming round.", 3, 50},
    {2, "War Drum", "Rouses every living card of the group for the coming round.", 2, 80},
    {3, "Iron Shield", "Guards the chosen cards in the coming round.", 1, 120},
};

// Null for an id that is not on offer; callers must test for it.
const PropOffer* offer(int propsId)
{
    for (const PropOffer& o : kOffers) {
        if (o.id == propsId) return &o;
    }
    return nullptr;
}

NanbanOutcome answered(short command, std::string body, bool changed = false)
{
    NanbanOutcome outcome;
    outcome.frames.push_back(WireFrame{command, std::move(body)});
    outcome.changed = changed;
    return outcome;
}

NanbanOutcome refused(const char* text)
{
    NanbanOutcome outcome;
    outcome.refusal = text;
    return outcome;
}

NanbanOutcome unreadableBody()
{
    NanbanOutcome outcome;
    outcome.unreadable = true;
    return outcome;
}

bool contains(const std::vector<std::string>& ids, const std::string& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

/// Reads an i16 count and that many strings; false on a cut body.
bool readIds(eng::Text& body, std::vector<std::string>& ids)
{
    short count = 0;
    // A negative count has to be stopped before resize(), where the cast would turn it into a huge
    // size. On a later failure the list is partly filled, so callers drop it.
    if (!ParseUtil::readShort(body, count) || count < 0) return false;
    ids.resize(static_cast<std::size_t>(count));
    for (std::string& id : ids) {
        if (!ParseUtil::readString(body, id)) return false;
    }
    return true;
}

}  // namespace

// Keep in step with the switch in answer(), whose default reports an unreadable body.
bool NanbanService::handles(short command)
{
    switch (command) {
        case kCmdNanbanBattleResult:
        case kCmdNanbanSaveGroup:
        case kCmdNanbanPropsShop:
        case kCmdNanbanProps:
        case kCmdNanbanDefense:
        case kCmdNanbanEnemyDetail:
        case kCmdNanbanReset:
        case kCmdNanbanGroup:
        case kCmdNanbanUseProp:
        case kCmdNanbanBuyProp:
        case kCmdNanbanVipRules:
        case kCmdNanbanBeginDefense:
            return true;
        default:
            return false;
    }
}

// Looks up each round monster in the table and stops at the first one missing, so that a gap shows
// before a role reaches that round.
bool NanbanService::checkData(const GameData& data)
{
    for (int monsterId : kRoundMonsters) {
        if (data.monster(monsterId) == nullptr) {
            eng::log("devserver: the monster table has no Nanban round monster %d", monsterId);
            return false;
        }
    }
    return true;
}

int NanbanService::monsterOf(int round)
{
    constexpr int count = static_cast<int>(sizeof(kRoundMonsters) / sizeof(kRoundMonsters[0]));
    // Round 1 takes the first monster, and the round after the last one starts the row again.
    // Rounds below 1 count as 1, which matters because enemyDetail() passes on a number from the
    // client and a negative index would read outside the array.
    return kRoundMonsters[(std::max(round, 1) - 1) % count];
}

// One paid reset per VIP level, none at level 0 and no more than kVipTiers.
int NanbanService::paidResetsAllowed(int vipLevel)
{
    return std::clamp(vipLevel, 0, kVipTiers);
}

NanbanOutcome NanbanService::answer(short command, Role& role, eng::Text& body) const
{
    switch (command) {
        case kCmdNanbanBattleResult: {
            // The result the client reports was settled when the battle
            // ended here; the answer is the view either way.
            int result = 0;
            // Read only to turn down a cut body; the value is not used.
            if (!ParseUtil::readInt(body, result)) return unreadableBody();
            NanbanOutcome outcome;
            outcome.frames.push_back(view(role));
            return outcome;
        }
        case kCmdNanbanGroup:
            return group(role);
        case kCmdNanbanSaveGroup:
            return saveGroup(role, body);
        case kCmdNanbanDefense:
            return defenceView(role);
        case kCmdNanbanEnemyDetail:
            return enemyDetail(body);
        case kCmdNanbanReset:
            return reset(role, body);
        case kCmdNanbanVipRules:
            return vipRules();
        case kCmdNanbanPropsShop:
            return propsShop(role);
        case kCmdNanbanBuyProp:
            return buyProp(role, body);
        case kCmdNanbanProps:
            return ownedProps(role);
        case kCmdNanbanUseProp:
            return useProp(role, body);
        case kCmdNanbanBeginDefense:
            return beginDefence(role);
        default:
            return unreadableBody();
    }
}

// The first reset is free, so it is taken off before counting the paid ones. At VIP 3 with 2
// resets made, 1 was paid and 2 are left; with none made, 3 are left. The outer max keeps the
// answer at 0 should the VIP level be lower than the resets already paid for.
int NanbanService::remainingResets(const Role& role) const
{
    const int paid = std::max(role.nanban.resets - 1, 0);
    return std::max(paidResetsAllowed(vipLevel_) - paid, 0);
}

// Serves both as the answer to the result command and as the view pushed to a session, so a change
// of layout reaches both.
WireFrame NanbanService::view(const Role& role) const
{
    const RoleNanban& n = role.nanban;
    return WireFrame{kCmdNanbanBattleResult, BodyWriter()
                                                 .i32(n.round)
                                                 .i32(n.resets)
                                                 .i32(remainingResets(role))
                                                 .i32(kResetPrice)
                                                 .i32(n.record)
                                                 .i32(n.lastResult)};
}

std::pair<std::vector<std::string>, int> NanbanService::groupOf(const Role& role) const
{
    // Until the role saves a group it has none: the client reads a group in
    // the record as a saved one and then no longer offers its card chooser.
    const RoleNanban& n = role.nanban;
    return {n.group, n.battleCount};
}

// The part shared by the group answer and the defence view. The battle cards are not marked one by
// one: the leading battleCount ids are the ones that fight, so the order of the group matters.
std::string NanbanService::groupRecord(const Role& role) const
{
    const RoleNanban& n = role.nanban;
    const auto [ids, battleCount] = groupOf(role);
    BodyWriter body;
    body.i32(battleCount).i16(static_cast<short>(ids.size()));
    for (const std::string& id : ids) {
        // A card the role no longer owns stays in the record with zeros, which keeps the count
        // written above true.
        int attack = 0;
        int hp = 0;
        if (const OwnedCard* card = role.findCard(id)) std::tie(attack, hp) = data_.stats(card->cardId, card->level);
        // Must follow the stats lookup, which would otherwise put the full HP back. A dead card
        // keeps its attack.
        if (contains(n.dead, id)) hp = 0;
        body.str(id).i32(hp).i32(attack);
    }
    body.i16(static_cast<short>(n.dead.size()));
    for (const std::string& id : n.dead) body.str(id);
    return body;
}

NanbanOutcome NanbanService::group(const Role& role) const
{
    return answered(kCmdNanbanGroup, groupRecord(role));
}

NanbanOutcome NanbanService::saveGroup(Role& role, eng::Text& body) const
{
    int battleCount = 0;
    std::vector<std::string> ids;
    if (!ParseUtil::readInt(body, battleCount) || !readIds(body, ids)) return unreadableBody();
    const int size = static_cast<int>(ids.size());
    // Bounds the size first, which also keeps the pairwise search below short.
    if (size > kGroupSize || battleCount < 0 || battleCount > kBattleCards || battleCount > size) {
        return refused(kGroupTooBig);
    }
    for (int i = 0; i < size; ++i) {
        if (role.findCard(ids[i]) == nullptr) return refused(kNotYourCard);
        // Looks for the same id among those before it. For a, b, a the third step finds position 0
        // instead of 2 and refuses.
        if (std::find(ids.begin(), ids.begin() + i, ids[i]) != ids.begin() + i) return refused(kCardTwice);
        // A dead card may stay in the group behind the battle cards, but not among them.
        if (i < battleCount && contains(role.nanban.dead, ids[i])) return refused(kDeadFighter);
    }
    // Reached only when each id has passed, so a refused list leaves the saved group as it was.
    role.nanban.group = std::move(ids);
    role.nanban.battleCount = battleCount;
    return answered(kCmdNanbanSaveGroup, BodyWriter().u8(1), true);
}

NanbanOutcome NanbanService::defenceView(const Role& role) const
{
    const RoleNanban& n = role.nanban;
    BodyWriter body;
    // The count written and the loop below share this capped number; if they differed, the client
    // would misread all that follows.
    const int buffs = std::min(static_cast<int>(n.buffs.size()), kMaxBuffs);
    body.i16(static_cast<short>(buffs));
    for (int i = 0; i < buffs; ++i) body.str(std::to_string(n.buffs[static_cast<std::size_t>(i)]));
    body.i32(n.round).i32(n.hp).i32(RoleNanban::kFullHp).i32(monsterOf(n.round)).raw(groupRecord(role));
    return answered(kCmdNanbanDefense, body);
}

// Takes the round from the client rather than from the role, so a round other than the current one
// can be looked up.
NanbanOutcome NanbanService::enemyDetail(eng::Text& body) const
{
    int round = 0;
    if (!ParseUtil::readInt(body, round)) return unreadableBody();
    const std::optional<BattleSide> enemy = BattleSides::monster(monsterOf(round), data_, kDefenceBattle);
    // A monster that yields no side is reported like a body that cannot be read.
    if (!enemy) return unreadableBody();
    const MonsterRow* row = data_.monster(monsterOf(round));
    BodyWriter detail;
    // The monster has no technologies: its four levels are 0.
    detail.i32(row->cardId).str(enemy->name).i32(enemy->level).i32(0).i32(0).i32(0).i32(0);
    detail.i16(static_cast<short>(enemy->cards.size()));
    for (const BattleFighter& card : enemy->cards)
        detail.i32(card.cardId).i32(card.level).i32(card.attack).i32(card.hp).i32(0);
    return answered(kCmdNanbanEnemyDetail, detail);
}

// Starts the run again at round 1 with full HP and no group. The record, coins, props and
// purchases are kept. A reset that is not granted is no refusal text but a 0 in the answer.
NanbanOutcome NanbanService::reset(Role& role, eng::Text& body) const
{
    int type = 0;
    if (!ParseUtil::readInt(body, type)) return unreadableBody();
    RoleNanban& n = role.nanban;
    // Whether the reset is paid follows the role's resets, whatever type the client sends.
    const bool paid = n.resets > 0;
    // A paid reset needs both a place left under the VIP level and the gold. At VIP 0 the free
    // first reset is therefore the only one.
    const bool granted = !paid || (remainingResets(role) > 0 && role.assets.gold >= kResetPrice);
    NanbanOutcome outcome;
    if (granted) {
        if (paid) role.assets.gold -= kResetPrice;
        n.round = 1;
        n.lastResult = 0;
        n.hp = RoleNanban::kFullHp;
        n.group.clear();
        n.battleCount = 0;
        n.dead.clear();
        n.buffs.clear();
        ++n.resets;
        outcome.changed = true;
        // The free reset spends no gold, so it needs no asset push.
        outcome.assetsChanged = paid;
    }
    // Built after the counter went up, so the client gets the number left after this reset: at VIP
    // 1 the free reset answers 1 and the paid one after it 0.
    outcome.frames.push_back(
        WireFrame{kCmdNanbanReset, BodyWriter().i32(granted ? 1 : 0).i32(n.record).i32(remainingResets(role))});
    return outcome;
}

NanbanOutcome NanbanService::vipRules() const
{
    BodyWriter body;
    body.i16(kVipTiers);
    // Tiers start at 1, as level 0 allows no paid reset; the price is the same for each.
    for (int tier = 1; tier <= kVipTiers; ++tier) body.i32(tier).i32(paidResetsAllowed(tier)).i32(kResetPrice);
    return answered(kCmdNanbanVipRules, body);
}

NanbanOutcome NanbanService::propsShop(const Role& role) const
{
    BodyWriter body;
    body.i32(role.nanban.coins).i16(static_cast<short>(std::size(kOffers)));
    for (const PropOffer& o : kOffers) {
        // A prop never bought has no entry in the map and is sent as 0.
        const auto bought = role.nanban.bought.find(o.id);
        body.i32(o.id)
            .str(o.name)
            .i32(kOfferType)
            .str("")
            .i32(bought == role.nanban.bought.end() ? 0 : bought->second)
            .i32(o.limit)
            .str(o.description)
            .i32(o.price);
    }
    return answered(kCmdNanbanPropsShop, body);
}

NanbanOutcome NanbanService::buyProp(Role& role, eng::Text& body) const
{
    int propsId = 0;
    if (!ParseUtil::readInt(body, propsId)) return unreadableBody();
    const PropOffer* o = offer(propsId);
    if (o == nullptr) return refused(kUnknownProp);
    RoleNanban& n = role.nanban;
    const auto bought = n.bought.find(propsId);
    // With a limit of 3, purchases pass at 0, 1 and 2 and are refused at 3.
    if (bought != n.bought.end() && bought->second >= o->limit) return refused(kSoldOut);
    if (n.coins < o->price) return refused(kTooFewCoins);
    n.coins -= o->price;
    // Two separate tallies, both starting from 0 when the id is new: purchases count towards the
    // limit, while the stock goes down with use.
    ++n.bought[propsId];
    ++n.props[propsId];
    return answered(kCmdNanbanBuyProp, BodyWriter().u8(1), true);
}

NanbanOutcome NanbanService::ownedProps(const Role& role) const
{
    BodyWriter body;
    body.i16(static_cast<short>(role.nanban.props.size()));
    for (const auto& [id, count] : role.nanban.props) {
        // The stock may hold an id that is not on offer, as the state file is not checked against
        // the offers; it is still listed with its count.
        const PropOffer* o = offer(id);
        body.i32(id).str(o != nullptr ? o->name : "").i32(count);
    }
    return answered(kCmdNanbanProps, body);
}

NanbanOutcome NanbanService::useProp(Role& role, eng::Text& body) const
{
    int propsId = 0;
    std::vector<std::string> ids;
    if (!ParseUtil::readInt(body, propsId) || !readIds(body, ids)) return unreadableBody();
    RoleNanban& n = role.nanban;
    const auto owned = n.props.find(propsId);
    if (owned == n.props.end() || owned->second <= 0) return refused(kPropNotOwned);
    const std::vector<std::string> members = groupOf(role).first;
    for (const std::string& id : ids) {
        if (!contains(members, id)) return refused(kNotInGroup);
    }
    // Tested before the prop is taken from the stock, so a full buff list costs the role nothing.
    if (static_cast<int>(n.buffs.size()) >= kMaxBuffs) return refused(kTooManyBuffs);
    // The entry goes when its last piece is used, so the owned list shows no zero counts. The
    // iterator is dead after the erase, hence propsId below.
    if (--owned->second == 0) n.props.erase(owned);
    n.buffs.push_back(propsId);
    return answered(kCmdNanbanUseProp, BodyWriter().u8(1), true);
}

// Changes nothing in the role; the round's outcome is written by settle() alone.
NanbanOutcome NanbanService::beginDefence(const Role& role) const
{
    const RoleNanban& n = role.nanban;
    // settle() sets 2 when the HP runs out, and only a reset opens the run again.
    if (n.lastResult == 2 || n.hp <= 0) return refused(kRunOver);
    if (fighters(role).empty()) return refused(kNoFighter);
    NanbanOutcome outcome;
    outcome.opponent = BattleSides::monster(monsterOf(n.round), data_, kDefenceBattle);
    if (!outcome.opponent) return unreadableBody();
    // Notes which round this battle is for, so settle() can tell whether the run has moved on
    // since.
    outcome.fight.round = n.round;
    outcome.fight.monsterId = monsterOf(n.round);
    return outcome;
}

// Keeps what else the base side carries and replaces its cards and HP with those of the run.
BattleSide NanbanService::defenders(const Role& role, BattleSide base) const
{
    base.cards.clear();
    base.reinforcements.clear();
    // The defence is fought with the run's HP, shown against the full HP.
    base.fullHp = RoleNanban::kFullHp;
    base.hp = role.nanban.hp;
    // The card pointer is used without a test because fighters() returns only ids the role still
    // owns.
    for (const std::string& id : fighters(role)) base.cards.push_back(BattleSides::fighter(*role.findCard(id), data_));
    return base;
}

// The battle cards still owned and alive, in group order. A dead one is not replaced from the rest
// of the group: with 3 battle cards out of 5 and one of them dead, 2 fight.
std::vector<std::string> NanbanService::fighters(const Role& role) const
{
    const auto [ids, battleCount] = groupOf(role);
    std::vector<std::string> living;
    for (int i = 0; i < battleCount && i < static_cast<int>(ids.size()); ++i) {
        const std::string& id = ids[static_cast<std::size_t>(i)];
        if (role.findCard(id) != nullptr && !contains(role.nanban.dead, id)) living.push_back(id);
    }
    return living;
}

// Applies a battle's result to the run and returns whether the role changed, which tells the
// caller to save.
bool NanbanService::settle(Role& role, const NanbanFight& fight, int result) const
{
    RoleNanban& n = role.nanban;
    // Rounds start at 1, so round 0 belongs to no run, and a result of 0 settles nothing. A
    // differing round means that the run has moved on since the battle began, for instance through
    // a reset from round 4.
    if (fight.round == 0 || result == 0 || fight.round != n.round) return false;
    // Buffs last for one settled battle, won or lost.
    n.buffs.clear();
    if (result == BattleRules::kWin) {
        // After a reset the round is low again, so winning round 3 must not lower a record of 7.
        n.record = std::max(n.record, n.round);
        ++n.round;
        n.lastResult = 1;
        return true;
    }
    n.hp = std::max(n.hp - kLossHp, 0);
    // Taken before the list of dead grows, so the first fighter still alive is the one lost. Each
    // defeat costs one card at most, and the round stays the same for another try.
    const std::vector<std::string> living = fighters(role);
    if (!living.empty()) n.dead.push_back(living.front());
    // 2 closes the run; a defeat with HP left gives 0, the same value a reset sets.
    n.lastResult = n.hp == 0 ? 2 : 0;
    return true;
}

}  // namespace devserver
