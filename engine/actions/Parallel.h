#pragma once
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace eng {

class List;

/// Runs its actions together; each one stops when it ends, and the whole
/// ends with the longest. Duration: the longest. Reference-counted; retains
/// its actions.
class Parallel : public Action {
public:
    /// Null entries are skipped.
    static Parallel* create(std::initializer_list<Action*> actions)
    {
        return make<Parallel>(std::vector<Action*>(actions));
    }
    static Parallel* create(const List* actions);
    bool init(const std::vector<Action*>& actions);

    std::size_t size() const { return actions_.size(); }
    Action* at(std::size_t index) const { return index < actions_.size() ? actions_[index].get() : nullptr; }

    Micros durationMicros() const override { return duration_; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(Micros dt) override;
    bool done() const override;
    /// Steps forward to t of the duration (under an ease).
    void update(float t) override { advanceToFraction(t); }
    Action* clone() const override;
    /// Every action reversed; null when one has no reverse.
    Action* reversed() const override;
    std::vector<Action*> children() const override;

private:
    std::vector<Ref<Action>> actions_;
    std::vector<bool> finished_;
    Micros duration_ = 0;
};

}  // namespace eng
