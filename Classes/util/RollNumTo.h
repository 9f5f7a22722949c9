#pragma once
#include <string>

#include "engine/actions/IntervalAction.h"
#include "engine/core/Text.h"

/// Rolls the number on a text label towards `target`: from the label's
/// number at start (its leading integer; 0 when it has none), or from 0,
/// each step showing start + (target − start) × t truncated towards zero,
/// in "%d" or "%d" followed by the suffix. Reference-counted.
class RollNumTo : public eng::IntervalAction {
public:
    static RollNumTo* create(float duration, int target, bool fromZero)
    {
        return eng::make<RollNumTo>(duration, target, fromZero, nullptr);
    }
    static RollNumTo* create(float duration, int target, bool fromZero, eng::Text* suffix)
    {
        return eng::make<RollNumTo>(duration, target, fromZero, suffix);
    }
    bool init(float duration, int target, bool fromZero, eng::Text* suffix)
    {
        return initWithDuration(duration, target, fromZero, suffix);
    }
    bool initWithDuration(float duration, int target, bool fromZero, eng::Text* suffix);

    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    eng::Action* clone() const override;
    std::string params() const override;

    /// Text after the number; none by default.
    virtual eng::Text* getSuffix() const { return suffix_.get(); }
    virtual void setSuffix(eng::Text* value) { suffix_ = value; }

private:
    int delta_ = 0;
    int start_ = 0;
    int target_ = 0;
    bool fromZero_ = false;
    eng::Ref<eng::Text> suffix_;
};
