/*
 * Counts a label by a fixed amount, working out each value from the number captured at the start,
 * so truncation does not build up.
 */
#include "util/RollNumBy.h"

#include "engine/core/Text.h"
#include "util/RollNumber.h"

bool RollNumBy::initWithDuration(float duration, int delta)
{
    delta_ = delta;
    return eng::IntervalAction::initWithDuration(duration);
}

void RollNumBy::startWithTarget(eng::Node* target)
{
    eng::IntervalAction::startWithTarget(target);
    start_ = rollnum::numberOn(target);
}

void RollNumBy::update(float t)
{
    eng::Label* label = rollnum::labelOf(target());
    if (label == nullptr) return;
    label->setText(std::to_string(rollnum::rolled(start_, delta_, t)));
}

eng::Action* RollNumBy::clone() const
{
    // start_ is not copied: the clone reads it from its own target when it starts.
    return sameDuration(create(duration(), delta_));
}

std::string RollNumBy::params() const
{
    return eng::formatString("by=%d", delta_);
}
