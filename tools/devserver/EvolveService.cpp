/*
 * Spends two material cards to move a hero on by one evolution stage. The command selects a stage
 * row, the body gives three card ids, and refusal() vets them before any card is dereferenced.
 * Experience and price are worked out while the materials still exist; the role changes only once
 * the silver suffices, so a refusal leaves it as it was.
 */
#include "EvolveService.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {
namespace {

// The silver price of one experience point for a hero of star s is the
// constant kPricePerExpBase + s, as for feeding.
constexpr int kPricePerExpBase = 14;
// The fixed part of the price moves this many constant ids per star.
constexpr int kBasePriceStep = 2;

}  // namespace

bool EvolveService::handles(short command)
{
    return EvolveStages::find(command) != nullptr;
}

// Each row is card id, level, evolve status and count. Levels 10 and 15 and the status 1 of card
// 1011 have to match the hero and same-name rules in EvolveStages, or the cards would be refused.
const std::vector<VeteranGrowthCard>& EvolveService::veteranCards()
{
    // Zhao Yun twice and Zhang Liao (4 stars each) for an evolve; Gan Ning
    // evolved twice and the unevolved Diao Chan (4 stars too) for an evil.
    static const std::vector<VeteranGrowthCard> cards = {
        {1004, 10, 0, 2},
        {1008, 10, 0, 1},
        {1011, 15, 1, 2},
        {1013, 1, 0, 1},
    };
    return cards;
}

int EvolveService::veteranCardCount()
{
    int count = 0;
    for (const VeteranGrowthCard& card : veteranCards()) count += card.count;
    return count;
}

bool EvolveService::checkData(const GameData& data)
{
    for (const VeteranGrowthCard& card : veteranCards()) {
        if (data.card(card.cardId) == nullptr) {
            eng::log("devserver: the card table has no card %d of a veteran role's growth cards", card.cardId);
            return false;
        }
    }
    return true;
}

CardOutcome EvolveService::answer(short command, Role& role, eng::Text& body)
{
    CardOutcome outcome;
    const EvolveStage* stage = EvolveStages::find(command);
    // The hero, the same-name material, the same-star material.
    std::vector<std::string> ids(3);
    for (std::string& id : ids) {
        // An unknown command is caught here too, ahead of the stage being dereferenced below.
        if (stage == nullptr || !ParseUtil::readString(body, id)) {
            outcome.unreadable = true;
            return outcome;
        }
    }
    // Has to come first: a null result proves that all three ids name owned cards, which the
    // unchecked findCard() calls below rely on.
    outcome.refusal = refusal(*stage, role, ids);
    if (outcome.refusal != nullptr) return outcome;
    const std::vector<std::string> materials(ids.begin() + 1, ids.end());
    OwnedCard& hero = *role.findCard(ids.front());
    const int exp = materialExp(role, materials);
    const long long cost = price(*stage, stars(hero.cardId), exp);
    if (cost > role.assets.silver) {
        outcome.refusal = CardService::kTooLittleSilver;
        return outcome;
    }
    role.assets.silver -= static_cast<int>(cost);
    // The level is set before the experience because levelAfter() adds `exp` to hero.exp itself;
    // the other way round the gain would count twice.
    hero.level = levelAfter(*stage, hero, exp);
    hero.exp = static_cast<int>(std::min<long long>(std::numeric_limits<int>::max(), 0LL + hero.exp + exp));
    hero.evolveStatus = stage->statusAfter;
    CardService::removeCards(role, materials);
    // The erase moved the cards: find the hero again.
    const OwnedCard& evolved = *role.findCard(ids.front());
    const auto [attack, hp] = data_.stats(evolved.cardId, evolved.level);
    eng::log("devserver: role %s evolved %s to status %d for %lld silver: level %d, %d experience",
             role.playerId.c_str(), evolved.playerCardId.c_str(), evolved.evolveStatus, cost, evolved.level,
             evolved.exp);
    outcome.answer = WireFrame{
        command,
        BodyWriter().u8(1).str(evolved.playerCardId).i32(hp).i32(attack).i32(evolved.level).i32(0).i32(evolved.exp)};
    outcome.changed = true;
    outcome.assetsChanged = true;
    return outcome;
}

const char* EvolveService::refusal(const EvolveStage& stage, const Role& role,
                                   const std::vector<std::string>& ids) const
{
    for (const std::string& id : ids) {
        if (role.findCard(id) == nullptr) return CardService::kNotYourCard;
    }
    // A set drops duplicates: ids a, b, b leave 2 entries against 3, so one card cannot serve as
    // both materials.
    if (std::set<std::string>(ids.begin(), ids.end()).size() != ids.size()) return kCardTwice;
    for (const std::string& id : ids) {
        if (role.isLocked(id)) return kCardLocked;
    }
    const OwnedCard& hero = *role.findCard(ids[0]);
    const OwnedCard& sameName = *role.findCard(ids[1]);
    const OwnedCard& sameStar = *role.findCard(ids[2]);
    const int heroStars = stars(hero.cardId);
    // The level must match exactly, not at least. A hero without a growth row has 0 stars and
    // fails here.
    if (hero.level != stage.heroLevel || hero.evolveStatus != stage.heroStatus || heroStars < EvolveStages::kMinStars)
        return stage.heroRefusal;
    if (sameName.cardId != hero.cardId || sameName.evolveStatus != stage.sameNameStatus) return stage.sameNameRefusal;
    if (stars(sameStar.cardId) != heroStars || sameStar.evolveStatus != EvolveStages::kSameStarStatus)
        return kSameStarBroken;
    return nullptr;
}

// Sums in 64 bits and clamps to the int range, so large totals saturate instead of wrapping.
int EvolveService::materialExp(const Role& role, const std::vector<std::string>& materials) const
{
    long long exp = 0;
    for (const std::string& id : materials) {
        const OwnedCard& card = *role.findCard(id);
        const CardGrowthRow* growth = data_.cardGrowth(card.cardId);
        exp += (growth ? growth->exp : 0) + card.exp;
    }
    return static_cast<int>(std::clamp<long long>(exp, 0, std::numeric_limits<int>::max()));
}

// For a 4-star hero the price per experience point is the constant with id 14 + 4 = 18. The fixed
// part has id 60 + 2 * (4 - 3) = 62 for evolve and 61 + 2 = 63 for evil, so the two stages use
// alternating ids. An absent constant counts as 0.
long long EvolveService::price(const EvolveStage& stage, int stars, int exp) const
{
    const long long perPoint = data_.constant(kPricePerExpBase + stars).value_or(0);
    long long base = 0;
    if (stars >= EvolveStages::kMinStars && stars <= EvolveStages::kMaxStars) {
        base = data_.constant(stage.basePriceConstant + kBasePriceStep * (stars - EvolveStages::kMinStars)).value_or(0);
    }
    return exp * perPoint + base;
}

// Tries levels from the cap downwards and stops at the first whose needed experience is covered,
// skipping levels without a row. An evolve starts at 15: if 13 is out of reach but 12 is covered,
// 12 is reached.
int EvolveService::levelAfter(const EvolveStage& stage, const OwnedCard& hero, int exp) const
{
    const long long gathered = 0LL + hero.exp + exp;
    int reached = 0;
    for (int level = stage.levelCap; level >= 1 && reached == 0; --level) {
        const std::optional<int> needed = data_.allExp(hero.cardId, level);
        if (needed && gathered >= *needed) reached = level;
    }
    // A level-up table that stops short of the hero's level (the sample one
    // ends at 5) would otherwise take levels away; an evolution never does.
    return std::max(reached, hero.level);
}

int EvolveService::stars(int cardId) const
{
    const CardGrowthRow* growth = data_.cardGrowth(cardId);
    return growth ? growth->star : 0;
}

}  // namespace devserver
