#pragma once
#include <string>

#include "engine/actions/IntervalAction.h"

/// Rolls the number on a text label up (or down) by `delta`: each step
/// shows the label's number at start + delta × t truncated towards zero.
/// Reference-counted.
class RollNumBy : public eng::IntervalAction {
public:
    static RollNumBy* create(float duration, int delta) { return eng::make<RollNumBy>(duration, delta); }
    bool init(float duration, int delta) { return initWithDuration(duration, delta); }
    bool initWithDuration(float duration, int delta);

    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    eng::Action* clone() const override;
    std::string params() const override;

private:
    int delta_ = 0;
    int start_ = 0;
};
