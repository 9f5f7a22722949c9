#pragma once
// Times a measured step against a reference step inside one benchmark, the
// two interleaved in every iteration, so that the ratio between them comes
// from the same moments on a machine that other work shares. The measured
// step's time is the benchmark's (manual) time; the reference's mean and the
// ratio go out as counters. Header-only; bench programs only.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace bench {

/// Runs `measured` and `reference` once per iteration (a benchmark
/// registered with UseManualTime), `prepare` untimed before each, taking
/// turns at going first so that neither always meets the caches and heap
/// the other left: sets the
/// iteration time to the measured step's and the counters
/// "<referenceName>_ms" and "x_<referenceName>" (measured / reference).
template <class Prepare, class Measured, class Reference>
void runInterleaved(benchmark::State& state, const char* referenceName, Prepare&& prepare, Measured&& measured,
                    Reference&& reference)
{
    using Clock = std::chrono::steady_clock;
    double measuredSeconds = 0;
    double referenceSeconds = 0;
    const auto timed = [](auto&& step) {
        const Clock::time_point start = Clock::now();
        step();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    bool measuredFirst = true;
    for (auto _ : state) {
        prepare();
        double step = 0;
        if (measuredFirst) {
            step = timed(measured);
            referenceSeconds += timed(reference);
        } else {
            referenceSeconds += timed(reference);
            step = timed(measured);
        }
        measuredFirst = !measuredFirst;
        measuredSeconds += step;
        state.SetIterationTime(step);
    }
    const double iterations = static_cast<double>(state.iterations());
    if (iterations == 0 || referenceSeconds <= 0) return;
    state.counters[std::string(referenceName) + "_ms"] = referenceSeconds / iterations * 1e3;
    state.counters[std::string("x_") + referenceName] = measuredSeconds / referenceSeconds;
}

}  // namespace bench
