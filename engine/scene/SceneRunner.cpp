/*
 * Runs the program one frame at a time and owns the scene on show. The first start enters its
 * scene at once, while replace, replaceWithFade and end only fill the single pending_ slot, which
 * switchScene empties once a frame and passes to apply. During a fade running_ and fade_ refer to
 * the same transition, so the two are set and cleared together. Scenes that leave go through
 * retire, which sends what is left of their exit callbacks and hands a reference to the
 * autorelease pool.
 */
#include "engine/scene/SceneRunner.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/Scene.h"

namespace eng {

const char* toString(FrameStep step)
{
    switch (step) {
        case FrameStep::None:
            return "none";
        case FrameStep::Input:
            return "input";
        case FrameStep::Scheduler:
            return "scheduler";
        case FrameStep::Actions:
            return "actions";
        case FrameStep::SceneSwitch:
            return "switch";
        case FrameStep::Paint:
            return "paint";
        case FrameStep::Drain:
            return "drain";
    }
    return "?";
}

const char* toString(SceneEvent event)
{
    switch (event) {
        case SceneEvent::Enter:
            return "enter";
        case SceneEvent::EnterFinished:
            return "enterFinished";
        case SceneEvent::ExitStart:
            return "exitStart";
        case SceneEvent::Exit:
            return "exit";
        case SceneEvent::Cleanup:
            return "cleanup";
    }
    return "?";
}

SceneRunner& SceneRunner::shared()
{
    static SceneRunner runner;
    return runner;
}

SceneRunner::~SceneRunner()
{
    // Process exit: the observers may belong to objects already gone.
    stepObserver_ = nullptr;
    sceneObserver_ = nullptr;
    pending_.reset();
    endNow();
    // endNow only hands the scenes to the pool; this drain is what lets them go.
    AutoreleasePool::shared().drain();
}

// --- requests -------------------------------------------------------------

void SceneRunner::start(Scene* scene)
{
    if (scene == nullptr) return;
    // A second start enters nothing here: it becomes an ordinary request and waits for the switch
    // step.
    if (running_) {
        log("SceneRunner: start with a scene already running; replacing it");
        replace(scene);
        return;
    }
    // Set before the callbacks, so runningScene() already returns this scene while it enters.
    running_ = scene;
    scene->onEnter();
    scene->onEnterFinished();
}

void SceneRunner::replace(Scene* scene)
{
    if (scene == nullptr) return;
    // One slot, and the last request wins: replace(A) followed by end() before the switch step
    // ends the running scene and A never enters.
    pending_ = Request{scene, std::nullopt};
}

void SceneRunner::replaceWithFade(float seconds, Scene* scene)
{
    if (scene == nullptr) return;
    pending_ = Request{scene, seconds};
}

void SceneRunner::end()
{
    pending_ = Request{nullptr, std::nullopt};
}

Scene* SceneRunner::runningScene() const
{
    return running_.get();
}

FadeTransition* SceneRunner::transition() const
{
    return fade_.get();
}

void SceneRunner::setFrameInterval(double seconds)
{
    // The clock takes whole frames per second, so the interval is rounded: 0.03 s is 33.3 frames
    // and passes 33. Zero and negative intervals are ignored.
    if (seconds <= 0) return;
    Clock::shared().setFramesPerSecond(static_cast<int>(std::lround(1.0 / seconds)));
}

double SceneRunner::frameInterval() const
{
    return 1.0 / Clock::shared().framesPerSecond();
}

void SceneRunner::noteSceneEvent(const Scene& scene, SceneEvent event)
{
    if (sceneObserver_) sceneObserver_(scene, event);
}

// --- the frame ------------------------------------------------------------

void SceneRunner::step()
{
    if (halted_) {
        Clock::shared().idleFrame();
        return;
    }
    frame();
}

void SceneRunner::frame()
{
    // Taken once per frame, so the scheduler, the actions and the fade work from the same elapsed
    // time.
    dt_ = Clock::shared().beginFrame();
    pumpInput();     // (1) injected touches, then the main-thread queue
    runScheduler();  // (2) updates by priority, then timers
    runActions();    // (3) every action, targets in first-run order
    switchScene();   // (4) a requested replacement; a cross-fade starts or ends
    paint();         // (5) the paint walk over the running scene
    drain();         // (6) the autorelease pool
    step_ = FrameStep::None;
}

void SceneRunner::enterStep(FrameStep step)
{
    // Stored first, so an observer that asks currentStep() gets the step it is being told of.
    step_ = step;
    if (stepObserver_) stepObserver_(step);
}

void SceneRunner::pumpInput()
{
    enterStep(FrameStep::Input);
    if (inputPump_) inputPump_();
    MainThread::drain();
}

void SceneRunner::runScheduler()
{
    enterStep(FrameStep::Scheduler);
    Scheduler::shared().tick(dt_);
}

void SceneRunner::runActions()
{
    enterStep(FrameStep::Actions);
    Actions::shared().step(dt_);
}

void SceneRunner::switchScene()
{
    enterStep(FrameStep::SceneSwitch);
    // Requests made from here on (by the callbacks below) wait for the next frame.
    std::optional<Request> request;
    request.swap(pending_);
    // The fade moves on before the request is looked at, so a request that waited for it can be
    // applied in the same step that ends it.
    if (fade_ && fade_->advance(Scheduler::shared().scaled(dt_))) finishFade();
    if (!request) return;
    if (fade_) {
        // The fade is still under way, so the request goes back for the next frame, unless a newer
        // one has been stored since the swap.
        if (!pending_) pending_ = std::move(request);
        return;
    }
    apply(*request);
}

void SceneRunner::paint()
{
    enterStep(FrameStep::Paint);
    if (running_) running_->visit();
}

void SceneRunner::drain()
{
    enterStep(FrameStep::Drain);
    AutoreleasePool::shared().drain();
}

// --- switching ------------------------------------------------------------

void SceneRunner::apply(Request& request)
{
    if (!request.scene) {
        endNow();
    } else if (request.scene.get() == running_.get()) {
        log("SceneRunner: the running scene cannot replace itself");
    } else if (request.fade) {
        // The optional is tested for presence, not value: a fade of 0 seconds still comes here.
        startFade(*request.fade, request.scene.get());
    } else {
        replaceNow(request.scene.get());
    }
}

// exitStarted is true for the outgoing scene of a fade, which got onExitStart when the fade began
// and must not get it twice.
void SceneRunner::retire(Scene* scene, bool exitStarted)
{
    if (scene == nullptr) return;
    if (!exitStarted) scene->onExitStart();
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    // The runner's reference goes to the pool: destroyed at this frame's drain.
    scene->retain();
    // The retain above is the reference the pool gives up, so callers may drop their own Ref at
    // once without destroying the scene in mid-switch.
    scene->autorelease();
}

void SceneRunner::replaceNow(Scene* next)
{
    // Holds the old scene through its exit callbacks, since the next assignment drops the runner's
    // own reference.
    Ref<Scene> old = running_;
    running_ = next;
    retire(old.get(), false);
    next->onEnter();
    next->onEnterFinished();
}

void SceneRunner::startFade(float seconds, Scene* next)
{
    Ref<Scene> out = running_;
    Ref<FadeTransition> fade = FadeTransition::create(seconds, next, out.get());
    // No transition could be made, so the change becomes a plain cut within the same step.
    if (!fade) {
        replaceNow(next);
        return;
    }
    fade_ = fade;
    running_ = fade.get();
    touchesEnabled_ = false;
    fade->onEnter();
    next->onEnter();
    // There may be no outgoing scene. If there is one, its onExit and cleanup wait for finishFade.
    if (out) out->onExitStart();
}

void SceneRunner::finishFade()
{
    // Keeps the transition alive once fade_ and running_ have let go, because both scenes are
    // still read from it below.
    Ref<FadeTransition> fade = fade_;
    fade_.reset();
    Ref<Scene> in = fade->incoming();
    running_ = in;
    retire(fade->outgoing(), true);
    in->onEnterFinished();
    // Touches come back only after onEnterFinished has returned.
    touchesEnabled_ = true;
    retire(fade.get(), false);
}

void SceneRunner::endNow()
{
    // Both members are emptied before any callback, so a scene that exits here sees no running
    // scene and no transition.
    Ref<FadeTransition> fade = fade_;
    fade_.reset();
    Ref<Scene> current = running_;
    running_.reset();
    if (fade) {
        // In mid-fade three objects leave: the outgoing scene, which has already begun its exit,
        // the incoming one, which needs the whole exit, and then the transition itself as current.
        retire(fade->outgoing(), true);
        retire(fade->incoming(), false);
    }
    retire(current.get(), false);
    touchesEnabled_ = true;
}

void SceneRunner::reset()
{
    stepObserver_ = nullptr;
    sceneObserver_ = nullptr;
    endNow();
    // Cleared after endNow, so requests made by the exit callbacks are dropped too. The ended
    // scenes stay in the pool until its next drain.
    pending_.reset();
    view_ = View();
    projection_ = Projection::Default3D;
    showsStats_ = false;
    depthTest_ = false;
    dt_ = 0;
    step_ = FrameStep::None;
    halted_ = false;
    exitRequested_ = false;
}

}  // namespace eng
