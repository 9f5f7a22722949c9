// The card-draw road through the frame loop against the fake game server:
// the bottom bar's shop button and the shop hub, the card-draw shop, the
// first box's free draw and its OK (290), the server's answer and the cards
// it grants (9002), the reveal behind the door, draw again, Return to the
// card-draw shop, and the title bar's Return to the shop hub and the hub.
#include <gtest/gtest.h>

#include <string>

#include "View/Home/BottomBarLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Shop/CardLuckydrawLayer.h"
#include "View/Shop/ShopCardLayer.h"
#include "View/Shop/ShopLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "models/ModelPosts.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "support/Layouts.h"
#include "support/StepUntil.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/MainScenePages.h"
#include "tests/Classes/View/Shop/ShopCardFixture.h"

namespace {

using eng::test::Body;

// The first box's row in the test's catalogue.
constexpr int kFirstBoxRow = 0;
constexpr int kFirstBox = 100;

/// Answer 290: done, word id `word`, the box's progress and bonus flag.
std::string bought(int word, int progress)
{
    return Body().u8(1).i32(0).u8(0).i32(word).i32(progress).u8(0);
}

/// Push 9002 with card rewards for `cards`, then three pieces.
std::string granted(std::initializer_list<int> cards)
{
    Body body;
    body.i16(static_cast<short>(cards.size() + 1));
    for (int card : cards) body.u8(4).i32(card).i32(1).u8(0);
    body.u8(7).i32(0).i32(3).u8(0);
    return body.i16(0);
}

TEST(DrawRoad, FromTheHubThroughAFreeDrawAndADrawAgainBackToTheHub)
{
    drawtest::ShopCardFixture f;
    ASSERT_NO_FATAL_FAILURE(f.enter());
    eng::test::Harness& h = f.game.harness();
    f.me()->setMaxLevelId(302);
    ShopModel* shop = ShopModel::sharedShopModel();
    shop->setFreebuy1(1);
    shop->setFreeTime1(static_cast<int>(drawtest::kNow) - 1);

    // The bottom bar's shop button, then the shop hub's card-draw entry.
    BottomBarLayer* bottom = f.main->getBottomBarLayer();
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(eng::test::menuItemFor(bottom, "onClickShop"), nullptr);
    h.step(h.tapNode(eng::test::menuItemFor(bottom, "onClickShop")));
    ShopLayer* shops = eng::test::arriveAt<ShopLayer>(h, "the shop hub");
    ASSERT_NE(shops, nullptr);
    ASSERT_TRUE(eng::test::tapCell(h, shops->table(), 1));
    auto* draws = eng::test::arriveAt<ShopCardLayer>(h, "the card-draw shop");
    ASSERT_NE(draws, nullptr);

    // Box 1's free draw: its alert, then OK buys it.
    ASSERT_TRUE(eng::test::tapCell(h, draws->getTableView(), kFirstBoxRow));
    h.advance(0.2);
    eng::MenuItem* ok = eng::test::alertOk();
    ASSERT_NE(ok, nullptr);
    h.step(h.tapNode(ok));
    ASSERT_TRUE(f.game.waitForCommand(kCmdShopBuy));
    EXPECT_EQ(f.game.requestsOf(kCmdShopBuy)[0].body, Body().str("p-1").i32(kFirstBox).bytes());
    f.game.server().push(kCmdShopBuy, bought(2, 1));
    f.game.server().push(kCmdRewardList, granted({1015, 1016, 1004}));

    // The reveal: three cards, the pieces, the menu.
    auto* result = eng::test::arriveAt<CardLuckydrawLayer>(h, "the draw result");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(shop->getWordId(), 2);
    EXPECT_EQ(shop->getBuyPer1(), 1);
    ASSERT_TRUE(eng::test::stepUntil(h, [&] { return result->_luckydrawMenu->isVisible(); }));
    EXPECT_EQ(result->getCardCount(), 3);
    EXPECT_EQ(result->_pieceCountLabel->text(), "3");

    // Draw again: no question, the same box, the next cards.
    h.step(h.tapNode(result->_greenMenuItem));
    ASSERT_TRUE(f.game.waitForCommand(kCmdShopBuy, 2));
    EXPECT_EQ(f.game.requestsOf(kCmdShopBuy)[1].body, Body().str("p-1").i32(kFirstBox).bytes());
    EXPECT_TRUE(result->isWaiting());
    f.game.server().push(kCmdShopBuy, bought(3, 2));
    f.game.server().push(kCmdRewardList, granted({1017}));
    ASSERT_TRUE(eng::test::stepUntil(h, [&] { return !result->isWaiting() && result->_luckydrawMenu->isVisible(); }));
    EXPECT_EQ(result->getCardCount(), 1);
    EXPECT_EQ(shop->getBuyPer1(), 2);

    // Return to the card-draw shop with the bars, then the shop hub and the hub.
    ASSERT_NE(eng::test::menuItemFor(result, "onClickReturn"), nullptr);
    h.step(h.tapNode(eng::test::menuItemFor(result, "onClickReturn")));
    ASSERT_NE(eng::test::arriveAt<ShopCardLayer>(h, "the card-draw shop again"), nullptr);
    EXPECT_TRUE(f.main->getIsBottomWillShow());
    TitleLayer* bar = f.main->getTitleLayer();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(eng::test::menuItemFor(bar, "onClickReturn"), nullptr);
    h.step(h.tapNode(eng::test::menuItemFor(bar, "onClickReturn")));
    ASSERT_NE(eng::test::arriveAt<ShopLayer>(h, "the shop hub again"), nullptr);
    ASSERT_NE(eng::test::menuItemFor(bottom, "onClickHome"), nullptr);
    h.step(h.tapNode(eng::test::menuItemFor(bottom, "onClickHome")));
    EXPECT_NE(eng::test::arriveAt<HomeLayer>(h, "the hub"), nullptr);
}

}  // namespace
