#pragma once
#include "engine/actions/IntervalAction.h"

namespace eng {

/// Multiplies the target's scale at start by a factor (x and y apart when
/// they differ). Reference-counted.
class ScaleBy : public IntervalAction {
public:
    static ScaleBy* create(float seconds, float factor) { return make<ScaleBy>(seconds, factor, factor); }
    static ScaleBy* create(float seconds, float fx, float fy) { return make<ScaleBy>(seconds, fx, fy); }
    bool init(float seconds, float fx, float fy);
    float factorX() const { return factorX_; }
    float factorY() const { return factorY_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    /// The inverse factors; null when a factor is 0.
    Action* reversed() const override;
    std::string params() const override;

private:
    float factorX_ = 1;
    float factorY_ = 1;
    float startX_ = 1;
    float startY_ = 1;
};

}  // namespace eng
