/*
 * Turns a node by a relative angle from its rotation at start.
 */
#include "engine/actions/RotateBy.h"

#include "engine/core/Text.h"
#include "engine/scene/Node.h"

namespace eng {

bool RotateBy::init(float seconds, float degrees)
{
    by_ = degrees;
    return initWithDuration(seconds);
}

void RotateBy::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    start_ = target->rotation();
}

void RotateBy::update(float t)
{
    // The angle is not reduced to one turn, so by=720 from 30 runs up to 750, two full turns.
    if (Node* node = target()) node->setRotation(lerp(start_, start_ + by_, t));
}

Action* RotateBy::clone() const
{
    return sameDuration(create(duration(), by_));
}

Action* RotateBy::reversed() const
{
    return sameDuration(create(duration(), -by_));
}

std::string RotateBy::params() const
{
    return formatString("by=%g", static_cast<double>(by_));
}

}  // namespace eng
