#pragma once
#include "engine/core/Geometry.h"

namespace eng {

/// The window stand-in: the device's frame size in pixels, the design size
/// that the game lays out in (show-all: the whole design area is visible,
/// scaled uniformly and centred, letterboxed), and the content scale factor
/// of the art. Plain value, owned by the scene runner.
class View {
public:
    static constexpr Size kDesignSize{320, 480};
    /// The tall-screen variant (device id 2 layouts).
    static constexpr Size kTallDesignSize{320, 568};

    Size frameSize() const { return frame_; }
    void setFrameSize(Size frame) { frame_ = frame; }
    /// Show-all is the one policy the game uses.
    void setDesignSize(Size design) { design_ = design; }
    Size designSize() const { return design_; }
    /// What of the design area is visible: all of it under show-all.
    Size visibleSize() const { return design_; }
    Point visibleOrigin() const { return Point(); }
    /// Design points to frame pixels (the same on both axes).
    float scale() const;
    /// Where the design area lands in the frame (pixels, origin top-left).
    Rect viewport() const;
    /// A frame point (pixels, origin top-left) in design points (origin
    /// bottom-left).
    Point viewToDesign(Point viewPoint) const;

    float contentScale() const { return contentScale_; }
    void setContentScale(float scale) { contentScale_ = scale; }

private:
    Size frame_ = kDesignSize;
    Size design_ = kDesignSize;
    float contentScale_ = 1;
};

}  // namespace eng
