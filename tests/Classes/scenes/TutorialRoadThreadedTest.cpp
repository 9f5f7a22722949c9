// A new player's way into the tutorial against the fake game server: the
// login road ends on the hub with the tutorial's first step up; its talk,
// its highlight over the battle button, the press, the chapter list asked
// for and answered, and the chapter screen with the next step's highlight
// handed on to it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "View/GuideLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Stage/StageLayer.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/SceneRunner.h"
#include "models/GuideModel.h"
#include "models/StageModel.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;
using eng::test::FakeGameServer;
using eng::test::GameSession;

TEST(TutorialRoadTest, ANewPlayersFirstStepLeadsFromTheHubToTheChapterScreen)
{
    GameSession game;
    eng::test::RoleRow role;
    role.maxGuideId = 0;
    ASSERT_TRUE(game.enterGame(role));
    MainGameController* main = MainGameController::sharedMainGameController();
    GuideModel* guide = GuideModel::sharedGuideModel();
    ASSERT_NE(dynamic_cast<HomeLayer*>(main->getCurLayer()), nullptr);
    EXPECT_EQ(guide->getGuideTag(), 1);

    // The hub put the first step up: its greeting first.
    auto* overlay = dynamic_cast<GuideLayer*>(main->childByTag(992));
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->getLeftTalk()->isVisible());
    EXPECT_EQ(overlay->getLeftLabel()->text(), "Welcome, my lord. The realm is in chaos.");

    // A touch: the highlight over the battle button with its instruction.
    game.harness().step(game.harness().tap(160, 300));
    ASSERT_NE(overlay->getCircle(), nullptr);
    EXPECT_TRUE(overlay->getCircle()->isVisible());
    auto* instruction = dynamic_cast<eng::TextLabel*>(overlay->childByTag(107));
    ASSERT_NE(instruction, nullptr);
    EXPECT_EQ(instruction->text(), "Tap Battle to begin your first battle.");

    // The press: the bottom bar's battle button asks for the chapter list.
    game.server().answer(210, Body().i16(1).i32(1).u8(2).u8(0).i32(0));
    // The first load then asks for the dungeons and the chapter's levels.
    game.server().answer(220, Body().i16(0));
    game.server().answer(211, Body().i16(0).i16(0).i32(0));
    game.harness().step(game.harness().tap(160, 45));
    EXPECT_EQ(guide->getGuideTag(), 2);
    ASSERT_TRUE(game.waitForCommand(210));
    ASSERT_EQ(game.requestsOf(210).size(), 1u);
    EXPECT_EQ(game.requestsOf(210)[0].bytes, FakeGameServer::frame(210, Body().str("p-1")));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(StageModel::sharedStageModel()->getStageList()->size(), 1u);
    ASSERT_TRUE(game.waitForCommand(211));
    ASSERT_TRUE(game.deliver());
    ASSERT_TRUE(game.deliver());

    // The hub slides out and the chapter screen in; the overlay follows it
    // with the next step's highlight over the first chapter.
    game.harness().advance(0.7);
    EXPECT_NE(dynamic_cast<StageLayer*>(main->getCurLayer()), nullptr);
    auto* next = dynamic_cast<GuideLayer*>(main->childByTag(992));
    ASSERT_EQ(next, overlay);
    ASSERT_NE(next->getRectangle(), nullptr);
    EXPECT_TRUE(next->getRectangle()->isVisible());
    EXPECT_EQ(next->getRectangle()->position(), eng::Point(160, 299));
    EXPECT_FALSE(next->getCircle()->isVisible());
}

// The process ends without the exit road (the VM exits, main returns) while
// a new player's hub runs with the tutorial's overlay over it: the scene,
// its screens, bars and overlay end and go while the services they use on
// their way out are still there.
TEST(TutorialRoadExitDeathTest, AProcessExitingOnTheHubWithTheTutorialUpExitsNormally)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            GameSession game;
            eng::test::RoleRow role;
            role.maxGuideId = 0;
            if (!game.enterGame(role)) std::exit(3);
            MainGameController* main = MainGameController::sharedMainGameController();
            if (main == nullptr || dynamic_cast<GuideLayer*>(main->childByTag(992)) == nullptr) std::exit(4);
            game.harness().advance(1.0);
            // Only the game's own threads are left running.
            game.server().stop();
            SocketClient::shareSocketClient()->disconnect();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
