// The checks before a tower fight or an occupation, over the tower model in a
// session logged in as "p-1" against the fake game server.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Text.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Musou/MusouAttackRule.h"
#include "models/Musou/MusouPlayer.h"
#include "models/MusouModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "tests/Classes/models/MusouTowers.h"

namespace {

using eng::test::Body;
using Outcome = MusouAttackRule::Outcome;

// Runs the attack rule against the shared tower model and looks at the verdict, the model's fight
// fields and the requests that reached the fake server. SetUp logs in, configures four towers and
// gives the player a held position; a test then picks the fought tower with fightIn and, where it
// matters, fills holders and cool-down with holders. The rule takes only a position as argument
// and finds the rest in the shared models, so this state has to be in place before the rule is
// called.
class MusouAttack : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        eng::test::configureFourTowers();
        // The player holds position 2 of tower 3.
        MusouModel::sharedMusouModel()->processTowerList(eng::Text::create(Body().i16(0).i32(32).i32(3).u8(2)));
    }
    static void fightIn(int towerId)
    {
        MusouModel::sharedMusouModel()->setFightTower(ConfigDataModel::shareConfigDataModel()->getTowerData(towerId));
    }
    static void holders(const std::vector<eng::test::HolderRow>& rows, int attackCD)
    {
        // A failed ASSERT_TRUE leaves only this helper; the calling test records the failure and
        // runs on.
        ASSERT_TRUE(MusouModel::sharedMusouModel()->processMusouPlayer(
            eng::Text::create(eng::test::positionsBody(rows, attackCD))));
    }

    eng::test::GameSession game;
};

// --- the better-position question: a table -------------------------------------
// Columns: the tower fought, the position touched, whether the player is asked.

struct BetterRow {
    std::string name;
    int towerId;
    int position;
    bool asks;
};

class MusouBetterPosition : public MusouAttack, public ::testing::WithParamInterface<BetterRow> {};

TEST_P(MusouBetterPosition, AsksOnlyBeforeGivingUpABetterOne)
{
    fightIn(GetParam().towerId);
    EXPECT_EQ(MusouAttackRule::holdsBetterPosition(GetParam().position), GetParam().asks);
}

// The player holds position 2 of tower 3. In the same tower a lower number is better, so touching
// 3 asks while 1 and 2 do not. Between towers the higher one wins whatever the position: position
// 1 of tower 2 asks, position 3 of tower 4 does not.
INSTANTIATE_TEST_SUITE_P(HoldingTwoOfTowerThree, MusouBetterPosition,
                         ::testing::Values(BetterRow{"FirstOfTowerThree", 3, 1, false},
                                           BetterRow{"SameOfTowerThree", 3, 2, false},
                                           BetterRow{"ThirdOfTowerThree", 3, 3, true},
                                           BetterRow{"FirstOfTowerTwo", 2, 1, true},
                                           BetterRow{"ThirdOfTowerFour", 4, 3, false}),
                         eng::test::RowName());

TEST_F(MusouAttack, NothingHeldNeverAsks)
{
    // Position 0 means nothing is held. Position 3 of tower 1 would be a step down from the
    // position given in SetUp, so only this zero keeps the question away.
    MusouModel::sharedMusouModel()->setOccupyPos(0);
    fightIn(1);
    EXPECT_FALSE(MusouAttackRule::holdsBetterPosition(3));
}

// --- a held position refused: a table ---------------------------------------------
// Columns: the holder at position 1, the attack cool-down, the alert text.

struct RefusedRow {
    std::string name;
    eng::test::HolderRow holder;
    int attackCD;
    std::string alert;
};

class MusouAttackRefused : public MusouAttack, public ::testing::WithParamInterface<RefusedRow> {};

TEST_P(MusouAttackRefused, ShowsTheReasonAndSendsNothing)
{
    fightIn(3);
    holders({GetParam().holder}, GetParam().attackCD);
    MusouModel* model = MusouModel::sharedMusouModel();
    const MusouAttackRule::Verdict verdict = MusouAttackRule::attackPosition(1);
    EXPECT_EQ(verdict.outcome, Outcome::Refused);
    EXPECT_EQ(verdict.alertText, GetParam().alert);
    // The touched position is stored even when the attack is refused, but no opponent is set.
    EXPECT_EQ(model->getFightOccupyPos(), 1);
    EXPECT_EQ(model->getFightPlayer(), nullptr);
    // Flushing first makes the empty list below meaningful: a request still under way would
    // otherwise be missed.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdTowerOccupy).empty());
}

// Times are in milliseconds and the texts show whole minutes rounded down: 59000 gives 0, 90000
// gives 1, 120000 gives 2. A remainder under a minute still refuses. In CoolDownBeforeProtection
// both obstacles apply and the cool-down is the one named.
INSTANTIATE_TEST_SUITE_P(
    Holders, MusouAttackRefused,
    ::testing::Values(
        RefusedRow{"CoolDownUnderAMinute", {"p-9", 1, 90000, 0}, 59000, "You can attack again in 0 minutes."},
        RefusedRow{
            "ProtectedUnderAMinute", {"p-9", 1, 90000, 59000}, 0, "This holder is protected for 0 more minutes."},
        RefusedRow{
            "ProtectedNinetySeconds", {"p-9", 1, 90000, 90000}, 0, "This holder is protected for 1 more minutes."},
        RefusedRow{"CoolDownBeforeProtection", {"p-9", 1, 90000, 90000}, 120000, "You can attack again in 2 minutes."},
        RefusedRow{"OwnPosition", {"p-1", 1, 90000, 0}, 0, "You hold this position already."}),
    eng::test::RowName());

TEST_F(MusouAttack, AHeldPositionWithoutObstacleOpensTheScene)
{
    fightIn(3);
    holders({{"p-9", 3, 90000, 0}}, 0);
    MusouModel* model = MusouModel::sharedMusouModel();
    // A non-zero start value makes the reset to 0 checked below visible.
    model->setLastWinPos(2);
    const MusouAttackRule::Verdict verdict = MusouAttackRule::attackPosition(3);
    EXPECT_EQ(verdict.outcome, Outcome::OpenScene);
    ASSERT_NE(model->getFightPlayer(), nullptr);
    EXPECT_EQ(model->getFightPlayer()->getPlayerId()->str(), "p-9");
    EXPECT_EQ(model->getLastWinPos(), 0);
    EXPECT_EQ(model->getFightOccupyPos(), 3);
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdTowerOccupy).empty());
}

TEST_F(MusouAttack, AFreePositionSends470AtOnceEvenWithoutPoints)
{
    fightIn(4);
    // Only position 1 is taken, so position 2 is free. The running cool-down of 59000 and the zero
    // points set next would stand in the way of a fight, yet the occupation is sent.
    holders({{"p-9", 1, 90000, 0}}, 59000);
    MainGameModel::sharedMainGameModel()->getPlayer()->getPlayerAsset()->setMusouPoint(0);
    const MusouAttackRule::Verdict verdict = MusouAttackRule::attackPosition(2);
    EXPECT_EQ(verdict.outcome, Outcome::Sent);
    ASSERT_TRUE(game.waitForCommand(kCmdTowerOccupy));
    EXPECT_EQ(game.requestsOf(kCmdTowerOccupy)[0].body, std::string(Body().str("p-1").i32(4).i32(2)));
}

TEST_F(MusouAttack, AFightNeedsOnePointAndTheQuestionNamesItsGold)
{
    PlayerAsset* assets = MainGameModel::sharedMainGameModel()->getPlayer()->getPlayerAsset();
    assets->setMusouPoint(0);
    EXPECT_FALSE(MusouAttackRule::hasPointForFight());
    assets->setMusouPoint(1);
    EXPECT_TRUE(MusouAttackRule::hasPointForFight());
    const std::string question = MusouAttackRule::buyOnePointText();
    // The placeholder must have been replaced by a price, while the word after it stays.
    EXPECT_EQ(question.find("<gold>"), std::string::npos);
    EXPECT_NE(question.find(" gold?"), std::string::npos);
}

}  // namespace
