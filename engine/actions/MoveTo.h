#pragma once
#include "engine/actions/IntervalAction.h"
#include "engine/core/Geometry.h"

namespace eng {

/// Moves the target from its position at start to a point. Reference-counted.
class MoveTo : public IntervalAction {
public:
    static MoveTo* create(float seconds, Point to) { return make<MoveTo>(seconds, to); }
    bool init(float seconds, Point to);
    Point destination() const { return to_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    std::string params() const override;

private:
    Point to_;
    Point start_;
};

}  // namespace eng
