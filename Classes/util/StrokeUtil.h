#pragma once
#include "engine/core/Geometry.h"

namespace eng {
class RenderTarget;
class TextLabel;
}  // namespace eng

/// Outlined text: gives a TrueType label a coloured outline, a picture of
/// the label drawn 24 times around a circle of the outline's width, kept
/// behind the text as the label's child (z −1, tag 567). The picture shows
/// the text as it was at the call: call again after changing the text.
/// Static operations only; main thread only.
class StrokeUtil {
public:
    /// The outline's tag on its label.
    static constexpr int kStrokeTag = 567;

    /// Replaces the label's outline (any earlier one is removed); returns
    /// the new outline, or null when the label is null or its text has no
    /// size to draw.
    static eng::RenderTarget* createStroke(eng::TextLabel* label, float width, eng::Rgb color);
};
