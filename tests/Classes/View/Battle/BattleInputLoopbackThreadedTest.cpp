// The player's turn on a battle the game server pushed over the loopback
// connection: taps choose hand cards onto the row, the buttons hand in the
// turn with request 501 in exact bytes, touches open the card detail or
// the opponent's hand over the paused scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Battle/BattleLayer.h"
#include "View/Battle/BattleOppCardLayer.h"
#include "View/Battle/BattleTalkLayer.h"
#include "View/Battle/CardViewOf.h"
#include "View/Card/CardNode.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Map.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/MenuItem.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/CardGroup.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/Player.h"
#include "models/Stage/Level.h"
#include "models/StageModel.h"
#include "models/Technology/Technology.h"
#include "models/TechnologyModel.h"
#include "net/Command.h"
#include "scenes/BattleController.h"
#include "support/StepUntil.h"
#include "support/game/BattleRecords.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "util/GameConstants.h"

namespace {

using eng::test::Body;

// Drives the battle screen through taps and checks both the widgets and the bytes the loopback
// server received. SetUp enters the game, pushes a battle and closes the talk; the tests then work
// on the three hand cards it leaves ready.
class BattleInput : public ::testing::Test {
protected:
    /// The pushed battle's screen once its opening talk is closed.
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        Level* level = StageModel::sharedStageModel()->getCurLevel();
        ASSERT_NE(level, nullptr);
        // The level and the battle type are set before the push, so they are in place by the time
        // the battle screen is built from the message.
        level->setLevelId(101);
        level->setLevelStatus(0);
        BattleModel::shareBattleModel()->setBattleType(BattleModel::kBattleTypeStage);
        game.server().push(kCmdBattleStart, eng::test::campaignBattleStart());
        ASSERT_TRUE(game.deliver());
        // Two separate waits: the controller can exist before it is the running scene, and taps
        // are meant for the scene that is running.
        ASSERT_TRUE(eng::test::stepUntil(h, [] { return BattleController::sharedBattleController() != nullptr; }));
        scene = BattleController::sharedBattleController();
        ASSERT_TRUE(eng::test::stepUntil(h, [this] { return h.runningScene() == scene; }));
        // Two taps and half a second close the opening talk. The assertion below stops the test
        // here if the talk is still up, since later taps are meant for the cards.
        h.step(h.tap(160, 240));
        h.step(h.tap(160, 240));
        h.advance(0.5);
        ASSERT_FALSE(scene->getTalkLayer()->isVisible());
        screen = scene->getBattleLayer();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->getMyHandCardList()->size(), 3u);
        // The sample card waits turns before it may be played: these are ready.
        for (std::size_t k = 0; k < 3; ++k) handWidget(k)->getCard()->setCurCdTurn(0);
    }

    // The index counts in the hand list as it is now. Handing in a turn removes the played cards,
    // so the same k may then mean another card.
    CardNode* handWidget(std::size_t k) const { return screen->getMyHandCardList()->at<CardNode>(k); }
    // The half second lets the card's move to the row finish before the next tap or check.
    void tapAndLand(const eng::Node* node)
    {
        h.step(h.tapNode(node));
        h.advance(0.5);
    }
    /// The first turn request, after a bounded wait ("" when none came).
    std::string sentTurn()
    {
        // A timeout is recorded as a failure but does not stop the helper, hence the check for an
        // empty list before front() is used.
        EXPECT_TRUE(game.waitForCommand(kCmdBattleTurn));
        const auto requests = game.requestsOf(kCmdBattleTurn);
        return requests.empty() ? std::string() : requests.front().body;
    }
    // Flushing first matters: a request already on its way is then in the server's record, so an
    // empty list means that none was sent and not that it was read too early.
    bool noTurnSentYet()
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(kCmdBattleTurn).empty();
    }
    /// A sentinel on the battle scene: set once the scene's actions ran
    /// for `seconds`.
    bool* sceneSentinel(float seconds)
    {
        // The wait runs on the scene's own actions, so it stands still while the scene is paused
        // and does not finish if those actions are stopped. The flag is not reset, so one sentinel
        // per test is what it supports.
        scene->run(eng::Sequence::create({eng::Wait::create(seconds), eng::CallFunc::create([this] { ran = true; })}));
        return &ran;
    }

    eng::test::GameSession game;
    // Bound to the harness inside game, so game must stay declared above it.
    eng::test::Harness& h = game.harness();
    BattleController* scene = nullptr;
    BattleLayer* screen = nullptr;
    bool ran = false;
};

TEST_F(BattleInput, TwoTappedCardsShowThePairAndTheTurnOverButtonSendsTheRow)
{
    // Technology 1 must be owned before the taps, because the pair marker is expected as soon as
    // the second card is chosen.
    Technology* pair = Technology::create();
    pair->setTechID(1);
    eng::Map* owned = eng::Map::create();
    owned->set(1, pair);
    TechnologyModel::sharedTechnologyModel()->setTechDict(owned);

    tapAndLand(handWidget(0));
    tapAndLand(handWidget(1));
    EXPECT_EQ(screen->getMyTableCardNode()->getTableCardList()->size(), 2u);
    ASSERT_TRUE(screen->_myTechNode->isVisible());
    CardNode* second = handWidget(1);
    // The marker stands 32 to the left of the second chosen hand widget, compared in world
    // coordinates.
    EXPECT_FLOAT_EQ(screen->_myTechNode->position().x, second->parent()->localToWorld(second->position()).x - 32);
    // With cards chosen, the turn-over button takes the place of the next-turn button.
    ASSERT_TRUE(screen->_turnOverMenuItem->isVisible());
    EXPECT_FALSE(screen->_nextTurnMenuItem->isVisible());

    h.step(h.tapNode(screen->_turnOverMenuItem));
    // The body is the player id, the battle id, a 16-bit count and then the card ids in the order
    // they were tapped: here 2, "a1", "a2".
    EXPECT_EQ(sentTurn(), std::string(Body().str("p-1").str("battle-1").i16(2).str("a1").str("a2")));
    EXPECT_TRUE(screen->getIsTurnSent());
    EXPECT_FALSE(screen->_myTechNode->isVisible());
    // Three cards less the two handed in.
    EXPECT_EQ(screen->getMyHandCardList()->size(), 1u);
    EXPECT_FALSE(screen->getIsNextTurnEnabled());
}

TEST_F(BattleInput, AnEmptyHandInShowsTheTipAndSendsTheRowUnchanged)
{
    ASSERT_TRUE(screen->_nextTurnMenuItem->isVisible());
    // With nothing chosen the next-turn button still sends a request, carrying a count of 0 and no
    // ids.
    h.step(h.tapNode(screen->_nextTurnMenuItem));
    EXPECT_EQ(sentTurn(), std::string(Body().str("p-1").str("battle-1").i16(0)));
    EXPECT_TRUE(screen->_extraTipNode->isVisible());
    EXPECT_EQ(screen->_extraTipLabel->text(), ConfigDataModel::shareConfigDataModel()->getText(kTextInfo80));
    // The tip goes away by itself; 1.1 s is enough for that.
    h.advance(1.1);
    EXPECT_FALSE(screen->_extraTipNode->isVisible());
}

TEST_F(BattleInput, AReadyReinforcementWithoutTalkJoinsTheRowBeforeTheRequest)
{
    CardGroup* group = BattleModel::shareBattleModel()->getBattle()->getDownPlayer()->getBattleCardGroup();
    // Talk text "0" stands for no talk, so the talk node is expected to stay hidden throughout.
    eng::Ref<CardData> silent(CardData::create());
    silent->setTalkB(eng::Text::create("0"));
    Card* reinforcement = Card::create();
    reinforcement->setPlayerCardId(eng::Text::create("r1"));
    reinforcement->setCardType(Card::kGameReinforce);
    reinforcement->setCardData(silent.get());
    group->getReinforceCardList()->push(reinforcement);

    EXPECT_FALSE(screen->_reinforceTalkNode->isVisible());
    // The handler is called directly, without a tap. It marks the reinforcement as on the table at
    // once, but the request goes out only after the lay-down has run.
    screen->onClickTurnOver(nullptr);
    EXPECT_EQ(reinforcement->getStatus(), Card::kOnTable);
    EXPECT_TRUE(noTurnSentYet());  // waits for the lay-down
    h.advance(0.3);
    // Count 1 with "r1": no hand card was chosen, so the reinforcement alone makes up the row.
    EXPECT_EQ(sentTurn(), std::string(Body().str("p-1").str("battle-1").i16(1).str("r1")));
    EXPECT_FALSE(screen->_reinforceTalkNode->isVisible());
}

TEST_F(BattleInput, ATouchAboveTheOpponentsHitPointsOpensTheirHandOverThePausedScene)
{
    const bool* sentinel = sceneSentinel(0.5f);
    const eng::Point hp = screen->_oppHpNode->parent()->localToWorld(screen->_oppHpNode->position());
    // The tap is 4 units above the hit-point node, worked out from its world position so that it
    // follows the layout.
    h.step(h.tap(160, hp.y + 4));
    h.advance(0.6);
    EXPECT_TRUE(scene->getOppCardLayer()->isVisible());
    // 0.6 s would have completed the 0.5 s sentinel on a running scene, so a false flag shows the
    // pause.
    EXPECT_FALSE(*sentinel);
    EXPECT_EQ(screen->getChosenCount(), 0);
}

TEST_F(BattleInput, ATableCardsDetailPausesTheSceneUntilItCloses)
{
    tapAndLand(handWidget(0));
    // A chosen card keeps its hand widget, so index 0 still reaches the card whose table widget is
    // tapped next.
    Card* card = handWidget(0)->getCard();
    CardNode* table = cardViewOf(card->getTableCard());
    ASSERT_NE(table, nullptr);
    const bool* sentinel = sceneSentinel(0.5f);
    h.step(h.tapNode(table));
    ASSERT_NE(scene->childByTag(BaseController::kCardDetailTag), nullptr);
    h.advance(0.6);
    EXPECT_FALSE(*sentinel);
    // Opening the detail must not take the card back: the tap on the row leaves it chosen.
    EXPECT_EQ(card->getStatus(), Card::kChosen);
    screen->onCloseCardDetail();
    // The same sentinel finishes now, which shows that closing resumed the paused actions and did
    // not drop them.
    h.advance(0.6);
    EXPECT_TRUE(*sentinel);
}

TEST_F(BattleInput, ARefusedSkipSaysWhyAndSendsNothing)
{
    // Guide tag 10 makes enableSkipMenu() refuse the skip. The menu item still takes the tap and
    // answers with an alert.
    GuideModel::sharedGuideModel()->setGuideTag(10);
    screen->enableSkipMenu();
    ASSERT_FALSE(screen->getIsSkipEnabled());
    h.step(h.tapNode(screen->_skipMenuItem));
    auto* alert = dynamic_cast<AlertBoxLayer*>(scene->childByTag(BaseController::kAlertTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->infoText(), ConfigDataModel::shareConfigDataModel()->getText(kTextInfo90));
    EXPECT_FALSE(screen->getIsSkipping());
    EXPECT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdBattleResult).empty());
}

TEST_F(BattleInput, ASkipStopsThePlaybackAndAsksForTheEndOnce)
{
    // Battle type 3 allows the skip; it has to be set before enableSkipMenu() works out the state.
    BattleModel::shareBattleModel()->setBattleType(3);
    screen->enableSkipMenu();
    ASSERT_TRUE(screen->getIsSkipEnabled());
    const bool* sentinel = sceneSentinel(0.5f);
    h.step(h.tapNode(screen->_skipMenuItem));
    // The second tap comes while the skip is pending and must not add a second request.
    h.step(h.tapNode(screen->_skipMenuItem));
    h.advance(0.6);
    EXPECT_FALSE(*sentinel);  // the running chain ended
    EXPECT_TRUE(screen->getIsSkipping());
    ASSERT_TRUE(game.waitForCommand(kCmdBattleResult));
    // The flush after the wait brings in a possible duplicate before the requests are counted.
    EXPECT_TRUE(game.flushRequests());
    const auto requests = game.requestsOf(kCmdBattleResult);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().body, std::string(Body().str("p-1").str("battle-1")));
    // A skip pending blocks the hand-in.
    screen->onClickTurnOver(nullptr);
    EXPECT_FALSE(screen->getIsTurnSent());
}

}  // namespace
