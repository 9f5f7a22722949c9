#pragma once
#include <cstdint>

#include "GameData.h"
#include "Role.h"

namespace devserver {

/// A role's action points: the pool a campaign fight or explore draws
/// from. One point comes back at every ten-minute mark of the server clock
/// (hh:00, hh:10, ...), the marks the client's bottom bar counts down to,
/// up to the pool's size; each entry into the game fills it. Static
/// operations only; the time is always handed in, so tests step it.
class ActionPoints {
public:
    /// Points a fight (232), an explore (233) or a dungeon fight (221) costs.
    static constexpr int kCost = 2;
    /// Seconds between two marks of the clock that bring a point back.
    static constexpr std::int64_t kRecoverySeconds = 600;
    /// The VIP level of every role here (no purchases).
    static constexpr int kVipLevel = 0;

    /// The pool's size: the role level's `action_cnt` plus the VIP bonus.
    static int cap(const Role& role, const GameData& data);
    /// Adds one point for every mark passed since the points were last
    /// counted (never beyond the cap, never taking any away) and counts
    /// from `now` on. A clock that went back adds nothing.
    static void recover(Role& role, const GameData& data, std::int64_t now);
    /// Fills the pool to its size.
    static void fill(Role& role, const GameData& data, std::int64_t now);
    /// Recovers, then takes kCost points; false (nothing taken) when fewer
    /// are left.
    [[nodiscard]] static bool spend(Role& role, const GameData& data, std::int64_t now);
};

}  // namespace devserver
