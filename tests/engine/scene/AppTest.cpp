/*
 * Drives an application through launch, background and foreground with the test harness and counts
 * the frames that run in between. The app's hooks steer the shared scene runner, and the harness
 * calls the hooks on whichever app is registered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"

namespace {

/// An application as the game writes one: the launch configures the
/// runner and starts the first scene; background halts, foreground resumes.
struct TestApp : eng::App {
    std::vector<std::string> calls;
    bool onLaunch() override
    {
        calls.push_back("launch");
        eng::SceneRunner& runner = eng::SceneRunner::shared();
        runner.view().setFrameSize(eng::Size(640, 960));
        runner.view().setContentScale(2);
        runner.setFrameInterval(1.0 / 60);
        runner.start(eng::Scene::create());
        return true;
    }
    void onBackground() override
    {
        calls.push_back("background");
        eng::SceneRunner::shared().halt();
    }
    void onForeground() override
    {
        calls.push_back("foreground");
        eng::SceneRunner::shared().resume();
    }
};

TEST(AppTest, HarnessRunsTheLifecycleHooks)
{
    eng::test::Harness h;
    EXPECT_EQ(eng::App::shared(), nullptr);
    {
        // Constructing the app registers it as the shared one and leaving this scope clears it
        // again, as the null checks on both sides show.
        TestApp app;
        EXPECT_EQ(eng::App::shared(), &app);
        EXPECT_TRUE(h.launch());
        EXPECT_NE(h.runningScene(), nullptr);
        h.step(2);
        h.background();
        // onBackground halted the runner, so these 30 steps add no frame: the index stays at 2 and
        // becomes 3 with the single step after resume.
        h.step(30);
        EXPECT_EQ(h.frameIndex(), 2u);
        h.foreground();
        h.step();
        EXPECT_EQ(h.frameIndex(), 3u);
        EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "background", "foreground"}));
    }
    EXPECT_EQ(eng::App::shared(), nullptr);
}

}  // namespace
