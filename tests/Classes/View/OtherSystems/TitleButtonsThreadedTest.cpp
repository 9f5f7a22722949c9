// The title buttons' actions in a session against the fake game server:
// the fund and gold offer are asked for (73, 71) and open when they arrive,
// the gold shop and VIP open at once from the hub, and the event rewards
// open on their list.
#include <gtest/gtest.h>

#include <string>

#include "Classes/View/Home/HubFixture.h"
#include "View/Home/EventRewardLayer.h"
#include "View/OtherSystems/TitleBtnLayer.h"
#include "View/Shop/GoldSystem1Layer.h"
#include "View/Shop/GoldSystem2Layer.h"
#include "View/Shop/VipLayer.h"
#include "engine/layout/LayoutReader.h"
#include "models/MainGameModel.h"
#include "net/Command.h"
#include "support/game/Body.h"

namespace {

using eng::test::Body;

class TitleButtonActionsTest : public eng::test::HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        buttons = eng::LayoutReader().readAs<TitleBtnLayer>("titleBtnLayer.ccbi");
        ASSERT_NE(buttons, nullptr);
        hub()->add(buttons);
    }
    TitleBtnLayer* buttons = nullptr;
};

TEST_F(TitleButtonActionsTest, TheFundButtonAsksAndItsArrivalOpensTheFund)
{
    EXPECT_EQ(game.ask(kCmdGoldPlans, Body().u8(0).i32(1000).i16(0), [&] { buttons->onClickBtn2(nullptr); }),
              Body().str("p-1").bytes());
    EXPECT_NE(eng::test::arriveAt<GoldSystem1Layer>(game.harness(), "the level fund"), nullptr);
}

TEST_F(TitleButtonActionsTest, TheGoldOfferButtonAsksAndItsArrivalOpensTheOffer)
{
    EXPECT_EQ(game.ask(kCmdGoldBigOffer, Body().i32(0).i32(0).i32(0).i16(0), [&] { buttons->onClickBtn3(nullptr); }),
              Body().str("p-1").bytes());
    EXPECT_NE(eng::test::arriveAt<GoldSystem2Layer>(game.harness(), "the gold offer"), nullptr);
}

TEST_F(TitleButtonActionsTest, TheVipButtonOpensTheTableFromTheHub)
{
    MainGameModel::sharedMainGameModel()->setIsFromHome(false);
    buttons->onClickBtn5(nullptr);
    EXPECT_TRUE(MainGameModel::sharedMainGameModel()->getIsFromHome());
    EXPECT_NE(eng::test::arriveAt<VipLayer>(game.harness(), "the VIP table"), nullptr);
}

TEST_F(TitleButtonActionsTest, TheEventRewardsButtonAsksForTheRewardsAndOpensThem)
{
    EXPECT_EQ(game.ask(kCmdEventRewardList, Body().i16(0), [&] { buttons->onClickBtn1(nullptr); }),
              Body().str("p-1").bytes());
    EXPECT_TRUE(MainGameModel::sharedMainGameModel()->getIsFromHome());
    EXPECT_NE(eng::test::arriveAt<EventRewardLayer>(game.harness(), "the event rewards"), nullptr);
}

}  // namespace
