#pragma once
#include <cstdint>
#include <ctime>
#include <optional>

namespace eng {

/// Seconds and microseconds of the wall clock, like gettimeofday.
struct WallTime {
    std::int64_t sec = 0;
    std::int64_t usec = 0;
    std::int64_t micros() const { return sec * 1000000 + usec; }
};

/// The process's one clock, virtual and advanced only frame by frame, so
/// nothing drifts and tests never sleep. Frame k (counted from the last
/// rate change) ends at floor(k·1,000,000/fps) µs after that change, so at
/// 60 fps dt alternates 16,666/16,667 µs and 60 frames are exactly 1 s.
/// The wall clock and the local calendar derive from it and can be set or
/// jumped. Main thread only.
class Clock {
public:
    static Clock& shared();

    /// Monotonic virtual time in µs.
    std::int64_t nowMicros() const { return now_; }
    /// Index of the current (last begun) frame; 0 before the first.
    unsigned long long frameIndex() const { return frame_; }
    int framesPerSecond() const { return fps_; }
    /// Takes effect from the next frame.
    void setFramesPerSecond(int fps);
    /// Begins the next frame: advances time to its end; returns its dt in µs.
    std::int64_t beginFrame();
    /// Lets time pass without a frame; the frame schedule restarts from
    /// there.
    void idle(std::int64_t micros);
    /// Lets the time of one frame pass without a frame (the runner is
    /// halted in the background), keeping the frame schedule.
    void idleFrame();
    /// The dt the next frame would have, in µs.
    std::int64_t nextFrameMicros() const;

    WallTime wallNow() const;
    std::int64_t wallSeconds() const { return wallNow().sec; }
    void setWall(std::int64_t sec, std::int64_t usec = 0);
    /// Moves the wall clock by `micros` (negative: backwards) without frames.
    void jumpWall(std::int64_t micros);

    /// Fixes the local zone to a UTC offset (tests); nullopt: machine zone.
    void setUtcOffset(std::optional<int> seconds) { utcOffset_ = seconds; }
    /// Local calendar breakdown of `t` (tm fields: tm_year since 1900,
    /// tm_mon 0-11, tm_yday 0-365, ...).
    std::tm localTime(std::time_t t) const;
    std::tm localNow() const { return localTime(static_cast<std::time_t>(wallSeconds())); }

    /// Back to time 0, frame 0, 60 fps, the default wall clock.
    void reset();

    /// Default wall time: 2026-01-01 00:00:00 UTC.
    static constexpr std::int64_t kDefaultWallSeconds = 1767225600;

private:
    std::int64_t now_ = 0;
    unsigned long long frame_ = 0;
    // Slots of the frame schedule used so far: frames and idle frames.
    unsigned long long ticks_ = 0;
    int fps_ = 60;
    std::int64_t rateBaseMicros_ = 0;
    unsigned long long rateBaseTick_ = 0;
    std::int64_t wallAtZero_ = kDefaultWallSeconds * 1000000;
    std::optional<int> utcOffset_;
};

}  // namespace eng
