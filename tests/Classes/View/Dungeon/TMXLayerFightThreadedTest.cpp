// The dungeon map's requests against the fake game server after a real
// login: a walk that meets an enemy with two action points sends the fight
// (221) with its exact bytes, the fight's answers (no text, beaten, the
// last enemy of a resumed dungeon, refused, cut), and with one action point
// the alert whose OK buys points (60) and the purchase's answers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Classes/View/Dungeon/DungeonMapFixture.h"
#include "View/AlertBoxLayer.h"
#include "View/Dungeon/TMXLayer.h"
#include "engine/draw/TextLabel.h"
#include "engine/draw/TileLayer.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "support/StepUntil.h"
#include "support/TableTest.h"
#include "support/WaitUntil.h"
#include "support/game/Body.h"

namespace {

using eng::test::Body;

// The hero starts at 1/1; floor 1's one enemy stands on the fixed slot 3/1.
const std::vector<std::string> kEnemyAhead = {"########", "#1.f...#", "#......#", "#......#", "#......#",
                                              "#......#", "#......#", "#......#", "#......#", "########"};
constexpr int kEnemyId = 41;
constexpr int kEnemyPlace = 6;

class DungeonFight : public ::testing::Test, public DungeonMapFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        game.harness().advance(1.0);
        freshStart();
        floors({{{kEnemyId, kEnemyPlace, 1}}});
    }
    eng::test::Harness& h() { return game.harness(); }
    Player* me() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    std::string playerId() const { return me()->getPlayerId()->str(); }
    /// The map open and its hero walked into the enemy at 3/1.
    TMXLayer* walkIntoTheEnemy(int actionPoints)
    {
        me()->getPlayerAsset()->setActionPoint(actionPoints);
        TMXLayer* map = open(kEnemyAhead);
        h().step();
        h().step(h().tap(35 + 100, 385));
        // Steps no further than the walk's end, so the fight's answer is still to come.
        EXPECT_TRUE(eng::test::stepUntil(h(), [map] { return !map->getIsWalking(); }));
        return map;
    }
    std::vector<eng::test::ReceivedRequest> sent(short command)
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command);
    }
};

TEST_F(DungeonFight, TwoActionPointsSendTheFightWithTheEnemyAndTheHelper)
{
    TMXLayer* map = walkIntoTheEnemy(2);
    const auto requests = sent(kCmdDungeonBattle);
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests.front().body,
              Body().str(playerId()).i32(kDungeonId).i32(1).i32(kEnemyPlace).i32(kEnemyId).str("helper").bytes());
    EXPECT_FALSE(map->isTouchEnabled());
    EXPECT_FALSE(map->getIsWalking());
    // The sprite stopped on the cell before the enemy, which the save holds.
    EXPECT_EQ(map->getHeroSprite()->position(), map->getMapNode()->layer("back")->tilePosition(2, 1));
    StageModel* stages = StageModel::sharedStageModel();
    EXPECT_EQ(stages->getCurMonsterId(), kEnemyId);
    EXPECT_EQ(std::make_pair(stages->getNextPosX(), stages->getNextPosY()), std::make_pair(3, 1));
    EXPECT_EQ(std::make_pair(stages->getHeroPosX(), stages->getHeroPosY()), std::make_pair(2, 1));
}

// Columns: the answer's bytes, a resumed dungeon, and what follows: the
// enemy still on its cell, touches, the cleared alert, the wait still up
// for the battle scene (only an empty text starts a battle).
struct FightAnswerRow {
    const char* name;
    std::string answer;
    bool resumed;
    bool enemyStays;
    bool touches;
    bool cleared;
    bool waitsForBattle;
};

class FightAnswer : public DungeonFight, public ::testing::WithParamInterface<FightAnswerRow> {};

TEST_P(FightAnswer, PutsTheHeroBeforeTheEnemy)
{
    const FightAnswerRow& row = GetParam();
    StageModel* stages = StageModel::sharedStageModel();
    if (row.resumed) {
        stages->getCurNightmareStage()->setIsSyned(false);
        eng::test::DungeonMapFolder::storeSave(kDungeonId, "1 0 0 1 1 1 3 1 41 6 1 1 ");
    }
    game.server().answer(kCmdDungeonBattle, row.answer);
    TMXLayer* map = walkIntoTheEnemy(2);
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(std::make_pair(map->getHeroCol(), map->getHeroRow()), std::make_pair(2, 1));
    EXPECT_EQ(map->cellAt(3, 1)->getEnemyID() != 0, row.enemyStays);
    EXPECT_EQ(map->getPageEnemyCount(), row.enemyStays ? 1 : 0);
    EXPECT_EQ(stages->getMonsterCount(), row.enemyStays ? 1 : 0);
    EXPECT_EQ(map->isTouchEnabled(), row.touches);
    EXPECT_EQ(alert() != nullptr, row.cleared);
    EXPECT_EQ(h().runningScene()->childByTag(BaseController::kLoadingTag) != nullptr, row.waitsForBattle);
    if (row.cleared) {
        EXPECT_EQ(alert()->_infoLabel->text(), "The dungeon is cleared!");
        EXPECT_EQ(map->getAlertState(), TMXLayer::kAlertCleared);
        EXPECT_EQ(stages->getCurNightmareStage()->getStageStatus(), NightmareStage::kStatusCleared);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FightAnswer,
    ::testing::Values(FightAnswerRow{"noText", Body().u8(0).str("").bytes(), false, true, true, false, true},
                      FightAnswerRow{"beaten", Body().u8(0).str("won").bytes(), false, false, true, false, false},
                      FightAnswerRow{"lastOfAResumedDungeon", Body().u8(0).str("won").bytes(), true, false, false, true,
                                     false},
                      FightAnswerRow{"refused", Body().u8(1).bytes(), false, true, true, false, false},
                      FightAnswerRow{"cutBeforeTheResult", "", false, true, true, false, false},
                      FightAnswerRow{"cutInTheText", Body().u8(0).i16(9).bytes(), false, true, true, false, false}),
    eng::test::RowName());

TEST_F(DungeonFight, OneActionPointAlertsAndItsOKBuysPoints)
{
    TMXLayer* map = walkIntoTheEnemy(1);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->_infoLabel->text(), "Not enough action points to fight.");
    EXPECT_TRUE(alert()->_menu2Node->isVisible());
    EXPECT_EQ(map->getAlertState(), TMXLayer::kAlertBuyActionPoints);
    EXPECT_EQ(std::make_pair(map->getHeroCol(), map->getHeroRow()), std::make_pair(2, 1));
    EXPECT_FALSE(map->getIsWalking());
    EXPECT_TRUE(map->isTouchEnabled());
    EXPECT_TRUE(sent(kCmdDungeonBattle).empty());

    // OK buys points; the server refuses: the shop offer with two buttons.
    game.server().answer(kCmdBuyActionPoints, Body().u8(0));
    alert()->onClickOK(nullptr);
    ASSERT_TRUE(game.deliver());
    const auto purchases = game.requestsOf(kCmdBuyActionPoints);
    ASSERT_EQ(purchases.size(), 1U);
    EXPECT_EQ(purchases.front().body, Body().str(playerId()).bytes());
    EXPECT_EQ(map->getAlertState(), TMXLayer::kAlertOpenShop);
    ASSERT_NE(alert(), nullptr);
    EXPECT_TRUE(alert()->_menu2Node->isVisible());

    // A purchase done: one button, and the map's state stays.
    game.server().clearScript();
    game.server().answer(kCmdBuyActionPoints, Body().u8(1));
    map->setAlertState(TMXLayer::kAlertBuyActionPoints);
    map->onClickAlertOK();
    ASSERT_TRUE(game.deliver());
    ASSERT_NE(alert(), nullptr);
    EXPECT_FALSE(alert()->_menu2Node->isVisible());
    EXPECT_EQ(map->getAlertState(), TMXLayer::kAlertBuyActionPoints);
}

}  // namespace
