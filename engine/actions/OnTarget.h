#pragma once
#include "engine/actions/Action.h"

namespace eng {

/// Runs an action on another node than the one it is run on (one Parallel
/// driving a bar and its label). Duration: the inner action's.
/// Reference-counted; retains the other node and the action.
class OnTarget : public Action {
public:
    static OnTarget* create(Node* target, Action* action) { return make<OnTarget>(target, action); }
    bool init(Node* target, Action* action);

    Node* forcedTarget() const { return forced_.get(); }
    Action* inner() const { return inner_.get(); }

    Micros durationMicros() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(Micros dt) override;
    bool done() const override;
    void update(float t) override;
    Action* clone() const override;
    Action* reversed() const override;
    std::vector<Action*> children() const override { return {inner_.get()}; }
    ActionInfo describe() const override;

private:
    Ref<Node> forced_;
    Ref<Action> inner_;
};

}  // namespace eng
