// A whole session's worth of shop answers and pushes from the fake game
// server, then the logout: the shop model holds what no new model holds,
// and after the logout every value is a new model's again, so nothing of
// one account reaches the next login.
#include <gtest/gtest.h>

#include <string>

#include "models/DailyModel.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "tests/Classes/models/ShopModelValues.h"

namespace {

using eng::test::Body;

std::string goods(int id, int price, int cnt)
{
    return Body().i32(id).str("Goods").str("desc").i32(price).u8(2).i32(15).str("pic").u8(1).i32(cnt);
}

TEST(ShopModelSession, TheLogoutAfterAFullSessionLeavesANewModel)
{
    eng::test::GameSession game;
    ShopModel* shop = ShopModel::sharedShopModel();
    const std::string fresh = eng::test::everyValueOf(shop);
    ASSERT_TRUE(game.enterGame());

    auto ask = [&](short command, const std::string& answer, void (ShopModel::*request)()) {
        const std::size_t before = game.requestsOf(command).size();
        game.server().clearScript();
        game.server().answer(command, answer);
        (shop->*request)();
        return game.waitForCommand(command, before + 1) && game.deliver();
    };
    auto push = [&](short command, const std::string& body) {
        game.server().push(command, body);
        return game.deliver();
    };
    const std::string box = Body().str("b1").str("Box").str("desc").i32(6).i32(2).str("info").u8(1);
    const std::string hero = Body().str("f1").i32(1004).str("name").str("desc").i32(3).i32(10).i32(0).i32(0);
    const std::string generic = Body().str("g5").i32(10002).str("name").str("desc").i32(4).i32(10).i32(0).i32(0);
    const std::string ranked = Body().str("r1").str("Name").i32(3).u8(1).i32(30).i32(900).i32(1);
    ASSERT_TRUE(ask(kCmdTreasureList, Body().i16(1).raw(box), &ShopModel::treasureList));
    ASSERT_TRUE(ask(kCmdFragmentList, Body().i16(2).raw(hero).raw(generic), &ShopModel::fragmentList));
    ASSERT_TRUE(ask(kCmdMysteryShop, Body().i32(120).str("Open").i16(1).raw(goods(7, 40, 2)), &ShopModel::mysteryShop));
    ASSERT_TRUE(ask(kCmdFriendPointShop, Body().i16(1).raw(goods(3, 20, 5)), &ShopModel::friendPointShop));
    ASSERT_TRUE(push(kCmdMysteryRank, Body().i16(1).raw(ranked).i32(14).i32(260)));
    ASSERT_TRUE(push(kCmdShopFreeBuy, Body().i16(2).i32(100).i32(1).i32(5000).i32(102).i32(2).i32(7000)));
    ASSERT_TRUE(push(kCmdMysteryShopOpen, Body().u8(1)));
    ASSERT_TRUE(push(kCmdShopFreeStatus, Body().u8(1)));
    // What the screens set as the player goes.
    shop->setShopItemSeqId(101);
    shop->setRewardCardDataId(1004);
    shop->setWordId(3);
    shop->setShopType(2);
    shop->setHasbuy1(true);
    shop->setBuyPer2(4);
    shop->setLuckydrawRewardList(eng::List::create());
    ASSERT_NE(eng::test::everyValueOf(shop), fresh);

    DailyModel::sharedDailyModel()->logoutGame(false);
    game.harness().step(43);
    EXPECT_EQ(eng::test::everyValueOf(ShopModel::sharedShopModel()), fresh);
}

}  // namespace
