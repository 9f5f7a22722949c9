// The shop model's answers: the fragment list (110) keeps the two generic
// fragments as counts; the session values go back at logout; the free
// silver trade comes back each day at noon and at six, in local time.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Notifications.h"
#include "engine/storage/Settings.h"
#include "models/Fragment.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

std::string fragment(const std::string& id, int fragmentId, int count)
{
    return Body().str(id).i32(fragmentId).str("name").str("desc").i32(count).i32(10).i32(0).i32(0);
}

TEST(ShopModelTest, TheFragmentListKeepsTheGenericFragmentsAsCounts)
{
    eng::test::GameSession game;
    ShopModel* shop = ShopModel::sharedShopModel();
    shop->setCnt5(7);
    eng::Notifications::shared().post(
        commandName(kCmdFragmentList),
        eng::Text::create(
            Body().i16(3).raw(fragment("f1", 1004, 3)).raw(fragment("g4", 10001, 12)).raw(fragment("f2", 1006, 1))));
    ASSERT_EQ(shop->getFragmentList()->size(), 2u);
    EXPECT_EQ(shop->getFragmentList()->at<Fragment>(0)->getId(), 1004);
    EXPECT_EQ(shop->getFragmentList()->at<Fragment>(1)->getCnt(), 1);
    EXPECT_EQ(shop->getCnt4(), 12);
    EXPECT_EQ(shop->getCnt5(), 7);
    EXPECT_TRUE(eng::Notifications::shared().wasPosted(kPostFragmentList));

    // A new list replaces the old one.
    eng::Notifications::shared().post(commandName(kCmdFragmentList),
                                      eng::Text::create(Body().i16(1).raw(fragment("g5", 10002, 2))));
    EXPECT_TRUE(shop->getFragmentList()->empty());
    EXPECT_EQ(shop->getCnt5(), 2);
}

TEST(ShopModelTest, TheLogoutResetsTheSessionValuesAndKeepsTheListsAndTradePrices)
{
    eng::test::GameSession game;
    ShopModel* shop = ShopModel::sharedShopModel();
    shop->setCnt4(3);
    shop->setMysteryScore(80);
    shop->setMysteryShopOpen(true);
    shop->setMonthlyCardLastTime(12);
    shop->setIsFirstPay(true);
    shop->setPrice10Trade(90);
    shop->getTreasureList()->push(eng::Text::create("box"));
    shop->resetVale();
    EXPECT_EQ(shop->getCnt4(), 0);
    EXPECT_EQ(shop->getMysteryScore(), 0);
    EXPECT_FALSE(shop->getMysteryShopOpen());
    EXPECT_EQ(shop->getMonthlyCardLastTime(), 0);
    EXPECT_FALSE(shop->getIsFirstPay());
    EXPECT_EQ(shop->getPrice10Trade(), 90);
    EXPECT_EQ(shop->getTreasureList()->size(), 1u);
}

// --- the free silver trade ---------------------------------------------------------

// 2026-03-10 00:00 at UTC+8, the zone the rows run in.
constexpr long kMidnight = 1773072000;
constexpr long kHour = 3600;
constexpr long kMinute = 60;

struct FreeTradeRow {
    const char* name;
    std::optional<std::string> saved;  ///< the saved setting; none when absent
    long now;
    bool free;
};

class FreeTradeTest : public ::testing::TestWithParam<FreeTradeRow> {};

TEST_P(FreeTradeTest, IsFreeOnANewDayOrInALaterWindow)
{
    const FreeTradeRow& row = GetParam();
    eng::test::GameSession game;
    game.harness().setUtcOffset(8 * 3600);
    Player* role = Player::create();
    role->setPlayerId(eng::Text::create("p-7"));
    MainGameModel::sharedMainGameModel()->setPlayer(role);
    MainGameModel::sharedMainGameModel()->setServerTime(row.now);
    // Another role's saved trade plays no part.
    eng::Settings::shared().setString("free_trade_time-p-8", std::to_string(row.now));
    if (row.saved) eng::Settings::shared().setString("free_trade_time-p-7", *row.saved);
    const int expected = row.free ? -1 : static_cast<int>(row.now);
    EXPECT_EQ(ShopModel::sharedShopModel()->getFreeTradeTime(), expected);
}

std::string at(long time)
{
    return std::to_string(time);
}

const std::string kMorning = at(kMidnight + 11 * kHour + 59 * kMinute);
const std::string kAfternoon = at(kMidnight + 12 * kHour + 30 * kMinute);
const std::string kEvening = at(kMidnight + 18 * kHour + 5 * kMinute);
const std::string kYesterdayLate = at(kMidnight - 1 * kHour);
const std::string kAYearAgo = at(kMidnight + 13 * kHour - 365 * 24 * kHour);

INSTANTIATE_TEST_SUITE_P(
    Windows, FreeTradeTest,
    ::testing::Values(FreeTradeRow{"NothingSaved", std::nullopt, kMidnight + 9 * kHour, true},
                      FreeTradeRow{"SavedEmpty", "", kMidnight + 9 * kHour, true},
                      FreeTradeRow{"SavedNoNumber", "soon", kMidnight + 9 * kHour, true},
                      FreeTradeRow{"MorningStillAtEleven59", kMorning, kMidnight + 11 * kHour + 59 * kMinute, false},
                      FreeTradeRow{"MorningThenNoon", kMorning, kMidnight + 12 * kHour, true},
                      FreeTradeRow{"AfternoonStillAtFive59", kAfternoon, kMidnight + 17 * kHour + 59 * kMinute, false},
                      FreeTradeRow{"AfternoonThenSix", kAfternoon, kMidnight + 18 * kHour, true},
                      FreeTradeRow{"EveningStillAtEleven", kEvening, kMidnight + 23 * kHour, false},
                      FreeTradeRow{"YesterdayThenAfterMidnight", kYesterdayLate, kMidnight + 10 * kMinute, true},
                      FreeTradeRow{"AYearAgoToTheDay", kAYearAgo, kMidnight + 13 * kHour + kMinute, true}),
    eng::test::RowName());

}  // namespace
