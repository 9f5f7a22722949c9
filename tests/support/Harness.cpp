/*
 * Puts the engine's shared services into a known state around each test and drives them by hand.
 * Construction resets everything and then starts recording notifications, log lines and scene
 * events; destruction resets again for the next test. Frames run when the test calls step() or
 * advance(), and touches are queued in the dispatcher for the frames that follow. The harness
 * itself holds little more than the scene log and a finger counter, as the rest lives in the
 * engine's singletons.
 */
#include "support/Harness.h"

#include <cassert>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/draw/Animations.h"
#include "engine/draw/GlContext.h"
#include "engine/draw/Scissor.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/Textures.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneRunner.h"
#include "support/TreeDump.h"

namespace eng::test {

namespace {
// Set while a harness exists; the services are shared by the whole process, so two harnesses would
// reset each other's state.
bool active = false;
}  // namespace

void Harness::resetEngine()
{
    MainThread::adoptCurrentThread();
    // The scene first: its exit and cleanup remove its timers and actions.
    SceneRunner::shared().reset();
    TouchDispatcher::shared().reset();
    Actions::shared().reset();
    Scheduler::shared().reset();
    Notifications::shared().reset();
    // Work still queued for the main thread is dropped, not run, so nothing from an earlier test
    // reaches the next one.
    MainThread::discardPending();
    AutoreleasePool::shared().drain();
    Animations::shared().clear();
    SpriteFrames::shared().clear();
    Textures::shared().dropAll();
    Scissor::shared().reset();
    GlContext::shared().reset();
    Clock::shared().reset();
    Clock::shared().setUtcOffset(0);
    // Fixed seeds make the random sequences repeat from test to test.
    random::srand48(0);
    random::srand(1);
}

Harness::Harness()
{
    assert(!active && "one harness at a time");
    active = true;
    resetEngine();
    // Recording, the log and the observer are set up after the reset, so the exit of a scene left
    // from before does not show up in this test's records.
    Notifications::shared().setRecording(true);
    Log::shared().clear();
    SceneRunner::shared().setSceneObserver(
        [this](const Scene& scene, SceneEvent event) { sceneLog_.record(scene, event); });
}

Harness::~Harness()
{
    // Done in the destructor's body, while sceneLog_ still exists for an observer that captured
    // this harness.
    resetEngine();
    Notifications::shared().setRecording(false);
    active = false;
}

int Harness::step(int frames)
{
    SceneRunner& runner = SceneRunner::shared();
    int ran = 0;
    // The exit request is checked before each tick, so the result can be less than frames, down to
    // 0.
    for (; ran < frames && !runner.exitRequested(); ++ran) runner.step();
    return ran;
}

int Harness::advance(double seconds)
{
    // The end time is fixed once in whole microseconds. At 60 fps, advance(0.04) aims 40000 µs
    // ahead: two ticks reach about 33333, so a third runs. A step that runs no tick ends the loop,
    // because the clock would then never reach the end time.
    const std::int64_t until = Clock::shared().nowMicros() + std::llround(seconds * 1e6);
    int ran = 0;
    while (Clock::shared().nowMicros() < until && step(1) == 1) ++ran;
    return ran;
}

unsigned long long Harness::frameIndex() const
{
    return Clock::shared().frameIndex();
}

std::int64_t Harness::nowMicros() const
{
    return Clock::shared().nowMicros();
}

void Harness::setWallClock(std::int64_t sec, std::int64_t usec)
{
    Clock::shared().setWall(sec, usec);
}

void Harness::jumpWallClock(double seconds)
{
    Clock::shared().jumpWall(std::llround(seconds * 1e6));
}

void Harness::setUtcOffset(int seconds)
{
    Clock::shared().setUtcOffset(seconds);
}

void Harness::seed(long seed)
{
    // Both generators get the same seed, narrowed to unsigned for the second.
    random::srand48(seed);
    random::srand(static_cast<unsigned>(seed));
}

Scene* Harness::runningScene() const
{
    return SceneRunner::shared().runningScene();
}

std::vector<Action*> Harness::runningActions(const Node* node) const
{
    return Actions::shared().runningFor(node);
}

const std::vector<PostRecord>& Harness::posts() const
{
    return Notifications::shared().records();
}

std::vector<LogLine> Harness::logs() const
{
    return Log::shared().lines();
}

void Harness::touchDown(int id, float x, float y)
{
    TouchDispatcher::shared().inject(TouchPhase::Began, id, Point(x, y));
}

void Harness::touchMove(int id, float x, float y)
{
    TouchDispatcher::shared().inject(TouchPhase::Moved, id, Point(x, y));
}

void Harness::touchUp(int id, float x, float y)
{
    TouchDispatcher::shared().inject(TouchPhase::Ended, id, Point(x, y));
}

void Harness::touchCancel(int id, float x, float y)
{
    TouchDispatcher::shared().inject(TouchPhase::Cancelled, id, Point(x, y));
}

void Harness::touchCancel(int id)
{
    TouchDispatcher::shared().injectCancel(id);
}

int Harness::tap(float x, float y)
{
    TouchDispatcher& touches = TouchDispatcher::shared();
    int id = nextGestureId_++;
    // The last argument counts frames from now: down in the next one, up in the one after.
    touches.inject(TouchPhase::Began, id, Point(x, y), 1);
    touches.inject(TouchPhase::Ended, id, Point(x, y), 2);
    return 2;
}

int Harness::drag(Point from, Point to, int frames)
{
    TouchDispatcher& touches = TouchDispatcher::shared();
    int id = nextGestureId_++;
    // Zero or negative frames still give one move, which also keeps the division below valid.
    int moves = frames < 1 ? 1 : frames;
    touches.inject(TouchPhase::Began, id, from, 1);
    for (int i = 1; i <= moves; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(moves);
        // A drag from x 0 to x 90 in 3 frames moves to 30, 60 and 90 in frames 2, 3 and 4, goes up
        // in frame 5 and returns 5. The last move uses the end point itself, free of rounding.
        Point at = i == moves ? to : Point(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        touches.inject(TouchPhase::Moved, id, at, static_cast<unsigned>(1 + i));
    }
    touches.inject(TouchPhase::Ended, id, to, static_cast<unsigned>(2 + moves));
    return moves + 2;
}

int Harness::tapNode(const Node* node)
{
    // The centre is taken now, so a node that moves before the touch is delivered may be missed.
    return tap(worldRectOf(node).center());
}

bool Harness::launch()
{
    App* app = App::shared();
    assert(app != nullptr && "launch() without an application object");
    // Where asserts are compiled out, a missing application gives false.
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
