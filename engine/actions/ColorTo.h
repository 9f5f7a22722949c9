#pragma once
#include <cstdint>

#include "engine/actions/IntervalAction.h"
#include "engine/core/Geometry.h"

namespace eng {

/// Tints the target from its colour at start to a colour, channel by
/// channel (truncated to 0-255). Reference-counted.
class ColorTo : public IntervalAction {
public:
    static ColorTo* create(float seconds, Rgb to) { return make<ColorTo>(seconds, to); }
    static ColorTo* create(float seconds, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        return make<ColorTo>(seconds, Rgb{r, g, b});
    }
    bool init(float seconds, Rgb to);
    Rgb endColor() const { return to_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    std::string params() const override;

private:
    Rgb to_;
    Rgb start_;
};

}  // namespace eng
