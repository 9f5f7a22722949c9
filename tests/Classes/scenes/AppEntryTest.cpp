// The renderer's frames and the activity's pause and resume as the app's
// Java part calls them (the jni tests call the same through a real VM).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "View/MainMenu/MainMenuLayer.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/App.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "models/DailyModel.h"
#include "models/MainGameModel.h"
#include "scenes/AppEntry.h"
#include "scenes/MainMenuController.h"
#include "support/Harness.h"
#include "support/game/GameTestEnv.h"

namespace {

// Members are built in the order declared and destroyed in reverse, so the harness exists before
// the game environment and the shared runner and clock are looked up, and outlives them.
class AppEntryTest : public ::testing::Test {
protected:
    eng::test::Harness h;
    eng::test::GameTestEnv env;
    eng::SceneRunner& runner = eng::SceneRunner::shared();
    eng::Clock& clock = eng::Clock::shared();
};

TEST_F(AppEntryTest, PauseAndResumeBeforeTheFirstStartDoNothing)
{
    h.setWallClock(1780000000);
    AppEntry::onPause();
    EXPECT_FALSE(runner.isHalted());
    EXPECT_EQ(eng::App::shared(), nullptr);
    AppEntry::onResume();
    EXPECT_EQ(eng::App::shared(), nullptr);
    // Even with no application made, a renderer frame reports true and moves the clock on by
    // exactly one.
    const auto frame = clock.frameIndex();
    EXPECT_TRUE(AppEntry::onRendererFrame());
    EXPECT_EQ(clock.frameIndex(), frame + 1);
}

TEST_F(AppEntryTest, APausedApplicationDrawsNoFramesAndCountsTheTimeAwayOnResume)
{
    h.setWallClock(1780000000);
    AppEntry::onRendererStart(640, 960);
    ASSERT_TRUE(AppEntry::onRendererFrame());
    // Gives the server clock a known base, so that the time added on resume can be read off.
    MainGameModel::sharedMainGameModel()->setServerTime(5000);

    AppEntry::onPause();
    EXPECT_TRUE(runner.isHalted());
    // Pausing stores the wall clock in whole seconds; the resume measures the time away from this
    // value.
    const long home = DailyModel::sharedDailyModel()->getLastHomeTime();
    EXPECT_EQ(home, static_cast<long>(clock.wallSeconds()));
    const auto frame = clock.frameIndex();
    // A halted frame still returns true, since false is the sign that the application has ended,
    // but the frame index stands still.
    for (int i = 0; i < 120; ++i) ASSERT_TRUE(AppEntry::onRendererFrame());
    EXPECT_EQ(clock.frameIndex(), frame);

    h.jumpWallClock(30.0);
    AppEntry::onResume();
    EXPECT_FALSE(runner.isHalted());
    // The server time grows by the wall seconds since the pause: the 30 second jump alone takes
    // 5000 to 5030.
    EXPECT_EQ(MainGameModel::sharedMainGameModel()->getServerTime(),
              5000 + static_cast<long>(clock.wallSeconds()) - home);
    EXPECT_TRUE(AppEntry::onRendererFrame());
    EXPECT_EQ(clock.frameIndex(), frame + 1);
}

TEST_F(AppEntryTest, TheFrameThatSeesTheExitEndsTheScenesAndNoFrameFollows)
{
    AppEntry::onRendererStart(640, 960);
    ASSERT_TRUE(AppEntry::onRendererFrame());
    // A weak reference does not keep the scene alive, so null after the exit proves that it was
    // destroyed and not just taken off the runner.
    eng::WeakRef<eng::Scene> title(runner.runningScene());
    ASSERT_NE(title.get(), nullptr);
    // The request is carried out inside the next frame, and that same frame must already return
    // false.
    eng::runOnMainThread([] { eng::SceneRunner::shared().requestExit(); });
    EXPECT_FALSE(AppEntry::onRendererFrame());
    EXPECT_EQ(runner.runningScene(), nullptr);
    EXPECT_EQ(title.get(), nullptr);

    // Calls after the end keep returning false and no longer advance the clock.
    const auto frame = clock.frameIndex();
    EXPECT_FALSE(AppEntry::onRendererFrame());
    EXPECT_EQ(clock.frameIndex(), frame);
}

// In a fresh process (nothing made the touch dispatcher yet) the title
// screen that the first renderer start shows takes touches.
TEST(AppEntryStartDeathTest, TheFirstSceneOfAFreshProcessIsRegisteredForTouches)
{
    // This style runs the test binary again for the child instead of only forking, so the child
    // does not inherit singletons that earlier tests made. The environment is built inside the
    // statement for the same reason, without a fixture.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 in either case, so the text it writes to stderr decides the result.
    EXPECT_EXIT(
        {
            eng::test::GameTestEnv env;
            AppEntry::onRendererStart(640, 960);
            AppEntry::onRendererFrame();
            auto* title = MainMenuController::sharedMainMenuController();
            MainMenuLayer* screen = title != nullptr ? title->getMainMenuLayer() : nullptr;
            const bool registered = screen != nullptr && eng::TouchDispatcher::shared().isRegistered(
                                                             static_cast<eng::AllAtOnceTouchHandler*>(screen));
            std::fprintf(stderr, registered ? "title registered\n" : "title not registered\n");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "title registered");
}

using AppEntryExitDeathTest = AppEntryTest;

// The process ends without the exit road (the VM exits, main returns): the
// title scene, whose destructor drops its cached title animations, is still
// running when the statics go.
TEST_F(AppEntryExitDeathTest, AProcessExitingWithTheTitleSceneRunningExitsNormally)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit runs the destructors of statics but not those of the fixture, so the title scene
    // is still running when the statics are torn down. A crash there would end the child by a
    // signal and not with code 0.
    EXPECT_EXIT(
        {
            AppEntry::onRendererStart(640, 960);
            for (int i = 0; i < 10; ++i) AppEntry::onRendererFrame();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(AppEntryTest, AnExitDuringACrossFadeWaitsForTheFadeThenEndsTheScenes)
{
    AppEntry::onRendererStart(640, 960);
    ASSERT_TRUE(AppEntry::onRendererFrame());
    eng::WeakRef<eng::Scene> title(runner.runningScene());
    // Only weak references are held here, so the null checks at the end show that the runner
    // released both the outgoing and the incoming scene.
    eng::WeakRef<eng::Scene> next(eng::Scene::create());
    // The fade lasts half a second, so after the single frame that follows it is still under way,
    // as the transition check confirms.
    runner.replaceWithFade(0.5f, next.get());
    ASSERT_TRUE(AppEntry::onRendererFrame());
    ASSERT_NE(runner.transition(), nullptr);
    // Asked between two frames this time.
    runner.requestExit();
    // This one call returns false with both scenes gone, so the caller need not draw further
    // frames to see the rest of the fade through.
    EXPECT_FALSE(AppEntry::onRendererFrame());
    EXPECT_EQ(runner.runningScene(), nullptr);
    EXPECT_EQ(title.get(), nullptr);
    EXPECT_EQ(next.get(), nullptr);
}

}  // namespace
