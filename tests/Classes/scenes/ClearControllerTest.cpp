// The transition scene under the stepped clock: the target table (ids 1-7,
// pages 0 and 6), its frame table and the fallback for ids outside 1-7.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "View/Home/HomeLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/SceneRunner.h"
#include "models/MainGameModel.h"
#include "scenes/BattleController.h"
#include "scenes/ClearController.h"
#include "scenes/CreatePlayerController.h"
#include "scenes/DungeonController.h"
#include "scenes/LoginController.h"
#include "scenes/MainGameController.h"
#include "scenes/MainMenuController.h"
#include "scenes/MusouController.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"

namespace {

using eng::Scene;

/// The scene a test starts on: a plain scene controller.
BaseController* startScene()
{
    BaseController* scene = eng::make<BaseController>();
    eng::SceneRunner::shared().start(scene);
    return scene;
}

/// Asks for the transition scene from inside the next frame (its step 1),
/// the way a screen's touch or an answer handler does.
void requestTransition(int id, int page)
{
    eng::runOnMainThread([id, page] {
        eng::SceneRunner::shared().replaceWithFade(ClearController::kFadeSeconds,
                                                   ClearController::createWithTargetController(id, page));
    });
}

int rewardKindOn(Scene* scene)
{
    for (eng::Node* child : scene->children()) {
        if (auto* reward = dynamic_cast<BattleRewardLayer*>(child)) return reward->getBattleKind();
    }
    return 0;
}

// Columns: target id, page, what the running scene must be at the end, and
// the battle reward the target shows (0: none).
struct TargetRow {
    std::string name;
    int id;
    int page;
    std::function<bool(Scene*)> isTarget;
    int rewardKind;
};

template <class T>
std::function<bool(Scene*)> is()
{
    return [](Scene* s) { return dynamic_cast<T*>(s) != nullptr; };
}

class TransitionTable : public ::testing::TestWithParam<TargetRow> {
protected:
    // The frame counts hold at speed 1: the battle screen applies the saved
    // battle speed to the clock as it opens.
    TransitionTable() { MainGameModel::sharedMainGameModel()->setBattleSpeed(1); }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

TEST_P(TransitionTable, BuildsTheTargetAfterHalfASecondAndTwoFades)
{
    const TargetRow& row = GetParam();
    Scene* outgoing = startScene();
    h.step();
    requestTransition(row.id, row.page);

    h.step();  // frame N: the first fade starts
    EXPECT_NE(dynamic_cast<eng::FadeTransition*>(h.runningScene()), nullptr);
    EXPECT_EQ(dynamic_cast<BaseController*>(h.runningScene()), nullptr);
    h.step(11);  // N+11: still fading
    EXPECT_NE(dynamic_cast<eng::FadeTransition*>(h.runningScene()), nullptr);
    h.step();  // N+12: the transition scene runs; the old scene is gone
    auto* clear = dynamic_cast<ClearController*>(h.runningScene());
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->getTargetControllerId(), row.id);
    EXPECT_EQ(clear->getPageId(), row.page);
    (void)outgoing;
    h.step(17);  // N+29: the 0.5 s wait has not ended
    EXPECT_EQ(h.runningScene(), clear);
    h.step();  // N+30: the target is built; the second fade starts
    EXPECT_NE(dynamic_cast<eng::FadeTransition*>(h.runningScene()), nullptr);
    h.step(11);  // N+41
    EXPECT_NE(dynamic_cast<eng::FadeTransition*>(h.runningScene()), nullptr);
    h.step();  // N+42: the target runs
    Scene* target = h.runningScene();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(row.isTarget(target)) << typeid(*target).name();
    EXPECT_EQ(rewardKindOn(target), row.rewardKind);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, TransitionTable,
    ::testing::Values(TargetRow{"title", 1, 0, is<MainMenuController>(), 0},
                      TargetRow{"login", 2, 0, is<LoginController>(), 0},
                      TargetRow{"createPlayer", 3, 0, is<CreatePlayerController>(), 0},
                      TargetRow{"mainHub", 4, 0,
                                [](Scene* s) {
                                    auto* main = dynamic_cast<MainGameController*>(s);
                                    return main != nullptr && main->getPageId() == 0 &&
                                           dynamic_cast<HomeLayer*>(main->getCurLayer()) != nullptr;
                                },
                                0},
                      TargetRow{"mainPage6", 4, 6,
                                [](Scene* s) {
                                    auto* main = dynamic_cast<MainGameController*>(s);
                                    return main != nullptr && main->getPageId() == 6;
                                },
                                MainGameController::kRewardStage},
                      TargetRow{"battle", 5, 0, is<BattleController>(), 0},
                      TargetRow{"dungeon", 6, 0, is<DungeonController>(), 0},
                      TargetRow{"dungeonReward", 6, 6, is<DungeonController>(), DungeonController::kBattleRewardKind},
                      TargetRow{"tower", 7, 0, is<MusouController>(), 0},
                      TargetRow{"towerReward", 7, 6, is<MusouController>(), MusouController::kBattleRewardKind},
                      TargetRow{"idZeroGoesToTitle", 0, 0, is<MainMenuController>(), 0},
                      TargetRow{"idEightGoesToTitle", 8, 0, is<MainMenuController>(), 0}),
    eng::test::RowName());

class ClearControllerTest : public ::testing::Test {
protected:
    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

TEST_F(ClearControllerTest, AnUnknownTargetIsLoggedAndLandsOnTheTitleScene)
{
    startScene();
    h.step();
    requestTransition(9, 0);
    h.step(43);  // frames N to N+42
    EXPECT_NE(dynamic_cast<MainMenuController*>(h.runningScene()), nullptr);
    EXPECT_TRUE(eng::Log::shared().contains("ClearController: target 9 is not a scene; going to the title scene"));
}

TEST_F(ClearControllerTest, RewardsSitAtTheirScenesZOrders)
{
    DungeonController* dungeon = DungeonController::create();
    ASSERT_NE(dungeon, nullptr);
    dungeon->showBattleReward();
    MusouController* tower = MusouController::create();
    ASSERT_NE(tower, nullptr);
    tower->showBattleReward();
    auto zOfReward = [](Scene* scene) {
        for (eng::Node* child : scene->children()) {
            if (dynamic_cast<BattleRewardLayer*>(child) != nullptr) return child->zOrder();
        }
        return -1;
    };
    EXPECT_EQ(zOfReward(dungeon), 4);
    EXPECT_EQ(zOfReward(tower), 1);
    EXPECT_EQ(rewardKindOn(dungeon), 6);
    EXPECT_EQ(rewardKindOn(tower), 8);
}

TEST_F(ClearControllerTest, TheOldSceneIsGoneWhenTheFirstFadeEnds)
{
    eng::WeakRef<Scene> outgoing(startScene());
    h.step();
    requestTransition(2, 0);
    h.step(12);  // frames N to N+11: the fade still shows the old scene
    EXPECT_TRUE(outgoing);
    h.step();  // N+12
    EXPECT_FALSE(outgoing);
}

}  // namespace
