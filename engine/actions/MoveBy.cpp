/*
 * Moves a node by an offset over time, with each update setting a position measured from the one
 * captured at start.
 */
#include "engine/actions/MoveBy.h"

#include "engine/core/Text.h"
#include "engine/scene/Node.h"

namespace eng {

bool MoveBy::init(float seconds, Point delta)
{
    delta_ = delta;
    return initWithDuration(seconds);
}

void MoveBy::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    start_ = target->position();
}

void MoveBy::update(float t)
{
    if (Node* node = target()) {
        // Computed from the captured start, not the node's current position, so other moves made
        // meanwhile are overwritten; x=10 with a delta of 30 gives 25 at t=0.5.
        node->setPosition(lerp(start_.x, start_.x + delta_.x, t), lerp(start_.y, start_.y + delta_.y, t));
    }
}

Action* MoveBy::clone() const
{
    return sameDuration(create(duration(), delta_));
}

Action* MoveBy::reversed() const
{
    return sameDuration(create(duration(), -delta_));
}

std::string MoveBy::params() const
{
    return formatString("by=(%g,%g)", static_cast<double>(delta_.x), static_cast<double>(delta_.y));
}

}  // namespace eng
