#pragma once
#include <vector>

namespace devserver {

/// One enemy or treasure chest left on a dungeon floor. Plain value.
struct DungeonEnemy {
    /// Faces: an enemy to fight, a treasure chest.
    static constexpr int kEnemy = 1;
    static constexpr int kChest = 2;

    /// The monster id (`monster` of its dungeon monster row).
    int enemyId = 0;
    /// Its position number on the floor.
    int place = 0;
    int floor = 1;
    int face = kEnemy;
};

/// The enemy a dungeon battle is fought against; dungeon 0: the battle is
/// not a dungeon's. Plain value.
struct DungeonFight {
    int fbId = 0;
    int floor = 0;
    int place = 0;
};

/// A role's state of one dungeon, as answers 220, 223 and 225 carry it.
/// Plain value.
struct DungeonProgress {
    /// Status: 1 newly opened, 2 entered, 3 cleared.
    static constexpr int kNew = 1;
    static constexpr int kEntered = 2;
    static constexpr int kCleared = 3;

    int fbId = 0;
    int status = kNew;
    /// A free reset waits.
    bool resettable = true;
    /// Paid resets made.
    int resets = 0;
    /// Floors from 1 to this (`fb_floors` of its row).
    int floors = 0;
    int group = 0;
    int type = 0;
    /// May be swept: it has been cleared once.
    bool sweepable = false;
    /// What is left to fight, floor by floor in table order.
    std::vector<DungeonEnemy> enemies;
};

/// A role's dungeons: those its level passes opened, newest first (the
/// order the client inserts them in), the activity dungeon once it was
/// offered, and the sweeps left. Plain value owned by the role's campaign.
struct RoleDungeons {
    std::vector<DungeonProgress> opened;
    std::vector<DungeonProgress> activity;
    int sweepsLeft = 0;
    /// False for a campaign saved before dungeons were kept: the dungeons
    /// its cleared levels opened are still to be given (DungeonRules).
    bool kept = true;

    DungeonProgress* find(int fbId)
    {
        for (std::vector<DungeonProgress>* list : {&opened, &activity}) {
            for (DungeonProgress& dungeon : *list) {
                if (dungeon.fbId == fbId) return &dungeon;
            }
        }
        return nullptr;
    }
    const DungeonProgress* find(int fbId) const { return const_cast<RoleDungeons*>(this)->find(fbId); }
};

}  // namespace devserver
