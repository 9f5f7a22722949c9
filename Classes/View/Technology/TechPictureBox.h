#pragma once
#include "engine/core/Geometry.h"

namespace eng {
class Node;
}

/// Where a tap on a technology screen's picture counts. Static operations only; main thread.
class TechPictureBox {
public:
    /// The node's position in world space, less half its content size, with
    /// its content size (its anchor and scale play no part).
    static eng::Rect of(const eng::Node& node);
};
