// The development server's VIP and gold offers: the VIP counters and
// rewards by the gold bought, the level fund, the gold big steps and pot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "VipService.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// The expected result when a command brings its answer and no push at all.
std::vector<WireFrame> only(short command, const std::string& body)
{
    return {WireFrame{command, body}};
}

// A refusal: the alert naming why, then the answer 0.
std::vector<WireFrame> refusal(short command, const std::string& why)
{
    return {alert(why), WireFrame{command, Body().u8(0)}};
}

// The reward push of one gold or silver grant.
std::string rewardPush(int type, int count)
{
    // One reward: its type and its count, with the other fields zero.
    return Body().i16(1).u8(static_cast<unsigned char>(type)).i32(0).i32(count).u8(0).i16(0);
}

// The type byte of a reward push.
constexpr int kGold = 2;
constexpr int kSilver = 1;

// Sends the VIP commands for one role and moves its state by hand between them: the gold bought,
// the gold owned and the level are written through role(), so no purchase has to be played.
class VipServiceTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        pid = roleFor("02:00:00:00:00:3a", "Hero");
        ASSERT_FALSE(pid.empty());
    }
    Role& role() { return *world.findByPlayerId(pid)->role; }

    std::string pid;
};

TEST_F(VipServiceTest, TheVipLevelFollowsTheGoldBoughtByTheCharges)
{
    // One service serves the whole test, since the level is worked out from the role at each call.
    const VipService vip(*data, now);
    EXPECT_EQ(vip.vipLevel(role()), 0);
    role().vip.totalBought = 60;
    EXPECT_EQ(vip.vipLevel(role()), 1);
    // 979 is still VIP 2, so a total between two thresholds counts for the lower one.
    role().vip.totalBought = 979;
    EXPECT_EQ(vip.vipLevel(role()), 2);
    role().vip.totalBought = 100000;
    EXPECT_EQ(vip.vipLevel(role()), 6);
}

TEST_F(VipServiceTest, TheDailyRewardIsOnceADayFromVipOne)
{
    // The first field tells whether today's reward was taken, the byte before the last whether it
    // can be taken now. They go from 0 and 0 below VIP 1 to 0 and 1 at VIP 2, then to 1 and 0 once
    // taken.
    EXPECT_EQ(send(317, Body().str(pid)), only(317, Body().i32(0).i32(1).i32(0).i32(3).u8(0).u8(0)));
    EXPECT_EQ(send(319, Body().str(pid)), refusal(319, "The daily reward needs VIP 1"));

    role().vip.totalBought = 300;  // VIP 2
    EXPECT_EQ(send(317, Body().str(pid)), only(317, Body().i32(0).i32(1).i32(0).i32(3).u8(1).u8(0)));
    const int goldBefore = role().assets.gold;
    const std::vector<WireFrame> taken = send(319, Body().str(pid));
    // The answer, the reward push and the assets, in this order.
    ASSERT_EQ(commands(taken), (std::vector<short>{319, 9002, 9003}));
    EXPECT_EQ(taken[1].body, rewardPush(kGold, 20));
    EXPECT_EQ(role().assets.gold, goldBefore + 20);
    EXPECT_EQ(send(317, Body().str(pid)), only(317, Body().i32(1).i32(1).i32(0).i32(3).u8(0).u8(0)));
    EXPECT_EQ(send(319, Body().str(pid)), refusal(319, "Today's VIP reward was taken"));

    // Exactly one day later the reward is open again, with the VIP level unchanged.
    now += 86400;
    EXPECT_EQ(commands(send(319, Body().str(pid))), (std::vector<short>{319, 9002, 9003}));
}

TEST_F(VipServiceTest, TheDetailRewardsAreOnceEachForALevelReached)
{
    role().vip.totalBought = 300;  // VIP 2
    const std::vector<WireFrame> first = send(68, Body().str(pid));
    ASSERT_EQ(commands(first), (std::vector<short>{68, 9002, 9003}));
    EXPECT_EQ(first[0].body, Body().u8(1).bytes());
    EXPECT_EQ(first[1].body, rewardPush(kGold, 50));
    EXPECT_EQ(send(68, Body().str(pid)), refusal(68, "That VIP reward was taken"));

    // Command 66 names a VIP level and the index of a reward. A level below the current one can
    // still be claimed, so VIP 2 may take the reward of level 1.
    const std::vector<WireFrame> second = send(66, Body().str(pid).i32(1).i32(0));
    ASSERT_EQ(commands(second), (std::vector<short>{66, 9002, 9003}));
    EXPECT_EQ(second[1].body, rewardPush(kSilver, 2000));
    EXPECT_EQ(send(66, Body().str(pid).i32(1).i32(0)), refusal(66, "That VIP reward was taken"));
    // Index 1 of level 2 is reward 3 in push 70 below. Index 0 stays unclaimed and appears there
    // as the open reward 2.
    EXPECT_EQ(commands(send(66, Body().str(pid).i32(2).i32(1))), (std::vector<short>{66, 9002, 9003}));
    EXPECT_EQ(send(66, Body().str(pid).i32(3).i32(0)), refusal(66, "That VIP level is not reached"));
    EXPECT_EQ(send(66, Body().str(pid).i32(2).i32(2)), refusal(66, "There is no such VIP reward"));
    // Without the index the body cannot be read: a lone alert comes back, with no answer 0 after
    // it as in the other refusals.
    EXPECT_EQ(send(66, Body().str(pid).i32(2)), std::vector<WireFrame>{alert("error")});

    // Push 70 of VIP 2: reward 1 taken, reward 2 open, reward 3 taken.
    EXPECT_EQ(VipService(*data, now).currentVipPush(role()),
              (WireFrame{70, Body()
                                 .i32(2)
                                 .i32(1)
                                 .i32(2)
                                 .str("Take 2000 silver for this VIP level?")
                                 .str("Take another 2000 silver for this VIP level?")}));
}

// A row not yet claimed; it pays 20 gold per level, so level 20 gives 400.
std::string fundRow(int level)
{
    return Body().i32(level).str("Gold at level " + std::to_string(level)).i32(20 * level).u8(0);
}

TEST_F(VipServiceTest, TheFundIsBoughtOnceAndPaysEachLevelOnce)
{
    EXPECT_EQ(send(73, Body().str(pid)),
              only(73, Body().u8(0).i32(1000).i16(3).raw(fundRow(10)).raw(fundRow(20)).raw(fundRow(30))));
    EXPECT_EQ(send(75, Body().str(pid).i32(10)), refusal(75, "The level fund is not bought"));
    EXPECT_EQ(send(74, Body().str(pid)), refusal(74, "Not enough gold"));

    role().assets.gold = 1500;
    // Level 20 reaches the rows of 10 and 20 but not the one of 30, which is refused below.
    role().level = 20;
    EXPECT_EQ(commands(send(74, Body().str(pid))), (std::vector<short>{74, 9003}));
    EXPECT_EQ(role().assets.gold, 500);
    EXPECT_EQ(send(74, Body().str(pid)), refusal(74, "The level fund is bought already"));

    const std::vector<WireFrame> claim = send(75, Body().str(pid).i32(20));
    ASSERT_EQ(commands(claim), (std::vector<short>{75, 9002, 9003}));
    EXPECT_EQ(claim[0].body, Body().u8(1).i32(20).bytes());
    EXPECT_EQ(claim[1].body, rewardPush(kGold, 400));
    // 1500 less the price of 1000 leaves 500, and the row of level 20 adds 400.
    EXPECT_EQ(role().assets.gold, 900);
    EXPECT_EQ(send(75, Body().str(pid).i32(20)), refusal(75, "That fund row cannot be claimed"));
    EXPECT_EQ(send(75, Body().str(pid).i32(30)), refusal(75, "That level is not reached"));
    // Level 15 has no row and gets the same refusal as a row already claimed.
    EXPECT_EQ(send(75, Body().str(pid).i32(15)), refusal(75, "That fund row cannot be claimed"));
    // A claimed row leaves the list, so the count drops from three to two.
    EXPECT_EQ(send(73, Body().str(pid)), only(73, Body().u8(1).i32(1000).i16(2).raw(fundRow(10)).raw(fundRow(30))));
}

TEST_F(VipServiceTest, GoldBigStepsAreBoughtInTurnAndThePotIsTaken)
{
    // The next midnight in UTC: the division drops the time of day and the + 1 goes to the
    // following day. For 1700000000 that is day 19676, or 1700006400.
    const int end = static_cast<int>((now / 86400 + 1) * 86400);
    Body steps;
    // Step k costs 100 * k gold and puts 200 * k into the pot.
    for (int k = 1; k <= 5; ++k) steps.i32(100 * k).i32(200 * k);
    EXPECT_EQ(send(71, Body().str(pid)), only(71, Body().i32(end).i32(0).i32(0).i16(5).raw(steps.bytes())));
    EXPECT_EQ(send(76, Body().str(pid)), refusal(76, "The pot is empty"));

    role().assets.gold = 1600;
    EXPECT_EQ(send(72, Body().str(pid))[0], (WireFrame{72, Body().u8(1).i32(end).i32(200).i32(1).i32(200)}));
    // The pot has grown from 200 to 600, two steps are bought, and the last one added 400. The two
    // cost 100 + 200, hence 1300 gold left of 1600.
    EXPECT_EQ(send(72, Body().str(pid))[0], (WireFrame{72, Body().u8(1).i32(end).i32(600).i32(2).i32(400)}));
    EXPECT_EQ(role().assets.gold, 1300);
    const std::vector<WireFrame> take = send(76, Body().str(pid));
    ASSERT_EQ(commands(take), (std::vector<short>{76, 9002, 9003}));
    // Taking the pot empties it but keeps the two bought steps, so the buying goes on at step 3.
    EXPECT_EQ(take[0].body, Body().u8(1).i32(end).i32(0).i32(2).bytes());
    EXPECT_EQ(take[1].body, rewardPush(kGold, 600));
    EXPECT_EQ(role().assets.gold, 1900);
    for (int k = 3; k <= 5; ++k) EXPECT_EQ(commands(send(72, Body().str(pid))), (std::vector<short>{72, 9003}));
    // Steps 3 to 5 cost 1200 together, which leaves 700. The sixth request is then refused because
    // no step remains, not for want of gold.
    EXPECT_EQ(role().assets.gold, 1900 - 300 - 400 - 500);
    EXPECT_EQ(send(72, Body().str(pid)), refusal(72, "Every step is bought"));
}

}  // namespace
}  // namespace devserver::test
