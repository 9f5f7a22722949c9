// Costs that must grow linearly with the number of entries: each case runs
// at N and 10 N, so the time per item (items_per_second) stays about the
// same when the cost is linear and drops tenfold when it is quadratic.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Int.h"
#include "engine/core/MainThread.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Node.h"

namespace {

struct Target : eng::Object {
    bool init() { return true; }
};

std::vector<eng::Ref<Target>> makeTargets(long n)
{
    std::vector<eng::Ref<Target>> targets;
    targets.reserve(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) targets.emplace_back(eng::make<Target>());
    return targets;
}

// A parent with n children loses them all.
void NodeRemoveAll(benchmark::State& state)
{
    eng::MainThread::adoptCurrentThread();
    const long n = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        eng::Ref<eng::Node> parent = eng::Node::create();
        for (long i = 0; i < n; ++i) parent->add(eng::Node::create());
        eng::AutoreleasePool::shared().drain();
        state.ResumeTiming();
        parent->removeAll();
        state.PauseTiming();
        eng::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// n targets with a timer each; each timer is removed on its own.
void SchedulerRemoveTimers(benchmark::State& state)
{
    eng::MainThread::adoptCurrentThread();
    eng::Scheduler& scheduler = eng::Scheduler::shared();
    const long n = state.range(0);
    std::vector<eng::Ref<Target>> targets = makeTargets(n);
    eng::AutoreleasePool::shared().drain();
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& t : targets)
            scheduler.addTimer(
                t.get(), "tick", [](float) {}, 1.0f);
        state.ResumeTiming();
        for (const auto& t : targets) scheduler.removeTimer(t.get(), "tick");
    }
    state.SetItemsProcessed(state.iterations() * n);
    scheduler.reset();
}

// n observers of one name register, then forget it one by one.
void NotificationsObserveAndForgetOneName(benchmark::State& state)
{
    eng::MainThread::adoptCurrentThread();
    auto& centre = eng::Notifications::shared();
    centre.reset();
    const long n = state.range(0);
    std::vector<eng::Ref<Target>> targets = makeTargets(n);
    eng::AutoreleasePool::shared().drain();
    for (auto _ : state) {
        for (const auto& t : targets) centre.observe(t.get(), "got_arena_2007", [](eng::Object*) {});
        for (const auto& t : targets) centre.forgetAll(t.get());
    }
    state.SetItemsProcessed(state.iterations() * n);
    centre.reset();
}

// One target observes n names, then forgets them all at once.
void NotificationsForgetAllOfManyNames(benchmark::State& state)
{
    eng::MainThread::adoptCurrentThread();
    auto& centre = eng::Notifications::shared();
    centre.reset();
    const long n = state.range(0);
    std::vector<std::string> names;
    for (long i = 0; i < n; ++i) names.push_back("cmd" + std::to_string(i));
    eng::Ref<Target> target = eng::make<Target>();
    for (auto _ : state) {
        for (const std::string& name : names) centre.observe(target.get(), name, [](eng::Object*) {});
        centre.forgetAll(target.get());
    }
    state.SetItemsProcessed(state.iterations() * n);
    centre.reset();
    eng::AutoreleasePool::shared().drain();
}

// A dictionary of n cards is filled, then sells a tenth of them, one erase
// each (filling is linear, so the whole stays linear only if erasing is).
void MapFillAndEraseATenth(benchmark::State& state)
{
    eng::MainThread::adoptCurrentThread();
    const long n = state.range(0);
    eng::Ref<eng::Int> value = eng::Int::create(1);
    for (auto _ : state) {
        eng::Ref<eng::Map> cards = new eng::Map();
        cards->release();  // the Ref holds the only reference: no pool in the loop
        for (long i = 0; i < n; ++i) cards->set(static_cast<long long>(i) * 7, value.get());
        for (long i = 0; i < n; i += 10) benchmark::DoNotOptimize(cards->erase(static_cast<long long>(i) * 7));
    }
    state.SetItemsProcessed(state.iterations() * n);
    eng::AutoreleasePool::shared().drain();
}

BENCHMARK(NodeRemoveAll)->Arg(2000)->Arg(20000);
BENCHMARK(SchedulerRemoveTimers)->Arg(2000)->Arg(20000)->Arg(200000);
BENCHMARK(NotificationsObserveAndForgetOneName)->Arg(3200)->Arg(32000)->Arg(320000);
BENCHMARK(NotificationsForgetAllOfManyNames)->Arg(500)->Arg(5000);
BENCHMARK(MapFillAndEraseATenth)->Arg(5000)->Arg(50000);

}  // namespace
