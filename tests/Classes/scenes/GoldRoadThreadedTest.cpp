// Buying gold end to end, as a player walks it: the bottom bar's shop,
// the shop hub's gold shop row, a gold pack's row and its confirmation,
// the channel payment (the headless SDK stands in for the payment service
// and the fake game server then pushes the deposit 1000 as the real one
// would), the gold bought told, the VIP level and total raised; then back
// on the shop hub, down its list to the VIP row, the VIP table and the new
// level's detail, and back to the hub. Real layouts, the fake game server
// on loopback, taps and drags through the touch dispatcher, the stepped
// clock through the real frame loop.
#include <gtest/gtest.h>

#include <string>

#include "../View/Shop/GoldShopFixture.h"
#include "View/AlertBoxLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/ScreenList.h"
#include "View/Shop/ShopGoldLayer.h"
#include "View/Shop/ShopGoldNode.h"
#include "View/Shop/ShopLayer.h"
#include "View/Shop/VipInfoLayer.h"
#include "View/Shop/VipLayer.h"
#include "View/TitleLayer.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/Menu.h"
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
    /// The row node of row `idx` when the table's view shows all of it.
    static Node* wholeRow(TableView* table, int idx)
    {
        TableCell* cell = table->visibleCell(idx);
        if (cell == nullptr) return nullptr;
        const Rect box = table->container()->toWorld().apply(Rect(cell->position(), table->cellSize()));
        const Rect view = table->toWorld().apply(Rect(Point(), table->viewSize()));
        if (box.minY() < view.minY() || box.maxY() > view.maxY()) return nullptr;
        return cell->childByTag(ScreenList::kRowTag);
    }
    void tapReturn()
    {
        Menu* back = mainScene()->getTitleLayer()->_backMenu;
        ASSERT_TRUE(back->isVisible());
        ASSERT_FALSE(back->children().empty());
        h().step(h().tapNode(back->children().front()));
    }
};

TEST_F(GoldRoad, ShopHubGoldPackPaidToldThenTheNewVipLevelsDetailAndBackToTheHub)
{
    ShopModel::sharedShopModel()->setIsFirstPay(false);
    me()->setVipLevel(0);
    me()->setTotalBuyGold(0);
    // The edition whose shop hub lists the VIP screens.
    me()->setQuindleSuperIO(true);
    // Past the level that opens the shop.
    me()->setMaxLevelId(302);
    ShopModel::sharedShopModel()->setMonthlyCardLastTime(0);

    MenuItem* shopButton = menuItemFor(mainScene()->getBottomBarLayer(), "onClickShop");
    ASSERT_NE(shopButton, nullptr);
    h().step(h().tapNode(shopButton));
    ShopLayer* shops = arriveAt<ShopLayer>(h(), "the shop hub");
    ASSERT_NE(shops, nullptr);
    Node* goldRow = wholeRow(shops->table(), 0);
    ASSERT_NE(goldRow, nullptr);
    h().step(h().tapNode(goldRow));
    ShopGoldLayer* gold = arriveAt<ShopGoldLayer>(h(), "the gold shop");
    ASSERT_NE(gold, nullptr);

    // The second row: the 6 yuan pack, tapped on its title, not its icon.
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

    // The gold shop returns to the shop hub, whose VIP row is its last,
    // below the first screenful.
    tapReturn();
    shops = arriveAt<ShopLayer>(h(), "the shop hub again");
    ASSERT_NE(shops, nullptr);
    const int vipRow = shops->numberOfCellsInTableView(shops->table()) - 1;
    EXPECT_EQ(wholeRow(shops->table(), vipRow), nullptr);
    for (int drags = 0; drags < 4 && wholeRow(shops->table(), vipRow) == nullptr; ++drags) {
        h().step(h().drag(Point(160, 200), Point(160, 260), 6));
        h().advance(1.0);
    }
    Node* vip = wholeRow(shops->table(), vipRow);
    ASSERT_NE(vip, nullptr);
    h().step(h().tapNode(vip));
    ASSERT_TRUE(game.waitForCommand(kCmdVipInfo));
    game.server().push(kCmdVipInfo, Body().i32(0).i32(1).i32(0).i32(3).u8(1).u8(0));
    VipLayer* levels = arriveAt<VipLayer>(h(), "the VIP table");
    ASSERT_NE(levels, nullptr);

    // Level 1, the one just reached, heads the table.
    auto* list = dynamic_cast<TableView*>(levels->childByTag(ScreenList::kListTag));
    ASSERT_NE(list, nullptr);
    Node* first = wholeRow(list, 0);
    ASSERT_NE(first, nullptr);
    h().step(h().tapNode(first));
    VipInfoLayer* detail = arriveAt<VipInfoLayer>(h(), "the VIP detail");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getShownVipLevel(), 1);
    EXPECT_TRUE(detail->_mark->isVisible());
    EXPECT_FALSE(detail->_needBuyLabel->isVisible());

    // Return leads back through the table and the shop hub to the hub.
    tapReturn();
    ASSERT_NE(arriveAt<VipLayer>(h(), "the VIP table again"), nullptr);
    tapReturn();
    ASSERT_NE(arriveAt<ShopLayer>(h(), "the shop hub at last"), nullptr);
    tapReturn();
    ASSERT_NE(arriveAt<HomeLayer>(h(), "the hub"), nullptr);
    ASSERT_TRUE(game.answerHubEntry());
}

}  // namespace
}  // namespace eng::test
