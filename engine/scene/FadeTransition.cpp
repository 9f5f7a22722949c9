/*
 * Times a fade in whole microseconds and paints the outgoing scene beneath the incoming one;
 * advance() moves the clock that progress() reads.
 */
#include "engine/scene/FadeTransition.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Text.h"

namespace eng {

bool FadeTransition::init(float seconds, Scene* incoming, Scene* outgoing)
{
    // visit() uses incoming_ without a check, so null is refused here.
    if (incoming == nullptr || !Scene::init()) return false;
    incoming_ = incoming;
    outgoing_ = outgoing;
    // 0.5 s gives 500000; zero or less gives 0, which progress() reports as complete.
    duration_ = seconds <= 0 ? 0 : std::llround(static_cast<double>(seconds) * 1e6);
    return true;
}

float FadeTransition::progress() const
{
    if (duration_ == 0) return 1;
    // Capped, as the last step may overshoot the duration.
    return static_cast<float>(std::min(1.0, static_cast<double>(elapsed_) / static_cast<double>(duration_)));
}

bool FadeTransition::advance(std::int64_t dtMicros)
{
    elapsed_ += dtMicros;
    return elapsed_ >= duration_;
}

void FadeTransition::visit()
{
    if (outgoing_) outgoing_->visit();
    incoming_->visit();
}

std::string FadeTransition::describe() const
{
    return Scene::describe() +
           formatString(" fade=%lld/%lldus", static_cast<long long>(elapsed_), static_cast<long long>(duration_));
}

}  // namespace eng
