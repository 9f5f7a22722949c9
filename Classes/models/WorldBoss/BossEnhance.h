#pragma once
#include <string>

class BossEnhanceData;

/// The world boss bonus levels as the enhance table has them: the row a
/// level's bonus comes from, the row of the next attempt, and how a bonus
/// or chance (hundredths of a percent) reads. Static operations only; main
/// thread.
class BossEnhance {
public:
    /// The table row of `level`, or null when it has none.
    [[nodiscard]] static BossEnhanceData* row(int level);
    /// The row of the role's next attempt (its level + 1), or null at the top.
    [[nodiscard]] static BossEnhanceData* nextForRole();
    /// The row of the role's current level, or null (level 0 has none).
    [[nodiscard]] static BossEnhanceData* currentForRole();
    /// "%d%%" of `hundredths` / 100.
    [[nodiscard]] static std::string percentText(int hundredths);
};
