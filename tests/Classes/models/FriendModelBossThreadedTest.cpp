// The world boss side of the social model in a session logged in against
// the fake game server: when the window is asked for, the open test and
// the reset price, the ranking, the boss state (a cut one opens nothing)
// and the requests the boss screens send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/WorldBoss/WorldBossMainLayer.h"
#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "models/BattleModel.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Social/Friend.h"
#include "models/WorldBoss/BossWindow.h"
#include "net/Command.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

// The shipped constant table prices a started minute of cool-down at 5.
constexpr int kMinutePrice = 5;

// Lays out one ranking row: id, name, three fixed fields, then score and rank. The tests read back
// the name, score and rank; the 1020, 1 and 30 are there to keep the later fields in their place.
std::string rankRow(const std::string& id, const std::string& name, int score, int rank)
{
    return Body().str(id).str(name).i32(1020).u8(1).i32(30).i32(score).i32(rank).bytes();
}

std::string playerIdBody()
{
    return Body().str("p-1").bytes();
}

class BossModelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.enterGame()); }

    FriendModel* model() const { return FriendModel::sharedFriendModel(); }

    // Sends one frame and lets the session take it in before returning. The result must be
    // checked, because expectations on the model mean nothing if the frame was not delivered.
    [[nodiscard]] bool push(short command, const std::string& body)
    {
        game.server().push(command, body);
        return game.deliver();
    }

    std::size_t mark() { return game.harness().posts().size(); }
    // Counts exact matches of one name from the given mark on, so other notifications posted in
    // the same frames do not disturb the count.
    int postsOf(std::size_t from, const std::string& name)
    {
        int count = 0;
        const auto& posts = game.harness().posts();
        for (std::size_t k = from; k < posts.size(); ++k) count += posts[k].name == name ? 1 : 0;
        return count;
    }

    eng::test::GameSession game;
};

// Asking and being open are separate outcomes: a window can be open and asked for again, or closed
// and not asked for.
struct WindowCase {
    std::string name;
    int start;
    int end;
    long now;
    bool asks;
    bool open;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class BossWindowTimes : public BossModelTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(BossWindowTimes, AreAskedForUnlessAKnownWindowEndsAfterNow)
{
    const WindowCase& c = GetParam();
    model()->setBossStartTime(c.start);
    model()->setBossEndTime(c.end);
    // The now of the case. It is set before the two checks because neither takes a time as an
    // argument.
    MainGameModel::sharedMainGameModel()->setServerTime(c.now);
    // The return value tells whether a request went out; the count of requests further down checks
    // that claim against what the server really got.
    EXPECT_EQ(model()->lazyBossTime(), c.asks);
    EXPECT_EQ(BossWindow::isOpenNow(), c.open);
    // The sentinel: the boss state asked after it arrives after any 531.
    model()->bossInfo();
    ASSERT_TRUE(game.waitForCommand(kCmdBossInfo));
    // The count below can be 0, and an absence is proved only once the pending requests have come
    // through.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_EQ(game.requestsOf(kCmdBossTime).size(), c.asks ? 1u : 0u);
    if (c.asks) EXPECT_EQ(game.requestsOf(kCmdBossTime)[0].body, playerIdBody());
}

// An end at or before now makes the model ask again. With "endEqualToNow", 1000 is not after 1000,
// so it asks, yet the window 500 to 1000 still includes 1000 and is open. With "windowAhead", the
// end 5000 is after now, so nothing is asked, but the start 2000 has not come. Times of 0 count as
// unknown: asked for and closed.
INSTANTIATE_TEST_SUITE_P(Lazy, BossWindowTimes,
                         ::testing::Values(WindowCase{"nothingKnown", 0, 0, 1000, true, false},
                                           WindowCase{"endEqualToNow", 500, 1000, 1000, true, true},
                                           WindowCase{"windowAhead", 2000, 5000, 1000, false, false},
                                           WindowCase{"windowRunning", 500, 5000, 1000, false, true},
                                           WindowCase{"windowOver", 500, 900, 1000, true, false}),
                         eng::test::RowName());

TEST(BossWindow, IsOpenFromItsStartToItsEndBothIncluded)
{
    EXPECT_FALSE(BossWindow::isOpen(1000, 2000, 999));
    EXPECT_TRUE(BossWindow::isOpen(1000, 2000, 1000));
    EXPECT_TRUE(BossWindow::isOpen(1000, 2000, 2000));
    EXPECT_FALSE(BossWindow::isOpen(1000, 2000, 2001));
}

struct PriceCase {
    std::string name;
    int seconds;
    int minutes;
};

class BossResetPrice : public BossModelTest, public ::testing::WithParamInterface<PriceCase> {};

// Rounds up to whole minutes: 59 and 60 seconds are one minute and cost 5, while 61 seconds start
// a second one and cost 10. A cool-down already past (-5) counts as 0 minutes, so the price does
// not go negative.
TEST_P(BossResetPrice, CountsEveryStartedMinute)
{
    const PriceCase& c = GetParam();
    EXPECT_EQ(BossWindow::startedMinutes(c.seconds), c.minutes);
    EXPECT_EQ(BossWindow::resetPrice(c.seconds), c.minutes * kMinutePrice);
}

INSTANTIATE_TEST_SUITE_P(Seconds, BossResetPrice,
                         ::testing::Values(PriceCase{"past", -5, 0}, PriceCase{"none", 0, 0}, PriceCase{"one", 1, 1},
                                           PriceCase{"fiftyNine", 59, 1}, PriceCase{"sixty", 60, 1},
                                           PriceCase{"sixtyOne", 61, 2}),
                         eng::test::RowName());

TEST_F(BossModelTest, TheWindowTimesArriveAndPost59)
{
    const std::size_t from = mark();
    ASSERT_TRUE(push(kCmdBossTime, Body().i32(1000).i32(4600).bytes()));
    EXPECT_EQ(model()->getBossStartTime(), 1000);
    EXPECT_EQ(model()->getBossEndTime(), 4600);
    EXPECT_EQ(postsOf(from, kPostBossTime), 1);
}

TEST_F(BossModelTest, AnEmptyRankingStillPosts63)
{
    // A leftover row, so that an empty list afterwards proves that the answer cleared it and not
    // that it was empty from the start.
    model()->getBossRankList()->push(Friend::create());
    const std::size_t from = mark();
    ASSERT_TRUE(push(kCmdBossRankList, Body().i16(0).bytes()));
    EXPECT_TRUE(model()->getBossRankList()->empty());
    EXPECT_EQ(postsOf(from, kPostBossRankList), 1);
}

TEST_F(BossModelTest, TheRankingKeepsItsRowsInServerOrderAndARowCutKeepsThoseBefore)
{
    const std::size_t from = mark();
    ASSERT_TRUE(push(kCmdBossRankList,
                     Body().i16(2).raw(rankRow("a", "Cao Cao", 900, 1)).raw(rankRow("b", "Sun Quan", 500, 2)).bytes()));
    eng::List* ranks = model()->getBossRankList();
    ASSERT_EQ(ranks->size(), 2u);
    EXPECT_EQ(ranks->at<Friend>(0)->getFriendName()->str(), "Cao Cao");
    EXPECT_EQ(ranks->at<Friend>(0)->getMysteryScore(), 900);
    EXPECT_EQ(ranks->at<Friend>(1)->getRank(), 2);

    // Just the first 6 bytes of this row are sent, although the count in the frame says 2.
    const std::string second = rankRow("d", "Yuan Shao", 10, 2);
    ASSERT_TRUE(
        push(kCmdBossRankList, Body().i16(2).raw(rankRow("c", "Dong Zhuo", 40, 1)).raw(second.substr(0, 6)).bytes()));
    // One row, not three: the answer replaced the earlier ranking, and the row cut short was left
    // out instead of being listed half filled.
    ASSERT_EQ(model()->getBossRankList()->size(), 1u);
    EXPECT_EQ(model()->getBossRankList()->at<Friend>(0)->getFriendName()->str(), "Dong Zhuo");
    // The cut answer posts as well, so a screen waiting for the ranking is told in both cases.
    EXPECT_EQ(postsOf(from, kPostBossRankList), 2);
}

TEST_F(BossModelTest, ACutBossStateKeepsTheFieldsReadWholeAndOpensNothing)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    // Cut inside the current HP.
    ASSERT_TRUE(push(kCmdBossInfo, Body().i32(6).str("Lu Bu").str("desc").raw("\x01\x02").bytes()));
    EXPECT_EQ(model()->getBossID(), 6);
    EXPECT_EQ(model()->getBossName()->str(), "Lu Bu");
    // Two of the four bytes arrived. They must not be taken as a partial number, so the HP stays
    // 0.
    EXPECT_EQ(model()->getBossCurHp(), 0);
    // Gives the screen time to open; without this second, the check below would pass merely
    // because it ran too early.
    game.harness().advance(1.0);
    EXPECT_EQ(dynamic_cast<WorldBossMainLayer*>(main->getCurLayer()), nullptr);

    // The sentinel: a whole state opens the screen, with the rank read
    // before the enhance level.
    ASSERT_TRUE(
        push(kCmdBossInfo, Body().i32(6).str("Lu Bu").str("d").i32(700).i32(1000).i32(0).i32(3).i32(2).bytes()));
    // Rank and enhance level are sent as different values, 3 and 2, so reading them in the wrong
    // order would show here.
    EXPECT_EQ(model()->getBossRank(), 3);
    EXPECT_EQ(model()->getBossMyEnhance(), 2);
    game.harness().advance(1.0);
    EXPECT_NE(dynamic_cast<WorldBossMainLayer*>(main->getCurLayer()), nullptr);
}

TEST_F(BossModelTest, TheScreensRequestsCarryThePlayerIdAndTheirByte)
{
    // Cleared first, so that the world boss type found after attackBoss was set by that call.
    BattleModel::shareBattleModel()->setBattleType(0);
    model()->attackBoss();
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), BattleModel::kBattleTypeWorldBoss);
    model()->resetBossCoolDown();
    model()->enhanceBoss(2);
    model()->bossRankList();
    // The ranking is asked for last, so once it has arrived the three requests sent before it are
    // there too and can be read by index.
    ASSERT_TRUE(game.waitForCommand(kCmdBossRankList));
    ASSERT_EQ(game.requestsOf(kCmdBossAttack).size(), 1u);
    // attackBoss takes no argument, so the byte 1 is put in by the model; the byte of the enhance
    // request is the caller's 2.
    EXPECT_EQ(game.requestsOf(kCmdBossAttack)[0].body, Body().str("p-1").u8(1).bytes());
    EXPECT_EQ(game.requestsOf(kCmdBossResetCoolDown)[0].body, playerIdBody());
    EXPECT_EQ(game.requestsOf(kCmdBossEnhance)[0].body, Body().str("p-1").u8(2).bytes());
    EXPECT_EQ(game.requestsOf(kCmdBossRankList)[0].body, playerIdBody());
}

}  // namespace
