#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "support/SceneLog.h"

namespace eng {
class Action;
class Node;
class Scene;
}  // namespace eng

namespace eng::test {

/// A test's engine: on construction and destruction it resets the clock
/// (frame 0, 60 fps, fixed wall clock, UTC offset 0), the scheduler, the
/// notification centre (recording on), the actions, the scene runner, the
/// main-thread queue and the autorelease pool, and seeds the random
/// sources. Frames run only through step()/advance(). One at a time; a
/// plain value on the test's stack.
class Harness {
public:
    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    /// Runs `frames` ticks of the scene runner (idle ticks while halted);
    /// stops early once an exit was requested. Returns the ticks run.
    int step(int frames = 1);
    /// Whole ticks until at least `seconds` of virtual time have passed.
    int advance(double seconds);
    unsigned long long frameIndex() const;
    /// Virtual time in µs since the harness started.
    std::int64_t nowMicros() const;

    void setWallClock(std::int64_t sec, std::int64_t usec = 0);
    /// Moves the wall clock without frames (negative: backwards).
    void jumpWallClock(double seconds);
    /// The local calendar's zone as a fixed offset from UTC.
    void setUtcOffset(int seconds);
    /// Seeds the 48-bit generator and rand().
    void seed(long seed);

    Scene* runningScene() const;
    /// The node's running actions in run order.
    std::vector<Action*> runningActions(const Node* node) const;
    /// Every notification posted since the harness started.
    const std::vector<PostRecord>& posts() const;
    /// Every log line written since the harness started.
    std::vector<LogLine> logs() const;
    /// Every scene lifecycle callback since the harness started.
    SceneLog& sceneLog() { return sceneLog_; }

    // --- touches ---------------------------------------------------------
    // Touches go through the real touch dispatcher: each phase is queued
    // and delivered at step 1 of a later frame, in the order queued. Points
    // are in design points (the scene's world space). The helpers that
    // queue several phases return how many frames to step until the last
    // one has been delivered.

    /// One phase of finger `id`, delivered in the next frame.
    void touchDown(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchUp(int id, float x, float y);
    void touchCancel(int id, float x, float y);
    /// Cancels finger `id` where it is when the cancel is delivered.
    void touchCancel(int id);
    /// Down in the next frame, up in the frame after; returns 2.
    int tap(float x, float y);
    int tap(Point p) { return tap(p.x, p.y); }
    /// Down at `from` in the next frame, then `frames` moves in consecutive
    /// frames ending at `to` (at least one), then up at `to` in the frame
    /// after the last move; returns frames + 2.
    int drag(Point from, Point to, int frames);
    /// A tap at the world centre of the node's rectangle; returns 2.
    int tapNode(const Node* node);

    /// The live application's hooks (App::shared() must exist).
    bool launch();
    void background();
    void foreground();

    /// The reset done on construction and destruction.
    static void resetEngine();

private:
    SceneLog sceneLog_;
    // Fingers of tap() and drag(), apart from the ids tests pick.
    int nextGestureId_ = 1000;
};

}  // namespace eng::test
