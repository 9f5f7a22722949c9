#pragma once
#include "engine/actions/Action.h"
#include "engine/actions/Easing.h"

namespace eng {

/// Plays an action along an easing curve: the inner action gets
/// update(curve(t)). Duration: the inner action's. Reference-counted;
/// retains the action.
class Ease : public Action {
public:
    static Ease* create(EaseKind curve, Action* action) { return make<Ease>(curve, action); }
    bool init(EaseKind curve, Action* action);

    EaseKind curve() const { return curve_; }
    Action* inner() const { return inner_.get(); }

    Micros durationMicros() const override { return inner_->durationMicros(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Action* clone() const override;
    /// The inner action reversed under the mirrored curve (sine in and out
    /// swap, the in-out curves stay); null for back-out, whose mirror the
    /// game does not use.
    Action* reversed() const override;
    std::vector<Action*> children() const override { return {inner_.get()}; }
    std::string params() const override { return toString(curve_); }

private:
    EaseKind curve_ = EaseKind::SineOut;
    Ref<Action> inner_;
};

}  // namespace eng
