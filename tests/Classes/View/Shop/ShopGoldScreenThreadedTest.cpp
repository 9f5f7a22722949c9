// The gold shop of a session against the fake game server: the products of
// shop 1 with the month card first, the channel payment's arguments, the
// store receipt that waits sealed until its own credited answer, the
// bookkeeping by the product an answer is for, and the welfare popup's
// purchases by index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GoldShopFixture.h"
#include "View/OtherSystems/WelfareNode.h"
#include "View/ScreenList.h"
#include "View/Shop/ShopGoldNode.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Product.h"
#include "net/Command.h"
#include "util/GameConstants.h"

namespace eng::test {
namespace {

// Copies the identifiers in list order into plain strings, so that one comparison covers content,
// order and length, and a failure prints the whole list.
std::vector<std::string> productIds(ShopGoldLayer* screen)
{
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < screen->getProductList()->size(); ++i)
        ids.push_back(screen->getProductList()->at<Product>(i)->getProductIdentifier()->str());
    return ids;
}

// Gives null when the row is not on screen or the tagged child is no gold row, so callers assert
// before they use it.
ShopGoldNode* row(ShopGoldLayer* screen, int idx)
{
    TableCell* cell = screen->getTableView()->visibleCell(idx);
    return cell != nullptr ? dynamic_cast<ShopGoldNode*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
}

// Calls the table's touch handler directly, without a finger position. The row has to be visible,
// because the cell is handed on as it was found.
void tap(ShopGoldLayer* screen, int idx)
{
    screen->tableCellTouched(screen->getTableView(), screen->getTableView()->visibleCell(idx));
}

using ShopGoldScreen = GoldShopTest;

// The default catalogue shows the plain move to the front. The second half uses a catalogue with
// two month cards, told apart by their gold of 250 and 400.
TEST_F(ShopGoldScreen, TheMonthCardComesFirstAndOnlyTheFirstOfTwoMoves)
{
    ShopGoldLayer* screen = openGoldShop();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(productIds(screen), (std::vector<std::string>{"com.qzk.mirn.month", "com.qzk.mirn.6rmb",
                                                            "com.qzk.mirn.30rmb", "com.qzk.mirn.98rmb"}));
    Product* month = screen->getProductList()->at<Product>(0);
    EXPECT_EQ(month->getLocalizedPrice()->str(), "￥25.00");
    EXPECT_EQ(month->getCount(), 250);

    // Each entry is product number, price and gold. Number 30 is the month card, so the list 6rmb,
    // month (250), month (400) becomes month (250), 6rmb, month (400).
    setCatalogue({{1, 6, 60}, {30, 25, 250}, {30, 40, 400}});
    // A shop is already open on the old catalogue. Going back to the hub first makes the next
    // opening build its list anew; the old screen pointer is replaced right after.
    ASSERT_NE(reloadHub(), nullptr);
    screen = openGoldShop();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(productIds(screen),
              (std::vector<std::string>{"com.qzk.mirn.month", "com.qzk.mirn.6rmb", "com.qzk.mirn.month"}));
    EXPECT_EQ(screen->getProductList()->at<Product>(0)->getCount(), 250);
    EXPECT_EQ(screen->getProductList()->at<Product>(2)->getCount(), 400);
}

TEST_F(ShopGoldScreen, WithoutAMonthCardTheOrderStaysAndTheFirstPurchaseBannerShortensTheList)
{
    setCatalogue({{1, 6, 60}, {2, 30, 300}});
    // Has to be set before the shop opens, as the banner and the table's height are checked in
    // their opening state.
    ShopModel::sharedShopModel()->setIsFirstPay(true);
    ShopGoldLayer* screen = openGoldShop();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(productIds(screen), (std::vector<std::string>{"com.qzk.mirn.6rmb", "com.qzk.mirn.30rmb"}));
    ASSERT_NE(screen->_bannerNode, nullptr);
    EXPECT_TRUE(screen->_bannerNode->isVisible());
    // The table is 340 high without the banner and gives up exactly the banner's height while it
    // shows.
    EXPECT_FLOAT_EQ(screen->getTableView()->contentSize().height, 340 - ShopGoldLayer::kBannerHeight);
    ShopGoldNode* pack = row(screen, 1);
    ASSERT_NE(pack, nullptr);
    // The pack holds 300 gold. While the first purchase is still unused, its description speaks of
    // double that, 600.
    EXPECT_NE(pack->_descLabel->text().find("600"), std::string::npos) << pack->_descLabel->text();
    EXPECT_EQ(pack->_priceLabel->text(), "￥30.00");
}

TEST_F(ShopGoldScreen, OkPaysThroughTheChannelInFenWithTheExtraDataAndAnHttpsNotifyAddress)
{
    ShopModel::sharedShopModel()->setMonthlyCardLastTime(0);
    ShopGoldLayer* screen = openGoldShop();
    ASSERT_NE(screen, nullptr);
    // Row 2 is the 30 yuan pack, since the month card has moved to row 0 and pushed the others
    // down by one.
    tap(screen, 2);
    EXPECT_EQ(alertText(), text::replaceFirst(alertOf(kAlertInfo39), "<gold>", "300 gold"));
    screen->onClickAlertOK();
    FakeChannelSdk& sdk = FakeChannelSdk::headless();
    ASSERT_EQ(sdk.count("pay"), 1u);
    const ChannelPayment& paid = sdk.calls().back().payment;
    // The channel counts in fen, a hundredth of a yuan, so a price of 30.00 becomes 3000.
    EXPECT_EQ(paid.amount, 3000);
    EXPECT_EQ(paid.itemName, "元宝");
    EXPECT_EQ(paid.count, 300);
    // Three values joined by commas, with the player and the product among them; the server has to
    // find out from this text whom to credit and with what.
    EXPECT_EQ(paid.extra, "7," + playerId() + ",com.qzk.mirn.30rmb");
    EXPECT_EQ(paid.notifyUrl, "https://pay.example.test/robot/sdk/ZV/payLengJing");

    // Without a callback host no payment starts.
    Settings::shared().setString(ShopModel::kPayCallbackHostKey, "");
    // The product is still selected, so this OK would pay a second time. That the count stays at 1
    // is due to the empty host alone.
    screen->onClickAlertOK();
    EXPECT_EQ(sdk.count("pay"), 1u);
}

TEST_F(ShopGoldScreen, TheMonthCardWhileItRunsTellsTheDaysLeftAndPaysNothing)
{
    ShopModel::sharedShopModel()->setMonthlyCardLastTime(12);
    ShopGoldLayer* screen = openGoldShop();
    ASSERT_NE(screen, nullptr);
    tap(screen, 0);
    EXPECT_EQ(alertText(), text::replaceFirst(alertOf(kAlertInfo123), "<day>", "12"));
    // The tap selects the product even though the alert only reports the 12 days left.
    EXPECT_EQ(screen->getSelectedProductId(), "com.qzk.mirn.month");
}

TEST_F(ShopGoldScreen, APendingReceiptIsSentOnOpeningAndACreditedAnswerClearsIt)
{
    const std::string json = R"({"product":"com.qzk.mirn.30rmb","receipt":"R-1"})";
    // Saved before the screen opens, because opening is what sends it.
    savePendingReceipt("com.qzk.mirn.30rmb", json);
    ShopGoldLayer* screen = openGoldShop();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdStoreReceipt));
    // The body holds the player's id, the stored receipt text unchanged, and the product id.
    EXPECT_EQ(game.requestsOf(kCmdStoreReceipt)[0].body,
              Body().str(playerId()).str(json).str("com.qzk.mirn.30rmb").bytes());
    ASSERT_TRUE(deposit(credited(300)));
    // An empty string means that nothing is pending any more. The same credited answer also brings
    // the player's total to 300 and the VIP level to 2.
    EXPECT_EQ(pendingReceipt(), "");
    EXPECT_EQ(me()->getTotalBuyGold(), 300);
    EXPECT_EQ(me()->getVipLevel(), 2);
}

// A refusal ends the wait for this receipt's answer but not the receipt. It stays stored, and the
// next opening of the shop sends it once more.
TEST_F(ShopGoldScreen, ARefusalKeepsTheReceiptForOneResendAtTheNextOpeningAndOtherDepositsLeaveIt)
{
    savePendingReceipt("com.qzk.mirn.30rmb", "{}");
    ShopGoldLayer* screen = openGoldShop();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdStoreReceipt));
    ASSERT_TRUE(deposit(refused("-1")));
    EXPECT_EQ(alertText(), alertOf(kAlertInfo12));
    EXPECT_EQ(pendingReceipt(), "com.qzk.mirn.30rmb");
    // A channel deposit pushed afterwards answers no receipt.
    dropAlert();
    // The refusal has already answered the receipt, so this credit must not be matched to it. If
    // it were, a receipt that was never credited would be lost.
    ASSERT_TRUE(deposit(credited(60)));
    EXPECT_EQ(pendingReceipt(), "com.qzk.mirn.30rmb");

    ASSERT_NE(reloadHub(), nullptr);
    ASSERT_NE(openGoldShop(), nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdStoreReceipt, 2));
    // Brings in whatever is still on its way before counting. A total of 2 then means one request
    // per opening and no further resend.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_EQ(game.requestsOf(kCmdStoreReceipt).size(), 2u);
}

TEST_F(ShopGoldScreen, TheBookkeepingFollowsTheProductAnsweredNotTheLastTappedRow)
{
    ShopModel* model = ShopModel::sharedShopModel();
    model->setIsFirstPay(true);
    model->setMonthlyCardLastTime(0);
    // Ties the first answer to the month card, whatever row is tapped in the meantime.
    savePendingReceipt("com.qzk.mirn.month", "{}");
    ShopGoldLayer* screen = openGoldShop();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdStoreReceipt));
    tap(screen, 1);  // a gold pack is the last tapped row
    dropAlert();
    ASSERT_TRUE(deposit(credited(250)));
    EXPECT_EQ(alertText(), text::replaceFirst(alertOf(kAlertInfo122), "<count>", "250"));
    // The month card starts its 30 days, up from 0, and leaves the first-purchase bonus unused.
    EXPECT_EQ(model->getMonthlyCardLastTime(), 30);
    EXPECT_TRUE(model->getIsFirstPay());

    // The pack this screen paid through the channel: the first purchase is used.
    dropAlert();
    tap(screen, 2);
    // This payment tells the screen which product the next credit belongs to, so the answer counts
    // for the 30 yuan pack: 300 gold, doubled to 600 by the first purchase.
    screen->onClickAlertOK();
    dropAlert();
    ASSERT_TRUE(deposit(credited(600)));
    EXPECT_EQ(alertText(), text::replaceFirst(alertOf(kAlertInfo11), "<count>", "600"));
    EXPECT_FALSE(model->getIsFirstPay());
    EXPECT_FALSE(screen->_bannerNode->isVisible());
    // With the banner gone, the table has its full height again.
    EXPECT_FLOAT_EQ(screen->getTableView()->contentSize().height, 340);

    // A pushed credit for nothing this screen knows changes no bookkeeping.
    dropAlert();
    // A small value of its own, so that a month card booked by mistake would show in the check
    // below.
    model->setMonthlyCardLastTime(3);
    ASSERT_TRUE(deposit(credited(100)));
    EXPECT_EQ(model->getMonthlyCardLastTime(), 3);
}

TEST_F(ShopGoldScreen, TheWelfareIndexesAskOnlyInsideTheList)
{
    setCatalogue({{1, 6, 60}, {2, 30, 300}, {3, 68, 680}, {4, 98, 980}, {5, 198, 1980}});
    ShopGoldLayer* screen = openGoldShop();
    ASSERT_NE(screen, nullptr);
    // The list has five products, so 0 to 4 are valid. 6 lies past the end and -1 before the
    // start; both must be dropped without an alert.
    screen->touchInCell(6);
    EXPECT_EQ(alertText(), "");
    screen->touchInCell(-1);
    EXPECT_EQ(alertText(), "");
    // The last valid index. This catalogue has no month card, so the order is unchanged and index
    // 4 is the 198 yuan pack.
    screen->touchInCell(4);
    EXPECT_EQ(screen->getSelectedProductId(), "com.qzk.mirn.198rmb");
    EXPECT_EQ(alertText(), text::replaceFirst(alertOf(kAlertInfo39), "<gold>", "1980 gold"));
}

TEST_F(ShopGoldScreen, TheWelfareButtonsBuyThroughTheGoldShop)
{
    setCatalogue({{1, 6, 60}, {2, 30, 300}, {3, 68, 680}, {4, 98, 980}, {5, 198, 1980}});
    ShopGoldLayer* screen = openGoldShop();
    ASSERT_NE(screen, nullptr);
    // The node is given no screen, yet its buttons must reach the gold shop that is open, as the
    // selection checked below shows.
    eng::Ref<WelfareNode> welfare = WelfareNode::create();
    welfare->onClickRight(nullptr);  // product 6: past the list
    EXPECT_EQ(alertText(), "");
    eng::Ref<WelfareNode> again = WelfareNode::create();
    again->onClickLeft(nullptr);  // product 4
    EXPECT_EQ(screen->getSelectedProductId(), "com.qzk.mirn.198rmb");
    EXPECT_EQ(alertText(), text::replaceFirst(alertOf(kAlertInfo39), "<gold>", "1980 gold"));
}

TEST_F(ShopGoldScreen, OnlyTheReasonsZeroAndMinusOneAreTold)
{
    ShopGoldLayer* screen = openGoldShop();
    ASSERT_NE(screen, nullptr);
    // The silent reason goes first: an alert left over from "0" would hide whether this one had
    // raised its own. The reason "-1" is covered by the refusal test above.
    ASSERT_TRUE(deposit(refused("busy")));
    EXPECT_EQ(alertText(), "");
    ASSERT_TRUE(deposit(refused("0")));
    EXPECT_EQ(alertText(), alertOf(kAlertInfo12));
}

}  // namespace
}  // namespace eng::test
