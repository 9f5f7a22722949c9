#pragma once
#include <optional>
#include <string>
#include <vector>

namespace devserver {

/// A card as it takes part in an action or a technology. Plain value.
struct CardInAction {
    std::string playerCardId;
    int state = 0;
    int addAttack = 0;
    int addHp = 0;
    int remainAttack = 0;
    int remainHp = 0;
    std::vector<int> skillIds;
};

/// A technology effect of a turn. Plain value.
struct TechRecord {
    int techTypeId = 0;
    std::vector<CardInAction> cards;
};

/// One action of a turn. Plain value.
struct ActionRecord {
    int actionType = 0;
    int skillId = 0;
    std::optional<CardInAction> attacker;
    std::vector<CardInAction> defenders;
    /// Changes of the role's and of the opponent's hit points.
    int addPlayerHp = 0;
    int addOppHp = 0;
};

/// One turn of one side. Plain value.
struct TurnRecord {
    int turn = 0;
    std::vector<std::string> placed;
    std::vector<TechRecord> techs;
    std::vector<ActionRecord> actions;
    /// 0: the battle goes on; else its result.
    int result = 0;
};

}  // namespace devserver
