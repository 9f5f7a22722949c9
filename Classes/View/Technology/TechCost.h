#pragma once
#include <string>

class Technology;

/// What the technology screens read of a technology's levels. Static
/// operations only; main thread.
class TechCost {
public:
    /// The highest technology level (constant 101); 0 without the row.
    static int levelCap();
    /// True at the top: at the level cap, or without a level row for its
    /// level (no next level to show or buy).
    static bool isAtTop(const Technology* tech);
    /// "text_info_22" with its first "<tech>" replaced by the points the
    /// technology's next level costs (its level row of index techLV); the
    /// text alone when that row is missing.
    static std::string nextLevelText(const Technology* tech);
    /// The title bar's left information: "left_info_3" and the role's
    /// technology points.
    static std::string pointsText();
};
