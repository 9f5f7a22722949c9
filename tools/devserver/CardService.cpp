/*
 * Carries out a role's card commands. `answer` picks the handler, which reads the body, makes its
 * checks and only then changes the role, so a refused or unreadable request leaves the role as it
 * was. Level-up refuses with an alert text; selling, merging and deifying refuse with an answer
 * holding a single 0. Handlers that spend cards go through `removeCards`, which moves the
 * remaining cards within `role.cards`: a reference taken before it may stand for another card
 * afterwards, so heroes are looked up again.
 */
#include "CardService.h"

#include <algorithm>
#include <limits>
#include <set>

#include "Records.h"
#include "engine/core/Log.h"
#include "models/Card.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {

namespace {

// The silver price of one experience point for a hero of star s is the
// constant kPricePerExpBase + s.
constexpr int kPricePerExpBase = 14;

// The four trades of the merge screen: cards consumed, merge kind (the star
// of the cards consumed), cards received.
struct MergeTrade {
    int consumed;
    int kind;
    int received;
};
// A request must match all three numbers of one row: 50 cards of star 1 for 10 passes, 50 for 9
// does not.
constexpr MergeTrade kMergeTrades[] = {{50, 1, 10}, {5, 1, 1}, {100, 2, 10}, {10, 2, 1}};

// A list of player card ids: u16 n, then n strings.
bool readIds(eng::Text& body, std::vector<std::string>& ids)
{
    short count = 0;
    if (!ParseUtil::readShort(body, count)) return false;
    // The count arrives as a signed short but is meant unsigned: a value read as -1 stands for
    // 65535 ids.
    ids.resize(static_cast<unsigned short>(count));
    for (std::string& id : ids) {
        if (!ParseUtil::readString(body, id)) return false;
    }
    return true;
}

// Player card ids are "c" + a number: the shorter one is the lower.
bool lowerCardId(const std::string& a, const std::string& b)
{
    // Puts "c9" before "c10", which a plain string comparison would turn around.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

int clampToInt(std::int64_t value)
{
    // Sums are made in 64 bits and stored as int: above 2147483647 they stay at that limit, below
    // 0 they become 0.
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

// Keep this list in step with the switch in `answer`, which reports a command it does not know as
// an unreadable body.
bool CardService::handles(short command)
{
    switch (command) {
        case kCmdCardLevelup:
        case kCmdSetCurCardGroup:
        case kCmdSellCard:
        case kCmdSkillBookList:
        case kCmdMergeCards:
        case kCmdDeifyCard:
            return true;
        default:
            return false;
    }
}

bool CardService::checkData(const GameData& data)
{
    // `merge` hands out these two ids without looking them up, so the table has to be checked
    // beforehand.
    for (int cardId : {kMergeOneStarResult, kMergeTwoStarResult}) {
        if (data.card(cardId) == nullptr) {
            eng::log("devserver: the card table has no card %d that merging makes", cardId);
            return false;
        }
    }
    return true;
}

CardService::CardService(World& world, const GameData& data, std::int64_t now) : world_(world), data_(data), now_(now)
{
}

CardOutcome CardService::answer(short command, Role& role, eng::Text& body)
{
    switch (command) {
        case kCmdCardLevelup:
            return levelUp(role, body);
        case kCmdSetCurCardGroup:
            return setCurrentGroup(role, body);
        case kCmdSellCard:
            return sell(role, body);
        case kCmdSkillBookList: {
            // An empty list, whatever the role or the body holds; the role stays unchanged.
            CardOutcome outcome;
            outcome.answer = WireFrame{kCmdSkillBookList, BodyWriter().i16(0)};
            return outcome;
        }
        case kCmdMergeCards:
            return merge(role, body);
        case kCmdDeifyCard:
            return deify(role, body);
        default:
            return unreadableBody();
    }
}

CardOutcome CardService::levelUp(Role& role, eng::Text& body)
{
    CardOutcome outcome;
    std::string heroId;
    std::vector<std::string> food;
    if (!ParseUtil::readString(body, heroId) || !readIds(body, food)) return unreadableBody();
    // The hero joins the food in one list, so that the ownership and repeat checks also catch a
    // hero fed to itself.
    std::vector<std::string> all = food;
    all.push_back(heroId);
    if (food.empty()) {
        outcome.refusal = kNoFood;
    } else if (!std::all_of(all.begin(), all.end(), [&](const std::string& id) { return role.findCard(id); })) {
        outcome.refusal = kNotYourCard;
    } else if (!ownedAndDistinct(role, all)) {
        // Ownership is settled by now, so only a repeat can fail here: hero c5 with food c5 and c7
        // names c5 twice.
        outcome.refusal = kRepeatedCard;
    } else if (anyLocked(role, food)) {
        // Only the food must be free; the hero may stand in a card group while it is fed.
        outcome.refusal = kFoodLocked;
    }
    if (outcome.refusal != nullptr) return outcome;
    OwnedCard& hero = *role.findCard(heroId);
    // The client's own rule, so both agree on when a hero is full.
    const int cap = Card::levelCap(hero.evolveStatus);
    if (hero.level >= cap) {
        outcome.refusal = kHeroAtCap;
        return outcome;
    }
    std::int64_t foodExp = 0;
    for (const std::string& id : food) {
        const OwnedCard& card = *role.findCard(id);
        const CardGrowthRow* growth = data_.cardGrowth(card.cardId);
        // A food card gives its table experience plus what it has gathered itself: 100 and 40 add
        // 140. Without a growth row only the gathered part counts.
        foodExp += (growth ? growth->exp : 0) + std::int64_t{card.exp};
    }
    const CardGrowthRow* heroGrowth = data_.cardGrowth(hero.cardId);
    // A star 3 hero uses constant 14 + 3 = 17; if that holds 4, 250 experience costs 1000 silver.
    // A hero without a growth row counts as star 0, and a missing constant makes the feeding free.
    const std::int64_t cost =
        foodExp * data_.constant(kPricePerExpBase + (heroGrowth ? heroGrowth->star : 0)).value_or(0);
    if (cost > role.assets.silver) {
        outcome.refusal = kTooLittleSilver;
        return outcome;
    }
    // The cost is at most the silver held, so the balance cannot fall below 0.
    role.assets.silver -= static_cast<int>(cost);
    // Experience is a running total that levelling does not use up, and it is not cut at the level
    // cap.
    hero.exp = clampToInt(hero.exp + foodExp);
    // The highest level up to the cap whose gathered experience the hero
    // has reached; levels without a level-up row are not reached.
    for (int level = cap; level > hero.level; --level) {
        const std::optional<int> needed = data_.allExp(hero.cardId, level);
        if (needed && hero.exp >= *needed) {
            hero.level = level;
            break;
        }
    }
    removeCards(role, food);
    // `hero` may no longer refer to this card after the removal, so it is found again by id.
    const OwnedCard& fed = *role.findCard(heroId);
    const auto [attack, hp] = data_.stats(fed.cardId, fed.level);
    BodyWriter answer;
    // Hp goes before attack on the wire, although `stats` gives attack first.
    answer.u8(1).str(fed.playerCardId).i32(hp).i32(attack).i16(0).i32(fed.level).i32(0).i32(fed.exp);
    eng::log("devserver: role %s fed %zu cards to %s for %lld silver: level %d, %d experience", role.playerId.c_str(),
             food.size(), heroId.c_str(), static_cast<long long>(cost), fed.level, fed.exp);
    outcome.answer = WireFrame{kCmdCardLevelup, answer};
    outcome.changed = true;
    outcome.assetsChanged = true;
    return outcome;
}

CardOutcome CardService::setCurrentGroup(Role& role, eng::Text& body)
{
    CardOutcome outcome;
    int groupId = 0;
    if (!ParseUtil::readInt(body, groupId)) return unreadableBody();
    auto group = role.groups.find(groupId);
    // An empty group is refused like an unknown one, so the current group has cards when it is
    // chosen.
    if (group == role.groups.end() || group->second.empty()) {
        // No answer to refuse with: the client waits for none.
        eng::log("devserver: role %s cannot make group %d current: unknown or empty", role.playerId.c_str(), groupId);
        return outcome;
    }
    // Compared before the assignment: choosing the group that is already current asks for no save.
    outcome.changed = role.currentGroupId != groupId;
    role.currentGroupId = groupId;
    return outcome;
}

CardOutcome CardService::sell(Role& role, eng::Text& body)
{
    CardOutcome outcome;
    std::vector<std::string> ids;
    if (!readIds(body, ids)) return unreadableBody();
    if (ids.empty()) return refusedAnswer(kCmdSellCard, role, "no card named");
    // This check also makes the unguarded `findCard` in the price loop valid.
    if (!ownedAndDistinct(role, ids)) return refusedAnswer(kCmdSellCard, role, "a card not owned or named twice");
    if (anyLocked(role, ids)) return refusedAnswer(kCmdSellCard, role, "a card in a group or the reinforcement");
    std::int64_t amount = 0;
    for (const std::string& id : ids) {
        const CardGrowthRow* growth = data_.cardGrowth(role.findCard(id)->cardId);
        // A card without a growth row sells for 0 but is still taken.
        amount += growth ? growth->price : 0;
    }
    role.assets.silver = clampToInt(role.assets.silver + amount);
    removeCards(role, ids);
    eng::log("devserver: role %s sold %zu cards for %lld silver", role.playerId.c_str(), ids.size(),
             static_cast<long long>(amount));
    // Carries the price of the cards sold, not the new balance. When the balance stops at the int
    // limit, the two no longer add up.
    outcome.answer = WireFrame{kCmdSellCard, BodyWriter().u8(1).i32(clampToInt(amount))};
    outcome.changed = true;
    outcome.assetsChanged = true;
    return outcome;
}

CardOutcome CardService::merge(Role& role, eng::Text& body)
{
    CardOutcome outcome;
    short consumed = 0;
    int kind = 0;
    short received = 0;
    if (!ParseUtil::readShort(body, consumed) || !ParseUtil::readInt(body, kind) ||
        !ParseUtil::readShort(body, received)) {
        return unreadableBody();
    }
    // The search runs over a plain array, so the iterator is a pointer, and the array's end means
    // that no trade matched.
    const MergeTrade* trade = std::find_if(std::begin(kMergeTrades), std::end(kMergeTrades), [&](const MergeTrade& t) {
        return t.consumed == consumed && t.kind == kind && t.received == received;
    });
    if (trade == std::end(kMergeTrades)) return refusedAnswer(kCmdMergeCards, role, "not one of the four trades");
    std::vector<std::string> spent;
    // The request names no cards, so the server picks them: unlocked ones whose growth row has the
    // wanted star.
    for (const OwnedCard& card : role.cards) {
        const CardGrowthRow* growth = data_.cardGrowth(card.cardId);
        if (growth && growth->star == kind && !role.isLocked(card.playerCardId)) spent.push_back(card.playerCardId);
    }
    if (static_cast<int>(spent.size()) < trade->consumed) {
        return refusedAnswer(kCmdMergeCards, role, "too few free cards of that star");
    }
    // Sorting before the cut spends the lowest ids first: with c3, c8, c9, c10, c11 and c12 free,
    // a trade of five keeps c12.
    std::sort(spent.begin(), spent.end(), lowerCardId);
    spent.resize(static_cast<std::size_t>(trade->consumed));
    removeCards(role, spent);
    BodyWriter answer;
    answer.u8(1).i16(static_cast<short>(spent.size()));
    // The ids go back to the client because it did not choose these cards.
    for (const std::string& id : spent) answer.str(id);
    answer.i16(static_cast<short>(trade->received));
    for (int i = 0; i < trade->received; ++i) {
        OwnedCard card;
        // Each new card takes its own id from the world, and all cards of one merge share the
        // creation time `now_`.
        card.playerCardId = world_.newPlayerCardId();
        card.cardId = kind == 1 ? kMergeOneStarResult : kMergeTwoStarResult;
        card.createTime = now_;
        role.cards.push_back(card);
        answer.raw(cardRecord(role, card));
    }
    eng::log("devserver: role %s merged %d cards of %d star into %d", role.playerId.c_str(), trade->consumed, kind,
             trade->received);
    outcome.answer = WireFrame{kCmdMergeCards, answer};
    // A merge costs no silver, so `assetsChanged` stays false.
    outcome.changed = true;
    return outcome;
}

CardOutcome CardService::deify(Role& role, eng::Text& body)
{
    CardOutcome outcome;
    // The hero, then its five materials.
    std::vector<std::string> ids(6);
    for (std::string& id : ids) {
        if (!ParseUtil::readString(body, id)) return unreadableBody();
    }
    const std::vector<std::string> materials(ids.begin() + 1, ids.end());
    // Being distinct from its materials is what keeps the hero in the role when they are removed
    // below.
    if (!ownedAndDistinct(role, ids)) return refusedAnswer(kCmdDeifyCard, role, "a card not owned or named twice");
    // The hero is left out of the lock check, so a card in use can be deified.
    if (anyLocked(role, materials))
        return refusedAnswer(kCmdDeifyCard, role, "a material in a group or the reinforcement");
    removeCards(role, materials);
    // Looked up only after the removal, which could have shifted the card.
    OwnedCard& hero = *role.findCard(ids.front());
    // Level and experience stay as they are; `levelUp` takes its level cap from this status.
    hero.evolveStatus = kDeifiedStatus;
    const auto [attack, hp] = data_.stats(hero.cardId, hero.level);
    eng::log("devserver: role %s deified %s", role.playerId.c_str(), hero.playerCardId.c_str());
    // Unlike the level-up answer, this one has no i16 between attack and level.
    outcome.answer =
        WireFrame{kCmdDeifyCard,
                  BodyWriter().u8(1).str(hero.playerCardId).i32(hp).i32(attack).i32(hero.level).i32(0).i32(hero.exp)};
    outcome.changed = true;
    return outcome;
}

CardOutcome CardService::unreadableBody()
{
    CardOutcome outcome;
    outcome.unreadable = true;
    return outcome;
}

CardOutcome CardService::refusedAnswer(short command, const Role& role, const char* why)
{
    eng::log("devserver: role %s: command %d refused: %s", role.playerId.c_str(), command, why);
    CardOutcome outcome;
    // `changed` stays false, so a refusal asks for no save.
    outcome.answer = WireFrame{command, BodyWriter().u8(0)};
    return outcome;
}

bool CardService::ownedAndDistinct(const Role& role, const std::vector<std::string>& ids)
{
    std::set<std::string> seen;
    // The insertion fails on an id seen before, which ends the check. An empty list passes, so
    // `sell` tests for that first.
    return std::all_of(ids.begin(), ids.end(),
                       [&](const std::string& id) { return role.findCard(id) != nullptr && seen.insert(id).second; });
}

bool CardService::anyLocked(const Role& role, const std::vector<std::string>& ids)
{
    return std::any_of(ids.begin(), ids.end(), [&](const std::string& id) { return role.isLocked(id); });
}

void CardService::removeCards(Role& role, const std::vector<std::string>& ids)
{
    // The set makes each lookup cheap and lets repeated ids count once. The remaining cards keep
    // their order.
    const std::set<std::string> gone(ids.begin(), ids.end());
    role.cards.erase(std::remove_if(role.cards.begin(), role.cards.end(),
                                    [&](const OwnedCard& card) { return gone.count(card.playerCardId) == 1; }),
                     role.cards.end());
}

std::string CardService::cardRecord(const Role& role, const OwnedCard& card) const
{
    return Records::card(card, role.isLocked(card.playerCardId), data_);
}

}  // namespace devserver
