#pragma once
#include <cstdint>
#include <set>

namespace devserver {

/// A role's VIP standing and gold offers (VipService keeps them). Plain value.
struct RoleVip {
    /// Gold the role has bought in all; its VIP level follows from it.
    int totalBought = 0;
    /// The server day (seconds / 86400) of the last VIP daily reward; -1: none yet.
    std::int64_t dailyRewardDay = -1;
    /// The VIP detail rewards taken, as level × 10 + reward (0, 1 or 2).
    std::set<int> levelRewards;
    /// The level fund was bought, and the levels whose rows were claimed.
    bool fundBought = false;
    std::set<int> fundClaimed;
    /// Gold big steps bought and the gold waiting in its pot.
    int goldBigBought = 0;
    int goldBigPot = 0;
};

}  // namespace devserver
