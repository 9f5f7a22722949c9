#pragma once
#include <string>

namespace eng {
class ProgressBar;
}

/// The horizontal bars of the screens (hit points, experience, progress):
/// a sprite frame uncovered from the left. Static operations only; main
/// thread.
class FillBar {
public:
    /// A bar of `frame` filled to `percent` (0 to 100) from its left end.
    static eng::ProgressBar* fromLeft(const std::string& frame, float percent);
};
