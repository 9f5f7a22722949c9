#pragma once
#include "engine/actions/IntervalAction.h"

namespace eng {

/// Turns the target by an angle (degrees, clockwise) from its rotation at
/// start. Reference-counted.
class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float seconds, float degrees) { return make<RotateBy>(seconds, degrees); }
    bool init(float seconds, float degrees);
    float angle() const { return by_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    /// The opposite angle.
    Action* reversed() const override;
    std::string params() const override;

private:
    float by_ = 0;
    float start_ = 0;
};

}  // namespace eng
