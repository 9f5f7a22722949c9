#pragma once
#include "engine/core/Geometry.h"

namespace eng {
class RenderTarget;
class TextLabel;
}  // namespace eng

/// Outlined text: the label drawn 24 times around a circle of the outline
/// width, in the outline colour, into an off-screen picture hung behind the
/// label (z -1, tag 567). The outline is a picture of the text at the call;
/// call again after the text changes. Static operations only; main thread.
class StrokeUtil {
public:
    /// Tag of the outline child of a label.
    static constexpr int kStrokeTag = 567;

    /// Replaces the label's outline with a new one of `width` points (1.1
    /// times that on scaled art) in `color`, and returns it (null for a
    /// null label). The label must be visible, or the outline stays empty.
    static eng::RenderTarget* createStroke(eng::TextLabel* label, float width, eng::Rgb color);
};
