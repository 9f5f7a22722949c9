#pragma once
// Times a measured step against a reference step inside one benchmark, the
// two interleaved in every iteration, so that the ratio between them comes
// from the same moments on a machine that other work shares. The measured
// step's time is the benchmark's (manual) time; the reference's mean and the
// ratio go out as counters. Header-only; bench programs only.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <string>

namespace bench {

/// Runs `measured` and `reference` once per iteration (a benchmark
/// registered with UseManualTime), `prepare` untimed before each, taking
/// turns at going first so that neither always meets the caches and heap
/// the other left: sets the
/// iteration time to the measured step's and the counters
/// "<referenceName>_ms" and "x_<referenceName>" (measured / reference, wall
/// clock) and "x_<referenceName>_cpu" (the same in this thread's processor
/// time, which waits for the disk leave out and other loads disturb less).
template <class Prepare, class Measured, class Reference>
void runInterleaved(benchmark::State& state, const char* referenceName, Prepare&& prepare, Measured&& measured,
                    Reference&& reference)
{
    using Clock = std::chrono::steady_clock;
    double measuredSeconds = 0;
    double referenceSeconds = 0;
    double measuredCpu = 0;
    double referenceCpu = 0;
    const auto cpuNow = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    };
    // Adds the step's wall and processor seconds; returns the wall ones.
    const auto timed = [&](auto&& step, double& wall, double& cpu) {
        const double cpuStart = cpuNow();
        const Clock::time_point start = Clock::now();
        step();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        cpu += cpuNow() - cpuStart;
        wall += seconds;
        return seconds;
    };
    bool measuredFirst = true;
    for (auto _ : state) {
        prepare();
        double step = 0;
        if (measuredFirst) {
            step = timed(measured, measuredSeconds, measuredCpu);
            timed(reference, referenceSeconds, referenceCpu);
        } else {
            timed(reference, referenceSeconds, referenceCpu);
            step = timed(measured, measuredSeconds, measuredCpu);
        }
        measuredFirst = !measuredFirst;
        state.SetIterationTime(step);
    }
    const double iterations = static_cast<double>(state.iterations());
    if (iterations == 0 || referenceSeconds <= 0 || referenceCpu <= 0) return;
    const std::string name(referenceName);
    state.counters[name + "_ms"] = referenceSeconds / iterations * 1e3;
    state.counters["x_" + name] = measuredSeconds / referenceSeconds;
    state.counters["x_" + name + "_cpu"] = measuredCpu / referenceCpu;
}

}  // namespace bench
