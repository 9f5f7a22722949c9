#pragma once
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace eng {

class List;

/// Runs its actions one after another. Each starts (capturing its start
/// values) when the one before ends, and gets what is left of that frame's
/// dt, so an instant action after a move fires in the frame the move ends.
/// Duration: the sum. Reference-counted; retains its actions.
class Sequence : public Action {
public:
    /// Null entries are skipped.
    static Sequence* create(std::initializer_list<Action*> actions)
    {
        return make<Sequence>(std::vector<Action*>(actions));
    }
    /// From a list of actions (other entries are skipped).
    static Sequence* create(const List* actions);
    bool init(const std::vector<Action*>& actions);

    std::size_t size() const { return actions_.size(); }
    Action* at(std::size_t index) const { return index < actions_.size() ? actions_[index].get() : nullptr; }

    Micros durationMicros() const override { return duration_; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(Micros dt) override;
    bool done() const override { return current_ >= actions_.size(); }
    /// Steps forward to t of the duration (under an ease).
    void update(float t) override { advanceToFraction(t); }
    Action* clone() const override;
    /// The reversed actions in reverse order; null when one has no reverse.
    Action* reversed() const override;
    std::vector<Action*> children() const override;

private:
    std::vector<Ref<Action>> actions_;
    std::size_t current_ = 0;
    Micros duration_ = 0;
};

}  // namespace eng
