#pragma once
#include <functional>

namespace eng {
class ColorLayer;
class Node;
}  // namespace eng

/// How every modal popup opens: over a dark mask faded to opacity 160, its
/// panel scales from 0 to 1, both in 0.1 s. Static operations only; main
/// thread.
class PopupMotion {
public:
    static constexpr float kSeconds = 0.1f;
    static constexpr int kMaskOpacity = 160;

    /// The closed state a popup loads in: mask clear, panel at scale 0.
    static void prepare(eng::ColorLayer* mask, eng::Node* panel);
    /// Opens: the mask shows and fades to 160, the panel scales to 1.
    static void open(eng::ColorLayer* mask, eng::Node* panel);
    /// Closes: the mask fades to 0 and the panel scales to 0, then `done`
    /// runs (at once when there is no panel).
    static void close(eng::ColorLayer* mask, eng::Node* panel, const std::function<void()>& done);
};
