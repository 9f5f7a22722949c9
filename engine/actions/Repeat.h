#pragma once
#include <climits>

#include "engine/actions/Action.h"

namespace eng {

/// Runs an action n times, restarting it (new start values) each time and
/// carrying the overshoot of one run into the next, so a short action may
/// run several times in one frame. n = UINT_MAX repeats for ever.
/// Duration: n times the action's. Reference-counted; retains the action.
class Repeat : public Action {
public:
    static constexpr unsigned kForever = UINT_MAX;

    static Repeat* create(Action* action, unsigned times) { return make<Repeat>(action, times); }
    bool init(Action* action, unsigned times);

    Action* inner() const { return inner_.get(); }
    unsigned times() const { return times_; }
    /// Runs completed so far.
    unsigned count() const { return count_; }
    bool isForever() const { return times_ == kForever; }

    Micros durationMicros() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(Micros dt) override;
    bool done() const override { return !isForever() && count_ >= times_; }
    /// Steps forward to t of the duration (under an ease).
    void update(float t) override { advanceToFraction(t); }
    Action* clone() const override;
    /// The action reversed, as often; null when it has no reverse.
    Action* reversed() const override;
    std::vector<Action*> children() const override { return {inner_.get()}; }
    std::string params() const override;

private:
    Ref<Action> inner_;
    unsigned times_ = 1;
    unsigned count_ = 0;
};

}  // namespace eng
