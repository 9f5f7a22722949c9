#pragma once
#include "engine/actions/Action.h"

namespace eng {

/// Base of actions that take no time: fire() runs once, at the first step
/// (in a sequence: in the frame its predecessor ends). Reference-counted.
class InstantAction : public Action {
public:
    Micros durationMicros() const override { return 0; }
    void startWithTarget(Node* target) override
    {
        Action::startWithTarget(target);
        fired_ = false;
    }
    void update(float /*t*/) override
    {
        if (fired_) return;
        fired_ = true;
        fire();
    }
    bool done() const override { return fired_; }

protected:
    virtual void fire() = 0;

private:
    bool fired_ = false;
};

}  // namespace eng
