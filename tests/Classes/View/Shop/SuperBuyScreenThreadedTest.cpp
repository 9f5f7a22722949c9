// The super-item offer popup of a session against the fake game server:
// the offer as push 1015 left it, OK by the item's type (64 with game
// currency, else the order 1005), the order answer starting the store
// purchase of items 201 to 208, and a refused deposit told.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "GoldShopFixture.h"
#include "View/Shop/SuperBuyLayer.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "net/Command.h"
#include "util/AndroidUtils.h"
#include "util/GameConstants.h"

namespace eng::test {
namespace {

// Runs the offer popup from the shop model's data to what leaves the client. A test opens the
// popup with an item and type, presses OK or lets the server speak first, and then checks the
// request bytes, the recorded calls to the Java store bridge or the alert. Server messages take
// effect in `deliver`, so the results are read after it. The item id is the link between the
// steps: the order request doesn't carry it, yet it decides which store product is bought.
class SuperBuyScreen : public GoldShopTest {
protected:
    // The offer must be in the model before the layout is read. Half a second is then stepped with
    // the popup in the scene. Returns null if the layout can't be read, so callers assert on the
    // result first.
    SuperBuyLayer* open(int itemId, int type)
    {
        ShopModel* model = ShopModel::sharedShopModel();
        model->setSuperItemId(itemId);
        model->setSuperItemType(type);
        model->setSuperItemPrice(600);
        // The doubled backslash makes this a literal backslash followed by "n", two characters,
        // which the popup has to turn into a real line break.
        model->setSuperItemDesc(Text::create("Gold\\nand cards"));
        auto* popup = LayoutReader().readAs<SuperBuyLayer>("superBuyLayer.ccbi");
        if (popup != nullptr) mainScene()->add(popup, SuperBuyLayer::kZOrder);
        game.harness().advance(0.5);
        return popup;
    }
};

TEST_F(SuperBuyScreen, ShowsTheOfferWithItsLineBreaksAndThePriceIconOfItsType)
{
    SuperBuyLayer* popup = open(203, 2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_infoLabel->text(), "Gold\nand cards");
    EXPECT_EQ(popup->_priceLabel->text(), "600");
    EXPECT_TRUE(popup->_priceIcon->isVisible());
    EXPECT_FALSE(popup->_priceIcon2->isVisible());
}

TEST_F(SuperBuyScreen, TypeOneBuysWithGameCurrency)
{
    // Type 1 sends the item id itself, 12, after the player id; no store order is involved.
    SuperBuyLayer* popup = open(12, 1);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->_priceIcon->isVisible());
    popup->onClickOK(nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdSuperItemBuy));
    EXPECT_EQ(game.requestsOf(kCmdSuperItemBuy)[0].body, Body().str(playerId()).i32(12).bytes());
}

TEST_F(SuperBuyScreen, AnOrderForAStoreItemStartsItsStorePurchase)
{
    SuperBuyLayer* popup = open(203, 2);
    ASSERT_NE(popup, nullptr);
    // The answer is registered before OK is pressed, so it is ready when the order request reaches
    // the server.
    game.server().answer(kCmdStoreOrder, Body().str("ORDER-77").bytes());
    popup->onClickOK(nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdStoreOrder));
    // The order names only the player. The product comes from the item id still in the model: 203
    // gives the product ending in "super3".
    EXPECT_EQ(game.requestsOf(kCmdStoreOrder)[0].body, Body().str(playerId()).bytes());
    ASSERT_TRUE(game.deliver());
    ASSERT_EQ(RecordingJavaBridge::headless().count("buyProduct"), 1u);
    const JavaCall& call = RecordingJavaBridge::headless().calls().back();
    EXPECT_EQ(std::get<std::string>(call.args.at(0)), "com.qzk.quindle.wexotw.super3");
    EXPECT_EQ(std::get<std::string>(call.args.at(1)), "ORDER-77");
}

TEST_F(SuperBuyScreen, AnOrderForAnItemOutsideTheStoreStartsNothing)
{
    // 200 and 209 sit just outside the range and give an empty product; 201 and 208 are its two
    // ends, numbered by the id minus 200.
    EXPECT_EQ(SuperBuyLayer::storeProductOf(200), "");
    EXPECT_EQ(SuperBuyLayer::storeProductOf(201), "com.qzk.quindle.wexotw.super1");
    EXPECT_EQ(SuperBuyLayer::storeProductOf(208), "com.qzk.quindle.wexotw.super8");
    EXPECT_EQ(SuperBuyLayer::storeProductOf(209), "");
    SuperBuyLayer* popup = open(5, 0);
    ASSERT_NE(popup, nullptr);
    // The order answer is pushed without a request, with the popup open on item 5, so the missing
    // purchase is due to the item and not to a missing popup.
    game.server().push(kCmdStoreOrder, Body().str("ORDER-1").bytes());
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(RecordingJavaBridge::headless().count("buyProduct"), 0u);
}

TEST_F(SuperBuyScreen, ARefusedDepositIsToldAndACreditIsNot)
{
    SuperBuyLayer* popup = open(203, 2);
    ASSERT_NE(popup, nullptr);
    // The credit comes first because its check needs an empty alert, which the refusal then fills.
    // The credited 500 must also reach the player's total.
    ASSERT_TRUE(deposit(credited(500)));
    EXPECT_EQ(alertText(), "");
    EXPECT_EQ(me()->getTotalBuyGold(), 500);
    ASSERT_TRUE(deposit(refused("-1")));
    EXPECT_EQ(alertText(), alertOf(kAlertInfo12));
}

}  // namespace
}  // namespace eng::test
