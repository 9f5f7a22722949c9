// The world boss road through the frame loop against the fake game server:
// the hub's daily-event button, the window times (531), the event hub, the
// boss row and the boss state (532), the boss screen, the attack (530), the
// battle the server pushes played to its result, and back through the main
// scene's boss page (532 again) to the boss screen with the boss's new HP.
#include <gtest/gtest.h>

#include <string>

#include "View/Battle/BattleTalkLayer.h"
#include "View/Battle/ResultLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/WorldBoss/EventListLayer.h"
#include "View/WorldBoss/WorldBossMainLayer.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/TextLabel.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "net/Command.h"
#include "scenes/BattleController.h"
#include "support/StepUntil.h"
#include "support/Widgets.h"
#include "support/game/BattleRecords.h"
#include "support/game/BattleScene.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"

namespace {

using eng::test::Body;

constexpr int kWon = 1;
constexpr int kFullHp = 1000000;
constexpr int kHpBefore = 1000000;
constexpr int kHpAfter = 987654;
// More lines than any talk of the sample tables has.
constexpr int kMostTalkLines = 8;

/// Answer 532: boss monster 6 with `hp` left, no cool-down, rank `rank`.
std::string bossState(int hp, int rank)
{
    return Body().i32(6).str("Lu Bu").str("The boss").i32(hp).i32(kFullHp).i32(0).i32(rank).i32(0);
}

TEST(BossRoad, FromTheDailyButtonThroughAnAttackBackToTheBossScreenWithTheNewHp)
{
    eng::test::GameSession game;
    ASSERT_TRUE(game.enterGame());
    eng::test::Harness& h = game.harness();
    h.advance(1.0);
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    session->getPlayer()->setMaxLevelId(201);
    session->setBattleSpeed(1);
    const int now = static_cast<int>(session->getServerTime());

    auto* home = eng::test::shown<HomeLayer>();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->_dailyItem, nullptr);
    h.step(h.tapNode(home->_dailyItem));
    ASSERT_TRUE(game.waitForCommand(kCmdBossTime));
    game.server().push(kCmdBossTime, Body().i32(now - 60).i32(now + 86400));
    ASSERT_TRUE(game.deliver());
    EventListLayer* hub = eng::test::arriveAt<EventListLayer>(h, "the event hub");
    ASSERT_NE(hub, nullptr);

    ASSERT_TRUE(eng::test::tapCell(h, hub->getTableView(), EventListLayer::kBossRow));
    ASSERT_TRUE(game.waitForCommand(kCmdBossInfo));
    game.server().push(kCmdBossInfo, bossState(kHpBefore, 0));
    ASSERT_TRUE(game.deliver());
    WorldBossMainLayer* boss = eng::test::arriveAt<WorldBossMainLayer>(h, "the boss screen");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->_expBarLabel->text(), "1000000/1000000");

    boss->onClickRight();
    ASSERT_TRUE(game.waitForCommand(kCmdBossAttack));
    EXPECT_EQ(game.requestsOf(kCmdBossAttack)[0].body, Body().str("p-1").u8(1).bytes());
    boss = nullptr;
    BattleController* scene = eng::test::pushBattle(game, kCmdBattleAutoEnd, eng::test::serverPlayedBattle());
    ASSERT_NE(scene, nullptr);
    BattleTalkLayer* talk = scene->getTalkLayer();
    for (int taps = 0; taps < kMostTalkLines && talk->isVisible(); ++taps) h.step(h.tap(160, 240));
    ResultLayer* result = scene->getResultLayer();
    ASSERT_TRUE(eng::test::stepUntil(h, [result] { return result->isVisible(); })) << "the battle's result";
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattle()->getBattleResult(), kWon);
    h.advance(0.5);
    h.step(h.tap(160, 240));

    // The main scene's boss page asks for the boss again while the window is open.
    // The scene switches back to the main scene first.
    h.advance(2.0);
    ASSERT_TRUE(game.waitForCommand(kCmdBossInfo, 2));
    game.server().push(kCmdBossInfo, bossState(kHpAfter, 3));
    ASSERT_TRUE(game.deliver());
    boss = eng::test::arriveAt<WorldBossMainLayer>(h, "the boss screen after the battle");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->_expBarLabel->text(), "987654/1000000");
    EXPECT_EQ(boss->_rankLabel->text(), "3");
    ASSERT_NE(boss->getHpBar(), nullptr);
    EXPECT_NEAR(boss->getHpBar()->percent(), 98.7654f, 0.001f);
}

}  // namespace
