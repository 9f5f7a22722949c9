/*
 * Counts a label to a fixed target, measuring the distance once at the start and adding an
 * optional suffix to each value shown.
 */
#include "util/RollNumTo.h"

#include "engine/core/Text.h"
#include "util/RollNumber.h"

bool RollNumTo::initWithDuration(float duration, int target, bool fromZero, eng::Text* suffix)
{
    target_ = target;
    fromZero_ = fromZero;
    suffix_ = suffix;
    return eng::IntervalAction::initWithDuration(duration);
}

void RollNumTo::startWithTarget(eng::Node* target)
{
    eng::IntervalAction::startWithTarget(target);
    // The start must be known before the distance: a label at 40 with target 100 gives delta 60
    // and shows 70 at t = 0.5. Only the leading integer is read, so an old suffix does no harm.
    start_ = fromZero_ ? 0 : rollnum::numberOn(target);
    delta_ = rollnum::difference(target_, start_);
}

void RollNumTo::update(float t)
{
    eng::Label* label = rollnum::labelOf(target());
    if (label == nullptr) return;
    const int value = rollnum::rolled(start_, delta_, t);
    std::string text = std::to_string(value);
    if (suffix_) text += suffix_->str();
    label->setText(text);
}

eng::Action* RollNumTo::clone() const
{
    return sameDuration(create(duration(), target_, fromZero_, suffix_.get()));
}

std::string RollNumTo::params() const
{
    return eng::formatString("to=%d fromZero=%d", target_, fromZero_ ? 1 : 0);
}
