// The logo scene: its logo hides after 2.0 s and the scene cross-fades to
// the title scene by itself.
#include <gtest/gtest.h>

#include "View/LogoLayer.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/SceneRunner.h"
#include "scenes/MainMenuController.h"
#include "scenes/PrepareController.h"
#include "support/Harness.h"
#include "support/game/GameTestEnv.h"

namespace {

class PrepareControllerTest : public ::testing::Test {
protected:
    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

TEST_F(PrepareControllerTest, ShowsTheLogoThenMovesOnToTheTitleScene)
{
    PrepareController* logoScene = PrepareController::create();
    ASSERT_NE(logoScene, nullptr);
    EXPECT_EQ(PrepareController::sharedPrepareController(), logoScene);
    LogoLayer* logo = nullptr;
    for (eng::Node* child : logoScene->children()) {
        if (auto* l = dynamic_cast<LogoLayer*>(child)) logo = l;
    }
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->zOrder(), 0);
    eng::SceneRunner::shared().start(logoScene);
    h.step(119);  // the logo's 2.0 s count from the first frame
    EXPECT_TRUE(logo->isVisible());
    EXPECT_EQ(h.runningScene(), logoScene);
    h.step();
    EXPECT_FALSE(logo->isVisible());
    EXPECT_NE(dynamic_cast<eng::FadeTransition*>(h.runningScene()), nullptr);
    h.step(12);
    EXPECT_NE(dynamic_cast<MainMenuController*>(h.runningScene()), nullptr);
    EXPECT_EQ(PrepareController::sharedPrepareController(), nullptr);
}

}  // namespace
