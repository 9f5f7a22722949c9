/*
 * Computes opacity as a triangle wave over the wall clock, ignoring the action's own progress.
 * Each update reads the clock, reduces it to a place in the cycle and mirrors the second half onto
 * the first. No phase is stored between updates, so a late or skipped one causes no drift.
 */
#include "util/SynchroBlink.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/Text.h"
#include "engine/scene/Node.h"

bool SynchroBlink::initWithDuration(float period, int from, int to)
{
    // The phase is taken from whole seconds of the clock: a period under a
    // second (or not a number) would have no whole second to count in.
    period_ = std::isfinite(period) && period >= 1.0f ? period : 1.0f;
    givenFrom_ = from;
    givenTo_ = to;
    const std::int64_t delta = static_cast<std::int64_t>(to) - from;
    delta_ = delta > INT32_MAX ? INT32_MAX : delta < INT32_MIN ? INT32_MIN : static_cast<int>(delta);
    from_ = from < 0 ? 0 : from;
    to_ = to > 255 ? 255 : to;
    return eng::IntervalAction::initWithDuration(period_);
}

int SynchroBlink::currentTimeInMS() const
{
    const eng::WallTime now = eng::Clock::shared().wallNow();
    const std::int64_t wholeSeconds = static_cast<std::int64_t>(period_);
    std::int64_t c = ((now.sec % wholeSeconds) * 1000 + now.usec / 1000) / 10;
    c %= 1000;
    c %= static_cast<std::int64_t>(100 * period_);
    return static_cast<int>(c);
}

std::uint8_t SynchroBlink::currentOpacity() const
{
    // With period 2, from 0 to 200, a cycle is 200 units: unit 50 gives 100, and unit 150 is
    // mirrored to 50 and gives 100 again.
    double c = currentTimeInMS();
    if (c >= 50 * period_) c = static_cast<double>(static_cast<std::int64_t>(100 * period_ - c));
    const double opacity = from_ + (2 * c * delta_) / (100.0 * period_);
    return static_cast<std::uint8_t>(static_cast<std::int64_t>(opacity) & 0xff);
}

void SynchroBlink::update(float)
{
    if (eng::Node* node = target()) node->setOpacity(currentOpacity());
}

eng::Action* SynchroBlink::clone() const
{
    // Passes the ends as given, because delta_ comes from them: -50 to 100 rises by 150, but the
    // held ends 0 to 100 would rise by 100.
    return sameDuration(create(period_, givenFrom_, givenTo_));
}

std::string SynchroBlink::params() const
{
    return eng::formatString("period=%g from=%d to=%d", static_cast<double>(period_), from_, to_);
}
