/*
 * Multiplies a node's scale over time by a factor for each axis, starting from the scale captured
 * at start.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/core/Text.h"
#include "engine/scene/Node.h"

namespace eng {

bool ScaleBy::init(float seconds, float fx, float fy)
{
    factorX_ = fx;
    factorY_ = fy;
    return initWithDuration(seconds);
}

void ScaleBy::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleBy::update(float t)
{
    if (Node* node = target()) {
        // From a scale of 2 with factor 1.5 the end is 3, so t=0.5 gives 2.5.
        node->setScaleX(lerp(startX_, startX_ * factorX_, t));
        node->setScaleY(lerp(startY_, startY_ * factorY_, t));
    }
}

Action* ScaleBy::clone() const
{
    return sameDuration(create(duration(), factorX_, factorY_));
}

Action* ScaleBy::reversed() const
{
    // Multiplying cannot bring back a scale taken to 0, and the inverse would divide by zero.
    if (factorX_ == 0 || factorY_ == 0) return nullptr;
    return sameDuration(create(duration(), 1 / factorX_, 1 / factorY_));
}

std::string ScaleBy::params() const
{
    return formatString("by=(%g,%g)", static_cast<double>(factorX_), static_cast<double>(factorY_));
}

}  // namespace eng
