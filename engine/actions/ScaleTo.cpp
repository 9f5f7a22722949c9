/*
 * Takes a node's scale over time from its value at start to a given one, each axis on its own.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/core/Text.h"
#include "engine/scene/Node.h"

namespace eng {

bool ScaleTo::init(float seconds, float sx, float sy)
{
    endX_ = sx;
    endY_ = sy;
    return initWithDuration(seconds);
}

void ScaleTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t)
{
    if (Node* node = target()) {
        node->setScaleX(lerp(startX_, endX_, t));
        node->setScaleY(lerp(startY_, endY_, t));
    }
}

Action* ScaleTo::clone() const
{
    // Only the end scale is handed on; the copy captures its own start scale when it is started.
    return sameDuration(create(duration(), endX_, endY_));
}

std::string ScaleTo::params() const
{
    return formatString("to=(%g,%g)", static_cast<double>(endX_), static_cast<double>(endY_));
}

}  // namespace eng
