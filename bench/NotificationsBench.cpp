// Cost of one post with one observer of the posted name, with and without
// 10,000 observers of other names registered: the goal is at most 1.2x.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/MainThread.h"
#include "engine/core/Notifications.h"

namespace {

struct Observer : eng::Object {
    bool init() { return true; }
    long hits = 0;
};

void PostWithUnrelatedObservers(benchmark::State& state)
{
    eng::MainThread::adoptCurrentThread();
    auto& centre = eng::Notifications::shared();
    centre.reset();
    std::vector<eng::Ref<Observer>> others;
    for (long i = 0; i < state.range(0); ++i) {
        others.emplace_back(eng::make<Observer>());
        centre.observe(others.back().get(), "got" + std::to_string(i), [](eng::Object*) {});
    }
    eng::Ref<Observer> listener = eng::make<Observer>();
    Observer* raw = listener.get();
    centre.observe(raw, "cmd100", [raw](eng::Object*) { ++raw->hits; });
    const std::string name = "cmd100";
    for (auto _ : state) {
        centre.post(name);
    }
    benchmark::DoNotOptimize(raw->hits);
    centre.reset();
    eng::AutoreleasePool::shared().drain();
}

BENCHMARK(PostWithUnrelatedObservers)->Arg(0)->Arg(10000);

}  // namespace
