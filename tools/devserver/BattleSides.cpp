/*
 * Builds the BattleSide values a fight starts from, one from a role's saved cards and one from a
 * row of the monster table. Both paths make their cards through makeFighter, so attack, hit
 * points, skills, face and wait come from the card tables in the same way. Gaps in a role's data
 * leave the side with fewer cards or no hit points, while an unknown monster gives no side at all.
 */
#include "BattleSides.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace devserver {

namespace {

// The initialiser follows the field order of BattleFighter, so reordering those fields means
// reordering it too. A card without a table row gets face 0 and wait 0, which makes it ready from
// the first turn.
BattleFighter makeFighter(const std::string& playerCardId, int cardId, int level, int exp, const GameData& data)
{
    const auto [attack, hp] = data.stats(cardId, level);
    const CardRow* row = data.card(cardId);
    return BattleFighter{playerCardId,         cardId, level, exp, attack, hp, data.skills(cardId), row ? row->face : 0,
                         row ? row->cdTurn : 0};
}

}  // namespace

BattleFighter BattleSides::fighter(const OwnedCard& card, const GameData& data)
{
    return makeFighter(card.playerCardId, card.cardId, card.level, card.exp, data);
}

BattleSide BattleSides::role(const Role& role, const GameData& data, int battleType)
{
    BattleSide side;
    side.playerType = BattleSide::kRole;
    side.id = role.playerId;
    side.name = role.name;
    side.level = role.level;
    const LevelRow* row = data.level(role.level);
    // A level without a row gives a side with 0 hit points.
    side.hp = row != nullptr ? row->hp : 0;
    side.cardGroupId = role.currentGroupId;
    side.battleType = battleType;
    const auto group = role.groups.find(role.currentGroupId);
    if (group != role.groups.end()) {
        for (const std::string& id : group->second) {
            // Ids in the group that the role has no card for are skipped, so the side can hold
            // fewer cards than the group lists.
            if (const OwnedCard* card = role.findCard(id)) side.cards.push_back(fighter(*card, data));
        }
    }
    // A missing current group counts as not containing the card, so the reinforcement card can
    // still join a side that has no other cards.
    const bool inGroup = group != role.groups.end() && std::find(group->second.begin(), group->second.end(),
                                                                 role.reinforceCardId) != group->second.end();
    if (!inGroup) {
        if (const OwnedCard* card = role.findCard(role.reinforceCardId)) {
            side.reinforcements.push_back(fighter(*card, data));
        }
    }
    return side;
}

std::optional<BattleSide> BattleSides::monster(int monsterId, const GameData& data, int battleType)
{
    const MonsterRow* row = data.monster(monsterId);
    if (row == nullptr) {
        eng::log("devserver: the monster table has no monster %d", monsterId);
        return std::nullopt;
    }
    BattleSide side;
    side.playerType = BattleSide::kMonster;
    side.id = "m" + std::to_string(monsterId);
    side.name = row->name;
    side.level = row->level;
    // A level 12 monster has 1200 hit points.
    side.hp = kMonsterHpPerLevel * row->level;
    side.battleType = battleType;
    // The cards are copies of one table card and share its face, but BattleRules::play places one
    // opponent card per turn, so they form no technology there.
    for (int i = 1; i <= kMonsterCards; ++i) {
        side.cards.push_back(makeFighter("o" + std::to_string(i), row->cardId, row->level, 0, data));
    }
    return side;
}

}  // namespace devserver
