/*
 * Runs an inner action a set number of times or for ever. When a run ends, step stops the inner
 * action, counts the run and restarts it with the time left over.
 */
#include "engine/actions/Repeat.h"

#include "engine/core/Text.h"

namespace eng {

bool Repeat::init(Action* action, unsigned times)
{
    if (action == nullptr) return false;
    inner_ = action;
    times_ = times;
    return true;
}

Action::Micros Repeat::durationMicros() const
{
    Micros one = inner_->durationMicros();
    if (isForever() || one == kForeverMicros) return kForeverMicros;
    // Dividing first detects a product that would exceed kForeverMicros before it is computed; the
    // test of one keeps the divisor from being 0.
    if (one > 0 && static_cast<Micros>(times_) > kForeverMicros / one) return kForeverMicros;
    return one * static_cast<Micros>(times_);
}

void Repeat::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    count_ = 0;
    // With zero times done() is already true, so the inner action is not started.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop()
{
    if (inner_->isRunning()) inner_->stop();
    Action::stop();
}

void Repeat::step(Micros dt)
{
    elapsed_ += dt;
    if (done()) return;
    Micros remaining = dt;
    for (;;) {
        inner_->step(remaining);
        // A callback of the step may have stopped this action.
        if (!isRunning() || !inner_->done()) return;
        // Read before the restart begins a new run. A 10 ms action given 25 ms is stepped with 25,
        // then 15, then 5 ms.
        remaining = inner_->leftoverMicros();
        inner_->stop();
        ++count_;
        if (done()) return;
        inner_->startWithTarget(target());
        // An instant action repeated for ever runs once a frame, not
        // endlessly within one.
        if (isForever() && inner_->durationMicros() == 0) return;
    }
}

Action* Repeat::clone() const
{
    return create(inner_->clone(), times_);
}

Action* Repeat::reversed() const
{
    Action* r = inner_->reversed();
    return r == nullptr ? nullptr : create(r, times_);
}

std::string Repeat::params() const
{
    return isForever() ? std::string("times=forever") : formatString("times=%u", times_);
}

}  // namespace eng
