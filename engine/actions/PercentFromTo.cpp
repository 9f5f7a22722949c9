/*
 * Drives a percentage display from one value to another. The target is cast once at start and the
 * result kept for the updates, which do nothing when the cast failed.
 */
#include "engine/actions/PercentFromTo.h"

#include "engine/actions/PercentTarget.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/scene/Node.h"

namespace eng {

bool PercentFromTo::init(float seconds, float from, float to)
{
    from_ = from;
    to_ = to;
    return initWithDuration(seconds);
}

void PercentFromTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    // A cast across to another base: it succeeds only if the node's own class also derives from
    // PercentTarget.
    bar_ = dynamic_cast<PercentTarget*>(target);
    if (bar_ == nullptr) log("%s: the target is not a percentage display", kind().c_str());
}

void PercentFromTo::update(float t)
{
    // bar_ is not cleared on stop, so target() is tested as well before the stored pointer is
    // used.
    if (bar_ != nullptr && target() != nullptr) bar_->setPercent(lerp(from_, to_, t));
}

Action* PercentFromTo::clone() const
{
    return sameDuration(create(duration(), from_, to_));
}

Action* PercentFromTo::reversed() const
{
    return sameDuration(create(duration(), to_, from_));
}

std::string PercentFromTo::params() const
{
    return formatString("from=%g to=%g", static_cast<double>(from_), static_cast<double>(to_));
}

}  // namespace eng
