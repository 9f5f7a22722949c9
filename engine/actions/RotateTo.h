#pragma once
#include "engine/actions/IntervalAction.h"

namespace eng {

/// Turns the target to an angle (degrees, clockwise) the short way round.
/// Reference-counted.
class RotateTo : public IntervalAction {
public:
    static RotateTo* create(float seconds, float degrees) { return make<RotateTo>(seconds, degrees); }
    bool init(float seconds, float degrees);
    float angle() const { return to_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    std::string params() const override;

private:
    float to_ = 0;
    float start_ = 0;
    float diff_ = 0;
};

}  // namespace eng
