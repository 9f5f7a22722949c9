// The tower scene in a session logged in as "p-1" against the fake game
// server, with the real layouts and the configured towers (passes 1-3 in
// tower 1, 4-6 in tower 2, 7-9 in tower 3) on the stepped clock: the
// reopening after a cleared pass, the fight button with and without musou
// points, the attacked position's holder, the walk to the next gate and the
// way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Musou/MusouCityNode.h"
#include "View/Musou/MusouLayer.h"
#include "View/Musou/MusouTopLayer.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/SceneRunner.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Musou/MusouPlayer.h"
#include "models/Musou/TowerData.h"
#include "models/Musou/TowerPassData.h"
#include "models/MusouModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "scenes/ClearController.h"
#include "scenes/MainGameController.h"
#include "scenes/MusouController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "tests/Classes/models/MusouTowers.h"

namespace {

using eng::test::Body;

// SetUp stores this under constant 47, and the buy question must show it where its text has
// <gold>, so the expected alert reads 300 whatever the configured constant says.
constexpr int kPointPrice = 300;
// Long enough for the delay and three cards' fall with their shakes.
constexpr double kFallDone = 2.6;

// Fixture for the tower scene. The scene takes its mode and gates from the shared models when it
// opens, so a test first sets these with climbing(), passed() and points() and then calls open();
// changes made later reach an open scene only through its own handlers.
class MusouScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The login comes first because points() goes through the logged-in player without a null
        // check. A fatal failure here keeps gtest from running the test body.
        ASSERT_TRUE(game.enterGame());
        eng::test::setConstant(47, kPointPrice);
        // Enough points for a fight by default; the tests about the count set their own value
        // before they open the scene.
        points(3);
    }
    static MusouModel* model() { return MusouModel::sharedMusouModel(); }
    static ConfigDataModel* config() { return ConfigDataModel::shareConfigDataModel(); }
    // Writes the count straight into the player's asset. With the scene already open, a test posts
    // kPostAssetsChanged afterwards to have the label follow.
    static void points(int value)
    {
        MainGameModel::sharedMainGameModel()->getPlayer()->getPlayerAsset()->setMusouPoint(value);
    }
    /// The tower list with `cleared` passes behind the player, and tower
    /// `tower` chosen for a pass fight.
    static void climbing(int cleared, int tower = 1)
    {
        // The value `cleared` decides the front gate, which is the pass after it: climbing(2) puts
        // pass 3 in front.
        model()->processTowerList(eng::Text::create(Body().i16(1).i32(1).str("").i32(cleared).i32(0).u8(0)));
        // Position 0 stands for a pass fight. A test for an attacked position has to set its own
        // position after climbing(), since this line resets it.
        model()->setFightOccupyPos(0);
        // The tower is not worked out from `cleared`, so the caller passes the matching one:
        // climbing(8, 3), because pass 9 lies in tower 3.
        model()->setFightTower(config()->getTowerData(tower));
    }
    /// The pass push: `passId` was just cleared.
    void passed(int passId)
    {
        // The push is queued at the fake server and reaches the models in deliver(). It follows
        // climbing(), so the list still counts the pass as ahead while the push reports it
        // cleared.
        game.server().push(kCmdTowerPassed, Body().i32(passId));
        ASSERT_TRUE(game.deliver());
    }
    /// Opens the tower scene as the ready screen does and returns its
    /// content right after it loaded (before the cards' delay has run out).
    MusouLayer* open()
    {
        eng::SceneRunner::shared().replaceWithFade(ClearController::kFadeSeconds,
                                                   ClearController::createWithTargetController(SceneTarget::kMusou));
        // Held until the new scene runs, so that the new one cannot take the
        // old one's address and pass for it.
        eng::Ref<MusouController> before(scene());
        // On a first opening `before` is null and the first tower scene ends the loop. On a second
        // one the old scene goes on running for a while, and the comparison keeps the loop
        // waiting. The limit of 120 frames turns a scene that never comes into a failure instead
        // of a hang.
        for (int frame = 0; frame < 120 && (scene() == nullptr || scene() == before.get()); ++frame) {
            game.harness().step();
        }
        return scene() != nullptr ? scene()->getMusouLayer() : nullptr;
    }
    // Null while some other scene runs, such as the ClearController in between or the main scene
    // after going back.
    MusouController* scene() { return dynamic_cast<MusouController*>(game.harness().runningScene()); }
    // Looks the box up by its tag on the running scene, so null means that no alert is open there.
    AlertBoxLayer* alert()
    {
        return scene() != nullptr ? dynamic_cast<AlertBoxLayer*>(scene()->childByTag(BaseController::kAlertTag))
                                  : nullptr;
    }
    // Flushes first, so that an empty result means the client sent nothing, not that a request was
    // still under way. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    std::vector<eng::test::ReceivedRequest> sent(short command)
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command);
    }
    static std::string number(const MusouCityNode* city) { return city->_battleNumberLabel->text(); }
    // Both halves of the swap must hold: the intact gate hidden and the broken one shown. A gate
    // with both pictures visible does not count as broken.
    static bool broken(const MusouCityNode* city)
    {
        return !city->_gate->isVisible() && city->_brokenGate->isVisible();
    }
    static std::string alertOf(const char* key) { return config()->getAlertInfo(key); }

    // gtest builds a new fixture object for each test, so each one logs in to a session of its
    // own.
    eng::test::GameSession game;
};

// --- reopening after a cleared pass ------------------------------------------

TEST_F(MusouScene, AfterThePassPushTheGateIsBrokenOnceThenTheNextPassFalls)
{
    // One pass is cleared by the list and pass 2 by the push, so the scene has to open on gate 2
    // as just won, with gate 3 behind it.
    climbing(1);
    passed(2);
    // Set to the other projection beforehand, so that finding Default3D after the opening proves
    // that the scene switched it.
    eng::SceneRunner::shared().setProjection(eng::Projection::TwoD);
    MusouLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(eng::SceneRunner::shared().projection(), eng::Projection::Default3D);
    EXPECT_EQ(MusouController::sharedMusouController(), scene());

    EXPECT_TRUE(layer->getJustWon());
    EXPECT_EQ(number(layer->getFrontCity()), "2");
    EXPECT_TRUE(broken(layer->getFrontCity()));
    // A won gate carries the flag in place of the torch; the occupy test checks the opposite pair
    // on a gate that still stands.
    EXPECT_TRUE(layer->getFrontCity()->_leftFlag->isVisible());
    EXPECT_FALSE(layer->getFrontCity()->_leftTorch->isVisible());
    EXPECT_TRUE(layer->getBackCity()->isVisible());
    EXPECT_EQ(number(layer->getBackCity()), "3");
    EXPECT_FALSE(broken(layer->getBackCity()));
    // On a won gate the way forward is offered and the fight menu stays hidden. The second opening
    // below has them hidden both until the cards have landed.
    EXPECT_TRUE(layer->_musouForwardNode->isVisible());
    EXPECT_FALSE(layer->_musouMenuNode->isVisible());
    EXPECT_FALSE(layer->_centerStone->isVisible());
    EXPECT_FALSE(layer->_moon->isVisible());
    // Opening the scene uses up the id of the pass just cleared. If it stayed set, the second
    // opening would show gate 2 broken again instead of moving on to gate 3.
    EXPECT_EQ(model()->getLastPassedId(), 0);
    MusouTopLayer* top = scene()->getMusouTopLayer();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->_towerNameLabel->text(), "Tower of Valour");
    EXPECT_EQ(top->_defenceNameLabel->text(), config()->getTowerPassData(2)->getPassName()->str());
    // Nothing falls on a won gate.
    game.harness().advance(kFallDone);
    // The card is missing, not merely hidden, even after the time a full fall would take.
    EXPECT_EQ(layer->getCenterCardSprite(), nullptr);
    EXPECT_FALSE(layer->_musouMenuNode->isVisible());

    // The second opening shows the pass after the cleared one, intact, and
    // its three cards fall before the fight button shows.
    layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->getJustWon());
    EXPECT_EQ(number(layer->getFrontCity()), "3");
    EXPECT_FALSE(broken(layer->getFrontCity()));
    EXPECT_EQ(number(layer->getBackCity()), "4");
    EXPECT_FALSE(layer->_musouForwardNode->isVisible());
    EXPECT_FALSE(layer->_musouMenuNode->isVisible());
    // The cards exist from the start but stay hidden until the delay has run out, which open() has
    // not waited for.
    for (eng::Sprite* card : {layer->getLeftCardSprite(), layer->getRightCardSprite(), layer->getCenterCardSprite()}) {
        ASSERT_NE(card, nullptr);
        EXPECT_FALSE(card->isVisible());
    }
    EXPECT_TRUE(layer->_leftStone->isVisible());
    EXPECT_EQ(layer->_leftStone->opacity(), 255);
    // Just past the delay: the first card is on its way and the centre one, which comes last, has
    // not started.
    game.harness().advance(MusouLayer::kCardsDelay + 0.1);
    EXPECT_TRUE(layer->getLeftCardSprite()->isVisible());
    EXPECT_FALSE(layer->getCenterCardSprite()->isVisible()) << "the cards fall one after the other";
    EXPECT_FALSE(layer->_musouMenuNode->isVisible());
    game.harness().advance(kFallDone);
    for (eng::Sprite* card : {layer->getLeftCardSprite(), layer->getRightCardSprite(), layer->getCenterCardSprite()}) {
        EXPECT_TRUE(card->isVisible());
        // A landed card rests at y 0 and is fully opaque, so neither the fall nor a fade may stop
        // halfway.
        EXPECT_EQ(card->position().y, 0);
        EXPECT_EQ(card->opacity(), 255);
    }
    EXPECT_FALSE(layer->_leftSmoke->isVisible());
    // Read after the falls are over, so an offset left behind by a shake would show here.
    EXPECT_EQ(layer->_leftStone->position().x, 65);
    EXPECT_TRUE(layer->_musouMenuNode->isVisible());
}

// --- the top bar's reward pictures: a table ----------------------------------
// Columns: the passes cleared (the front gate is the next), whether the
// technology picture shows beside the piece.

struct RewardCase {
    std::string name;
    // The expected pass name comes from cleared + 1: a row with 2 looks up pass 3.
    int cleared;
    bool tech;
};

// Adds the table's parameter to the scene fixture, so each row opens the scene in a session of its
// own.
class MusouReward : public MusouScene, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(MusouReward, ThePassRewardShowsThePieceAndMaybeTheTechnology)
{
    climbing(GetParam().cleared);
    ASSERT_NE(open(), nullptr);
    MusouTopLayer* top = scene()->getMusouTopLayer();
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->_rewardNode->isVisible());
    EXPECT_TRUE(top->_pieceSprite->isVisible());
    // The piece shows in all three rows, so the technology picture is what tells them apart.
    EXPECT_EQ(top->_techSprite->isVisible(), GetParam().tech);
    EXPECT_EQ(top->_defenceNameLabel->text(), config()->getTowerPassData(GetParam().cleared + 1)->getPassName()->str());
}

// The rows put passes 3, 1 and 2 in front. All of them lie in tower 1, which climbing() chooses by
// default.
INSTANTIATE_TEST_SUITE_P(Descriptions, MusouReward,
                         ::testing::Values(RewardCase{"PieceOnly", 2, false}, RewardCase{"SmallPieceAndTech", 0, true},
                                           RewardCase{"LargePieceAndTech", 1, true}),
                         eng::test::RowName());

// --- the fight button ---------------------------------------------------------

TEST_F(MusouScene, OkWithNoPointAsksToBuyOneAndTheAssetPushRefreshesTheCount)
{
    climbing(0);
    // Set before open(), so that the label shows 0 from the start without an asset notification.
    points(0);
    MusouLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->_musouPointLabel->text(), config()->getText("text_info_51") + "0");
    layer->onClickOK(nullptr);
    ASSERT_NE(alert(), nullptr);
    std::string question = alertOf("alert_info_64");
    // Replaces the six characters of "<gold>" with "300". If the configured text lost the mark,
    // find() would return npos and replace() would throw, which fails the test.
    question.replace(question.find("<gold>"), 6, std::to_string(kPointPrice));
    EXPECT_EQ(alert()->infoText(), question);
    // Without a point the button asks its question and sends no fight request.
    EXPECT_TRUE(sent(kCmdTowerPassFight).empty());
    alert()->onClickOK(nullptr);
    const auto buys = sent(kCmdBuyMusouPoint);
    ASSERT_EQ(buys.size(), 1u);
    // After the player id comes the amount: one point is bought at a time here.
    EXPECT_EQ(buys[0].body, std::string(Body().str("p-1").i32(1)));
    // The answer itself changes nothing; the asset push brings the count.
    game.server().push(kCmdBuyMusouPoint, Body().u8(1));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(layer->_musouPointLabel->text(), config()->getText("text_info_51") + "0");
    // Stands in for the asset push: first the new value in the model, then the notification that
    // makes the label read it.
    points(1);
    eng::Notifications::shared().post(kPostAssetsChanged);
    EXPECT_EQ(layer->_musouPointLabel->text(), config()->getText("text_info_51") + "1");
}

TEST_F(MusouScene, OkWithOnePointFightsTheFrontPassAsATowerBattle)
{
    climbing(1);
    points(1);
    // Starts without a stage, so that the null getCurLevel() below shows that the tower fight did
    // not set a level either.
    StageModel::sharedStageModel()->setCurStage(nullptr);
    MusouLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // Lets the cards land first, as the fight menu is hidden until then.
    game.harness().advance(kFallDone);
    layer->onClickOK(nullptr);
    EXPECT_EQ(alert(), nullptr);
    const auto fights = sent(kCmdTowerPassFight);
    ASSERT_EQ(fights.size(), 1u);
    // One pass is cleared, so the front pass and the id sent are 2.
    EXPECT_EQ(fights[0].body, std::string(Body().str("p-1").i32(2)));
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeTowerPass);
    EXPECT_EQ(model()->getFightTowerPass(), config()->getTowerPassData(2));
    EXPECT_EQ(StageModel::sharedStageModel()->getCurLevel(), nullptr);
    EXPECT_TRUE(sent(kCmdTowerOccupy).empty());
}

// --- occupy mode: a table of holders -------------------------------------------
// Columns: the holder's cards; which spots get one (centre, left, right).

struct HolderCase {
    std::string name;
    std::vector<int> cards;
    // The order is centre, left, right, the same as in the `cards` and `stones` vectors that the
    // test indexes with it. Two cards fill centre and left and leave the right spot empty.
    std::vector<bool> spots;
};

class MusouOccupy : public MusouScene, public ::testing::WithParamInterface<HolderCase> {};

TEST_P(MusouOccupy, TheHoldersCardsFallOnTheDuelGroundAndOkAttacks)
{
    const HolderCase& row = GetParam();
    // Comes before the setters below, because climbing() resets the position to 0 and the tower to
    // 1, which would turn the scene back into a pass fight.
    climbing(3);
    Body holder;
    // The i16 is the number of cards and must match the pairs the loop adds; for the row without
    // cards it is 0 and no pair follows.
    holder.str("p-9").str("Holder").i32(101).i32(30).u8(2).i16(static_cast<short>(row.cards.size()));
    for (int card : row.cards) holder.i32(card).i32(10);
    holder.i32(90000).i32(0).i32(1).i32(50).i32(5).i32(60);
    MusouPlayer* defender = MusouPlayer::create();
    ASSERT_TRUE(defender->initWithData(eng::Text::create(holder)));
    model()->setFightTower(config()->getTowerData(2));
    model()->setFightOccupyPos(2);
    model()->setFightPlayer(defender);
    // Set to a value other than 0, so that the check after open() shows that opening the scene
    // clears it.
    model()->setLastWinPos(3);

    MusouLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(model()->getLastWinPos(), 0);
    EXPECT_FALSE(layer->getBackCity()->isVisible());
    EXPECT_FALSE(layer->_musouForwardNode->isVisible());
    EXPECT_FALSE(layer->_musouMenuNode->isVisible());
    EXPECT_TRUE(layer->_moon->isVisible());
    EXPECT_TRUE(layer->_cloud1->isVisible());
    MusouCityNode* front = layer->getFrontCity();
    // For an attacked position the icon takes the place of the pass number on the gate.
    EXPECT_TRUE(front->_posIcon->isVisible());
    EXPECT_FALSE(front->_battleNumberLabel->isVisible());
    EXPECT_TRUE(front->_leftTorch->isVisible());
    EXPECT_FALSE(front->_leftFlag->isVisible());
    EXPECT_FALSE(broken(front));
    MusouTopLayer* top = scene()->getMusouTopLayer();
    EXPECT_EQ(top->_towerNameLabel->text(), "Tower of Wisdom");
    EXPECT_EQ(top->_defenceNameLabel->text(), "Holder");
    EXPECT_FALSE(top->_rewardNode->isVisible());

    const std::vector<eng::Sprite*> cards = {layer->getCenterCardSprite(), layer->getLeftCardSprite(),
                                             layer->getRightCardSprite()};
    const std::vector<eng::Sprite*> stones = {layer->_centerStone, layer->_leftStone, layer->_rightStone};
    // Card and stone go together: a spot without a card has no sprite at all and its stone is
    // hidden.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i] != nullptr, row.spots[i]) << "spot " << i;
        EXPECT_EQ(stones[i]->isVisible(), row.spots[i]) << "stone " << i;
    }
    // With nothing to fall the button is due as soon as the delay is over, so the empty row waits
    // just 0.05 s longer than that. The row with cards needs the full 2.6 s.
    const double untilOk = row.cards.empty() ? MusouLayer::kCardsDelay + 0.05 : kFallDone;
    game.harness().advance(untilOk);
    EXPECT_TRUE(layer->_musouMenuNode->isVisible());
    EXPECT_FALSE(layer->_musouForwardNode->isVisible());

    layer->onClickOK(nullptr);
    const auto attacks = sent(kCmdTowerOccupy);
    ASSERT_EQ(attacks.size(), 1u);
    // After the player id come the tower and the position set above, both of them 2.
    EXPECT_EQ(attacks[0].body, std::string(Body().str("p-1").i32(2).i32(2)));
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeTowerPlayer);
    EXPECT_TRUE(sent(kCmdTowerPassFight).empty());
}

INSTANTIATE_TEST_SUITE_P(Holders, MusouOccupy,
                         ::testing::Values(HolderCase{"TwoCards", {1001, 1002}, {true, true, false}},
                                           HolderCase{"NoCards", {}, {false, false, false}}),
                         eng::test::RowName());

// --- walking on -----------------------------------------------------------------

TEST_F(MusouScene, WalkingOnFromATowersLastPassEntersTheNextTower)
{
    // Pass 3 is the last of tower 1, so walking on must lead to pass 4 and change the tower as
    // well.
    climbing(2);
    passed(3);
    MusouLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(number(layer->getFrontCity()), "3");
    // Noted before the walk, to check afterwards that the back gate stands in its old place again
    // with a new number.
    const eng::Point backPlace = layer->getBackCity()->position();
    layer->onClickForward(nullptr);
    EXPECT_FALSE(layer->_musouForwardNode->isVisible());
    game.harness().advance(1.0);
    EXPECT_GT(layer->getFrontCity()->scale(), 1.5f) << "the front gate comes towards the viewer";
    // Halfway through, the picture already moves but the passes have not changed yet. They have at
    // 1.0 + 1.1 = 2.1 s.
    EXPECT_EQ(layer->getCurPass()->getPassId(), 3);
    game.harness().advance(1.1);
    EXPECT_EQ(layer->getCurPass()->getPassId(), 4);
    EXPECT_EQ(layer->getNextPass()->getPassId(), 5);
    EXPECT_FALSE(layer->getJustWon());
    // The model's tower follows the pass, so a fight started after the walk belongs to tower 2.
    EXPECT_EQ(model()->getFightTower(), config()->getTowerData(2));
    EXPECT_EQ(scene()->getMusouTopLayer()->_towerNameLabel->text(), "Tower of Wisdom");
    EXPECT_EQ(number(layer->getFrontCity()), "4");
    EXPECT_EQ(number(layer->getBackCity()), "5");
    EXPECT_FALSE(broken(layer->getFrontCity()));
    EXPECT_EQ(layer->getFrontCity()->position(), layer->getFrontCityPos());
    EXPECT_EQ(layer->getBackCity()->position(), backPlace);
    EXPECT_EQ(layer->position(), eng::Point(0, 0)) << "the shake ends where it started";
    EXPECT_FALSE(layer->_musouMenuNode->isVisible());
    // The cards of the new front gate fall after the walk, and the fight menu waits for them as it
    // does after an opening.
    game.harness().advance(kFallDone);
    EXPECT_TRUE(layer->getCenterCardSprite()->isVisible());
    EXPECT_TRUE(layer->_musouMenuNode->isVisible());
}

TEST_F(MusouScene, TheLastPassHasNoBackGateAndForwardSaysSo)
{
    // Eight passes cleared and the push for 9, the last configured one: the front gate is won and
    // there is nothing behind it.
    climbing(8, 3);
    passed(9);
    MusouLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getNextPass(), nullptr);
    EXPECT_FALSE(layer->getBackCity()->isVisible());
    layer->onClickForward(nullptr);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), alertOf("alert_info_45"));
    // The refused step changes nothing: the button stays and gate 9 is still in front.
    EXPECT_TRUE(layer->_musouForwardNode->isVisible());
    EXPECT_EQ(number(layer->getFrontCity()), "9");
}

// --- the way back: a table ----------------------------------------------------
// Columns: whether the tower list came, the attacked position, the main
// scene's page.

struct BackCase {
    std::string name;
    bool towers;
    // 0 is a pass fight and leads back to the tower list; the row with 1 leads back to the
    // positions page.
    int position;
    int page;
};

class MusouBack : public MusouScene, public ::testing::WithParamInterface<BackCase> {};

TEST_P(MusouBack, BackReturnsToTheMainScenePage)
{
    const BackCase& row = GetParam();
    // Without this call the model has no tower list, and the way back then ends at the home page.
    if (row.towers) climbing(1);
    // Set here for all rows, because the row without a list skips climbing(), which would have
    // chosen the tower.
    model()->setFightTower(config()->getTowerData(1));
    model()->setFightOccupyPos(row.position);
    ASSERT_NE(open(), nullptr);
    scene()->getMusouTopLayer()->onClickBack(nullptr);
    game.harness().advance(1.0);
    auto* main = dynamic_cast<MainGameController*>(game.harness().runningScene());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->getPageId(), row.page);
    // The shared pointer must be cleared along with the scene, or later callers would reach a
    // controller that is gone.
    EXPECT_EQ(MusouController::sharedMusouController(), nullptr);
}

// The last two rows differ in both list and position. The first and last share position 0, so
// between them the missing list alone changes the page.
INSTANTIATE_TEST_SUITE_P(Targets, MusouBack,
                         ::testing::Values(BackCase{"TowerList", true, 0, MusouTopLayer::kTowerListPage},
                                           BackCase{"Positions", true, 1, MusouTopLayer::kPositionsPage},
                                           BackCase{"NoTowersHub", false, 0, MainGameController::kPageHome}),
                         eng::test::RowName());

}  // namespace
