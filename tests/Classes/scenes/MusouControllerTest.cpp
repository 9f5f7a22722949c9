// The tower scene as the transition scene builds it (target 7): its music,
// and on page 6 the battle reward as a popup above the content.
#include <gtest/gtest.h>

#include "View/Stage/BattleRewardLayer.h"
#include "engine/scene/SceneRunner.h"
#include "scenes/ClearController.h"
#include "scenes/MainGameController.h"
#include "scenes/MusouController.h"
#include "support/game/GameSession.h"
#include "util/AudioUtil.h"

namespace {

TEST(MusouControllerTest, Page6ShowsTheTowerBattleRewardAboveTheTower)
{
    eng::test::GameSession game;
    eng::SceneRunner::shared().start(MainGameController::create());
    game.harness().step();
    eng::SceneRunner::shared().replaceWithFade(
        ClearController::kFadeSeconds,
        ClearController::createWithTargetController(SceneTarget::kMusou, ClearController::kBattleRewardPage));
    game.harness().advance(1.0);
    auto* tower = dynamic_cast<MusouController*>(game.harness().runningScene());
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(MusouController::sharedMusouController(), tower);
    EXPECT_EQ(AudioUtil::sharedAudioUtil()->getCurBgm()->str(), "bgm1.m4a");
    BattleRewardLayer* reward = nullptr;
    for (eng::Node* child : tower->children()) {
        if (auto* r = dynamic_cast<BattleRewardLayer*>(child)) reward = r;
    }
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->zOrder(), MusouController::kBattleRewardZ);
    EXPECT_EQ(reward->getShowType(), BattleRewardLayer::kShowTowerOccupy);
    // The popup closes on a tap and leaves the tower running.
    game.harness().advance(0.2);
    game.harness().step(game.harness().tap(10, 10));
    game.harness().advance(0.2);
    for (eng::Node* child : tower->children()) EXPECT_EQ(dynamic_cast<BattleRewardLayer*>(child), nullptr);
}

}  // namespace
