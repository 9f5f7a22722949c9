// The friend-point shop in a session logged in as "p-1" against the fake
// game server: its question and purchase request, a done purchase lowering
// the row's count and nothing else, a card bought here shown under the
// mystery shop's marker, a new list, and its title bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Shop/CardLuckydrawNormalLayer.h"
#include "View/Shop/FriendPointShopLayer.h"
#include "engine/draw/TextLabel.h"
#include "models/ShopModel.h"
#include "tests/Classes/View/Shop/GoodsScreensSession.h"

namespace {

using eng::test::Body;
using eng::test::goodsBody;
using eng::test::GoodsRow;
using eng::test::listOf;

// Runs the friend-point shop against scripted server answers: a goods list is delivered, the
// screen opened, a row touched and the question confirmed, and then the request sent and the state
// left by the answer are checked. Lists and purchase answers go through deliver(), so each test
// decides when the server speaks.
constexpr int kFriendPointCoin = 5;

class FriendPointShop : public eng::test::GoodsScreensSession {
protected:
    // The list is delivered before the screen opens, so the first rows are already there and do
    // not count as a new list.
    FriendPointShopLayer* openShop(const std::vector<GoodsRow>& rows)
    {
        shopList(rows);
        return open<FriendPointShopLayer>("FriendPointShopLayer", "friendPointShopLayer.ccbi");
    }
    // Also called with the screen open, where the same message acts as a replacement list.
    void shopList(const std::vector<GoodsRow>& rows)
    {
        std::vector<std::string> records;
        for (const GoodsRow& row : rows) records.push_back(goodsBody(row));
        deliver(kCmdFriendPointShop, listOf(records));
    }
    static ShopModel* shop() { return ShopModel::sharedShopModel(); }
};

TEST_F(FriendPointShop, AsksSends288AndADonePurchaseLowersTheCountOnly)
{
    // Both balances get known values first, so that a purchase wrongly changing either would show.
    assets()->setFriendPoint(320);
    ShopModel::sharedShopModel()->setMysteryScore(60);
    FriendPointShopLayer* screen =
        openShop({GoodsRow{31, "Wine", 100, kFriendPointCoin, 9, 1, 2}, GoodsRow{32, "Tea", 20, kFriendPointCoin}});
    ASSERT_NE(screen, nullptr);
    // The last field of Wine's row is the count left, shown in brackets. Tea gives none and shows
    // its bare name. The accepted purchase turns Wine(2) into Wine(1).
    EXPECT_EQ(nameAt(screen->table(), 0), "Wine(2)");
    touchRow(screen, 0);
    EXPECT_EQ(alertText(), eng::test::replaced(textOf("alert_info_125"), {{"<name>", "Wine"}, {"<cnt>", "100"}}));
    confirm();
    const auto buys = sent(kCmdFriendPointBuy);
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].body, std::string(Body().str("p-1").i32(31)));

    deliver(kCmdFriendPointBuy, Body().u8(1));
    EXPECT_EQ(nameAt(screen->table(), 0), "Wine(1)");
    EXPECT_EQ(nameAt(screen->table(), 1), "Tea");
    EXPECT_EQ(shop()->getMysteryScore(), 60);
    // The points are the server's to change (by the currency push).
    EXPECT_EQ(titleBar()->_leftInfoLabel->text(), textOf("reward_type_friend_point") + ":320");

    // A leading 0 is a refusal: the count stays at 1 and does not drop again.
    deliver(kCmdFriendPointBuy, Body().u8(0));
    EXPECT_EQ(nameAt(screen->table(), 0), "Wine(1)");
}

TEST_F(FriendPointShop, ACardBoughtHereShowsUnderTheMysteryShopsMarker)
{
    FriendPointShopLayer* screen = openShop({GoodsRow{33, "Zhao Yun", 500, kFriendPointCoin, 0, 2, -1}});
    ASSERT_NE(screen, nullptr);
    touchRow(screen, 0);
    confirm();
    deliver(kCmdFriendPointBuy, Body().u8(1));
    // The purchase answer carries no card; the card follows in its own reward message, and that is
    // what leads to the card screen.
    deliver(kCmdRewardList, eng::test::oneReward(kCard, 1007));
    // Lets the change of screen finish before the shown screen is looked up.
    game.harness().advance(0.8);
    EXPECT_NE(eng::test::shown<CardLuckydrawNormalLayer>(), nullptr);
    EXPECT_EQ(shop()->getShopItemSeqId(), FriendPointShopLayer::kCardSourceMarker);
    EXPECT_EQ(shop()->getRewardCardDataId(), 1007);
}

TEST_F(FriendPointShop, ANewListReplacesTheRowsAndSaysSo)
{
    FriendPointShopLayer* screen = openShop({GoodsRow{1, "A"}, GoodsRow{2, "B"}});
    ASSERT_NE(screen, nullptr);
    shopList({GoodsRow{5, "E"}});
    EXPECT_EQ(screen->table()->cellCount(), 1);
    EXPECT_EQ(nameAt(screen->table(), 0), "E");
    EXPECT_EQ(alertText(), textOf("text_info_1043"));
    // The server sent this list unasked; taking it in must not make the client request another.
    EXPECT_TRUE(sent(kCmdGoodsRefresh).empty());
}

TEST_F(FriendPointShop, ReturnLeadsToTheCardDrawShopAndThereIsNoRightButton)
{
    ASSERT_NE(openShop({GoodsRow{1, "A"}}), nullptr);
    // Return goes to the card draw shop, although a card bought here carries the mystery shop's
    // marker.
    EXPECT_EQ(backTarget(), "ShopCardLayer");
    EXPECT_EQ(titleBar()->getTitle()->str(), textOf("title_friend_point_shop"));
    EXPECT_FALSE(titleBar()->_rightMenu->isVisible());
    EXPECT_TRUE(titleBar()->_leftInfoMenu->isVisible());
}

}  // namespace
