/*
 * Advances virtual time frame by frame and derives wall and calendar time from it. Each frame's
 * end is computed from a base, not summed from rounded steps, so rounding never accumulates. A
 * rate change or a call to idle() moves that base to the present.
 */
#include "engine/core/Clock.h"

namespace eng {

Clock& Clock::shared()
{
    static Clock clock;
    return clock;
}

void Clock::setFramesPerSecond(int fps)
{
    if (fps <= 0 || fps == fps_) return;
    rateBaseMicros_ = now_;
    rateBaseTick_ = ticks_;
    fps_ = fps;
}

std::int64_t Clock::nextFrameMicros() const
{
    auto k = static_cast<std::int64_t>(ticks_ + 1 - rateBaseTick_);
    // At 60 fps from zero the frame ends are 16666, 33333 and 50000, so the steps are 16666, 16667
    // and 16667.
    return rateBaseMicros_ + (k * 1000000) / fps_ - now_;
}

std::int64_t Clock::beginFrame()
{
    std::int64_t dt = nextFrameMicros();
    ++frame_;
    ++ticks_;
    now_ += dt;
    return dt;
}

void Clock::idleFrame()
{
    now_ += nextFrameMicros();
    ++ticks_;
}

void Clock::idle(std::int64_t micros)
{
    if (micros <= 0) return;
    now_ += micros;
    rateBaseMicros_ = now_;
    rateBaseTick_ = ticks_;
}

WallTime Clock::wallNow() const
{
    std::int64_t us = wallAtZero_ + now_;
    std::int64_t sec = us / 1000000;
    std::int64_t usec = us % 1000000;
    // Division truncates toward zero, so -1 µs is carried into -1 s and 999999 µs.
    if (usec < 0) {
        usec += 1000000;
        sec -= 1;
    }
    return {sec, usec};
}

void Clock::setWall(std::int64_t sec, std::int64_t usec)
{
    wallAtZero_ = sec * 1000000 + usec - now_;
}

void Clock::jumpWall(std::int64_t micros)
{
    wallAtZero_ += micros;
}

std::tm Clock::localTime(std::time_t t) const
{
    std::tm out{};
    if (utcOffset_) {
        std::time_t shifted = t + *utcOffset_;
        gmtime_r(&shifted, &out);
        out.tm_isdst = 0;
    } else {
        localtime_r(&t, &out);
    }
    return out;
}

void Clock::reset()
{
    *this = Clock();
}

}  // namespace eng
