// Buying gold end to end, as a player walks it: the hub's gold button,
// the gold shop, a gold pack's row and its confirmation, the
// channel payment (the headless SDK stands in for the payment service and
// the fake game server then pushes the deposit 1000 as the real one
// would), the gold bought told, the VIP level and total raised, and back
// to the hub. Real layouts, the fake game server on loopback, taps through
// the touch dispatcher, the stepped clock through the real frame loop.
#include <gtest/gtest.h>

#include <string>

#include "../View/Shop/GoldShopFixture.h"
#include "View/AlertBoxLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/ScreenList.h"
#include "View/Shop/ShopGoldLayer.h"
#include "View/Shop/ShopGoldNode.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "net/Command.h"
#include "support/Layouts.h"
#include "support/StepUntil.h"
#include "util/GameConstants.h"

namespace eng::test {
namespace {

class GoldRoad : public GoldShopTest {
protected:
    Harness& h() { return game.harness(); }
    void tapAlertOk()
    {
        ASSERT_TRUE(stepUntil(h(), [] { return alertOk() != nullptr; }));
        h().advance(0.5);
        h().step(h().tapNode(alertOk()));
        ASSERT_TRUE(stepUntil(h(), [] { return mainScene()->childByTag(BaseController::kAlertTag) == nullptr; }));
    }
};

TEST_F(GoldRoad, HubGoldShopRowOkPaidCreditedToldAndBackToTheHub)
{
    ShopModel::sharedShopModel()->setIsFirstPay(false);
    me()->setVipLevel(0);
    me()->setTotalBuyGold(0);

    ShopModel::sharedShopModel()->setMonthlyCardLastTime(0);
    MenuItem* goldButton = menuItemFor(hub(), "onClickVip");
    ASSERT_NE(goldButton, nullptr);
    h().step(h().tapNode(goldButton));
    ShopGoldLayer* gold = arriveAt<ShopGoldLayer>(h(), "the gold shop");
    ASSERT_NE(gold, nullptr);

    // The second row: the 30 yuan pack, tapped on its title, not its icon.
    TableCell* cell = gold->getTableView()->visibleCell(1);
    ASSERT_NE(cell, nullptr);
    auto* row = dynamic_cast<ShopGoldNode*>(cell->childByTag(ScreenList::kRowTag));
    ASSERT_NE(row, nullptr);
    h().step(h().tapNode(row->_titleLabel));
    ASSERT_TRUE(stepUntil(h(), [&] { return alertText() != ""; }));
    EXPECT_EQ(alertText(), text::replaceFirst(alertOf(kAlertInfo39), "<gold>", "60 gold"));
    tapAlertOk();

    FakeChannelSdk& sdk = FakeChannelSdk::headless();
    ASSERT_EQ(sdk.count("pay"), 1u);
    const ChannelPayment paid = sdk.calls().back().payment;
    EXPECT_EQ(paid.amount, 600);
    EXPECT_EQ(paid.extra, "7," + playerId() + ",com.qzk.mirn.6rmb");
    EXPECT_EQ(paid.notifyUrl.rfind("https://", 0), 0u);
    // The payment service credits the role and the server pushes the deposit.
    sdk.firePaySuccess("paid");
    ASSERT_TRUE(deposit(Body().u8(1).str("").i32(60).i32(1).i32(60).bytes()));
    ASSERT_TRUE(stepUntil(h(), [&] { return alertText() != ""; }));
    EXPECT_EQ(alertText(), text::replaceFirst(alertOf(kAlertInfo11), "<count>", "60"));
    EXPECT_EQ(me()->getVipLevel(), 1);
    EXPECT_EQ(me()->getTotalBuyGold(), 60);
    tapAlertOk();

    mainScene()->changeLayerToHome();
    ASSERT_NE(arriveAt<HomeLayer>(h(), "the hub"), nullptr);
    ASSERT_TRUE(game.answerHubEntry());
}

}  // namespace
}  // namespace eng::test
