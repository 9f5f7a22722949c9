// The shop model's VIP and offer answers: the VIP counters are kept at most
// their limits, the current VIP push switches to the detail, the fund and
// the gold big offer replace their lists, the double-gold push keeps its
// values, and a claimed fund row leaves the list.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Int.h"
#include "engine/core/Notifications.h"
#include "models/ModelPosts.h"
#include "models/SceneHooks.h"
#include "models/Shop/GoldPlan.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

// Posts the body under the command's name, as if it had just been received. The model handles it
// before the post returns, so checks can follow at once.
void answer(short command, const std::string& body)
{
    eng::Notifications::shared().post(commandName(command), eng::Text::create(body));
}

TEST(ShopModelVipTest, TheVipCountersAreKeptAtMostTheirLimits)
{
    eng::test::GameSession game;
    ShopModel* shop = ShopModel::sharedShopModel();
    // The counters come as two pairs of value and limit, then two flag bytes. 7 of 5 is cut to 5,
    // while 2 of 3 is below its limit and stays.
    answer(kCmdVipInfo, Body().i32(7).i32(5).i32(2).i32(3).u8(1).u8(0));
    EXPECT_EQ(shop->getCnt1(), 5);
    EXPECT_EQ(shop->getTotalCnt1(), 5);
    EXPECT_EQ(shop->getCnt2(), 2);
    EXPECT_EQ(shop->getTotalCnt2(), 3);
    EXPECT_TRUE(shop->getHaveReward1());
    EXPECT_FALSE(shop->getHaveReward2());
    // The count runs on through the test, so the same 1 after the next answer means that it posted
    // nothing.
    EXPECT_EQ(eng::Notifications::shared().postCount(kPostVipInfo), 1u);

    // A body cut inside the counters keeps the whole ones and posts nothing.
    answer(kCmdVipInfo, Body().i32(1).i32(9));
    // The first pair, 1 of 9, arrived whole and is taken over. The second pair is missing, so its
    // 2 remains from the first answer.
    EXPECT_EQ(shop->getCnt1(), 1);
    EXPECT_EQ(shop->getTotalCnt1(), 9);
    EXPECT_EQ(shop->getCnt2(), 2);
    EXPECT_EQ(eng::Notifications::shared().postCount(kPostVipInfo), 1u);
}

TEST(ShopModelVipTest, TheCurrentVipPushSwitchesToTheDetailOnlyWhenWhole)
{
    eng::test::GameSession game;
    std::string switchedTo;
    // The hooks are shared beyond this test, and the replacement below refers to a local string.
    // The old hook must be put back before the test ends, or a later call would write to a string
    // that is gone.
    const auto saved = SceneHooks::shared().changeCurLayer;
    SceneHooks::shared().changeCurLayer = [&switchedTo](const char* name, const char* ccbi, bool) {
        switchedTo = std::string(name) + "/" + ccbi;
    };
    ShopModel* shop = ShopModel::sharedShopModel();
    // Three numbers and only the first of two texts: the body is not whole, so no layer may be
    // opened.
    answer(kCmdCurVipInfo, Body().i32(1).i32(0).i32(2).str("Take two?"));
    EXPECT_EQ(switchedTo, "");
    answer(kCmdCurVipInfo, Body().i32(1).i32(0).i32(2).str("Take two?").str("Take three?"));
    // The replacement hook joins the layer name and the ccbi name with "/", so one comparison
    // checks both.
    EXPECT_EQ(switchedTo, "VipInfoLayer/vipInfoLayer.ccbi");
    EXPECT_EQ(shop->getQxVipReward3(), 2);
    EXPECT_EQ(shop->getQxVipRewardDesc3()->str(), "Take three?");
    // Reached even when a check above fails, because those are EXPECTs; a failed ASSERT would
    // return before this line.
    SceneHooks::shared().changeCurLayer = saved;
}

// A row is a level, a description, a price and one byte that tells whether it was already claimed.
std::string fundRow(int level, const std::string& desc, int price, int got)
{
    return Body().i32(level).str(desc).i32(price).u8(got);
}

TEST(ShopModelVipTest, TheFundReplacesItsRowsAndAClaimRemovesTheFirstOfItsLevel)
{
    eng::test::GameSession game;
    ShopModel* shop = ShopModel::sharedShopModel();
    // The bought flag and the fund's price come before the row count. Two rows share level 10, so
    // the claim below has to choose between them.
    answer(kCmdGoldPlans, Body()
                              .u8(1)
                              .i32(500)
                              .i16(3)
                              .raw(fundRow(10, "ten", 100, 0))
                              .raw(fundRow(10, "ten again", 150, 0))
                              .raw(fundRow(20, "twenty", 200, 1)));
    ASSERT_EQ(shop->getGoldPlanList()->size(), 3u);
    EXPECT_TRUE(shop->getIsGoldPlanBuy());
    EXPECT_EQ(shop->getGoldPlanPrice(), 500);
    EXPECT_TRUE(shop->getGoldPlanList()->at<GoldPlan>(2)->getIsGot());
    EXPECT_EQ(eng::Notifications::shared().postCount(kPostGoldPlans), 1u);

    auto* first = shop->getGoldPlanList()->at<GoldPlan>(0);
    // The claim takes this row out of the list, which may have held the last reference. The extra
    // one keeps the row alive for the check after the claim.
    eng::Ref<GoldPlan> keep(first);
    EXPECT_TRUE(shop->claimGoldPlan(10));
    EXPECT_TRUE(first->getIsGot());
    ASSERT_EQ(shop->getGoldPlanList()->size(), 2u);
    // Only the first row of level 10 was removed, so the second has moved to the front.
    EXPECT_EQ(shop->getGoldPlanList()->at<GoldPlan>(0)->getDesc()->str(), "ten again");
    // No row has level 30: the claim returns false and the list keeps its size.
    EXPECT_FALSE(shop->claimGoldPlan(30));
    EXPECT_EQ(shop->getGoldPlanList()->size(), 2u);

    // A cut inside the rows keeps those before it and still posts.
    answer(kCmdGoldPlans, Body().u8(0).i32(300).i16(2).raw(fundRow(30, "thirty", 300, 0)).i32(40));
    // Two rows were announced, but the second ends after its level 40. The one whole row replaces
    // the two left from before.
    ASSERT_EQ(shop->getGoldPlanList()->size(), 1u);
    EXPECT_FALSE(shop->getIsGoldPlanBuy());
    EXPECT_EQ(eng::Notifications::shared().postCount(kPostGoldPlans), 2u);
    // A cut before the rows posts nothing and keeps the rows.
    answer(kCmdGoldPlans, Body().u8(1));
    // This body ends after the bought flag, before the price and the row count.
    EXPECT_EQ(shop->getGoldPlanList()->size(), 1u);
    EXPECT_EQ(eng::Notifications::shared().postCount(kPostGoldPlans), 2u);
}

TEST(ShopModelVipTest, TheGoldBigOfferReplacesItsSteps)
{
    eng::test::GameSession game;
    ShopModel* shop = ShopModel::sharedShopModel();
    // The time, the current money and a count come first, then the number of steps, each a pair of
    // price and maximum: 100 to 150 and 200 to 300.
    answer(kCmdGoldBigOffer, Body().i32(90000).i32(250).i32(1).i16(2).i32(100).i32(150).i32(200).i32(300));
    EXPECT_EQ(shop->getGoldBigTime(), 90000);
    EXPECT_EQ(shop->getGoldBigCurMoney(), 250);
    EXPECT_EQ(shop->getGoldBigCnt(), 1);
    ASSERT_EQ(shop->getGoldBigList()->size(), 2u);
    EXPECT_EQ(shop->getGoldBigList()->at<GoldPlan>(1)->getPrice(), 200);
    EXPECT_EQ(shop->getGoldBigList()->at<GoldPlan>(1)->getMaxPrice(), 300);
    // Steps share their type with the fund rows but carry no text, so code that shows a
    // description has to expect null here.
    EXPECT_EQ(shop->getGoldBigList()->at<GoldPlan>(1)->getDesc(), nullptr);
    EXPECT_EQ(eng::Notifications::shared().postCount(kPostGoldBigOffer), 1u);
}

TEST(ShopModelVipTest, TheDoubleGoldPushKeepsItsValuesAndAMissingEndIsZero)
{
    eng::test::GameSession game;
    ShopModel* shop = ShopModel::sharedShopModel();
    // The order is flag, number of values, the values themselves and the end time.
    answer(kCmdDoubleGold, Body().u8(1).i16(2).i32(60).i32(300).i32(7200));
    EXPECT_TRUE(shop->getIsQxDoubleGold());
    ASSERT_EQ(shop->getQxDoubleGoldList()->size(), 2u);
    EXPECT_EQ(shop->getQxDoubleGoldList()->at<eng::Int>(1)->value(), 300);
    EXPECT_EQ(shop->getQxDoubleGoldTime(), 7200);
    answer(kCmdDoubleGold, Body().u8(0).i16(1).i32(60));
    EXPECT_FALSE(shop->getIsQxDoubleGold());
    EXPECT_EQ(shop->getQxDoubleGoldList()->size(), 1u);
    // The second body stops after its list. The end becomes 0 instead of keeping the old 7200, and
    // the push still posts, as the count below shows.
    EXPECT_EQ(shop->getQxDoubleGoldTime(), 0);
    EXPECT_EQ(eng::Notifications::shared().postCount(kPostDoubleGold), 2u);
}

}  // namespace
