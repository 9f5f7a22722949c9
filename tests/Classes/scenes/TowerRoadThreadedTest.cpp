// The tower road end to end, as a player walks it: from the hub's tower
// button to the tower index, its tower row (450) to the tower list, the
// open tower's row to the ready screen and into the tower scene; the cards
// fall, OK sends the pass fight (452) as a tower battle, the battle the
// server pushes (500) is won, the cleared pass arrives (454) and the result
// leads back to the tower scene's reward page with the gate broken; forward
// walks on to the next pass, whose cards fall in turn. Real layouts and
// sample tables, the fake game server on loopback with scripted answers,
// taps through the touch dispatcher, the stepped clock through the frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Battle/BattleLayer.h"
#include "View/Battle/BattleTalkLayer.h"
#include "View/Battle/ResultLayer.h"
#include "View/Card/CardNode.h"
#include "View/Home/HomeLayer.h"
#include "View/Musou/MusouCityNode.h"
#include "View/Musou/MusouIndexLayer.h"
#include "View/Musou/MusouLayer.h"
#include "View/Musou/MusouListLayer.h"
#include "View/Musou/MusouReadyLayer.h"
#include "View/Musou/MusouTopLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "engine/core/List.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableView.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Musou/Tower.h"
#include "models/Musou/TowerData.h"
#include "models/Musou/TowerPassData.h"
#include "models/MusouModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "net/Command.h"
#include "scenes/BattleController.h"
#include "scenes/MusouController.h"
#include "support/StepUntil.h"
#include "support/Widgets.h"
#include "support/game/BattleRecords.h"
#include "support/game/BattleScene.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"

namespace {

using eng::test::Body;

// A player past the campaign level that opens the tower.
constexpr int kPastTheTowerLock = 301;
constexpr int kPoints = 3;
// Long enough for the cards' delay and three cards' fall with their shakes.
constexpr double kFallDone = 2.6;
// The walk to the next gate takes 2.0 s.
constexpr double kWalkDone = 2.2;
// More lines than any talk of the sample tables has.
constexpr int kMostTalkLines = 8;

/// Push 500: a type-7 (tower pass) battle of "p-1" against the pass's defender.
std::string towerBattleStart()
{
    Body b;
    b.str("battle-7").str("dropped").u8(BattleModel::kBattleTypeTowerPass);
    b.raw(eng::test::battleParticipant("p-1", "Liu Bei", 1250)).raw(eng::test::battleCardGroup(1, {"a1", "a2"}));
    b.raw(eng::test::battleParticipant("m10", "Gate keeper 1", 600)).raw(eng::test::battleCardGroup(2, {"b1"}));
    return b;
}

class TowerRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        h.advance(1.0);
        me()->setMaxLevelId(kPastTheTowerLock);
        me()->getPlayerAsset()->setMusouPoint(kPoints);
        MainGameModel::sharedMainGameModel()->setBattleSpeed(1);
        game.server().answer(kCmdTowerList, Body().i16(1).i32(1).str("").i32(0).i32(0).u8(0));
        game.server().answer(kCmdTowerPassFight, Body().u8(1));
        game.server().answer(kCmdBattleTurn, eng::test::firstTurnWin("a1", 600));
    }

    static Player* me() { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    static MusouModel* model() { return MusouModel::sharedMusouModel(); }
    static ConfigDataModel* config() { return ConfigDataModel::shareConfigDataModel(); }
    std::vector<eng::test::ReceivedRequest> sent(short command)
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command);
    }
    template <class Screen>
    void touchRow(Screen* screen, int idx)
    {
        ASSERT_TRUE(eng::test::tapCell(h, screen->table(), idx)) << "row " << idx;
    }
    MusouController* towerScene()
    {
        auto* scene = dynamic_cast<MusouController*>(h.runningScene());
        return scene != nullptr && scene->getMusouLayer() != nullptr ? scene : nullptr;
    }
    static std::string number(const MusouCityNode* city) { return city->_battleNumberLabel->text(); }
    static bool broken(const MusouCityNode* city)
    {
        return !city->_gate->isVisible() && city->_brokenGate->isVisible();
    }

    /// Hub → tower button → index → tower row (450) → list → tower 1 → ready.
    void walkToTheReadyScreen()
    {
        auto* home = eng::test::shown<HomeLayer>();
        ASSERT_NE(home, nullptr);
        ASSERT_NE(home->_musouItem, nullptr);
        h.step(h.tapNode(home->_musouItem));
        auto* index = eng::test::arriveAt<MusouIndexLayer>(h, "the tower index");
        ASSERT_NE(index, nullptr);
        ASSERT_NO_FATAL_FAILURE(touchRow(index, MusouIndexLayer::kTowerRow));
        auto* list = eng::test::arriveAt<MusouListLayer>(h, "the tower list");
        ASSERT_NE(list, nullptr);
        const auto asked = sent(kCmdTowerList);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].body, Body().str("p-1").bytes());
        ASSERT_EQ(list->table()->cellCount(), 1) << "only the open first tower";
        ASSERT_NO_FATAL_FAILURE(touchRow(list, 0));
        ready = eng::test::arriveAt<MusouReadyLayer>(h, "the ready screen");
        ASSERT_NE(ready, nullptr);
        ASSERT_NE(model()->getFightTower(), nullptr);
        EXPECT_EQ(model()->getFightTower()->getTowerId(), 1);
        EXPECT_EQ(model()->getFightOccupyPos(), 0);
    }

    /// The ready screen's fight button → the tower scene on pass 1, its cards down.
    void enterTheTower()
    {
        ready->onClickRight();
        ready = nullptr;
        ASSERT_TRUE(eng::test::stepUntil(h, [this] { return towerScene() != nullptr; })) << "the tower scene";
        MusouLayer* layer = towerScene()->getMusouLayer();
        EXPECT_EQ(number(layer->getFrontCity()), "1");
        EXPECT_FALSE(layer->_musouMenuNode->isVisible()) << "OK waits for the cards";
        h.advance(kFallDone);
        EXPECT_TRUE(layer->_musouMenuNode->isVisible());
        EXPECT_TRUE(layer->getCenterCardSprite()->isVisible());
        EXPECT_EQ(towerScene()->getMusouTopLayer()->_towerNameLabel->text(), "Tower of Valour");
    }

    /// Lays a1 down and hands the turn in; its answer wins, and the server
    /// pushes the cleared pass after the result, as it does.
    void winTheBattle(BattleController* battle)
    {
        BattleTalkLayer* talk = battle->getTalkLayer();
        tapTalkAway(talk);
        h.advance(0.5);
        BattleLayer* screen = battle->getBattleLayer();
        ASSERT_FALSE(screen->getMyHandCardList()->empty());
        auto* first = screen->getMyHandCardList()->at<CardNode>(0);
        first->getCard()->setCurCdTurn(0);
        h.step(h.tapNode(first));
        h.advance(0.5);
        ASSERT_TRUE(screen->_turnOverMenuItem->isVisible());
        h.step(h.tapNode(screen->_turnOverMenuItem));
        ASSERT_TRUE(game.waitForCommand(kCmdBattleTurn));
        ResultLayer* result = battle->getResultLayer();
        ASSERT_TRUE(eng::test::stepUntil(h, [talk, result] { return talk->isVisible() || result->isVisible(); }));
        tapTalkAway(talk);
        h.step();
        ASSERT_TRUE(result->isVisible());
        EXPECT_EQ(BattleModel::shareBattleModel()->getBattle()->getBattleResult(), 1);
        game.server().push(kCmdTowerPassed, Body().i32(1));
        ASSERT_TRUE(game.deliver());
        EXPECT_EQ(model()->getLastPassedId(), 1);
        EXPECT_EQ(model()->getCurTowerPassId(), 1);
        h.advance(0.5);
        h.step(h.tap(160, 240));
    }
    void tapTalkAway(BattleTalkLayer* talk)
    {
        for (int k = 0; k < kMostTalkLines && talk->isVisible(); ++k) h.step(h.tap(160, 240));
    }

    eng::test::GameSession game;
    eng::test::Harness& h = game.harness();
    MusouReadyLayer* ready = nullptr;
};

TEST_F(TowerRoad, FromTheHubThroughAWonPassToTheNextPass)
{
    ASSERT_NO_FATAL_FAILURE(walkToTheReadyScreen());
    ASSERT_NO_FATAL_FAILURE(enterTheTower());

    towerScene()->getMusouLayer()->onClickOK(nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdTowerPassFight));
    const auto fights = sent(kCmdTowerPassFight);
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(fights[0].body, Body().str("p-1").i32(1).bytes());
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeTowerPass);
    EXPECT_EQ(model()->getFightTowerPass(), config()->getTowerPassData(1));

    BattleController* battle = eng::test::pushBattle(game, kCmdBattleStart, towerBattleStart());
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(towerScene(), nullptr) << "the battle replaced the tower scene";
    ASSERT_NO_FATAL_FAILURE(winTheBattle(battle));

    // Back in the tower scene: its reward page over the broken gate of pass 1.
    ASSERT_TRUE(eng::test::stepUntil(h, [this] { return towerScene() != nullptr; })) << "back in the tower";
    MusouController* scene = towerScene();
    bool rewardShown = false;
    for (eng::Node* child : scene->children()) rewardShown = rewardShown || dynamic_cast<BattleRewardLayer*>(child);
    EXPECT_TRUE(rewardShown) << "page 6: the battle's reward shows over the gate";
    MusouLayer* layer = scene->getMusouLayer();
    EXPECT_TRUE(layer->getJustWon());
    EXPECT_EQ(number(layer->getFrontCity()), "1");
    EXPECT_TRUE(broken(layer->getFrontCity()));
    EXPECT_EQ(number(layer->getBackCity()), "2");
    EXPECT_TRUE(layer->_musouForwardNode->isVisible());
    EXPECT_FALSE(layer->_musouMenuNode->isVisible());
    EXPECT_EQ(model()->getLastPassedId(), 0) << "the scene took the cleared pass";

    // Forward: the walk to pass 2, whose cards fall before OK shows again.
    layer->onClickForward(nullptr);
    EXPECT_FALSE(layer->_musouForwardNode->isVisible());
    h.advance(kWalkDone);
    ASSERT_NE(layer->getCurPass(), nullptr);
    EXPECT_EQ(layer->getCurPass()->getPassId(), 2);
    EXPECT_EQ(number(layer->getFrontCity()), "2");
    EXPECT_EQ(number(layer->getBackCity()), "3");
    EXPECT_FALSE(broken(layer->getFrontCity()));
    EXPECT_EQ(scene->getMusouTopLayer()->_defenceNameLabel->text(),
              config()->getTowerPassData(2)->getPassName()->str());
    h.advance(kFallDone);
    EXPECT_TRUE(layer->_musouMenuNode->isVisible());
    EXPECT_TRUE(sent(kCmdTowerPassFight).size() == 1u) << "walking on sends nothing";
}

}  // namespace
