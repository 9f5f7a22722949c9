/*
 * Moves a node over time from its position at start to a fixed point.
 */
#include "engine/actions/MoveTo.h"

#include "engine/core/Text.h"
#include "engine/scene/Node.h"

namespace eng {

bool MoveTo::init(float seconds, Point to)
{
    to_ = to;
    return initWithDuration(seconds);
}

void MoveTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    // Read at start, not in init, so that within a sequence the move begins where the action
    // before it left the node.
    start_ = target->position();
}

void MoveTo::update(float t)
{
    if (Node* node = target()) node->setPosition(lerp(start_.x, to_.x, t), lerp(start_.y, to_.y, t));
}

Action* MoveTo::clone() const
{
    return sameDuration(create(duration(), to_));
}

std::string MoveTo::params() const
{
    return formatString("to=(%g,%g)", static_cast<double>(to_.x), static_cast<double>(to_.y));
}

}  // namespace eng
