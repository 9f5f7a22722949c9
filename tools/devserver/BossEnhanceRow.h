#pragma once

namespace devserver {

/// One row of the boss enhance table ("bossEnhanceData.plist"): the prices
/// of an attempt to reach level `mp`, and the bonus at that level. Plain value.
struct BossEnhanceRow {
    int mp = 0;
    int goldCost = 0;
    int silverCost = 0;
    /// Bonus in hundredths of a percent.
    int enhance = 0;
};

}  // namespace devserver
