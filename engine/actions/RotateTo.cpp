/*
 * Turns a node to an absolute angle by the shorter way, worked out at start.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/core/Text.h"
#include "engine/scene/Node.h"

namespace eng {

bool RotateTo::init(float seconds, float degrees)
{
    to_ = degrees;
    return initWithDuration(seconds);
}

void RotateTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    // Start within one turn, then take the shorter way: at most 180°.
    start_ = std::fmod(target->rotation(), 360.0f);
    // From 350 to 10 the difference is -340, which becomes 20 below; the node turns on to 370
    // instead of back through 340 degrees.
    diff_ = std::fmod(to_ - start_, 360.0f);
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t)
{
    if (Node* node = target()) node->setRotation(start_ + diff_ * t);
}

Action* RotateTo::clone() const
{
    return sameDuration(create(duration(), to_));
}

std::string RotateTo::params() const
{
    return formatString("to=%g", static_cast<double>(to_));
}

}  // namespace eng
