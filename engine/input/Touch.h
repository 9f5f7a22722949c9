#pragma once
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

namespace eng {

class Node;

/// One finger on the screen, from touch-down to touch-up: its id, where it
/// is now, where it was at the previous phase and where it started, in
/// design points (origin bottom-left, the scene's world space).
/// Reference-counted; the touch dispatcher keeps it for the gesture.
class Touch : public Object {
public:
    static Touch* create(int id, Point location) { return make<Touch>(id, location); }
    bool init(int id, Point location);

    int id() const { return id_; }
    Point location() const { return location_; }
    Point previousLocation() const { return previous_; }
    Point startLocation() const { return start_; }
    /// Location minus previous location.
    Point delta() const { return location_ - previous_; }
    /// The location in the window's frame (pixels, origin top-left).
    Point viewLocation() const;
    /// The location in `node`'s space.
    Point locationIn(const Node& node) const;

    /// The finger moved (the dispatcher calls this before each phase).
    void moveTo(Point location);

private:
    int id_ = 0;
    Point location_;
    Point previous_;
    Point start_;
};

}  // namespace eng
