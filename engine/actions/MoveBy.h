#pragma once
#include "engine/actions/IntervalAction.h"
#include "engine/core/Geometry.h"

namespace eng {

/// Moves the target by an offset from its position at start.
/// Reference-counted.
class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float seconds, Point delta) { return make<MoveBy>(seconds, delta); }
    bool init(float seconds, Point delta);
    Point delta() const { return delta_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    /// The opposite offset.
    Action* reversed() const override;
    std::string params() const override;

private:
    Point delta_;
    Point start_;
};

}  // namespace eng
