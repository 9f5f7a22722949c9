/*
 * Moves a node's opacity from the value read at start to a fixed end value, each update() working
 * from that start value and not from the last result.
 */
#include "engine/actions/FadeTo.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "engine/scene/Node.h"

namespace eng {

bool FadeTo::init(float seconds, std::uint8_t opacity)
{
    to_ = opacity;
    return initWithDuration(seconds);
}

void FadeTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    start_ = target->opacity();
}

void FadeTo::update(float t)
{
    Node* node = target();
    if (node == nullptr) return;
    // The clamp keeps the cast in range when an ease overshoots; 0 to 255 at t = 0.5 gives 127.5,
    // stored as 127.
    float value = std::clamp(lerp(start_, to_, t), 0.0f, 255.0f);
    node->setOpacity(static_cast<std::uint8_t>(value));
}

Action* FadeTo::clone() const
{
    return sameDuration(create(duration(), to_));
}

std::string FadeTo::params() const
{
    return formatString("to=%u", unsigned{to_});
}

}  // namespace eng
