// VIP, the gold offers and the sign-in against the real development server
// on loopback: the client's shop model reads the VIP counters, the fund and
// the gold offer the server sends, and a sign-in's answer and reward.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ClientModels.h"
#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "engine/core/List.h"
#include "models/Shop/GoldPlan.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// Logs a new role in on a loopback server and checks the VIP, gold offer and sign-in commands from
// two sides: the bytes of the answer, and the values ShopModel holds once the client code has read
// it. Each test calls startServer(), then enter(), and only then asks as "p1". The shop model is a
// shared object filled by the answers, so each group of getters is read after the request that
// fills it.
class VipOnLoopback : public ServerFixture {
protected:
    std::unique_ptr<RawClient> enter()
    {
        auto client = std::make_unique<RawClient>(server->gamePort());
        EXPECT_TRUE(client->connected());
        EXPECT_TRUE(ask(*client, kCmdLogin, deviceLogin("02:00:00:00:00:71"), kCmdLogin));
        EXPECT_TRUE(ask(*client, kCmdCreatePlayer, Body().str("u1").u8(1).str("Hero").u8(1), kCmdCreatePlayer));
        // The entry counts as done when 180 arrives, not when the game start command itself is
        // answered.
        EXPECT_TRUE(ask(*client, kCmdGameStart, Body().str("p1"), 180));
        return client;
    }

    eng::test::GameSession game;
};

TEST_F(VipOnLoopback, TheShopModelReadsTheVipCountersTheFundAndTheGoldOffer)
{
    ASSERT_TRUE(startServer());
    std::unique_ptr<RawClient> client = enter();
    ShopModel* shop = ShopModel::sharedShopModel();
    std::optional<WireFrame> vip = ask(*client, kCmdVipInfo, Body().str("p1"), kCmdVipInfo);
    ASSERT_TRUE(vip);
    // The fourth number, 3, is the one the model hands out as getTotalCnt2() below, so the two
    // checks together tie the field's place on the wire to the getter.
    EXPECT_EQ(vip->body, Body().i32(0).i32(1).i32(0).i32(3).u8(0).u8(0).bytes());
    EXPECT_EQ(shop->getTotalCnt2(), 3);

    ASSERT_TRUE(ask(*client, kCmdGoldPlans, Body().str("p1"), kCmdGoldPlans));
    EXPECT_FALSE(shop->getIsGoldPlanBuy());
    EXPECT_EQ(shop->getGoldPlanPrice(), 1000);
    // Fatal, because index 2 is read next; with three rows it is the last one.
    ASSERT_EQ(shop->getGoldPlanList()->size(), 3u);
    EXPECT_EQ(shop->getGoldPlanList()->at<GoldPlan>(2)->getLevel(), 30);
    EXPECT_EQ(shop->getGoldPlanList()->at<GoldPlan>(2)->getPrice(), 600);

    ASSERT_TRUE(ask(*client, kCmdGoldBigOffer, Body().str("p1"), kCmdGoldBigOffer));
    // The big offer uses the same element type as the fund but a list of its own; index 4 is the
    // last of its five steps.
    ASSERT_EQ(shop->getGoldBigList()->size(), 5u);
    EXPECT_EQ(shop->getGoldBigList()->at<GoldPlan>(4)->getPrice(), 500);
    EXPECT_EQ(shop->getGoldBigCnt(), 0);

    // A new role's 100 gold buys the first step.
    std::optional<WireFrame> bought = ask(*client, kCmdBuyGoldBig, Body().str("p1"), kCmdBuyGoldBig);
    ASSERT_TRUE(bought);
    // Only the leading success byte is compared, which leaves the rest of the answer free to
    // change.
    EXPECT_EQ(bought->body.substr(0, 1), Body().u8(1).bytes());
}

TEST_F(VipOnLoopback, ASignInIsAnsweredOnceADayWithItsReward)
{
    ASSERT_TRUE(startServer());
    std::unique_ptr<RawClient> client = enter();
    std::optional<WireFrame> signedIn = ask(*client, kCmdSignIn, Body().str("p1"), kCmdSignIn);
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(signedIn->body, Body().u8(1).i32(1).bytes());
    // The repeat is still answered under the same command, but with a lone 0 and without the
    // number that followed the 1 above.
    std::optional<WireFrame> again = ask(*client, kCmdSignIn, Body().str("p1"), kCmdSignIn);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->body, Body().u8(0).bytes());
}

}  // namespace
}  // namespace devserver::test
