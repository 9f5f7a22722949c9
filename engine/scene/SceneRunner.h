#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Object.h"
#include "engine/scene/View.h"

namespace eng {

class Scene;
class FadeTransition;

/// The steps of one frame, in order.
enum class FrameStep { None, Input, Scheduler, Actions, SceneSwitch, Paint, Drain };
/// How the window would be projected: flat, or the default perspective.
enum class Projection { TwoD, Default3D };

/// The lifecycle callbacks a scene reports.
enum class SceneEvent { Enter, EnterFinished, ExitStart, Exit, Cleanup };

const char* toString(FrameStep step);
const char* toString(SceneEvent event);

/// The director: owns the running scene, the window stand-in and the frame.
/// One frame is, in this order: (1) injected touches, then the main-thread
/// queue; (2) the scheduler; (3) the actions; (4) the scene switch; (5) the
/// paint walk; (6) the autorelease drain. A replacement requested during
/// steps 1-3 of frame N applies at step 4 of frame N; one requested later
/// waits for step 4 of N+1. The one instance lives for the process; when
/// the process exits with a scene still running, the runner ends and
/// destroys its scenes as it goes. Everything a scene may touch on its way
/// out (the scheduler, the actions, the caches, the notification centre,
/// ...) is therefore never destroyed, so the order in which statics die at
/// exit cannot leave a scene calling a dead service. Main thread only.
class SceneRunner {
public:
    static SceneRunner& shared();

    /// Runs the first scene at once, without a transition: it is running
    /// (its timers count) from the next frame.
    void start(Scene* scene);
    /// At the switch step: the old scene gets onExitStart, onExit and
    /// cleanup, then the new one onEnter and onEnterFinished; the new scene
    /// is the running scene from that step on; the old one is destroyed at
    /// that frame's drain.
    void replace(Scene* scene);
    /// Cross-fade of `seconds` to `scene`. At the switch step the
    /// transition becomes the running scene, then the incoming scene gets
    /// onEnter and the outgoing one onExitStart; touches are off. The fade
    /// counts from the next frame and ends at the switch step of the first
    /// frame whose elapsed time reaches `seconds`: the incoming scene
    /// becomes the running scene, the outgoing one gets onExit and cleanup,
    /// the incoming one onEnterFinished, touches are on again; the outgoing
    /// scene and the transition are destroyed at that frame's drain. A
    /// request made during a fade waits until the fade has ended.
    void replaceWithFade(float seconds, Scene* scene);
    /// The running scene (the transition during a cross-fade); null before
    /// the first scene and after end().
    Scene* runningScene() const;
    /// The cross-fade under way, or null.
    FadeTransition* transition() const;
    /// False while a cross-fade runs: the touch dispatcher delivers nothing.
    bool touchesEnabled() const { return touchesEnabled_; }
    /// At the next switch step the running scene exits and is cleaned up;
    /// afterwards there is no running scene.
    void end();

    /// 1/60 s or 1/30 s; takes effect from the next frame.
    void setFrameInterval(double seconds);
    double frameInterval() const;
    /// Stops (starts) the frames: while halted, step() lets one frame's
    /// time pass on the clock but runs no frame.
    void halt() { halted_ = true; }
    void resume() { halted_ = false; }
    bool isHalted() const { return halted_; }
    /// Records that the process should exit (channel-SDK exit); the loop
    /// that steps the runner stops.
    void requestExit() { exitRequested_ = true; }
    bool exitRequested() const { return exitRequested_; }

    /// One tick of the platform loop: a frame, or idle time while halted.
    void step();
    /// One frame, the six steps in order.
    void frame();
    /// The step the current frame is in; None between frames.
    FrameStep currentStep() const { return step_; }

    /// Drawing settings, stored for tests (nothing is drawn).
    Projection projection() const { return projection_; }
    void setProjection(Projection projection) { projection_ = projection; }
    bool showsStats() const { return showsStats_; }
    void setShowsStats(bool shows) { showsStats_ = shows; }
    bool depthTest() const { return depthTest_; }
    void setDepthTest(bool on) { depthTest_ = on; }

    View& view() { return view_; }
    const View& view() const { return view_; }
    /// The window's size in design points.
    Size windowSize() const { return view_.designSize(); }

    /// Hook of the touch dispatcher: delivers injected touches at step 1,
    /// before the main-thread queue. Kept across reset().
    void setInputPump(std::function<void()> pump) { inputPump_ = std::move(pump); }
    /// Told at the start of every step (tests pin the frame order with it).
    void setStepObserver(std::function<void(FrameStep)> observer) { stepObserver_ = std::move(observer); }
    /// Told of every scene's lifecycle callback.
    void setSceneObserver(std::function<void(const Scene&, SceneEvent)> observer)
    {
        sceneObserver_ = std::move(observer);
    }
    /// Called by Scene's lifecycle callbacks.
    void noteSceneEvent(const Scene& scene, SceneEvent event);

    /// No scene (the running one exits and is cleaned up now), nothing
    /// pending, not halted, no exit request, default view and drawing
    /// settings, observers removed (test isolation).
    void reset();

private:
    SceneRunner() = default;
    ~SceneRunner();

    struct Request {
        Ref<Scene> scene;  // null: end
        std::optional<float> fade;
    };

    void enterStep(FrameStep step);
    void pumpInput();
    void runScheduler();
    void runActions();
    void switchScene();
    void paint();
    void drain();

    void apply(Request& request);
    void replaceNow(Scene* next);
    void startFade(float seconds, Scene* next);
    void finishFade();
    void endNow();
    static void retire(Scene* scene, bool exitStarted);

    Ref<Scene> running_;
    Ref<FadeTransition> fade_;
    std::optional<Request> pending_;
    View view_;
    Projection projection_ = Projection::Default3D;
    bool showsStats_ = false;
    bool depthTest_ = false;
    std::int64_t dt_ = 0;
    FrameStep step_ = FrameStep::None;
    bool touchesEnabled_ = true;
    bool halted_ = false;
    bool exitRequested_ = false;
    std::function<void()> inputPump_;
    std::function<void(FrameStep)> stepObserver_;
    std::function<void(const Scene&, SceneEvent)> sceneObserver_;
};

}  // namespace eng
