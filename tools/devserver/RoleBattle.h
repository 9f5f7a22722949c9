#pragma once
#include <string>

#include "BattleCamp.h"
#include "BattleSide.h"
#include "Dungeon.h"
#include "NanbanState.h"
#include "PkFight.h"
#include "TowerState.h"

namespace devserver {

/// One battle of a role, kept in memory while the server runs. Plain value.
struct RoleBattle {
    std::string battleId;
    BattleSide own;
    BattleSide opponent;
    /// The campaign level fought, or 0 for a lesson.
    int levelId = 0;
    /// The chapter of that level.
    int stageId = 0;
    /// The lesson fought, or 0 for a campaign level.
    int lesson = 0;
    /// The last turn played (0: none yet).
    int turn = 0;
    /// 0 while it runs, else the result it ended with.
    int result = 0;
    /// The dungeon enemy fought, for a dungeon battle.
    DungeonFight dungeon;
    /// What the battle is in PK play (kind 0: nothing), settled at its end.
    PkFight pk;
    /// What the battle is fought for in the tower (kind 0: nothing), settled after a win.
    TowerFight tower;
    /// The Nanban round the battle defends (round 0: none), settled at its end.
    NanbanFight nanban;
    BattleCamp ownCamp;
    BattleCamp opponentCamp;
};

}  // namespace devserver
