#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "Campaign.h"
#include "Dungeon.h"
#include "DungeonTables.h"
#include "Records.h"

namespace devserver {

/// How a role's dungeons change: the ones a level pass opens, the fights
/// on their floors, clears, resets and sweeps, and the activity dungeon's
/// window. Static operations only; the time is always handed in.
class DungeonRules {
public:
    /// The client's battle type of a dungeon fight.
    static constexpr int kBattleType = 2;
    /// The sample activity dungeon answer 225 offers, and the type it is
    /// sent as: the client lists only dungeons of that type.
    static constexpr int kActivityDungeonId = 3;
    static constexpr int kActivityWireType = 2;
    /// How long the activity dungeon is open, from the start of the hour.
    static constexpr std::int64_t kActivitySeconds = 2 * 3600;
    /// Sweeps a role has after each entry into the game (push 229).
    static constexpr int kSweepsPerEntry = 3;
    /// Silver a dungeon's clear or sweep brings for each of its floors.
    static constexpr int kRewardSilverPerFloor = 500;

    /// Dungeon `fbId` as it opens: newly opened, a free reset waiting,
    /// every floor full; nothing for a dungeon not in the table.
    static std::optional<DungeonProgress> open(int fbId, const DungeonTables& tables);
    /// Puts back every enemy and chest of the dungeon's floors.
    static void refill(DungeonProgress& dungeon, const DungeonTables& tables);
    /// After the first clear of `levelId`: the first dungeon row whose
    /// previous level it is names a group (0: none), and every dungeon of
    /// that group the role does not hold yet opens, each in front of the
    /// list (the group ends up in reverse table order ahead of the older
    /// ones, as the client inserts them). The ids opened, in table order.
    static std::vector<int> openAfterPass(RoleDungeons& dungeons, int levelId, const DungeonTables& tables);
    /// For a campaign saved before dungeons were kept: opens what the first
    /// clears of its cleared levels opened, oldest level first, and marks
    /// its dungeons kept. A campaign whose dungeons are kept is left alone.
    static void openForClearedLevels(Campaign& campaign, const DungeonTables& tables);
    /// The living enemy or chest `enemyId` at `place` of `floor`, or null.
    static const DungeonEnemy* enemyAt(const DungeonProgress& dungeon, int floor, int place, int enemyId);
    /// Marks the dungeon entered (a newly opened one) when it is fought in.
    static void enter(DungeonProgress& dungeon);
    /// Takes the enemy or chest at `place` of `floor` away; true when it was
    /// the last one: the dungeon is then cleared, and may be swept from then on.
    [[nodiscard]] static bool defeat(DungeonProgress& dungeon, int floor, int place);
    /// The gold the next reset costs at `vipLevel`: 0 while a free reset
    /// waits, else the VIP price of the paid reset after those made; nothing
    /// when the VIP level allows no further one or no price is known.
    static std::optional<int> resetPrice(const DungeonProgress& dungeon, int vipLevel, const DungeonTables& tables);
    /// Resets the dungeon (the free reset first, else one paid reset more):
    /// its floors full, status entered.
    static void reset(DungeonProgress& dungeon, const DungeonTables& tables);
    /// Whether a sweep may run: the dungeon is cleared and sweepable, and
    /// the role has a sweep left.
    static bool canSweep(const DungeonProgress& dungeon, const RoleDungeons& dungeons);
    /// What a clear or a sweep of the dungeon brings.
    static std::vector<RewardItem> reward(const DungeonProgress& dungeon);
    /// The activity dungeon's window at `now`: from the start of the hour,
    /// kActivitySeconds long.
    static std::int64_t activityStart(std::int64_t now);
    static std::int64_t activityEnd(std::int64_t now) { return activityStart(now) + kActivitySeconds; }
};

}  // namespace devserver
