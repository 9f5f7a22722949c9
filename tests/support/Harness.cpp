#include "support/Harness.h"

#include <cassert>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneRunner.h"

namespace eng::test {

namespace {
bool active = false;
}  // namespace

void Harness::resetEngine()
{
    MainThread::adoptCurrentThread();
    // The scene first: its exit and cleanup remove its timers and actions.
    SceneRunner::shared().reset();
    Actions::shared().reset();
    Scheduler::shared().reset();
    Notifications::shared().reset();
    MainThread::discardPending();
    AutoreleasePool::shared().drain();
    Clock::shared().reset();
    Clock::shared().setUtcOffset(0);
    random::srand48(0);
    random::srand(1);
}

Harness::Harness()
{
    assert(!active && "one harness at a time");
    active = true;
    resetEngine();
    Notifications::shared().setRecording(true);
    Log::shared().clear();
    SceneRunner::shared().setSceneObserver([this](const Scene& scene, SceneEvent event) {
        sceneLog_.record(scene, event);
    });
}

Harness::~Harness()
{
    resetEngine();
    Notifications::shared().setRecording(false);
    active = false;
}

int Harness::step(int frames)
{
    SceneRunner& runner = SceneRunner::shared();
    int ran = 0;
    for (; ran < frames && !runner.exitRequested(); ++ran) runner.step();
    return ran;
}

int Harness::advance(double seconds)
{
    const std::int64_t until = Clock::shared().nowMicros() + std::llround(seconds * 1e6);
    int ran = 0;
    while (Clock::shared().nowMicros() < until && step(1) == 1) ++ran;
    return ran;
}

unsigned long long Harness::frameIndex() const { return Clock::shared().frameIndex(); }

std::int64_t Harness::nowMicros() const { return Clock::shared().nowMicros(); }

void Harness::setWallClock(std::int64_t sec, std::int64_t usec) { Clock::shared().setWall(sec, usec); }

void Harness::jumpWallClock(double seconds) { Clock::shared().jumpWall(std::llround(seconds * 1e6)); }

void Harness::setUtcOffset(int seconds) { Clock::shared().setUtcOffset(seconds); }

void Harness::seed(long seed)
{
    random::srand48(seed);
    random::srand(static_cast<unsigned>(seed));
}

Scene* Harness::runningScene() const { return SceneRunner::shared().runningScene(); }

const std::vector<PostRecord>& Harness::posts() const { return Notifications::shared().records(); }

std::vector<LogLine> Harness::logs() const { return Log::shared().lines(); }

bool Harness::launch()
{
    App* app = App::shared();
    assert(app != nullptr && "launch() without an application object");
    return app != nullptr && app->run();
}

void Harness::background()
{
    if (App* app = App::shared()) app->onBackground();
}

void Harness::foreground()
{
    if (App* app = App::shared()) app->onForeground();
}

}  // namespace eng::test
