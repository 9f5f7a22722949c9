/*
 * Blends a node's colour from the value read at start to a fixed end colour. startWithTarget()
 * must run before update(), which computes each channel from that start value rather than from the
 * current colour, so rounding doesn't build up.
 */
#include "engine/actions/ColorTo.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "engine/scene/Node.h"

namespace eng {

bool ColorTo::init(float seconds, Rgb to)
{
    to_ = to;
    return initWithDuration(seconds);
}

void ColorTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    start_ = target->color();
}

void ColorTo::update(float t)
{
    Node* node = target();
    if (node == nullptr) return;
    auto channel = [t](std::uint8_t a, std::uint8_t b) {
        // Clamped before the cast because an ease can push t past 1: 200 to 250 at t = 1.2 gives
        // 260, stored as 255.
        return static_cast<std::uint8_t>(std::clamp(lerp(a, b, t), 0.0f, 255.0f));
    };
    node->setColor(Rgb{channel(start_.r, to_.r), channel(start_.g, to_.g), channel(start_.b, to_.b)});
}

Action* ColorTo::clone() const
{
    return sameDuration(create(duration(), to_));
}

std::string ColorTo::params() const
{
    return formatString("to=(%u,%u,%u)", unsigned{to_.r}, unsigned{to_.g}, unsigned{to_.b});
}

}  // namespace eng
