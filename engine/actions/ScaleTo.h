#pragma once
#include "engine/actions/IntervalAction.h"

namespace eng {

/// Scales the target from its scale at start to the given scale (x and y
/// apart when they differ). Reference-counted.
class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float seconds, float scale) { return make<ScaleTo>(seconds, scale, scale); }
    static ScaleTo* create(float seconds, float sx, float sy) { return make<ScaleTo>(seconds, sx, sy); }
    bool init(float seconds, float sx, float sy);
    float endScaleX() const { return endX_; }
    float endScaleY() const { return endY_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    std::string params() const override;

private:
    float endX_ = 1;
    float endY_ = 1;
    float startX_ = 1;
    float startY_ = 1;
};

}  // namespace eng
