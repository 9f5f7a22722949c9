/*
 * Drives a percentage display from its current value to a given one.
 */
#include "engine/actions/PercentTo.h"

#include "engine/actions/PercentTarget.h"
#include "engine/core/Text.h"

namespace eng {

void PercentTo::startWithTarget(Node* target)
{
    PercentFromTo::startWithTarget(target);
    // Replaces the 0 passed by init; it must follow the base call, which sets bar().
    if (bar() != nullptr) setFrom(bar()->percent());
}

Action* PercentTo::clone() const
{
    return sameDuration(create(duration(), to()));
}

std::string PercentTo::params() const
{
    return formatString("to=%g", static_cast<double>(to()));
}

}  // namespace eng
