// The development server's side screens of the hub: the events and their
// rewards (314, 316, 318) and the silver trade (285, 292, 287), with the
// exact bytes of each answer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

#include "CommandLine.h"
#include "EventService.h"
#include "ServiceFixture.h"
#include "StateFile.h"
#include "TradeService.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// The one frame of an answer.
std::vector<WireFrame> only(short command, const std::string& body)
{
    // Callers can pass a Body builder directly, since it converts to the string that the frame
    // carries.
    return {WireFrame{command, body}};
}
// For frames that are already built, such as the alert push.
std::vector<WireFrame> only(const WireFrame& frame)
{
    return {frame};
}

// 2023-11-14 00:00:00 UTC; the tests run the server's local zone at UTC.
constexpr std::int64_t kMidnight = 1699920000;
// In seconds, like the clock, so 9 * kHour after kMidnight is 09:00.
constexpr std::int64_t kHour = 3600;
// The sample tables: level 1 trades for 1200 silver; VIP 0 has 3 gold
// trades a day in price group 1 (10 gold for the 1st to 5th, 20 to the
// 10th, 40 after) and no bonus.
constexpr int kSilver = 1200;

// Gives each test one logged-in level 1 role with 1000 gold at 09:00 UTC. Tests move time by
// assigning `now`, which the service reads through the clock callback of the base fixture, and
// compare whole frames with `only`.
class SideServicesTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        // The zone is set before the service handles its first request, because the trade windows
        // and the daily count follow the local day. The setting stays in force for the rest of the
        // process.
        setenv("TZ", "UTC0", 1);
        tzset();
        ServiceFixture::SetUp();
        // The role is made while the clock still stands at kNow, which is 22:13:20 on the same
        // day; the clock goes back to 09:00 only at the end of this set-up.
        pid = roleFor("02:00:00:00:00:0c", "Hero");
        ASSERT_FALSE(pid.empty());
        // A known amount, so that the gold left after trades can be written as 1000 minus the
        // price.
        role().assets.gold = 1000;
        now = kMidnight + 9 * kHour;
    }
    // Looks the role up anew on each call and does not check for null, so `pid` must name an
    // existing role.
    Role& role() { return *world.findByPlayerId(pid)->role; }

    std::string pid;
};

// --- events ----------------------------------------------------------------------------

TEST_F(SideServicesTest, TheEventsAreTheTwoFixedOnes)
{
    // The body is a count of 2, then two numbers, a title and a text for each event.
    EXPECT_EQ(send(314, Body().str(pid)), only(314, Body()
                                                        .i16(2)
                                                        .i32(1)
                                                        .i32(2)
                                                        .str("Spring Feast")
                                                        .str("Log in every day of the feast for gifts.")
                                                        .i32(2)
                                                        .i32(5)
                                                        .str("Arena Week")
                                                        .str("Win arena fights for a share of the prize.")));
}

// Holds one list entry without the leading count, so the tests can join entries with raw() and
// write the count that fits.
std::string claimableReward()
{
    return Body().i32(101).i32(1).u8(0).str("First Login").str("500 silver").i32(1).i32(1).i32(1).str("Logins");
}

// This entry carries 2 and 10 where the claimable one carries 1 and 1; a claim for its id 102 is
// refused below.
std::string openReward()
{
    return Body().i32(102).i32(3).u8(0).str("Ten Victories").str("A rare card").i32(2).i32(10).i32(1).str("Victories");
}

TEST_F(SideServicesTest, TheClaimableRewardIsPaidOnceAndLeavesTheList)
{
    EXPECT_EQ(send(316, Body().str(pid)), only(316, Body().i16(2).raw(claimableReward()).raw(openReward())));
    // Silver and saves are both compared with their values before the claim, since making the role
    // may already have changed them.
    const int silverBefore = role().assets.silver;
    const int savesBefore = saves;
    const std::vector<WireFrame> claim = send(318, Body().str(pid).i32(101));
    ASSERT_EQ(commands(claim), (std::vector<short>{318, 9002, 9003}));
    EXPECT_EQ(claim[0].body, Body().u8(1).bytes());
    // The 9002 push announces one gain, the 500 silver that the reward's text promises.
    EXPECT_EQ(claim[1].body, Body().i16(1).u8(1).i32(0).i32(500).u8(0).i16(0).bytes());
    EXPECT_EQ(role().assets.silver, silverBefore + 500);
    // Asks for at least one save, so the claim may save more than once without breaking the test.
    EXPECT_GT(saves, savesBefore);
    // The count drops from 2 to 1 and only reward 102 is left.
    EXPECT_EQ(send(316, Body().str(pid)), only(316, Body().i16(1).raw(openReward())));
    // Claimed once, refused after.
    EXPECT_EQ(send(318, Body().str(pid).i32(101)), only(318, Body().u8(0)));
    // The refused second claim must not pay: the total stays 500 above the start, not 1000.
    EXPECT_EQ(role().assets.silver, silverBefore + 500);
}

TEST_F(SideServicesTest, ARewardNotReachedOrUnknownIsRefusedAndACutClaimIsUnreadable)
{
    const int silverBefore = role().assets.silver;
    // Reward 102 is in the list but not reached, and the next id, 7, is not in it. Both get the
    // same plain refusal.
    EXPECT_EQ(send(318, Body().str(pid).i32(102)), only(318, Body().u8(0)));
    EXPECT_EQ(send(318, Body().str(pid).i32(7)), only(318, Body().u8(0)));
    // One byte stands where the four bytes of the reward id belong. A request that cannot be read
    // is answered by the alert push, not by a 318 frame.
    EXPECT_EQ(send(318, Body().str(pid).u8(1)), only(alert("error")));
    EXPECT_EQ(role().assets.silver, silverBefore);
}

// --- the free trade ---------------------------------------------------------------------

// Columns: the role's last free trade (none: never), the time of the
// request, then whether it is granted.
struct FreeRow {
    std::string name;
    // Without a value the test leaves the new role's lastFreeTrade as it is.
    std::optional<std::int64_t> last;
    std::int64_t at;
    bool granted;
};

// Lets a failed test show the row's name; without it gtest would print the raw bytes of the
// struct.
void PrintTo(const FreeRow& row, std::ostream* out)
{
    *out << row.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class FreeTrades : public SideServicesTest, public ::testing::WithParamInterface<FreeRow> {};

// Puts the last trade and the clock in place and asks for one free trade. A granted trade must pay
// and record its time; a refused one must leave the silver alone.
TEST_P(FreeTrades, OneFreeTradeInEachWindowOfTheLocalDay)
{
    const FreeRow& row = GetParam();
    if (row.last) role().lastFreeTrade = *row.last;
    now = row.at;
    const int silverBefore = role().assets.silver;
    // Kind 1 is the free trade; kind 2, used further down, costs gold.
    const std::vector<WireFrame> frames = send(292, Body().str(pid).i32(1));
    if (!row.granted) {
        EXPECT_EQ(frames, only(292, Body().u8(0)));
        EXPECT_EQ(role().assets.silver, silverBefore);
        // Stops here because a refusal has a single frame, while the checks below read a granted
        // answer and its 9003 push.
        return;
    }
    ASSERT_EQ(commands(frames), (std::vector<short>{292, 9003}));
    EXPECT_EQ(frames[0].body, Body().u8(1).i32(0).i32(kSilver).bytes());
    EXPECT_EQ(role().assets.silver, silverBefore + kSilver);
    // The stored time is what a later request is measured against.
    EXPECT_EQ(role().lastFreeTrade, row.at);
}

// The rows sit on the edges of the windows. A trade at 08:00 still blocks one at 11:59:59, but one
// at 11:00 does not block 12:00, and one at 13:00 does not block 18:00. Evening lasts through
// 23:59:59. In the last row the earlier trade was at 20:00 the day before, so the morning is free
// again.
INSTANTIATE_TEST_SUITE_P(
    Rows, FreeTrades,
    ::testing::Values(FreeRow{"never", std::nullopt, kMidnight + 9 * kHour, true},
                      FreeRow{"sameMorning", kMidnight + 8 * kHour, kMidnight + 11 * kHour + 3599, false},
                      FreeRow{"morningThenNoon", kMidnight + 11 * kHour, kMidnight + 12 * kHour, true},
                      FreeRow{"afternoonThenEvening", kMidnight + 13 * kHour, kMidnight + 18 * kHour, true},
                      FreeRow{"eveningUntilMidnight", kMidnight + 19 * kHour, kMidnight + 23 * kHour + 3599, false},
                      FreeRow{"yesterdayEveningThisMorning", kMidnight - 4 * kHour, kMidnight + 8 * kHour, true}),
    [](const ::testing::TestParamInfo<FreeRow>& info) { return info.param.name; });

// --- gold trades ------------------------------------------------------------------------

TEST_F(SideServicesTest, TheCountsCarryTheDaysGoldTradesAndTheirPrices)
{
    // The -1 stands for no free trade so far. The last two numbers are the price of the next gold
    // trade, 10, and of the next ten: 5 × 10 + 5 × 20 = 150.
    EXPECT_EQ(send(285, Body().str(pid)), only(285, Body().i32(-1).i32(0).i32(0).i32(10).i32(150)));
    ASSERT_EQ(commands(send(292, Body().str(pid).i32(1))), (std::vector<short>{292, 9003}));
    // The free trade changes only the first number, now its time. The prices stay, so it does not
    // count as a gold trade. The cast is needed because the clock has 64 bits and the field 32.
    EXPECT_EQ(send(285, Body().str(pid)), only(285, Body().i32(static_cast<int>(now)).i32(0).i32(0).i32(10).i32(150)));
}

TEST_F(SideServicesTest, GoldTradesAreCountedUpToTheVipLevelsLimitOfTheDay)
{
    for (int k = 1; k <= 3; ++k) {
        const std::vector<WireFrame> frames = send(292, Body().str(pid).i32(2));
        ASSERT_EQ(commands(frames), (std::vector<short>{292, 9003})) << "trade " << k;
        EXPECT_EQ(frames[0].body, Body().u8(1).i32(0).i32(kSilver).bytes());
        EXPECT_EQ(role().goldTrades, k);
    }
    // All three trades fall in the first price step, at 10 gold each.
    EXPECT_EQ(role().assets.gold, 1000 - 30);
    EXPECT_EQ(send(292, Body().str(pid).i32(2)), only(292, Body().u8(0)));
    // With the day's three trades used, ten at once are refused too. Gold is not the cause: trades
    // 4 to 13 would cost 2 × 10 + 5 × 20 + 3 × 40 = 240, and 970 are left.
    EXPECT_EQ(send(287, Body().str(pid)), only(287, Body().u8(0)));
    EXPECT_EQ(role().assets.gold, 1000 - 30);
    // The next local day starts again at none.
    now += 24 * kHour;
    EXPECT_EQ(commands(send(292, Body().str(pid).i32(2))), (std::vector<short>{292, 9003}));
    // The count is 1 and not 4, so the new day's first trade started from zero.
    EXPECT_EQ(role().goldTrades, 1);
}

TEST_F(SideServicesTest, TenGoldTradesPayInTurnAtOneAndAHalfAndTwiceAndBringTheNewPrices)
{
    const int silverBefore = role().assets.silver;
    const std::vector<WireFrame> frames = send(287, Body().str(pid));
    ASSERT_EQ(commands(frames), (std::vector<short>{287, 9003}));
    Body expected;
    // After the ten, the next trade is the 11th and costs 40, and the ten after that cost 10 × 40
    // = 400. The final 10 is the number of gain and multiplier pairs that follow.
    expected.u8(1).i32(0).i32(40).i32(400).i16(10);
    const int gains[] = {1200, 1800, 2400};
    // A multiplier of 10000 means one time, so 15000 turns 1200 silver into 1800 and 20000 turns
    // it into 2400.
    const int multipliers[] = {10000, 15000, 20000};
    int paid = 0;
    for (int k = 0; k < 10; ++k) {
        // The three steps repeat in order, so trades 1, 4, 7 and 10 pay the plain amount. The sum
        // is 4 × 1200 + 3 × 1800 + 3 × 2400 = 17400.
        expected.i32(gains[k % 3]).i32(multipliers[k % 3]);
        paid += gains[k % 3];
    }
    EXPECT_EQ(frames[0].body, expected.bytes());
    // All ten are counted, which takes the role past the 3 single trades that its VIP level has in
    // a day.
    EXPECT_EQ(role().goldTrades, 10);
    EXPECT_EQ(role().assets.gold, 1000 - 150);
    EXPECT_EQ(role().assets.silver, silverBefore + paid);
}

TEST_F(SideServicesTest, TooLittleGoldOrAnUnknownKindIsRefused)
{
    // Less than the 10 gold of the cheapest trade.
    role().assets.gold = 5;
    EXPECT_EQ(send(292, Body().str(pid).i32(2)), only(292, Body().u8(0)));
    EXPECT_EQ(send(287, Body().str(pid)), only(287, Body().u8(0)));
    EXPECT_EQ(send(292, Body().str(pid).i32(3)), only(292, Body().u8(0)));
    // The kind is cut to one byte, so the request is unreadable and gets the alert, unlike the
    // readable but unknown kind 3 above.
    EXPECT_EQ(send(292, Body().str(pid).u8(1)), only(alert("error")));
    EXPECT_EQ(role().assets.gold, 5);
    EXPECT_EQ(role().goldTrades, 0);
}

// --- what a restart keeps, and the switch ---------------------------------------------

TEST_F(SideServicesTest, ClaimsTradesAndTheSwitchSurviveARestart)
{
    // The fields are written directly, without any request, so this test depends only on encode
    // and decode. Day 123 is far from the clock's day; it must come back as stored and not be
    // replaced by the current day.
    role().claimedEventRewards = {101};
    role().lastFreeTrade = kMidnight + 8 * kHour;
    role().goldTrades = 2;
    role().goldTradeDay = 123;
    role().superFeatures = true;
    std::string why;
    std::optional<World> back = StateFile::decode(StateFile::encode(world), &why);
    ASSERT_TRUE(back) << why;
    const Role& kept = *back->findByPlayerId(pid)->role;
    EXPECT_EQ(kept.claimedEventRewards, (std::set<int>{101}));
    EXPECT_EQ(kept.lastFreeTrade, kMidnight + 8 * kHour);
    EXPECT_EQ(kept.goldTrades, 2);
    EXPECT_EQ(kept.goldTradeDay, 123);
    EXPECT_TRUE(kept.superFeatures);
}

TEST_F(SideServicesTest, ANewRoleUnderTheSwitchOwesOneShareOfKindOne)
{
    EXPECT_FALSE(role().superFeatures);
    EXPECT_TRUE(role().shareRewards.empty());
    // The first role was made with the switch off. Only a role created after this line is expected
    // to carry the feature.
    service->setFeatureSwitch(true);
    // This logs the shared session in as the second account, while `pid` and role() still refer to
    // the first role.
    const std::string second = roleFor("02:00:00:00:00:0d", "Second");
    ASSERT_FALSE(second.empty());
    const Role& made = *world.findByPlayerId(second)->role;
    EXPECT_TRUE(made.superFeatures);
    EXPECT_EQ(made.shareRewards, (std::map<int, int>{{1, 1}}));
    // The same switch as a start option: the flag turns it on over a default configuration, and no
    // argument leaves it off.
    EXPECT_EQ(CommandLine({"--feature-switch"}, DevServerConfig{}).config().featureSwitch, true);
    EXPECT_EQ(CommandLine({}, DevServerConfig{}).config().featureSwitch, false);
}

}  // namespace
}  // namespace devserver::test
