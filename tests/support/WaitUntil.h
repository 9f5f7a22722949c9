#pragma once
#include <chrono>
#include <functional>
#include <thread>

namespace eng::test {

/// Polls `condition` until it holds or `bound` of real time has passed;
/// returns whether it held (the bound is generous: a loaded CI machine may
/// be slow, and the bound only matters when the test fails anyway). For
/// state that a real thread (a socket thread,
/// a test server) changes; never for engine timers, which tests step.
inline bool waitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds bound = std::chrono::milliseconds(20000))
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return condition();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

}  // namespace eng::test
