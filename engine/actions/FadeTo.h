#pragma once
#include <cstdint>

#include "engine/actions/IntervalAction.h"

namespace eng {

/// Takes the target's opacity from its value at start to a value (the
/// interpolated opacity truncated to 0-255). Reference-counted.
class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float seconds, std::uint8_t opacity) { return make<FadeTo>(seconds, opacity); }
    bool init(float seconds, std::uint8_t opacity);
    std::uint8_t endOpacity() const { return to_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    std::string params() const override;

private:
    std::uint8_t to_ = 255;
    float start_ = 255;
};

}  // namespace eng
