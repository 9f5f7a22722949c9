#pragma once
#include <string>
#include <vector>

#include "GameData.h"

namespace devserver {

/// One card as it fights in a battle. Plain value.
struct BattleFighter {
    std::string playerCardId;
    int cardId = 0;
    int level = 1;
    int exp = 0;
    int attack = 0;
    int hp = 0;
    std::vector<CardSkillRow> skills;
    int face = 0;
    int cdTurn = 0;
};

/// One participant of a battle: who it is and the cards it brings. The
/// battle takes both sides as values, so that every kind of fight (campaign,
/// lesson, and any later one) hands in its own opponent. Plain value.
struct BattleSide {
    /// Participant kinds of the battle record's first byte.
    static constexpr int kRole = 1;
    static constexpr int kMonster = 2;
    /// The client's battle types of the fights the server starts.
    static constexpr int kStageBattle = 1;
    static constexpr int kLessonBattle = 14;
    /// A solo PK fight, a rob and a replayed PK report.
    static constexpr int kSoloPkBattle = 5;
    static constexpr int kRobBattle = 6;
    static constexpr int kReplayBattle = 9;
    /// An attack on the world boss.
    static constexpr int kBossBattle = 13;
    /// A Nanban defence: its record carries each side's full hit points
    /// and then the ones it starts with.
    static constexpr int kNanbanBattle = 15;

    int playerType = kRole;
    std::string id;
    std::string name;
    int level = 1;
    /// The hit points the side starts with.
    int hp = 0;
    /// Its full hit points in a Nanban defence (0: hp).
    int fullHp = 0;
    int cardGroupId = 0;
    std::vector<BattleFighter> cards;
    /// Reinforcement cards (the role's own one when it is outside the group).
    std::vector<BattleFighter> reinforcements;
    /// The battle model's battle type the fight is of.
    int battleType = 0;
    /// The last turn through which the side keeps at least one hit point
    /// (0: none, it falls when its hit points are gone).
    int holdsOutThrough = 0;
    /// Whether the side's blows leave the opposing side's own hit points
    /// whole (its cards still fall).
    bool sparesOpposingSide = false;
};

}  // namespace devserver
