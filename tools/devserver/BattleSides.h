#pragma once
#include <optional>

#include "BattleSide.h"
#include "GameData.h"
#include "Role.h"

namespace devserver {

/// The participants the server's own fights set up: the role with its
/// current card group, and a monster of the monster table. Static
/// operations only.
class BattleSides {
public:
    /// Cards a monster fights with, and the card table row they show.
    static constexpr int kMonsterCards = 3;
    /// A monster's hit points per level.
    static constexpr int kMonsterHpPerLevel = 100;

    /// The role: hp of its level row, its current group's cards, its
    /// reinforcement card when that is outside the group.
    static BattleSide role(const Role& role, const GameData& data, int battleType);
    /// An owned card (or a helper's) as it fights: its stats and skills at
    /// its level from the card tables.
    static BattleFighter fighter(const OwnedCard& card, const GameData& data);
    /// Monster `monsterId` as the opponent "m" + id with cards "o1" to "o3";
    /// nothing (and one log line) for a monster not in the table.
    [[nodiscard]] static std::optional<BattleSide> monster(int monsterId, const GameData& data, int battleType);
};

}  // namespace devserver
