#include "util/SynchroBlink.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/scene/Node.h"

namespace {
constexpr int kOpaque = 255;
}

bool SynchroBlink::initWithDuration(float period, int from, int to)
{
    // A period under one second has no whole-second window; it blinks once a second.
    period_ = std::max(period, 1.0f);
    from_ = std::max(from, 0);
    to_ = std::min(to, kOpaque);
    delta_ = to_ - from_;
    return IntervalAction::initWithDuration(period_);
}

long SynchroBlink::currentTimeInMS() const
{
    const eng::WallTime now = eng::Clock::shared().wallNow();
    const std::int64_t window = static_cast<std::int64_t>(period_);
    long c = static_cast<long>(((now.sec % window) * 1000 + now.usec / 1000) / 10);
    c %= 1000;
    c %= static_cast<long>(100 * period_);
    return c;
}

void SynchroBlink::update(float)
{
    eng::Node* node = target();
    if (node == nullptr) return;
    long c = currentTimeInMS();
    if (static_cast<double>(c) >= 50.0 * period_) c = static_cast<long>(100.0 * period_ - static_cast<double>(c));
    const double opacity = from_ + (2.0 * static_cast<double>(c) * delta_) / (100.0 * period_);
    node->setOpacity(static_cast<std::uint8_t>(static_cast<unsigned>(opacity) & 0xff));
}

eng::Action* SynchroBlink::clone() const { return create(period_, from_, to_); }
