#include "util/SynchroBlink.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Text.h"
#include "engine/scene/Node.h"

bool SynchroBlink::initWithDuration(float period, int from, int to)
{
    period_ = period;
    delta_ = to - from;
    from_ = std::max(from, 0);
    to_ = std::min(to, 255);
    return eng::IntervalAction::initWithDuration(period);
}

std::int64_t SynchroBlink::currentTimeInMS() const
{
    // Whole seconds only: a shorter period would leave no window at all.
    const std::int64_t whole = std::max<std::int64_t>(1, static_cast<std::int64_t>(period_));
    const eng::WallTime now = eng::Clock::shared().wallNow();
    return ((now.sec % whole) * 1000 + now.usec / 1000) / 10;
}

void SynchroBlink::update(float)
{
    eng::Node* node = target();
    if (node == nullptr) return;
    const auto span = std::max<std::int64_t>(1, static_cast<std::int64_t>(100 * period_));
    std::int64_t c = currentTimeInMS() % 1000 % span;
    if (static_cast<double>(c) >= 50.0 * period_) c = static_cast<std::int64_t>(100 * period_ - static_cast<float>(c));
    const double opacity = from_ + (2.0 * static_cast<double>(c) * delta_) / (100.0 * period_);
    // A negative value has no unsigned form; it shows as transparent.
    const double bounded = std::clamp(opacity, 0.0, 4294967295.0);
    node->setOpacity(static_cast<std::uint8_t>(static_cast<std::uint32_t>(bounded) & 0xff));
}

eng::Action* SynchroBlink::clone() const { return sameDuration(create(period_, from_, from_ + delta_)); }

std::string SynchroBlink::params() const { return eng::formatString("period=%g from=%d to=%d", static_cast<double>(period_), from_, to_); }
