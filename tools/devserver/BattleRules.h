#pragma once
#include <string>
#include <vector>

#include "BattleTurnRecord.h"
#include "RoleBattle.h"

namespace devserver {

/// How the server's fights go, one turn pair at a time. The role places
/// cards, cards of one face placed together make a technology, every living
/// table card hits the first living opposing table card (or the opposing
/// side when there is none), every third turn a card uses its first open
/// skill; the opponent then places one ready hand card and hits back. The
/// rules are in README.md. Static operations only.
class BattleRules {
public:
    static constexpr int kWin = 1;
    static constexpr int kLoss = 2;
    /// A fight still open after this turn goes to the side that lost the
    /// smaller share of its hit points (a tie loses).
    static constexpr int kLastTurn = 20;
    static constexpr int kTechKind = 1;
    static constexpr int kTechAttack = 10;
    static constexpr int kSkillEvery = 3;
    static constexpr int kActionAttack = 0;
    static constexpr int kActionSkill = 1;

    /// Whether every id names a living card of the role's side.
    static bool ownsLiving(RoleBattle& battle, const std::vector<std::string>& ids);
    /// Plays the role's next turn with `ids` and the opponent's answer to it;
    /// the turns played (the role's alone when it ends the fight). Sets the
    /// battle's turn and, at the end, its result.
    static std::vector<TurnRecord> play(RoleBattle& battle, const std::vector<std::string>& ids);
    /// Plays the rest of the fight, the role placing its first ready hand
    /// cards each turn (at most kMostPlaced); the turns of each pair played.
    static std::vector<std::vector<TurnRecord>> playOut(RoleBattle& battle);
    static constexpr int kMostPlaced = 5;
};

}  // namespace devserver
