#pragma once
#include "engine/actions/IntervalAction.h"

namespace eng {

class PercentTarget;

/// Takes a progress bar's percentage from one value to another. The target
/// must be a PercentTarget; on any other node it does nothing (logged).
/// Reference-counted.
class PercentFromTo : public IntervalAction {
public:
    static PercentFromTo* create(float seconds, float from, float to) { return make<PercentFromTo>(seconds, from, to); }
    bool init(float seconds, float from, float to);
    float from() const { return from_; }
    float to() const { return to_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    /// From `to` back to `from`.
    Action* reversed() const override;
    std::string params() const override;

protected:
    /// The target as a percentage display, or null (logged once per start).
    PercentTarget* bar() const { return bar_; }
    void setFrom(float from) { from_ = from; }

private:
    float from_ = 0;
    float to_ = 0;
    PercentTarget* bar_ = nullptr;
};

}  // namespace eng
