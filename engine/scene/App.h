#pragma once

namespace eng {

/// The application object: the game derives from it and fills the three
/// lifecycle hooks, which the platform entry (and the test harness) calls.
/// One per process, owned by whoever created it (the renderer entry, a
/// test); it registers itself as App::shared() while it lives.
class App {
public:
    App();
    virtual ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// The live application, or null.
    static App* shared();

    /// Runs the launch hook; the platform loop then steps the scene runner.
    bool run() { return onLaunch(); }

    /// Configures the engine and runs the first scene; false aborts.
    virtual bool onLaunch() = 0;
    /// The app went to the background.
    virtual void onBackground() = 0;
    /// The app came back to the foreground.
    virtual void onForeground() = 0;
};

}  // namespace eng
