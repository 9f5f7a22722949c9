// The shop model's answers: the fragment list (110) keeps the two generic
// fragments as counts; every value goes back at logout; the free
// silver trade comes back each day at noon and at six, in local time.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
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
#include "tests/Classes/models/ShopModelValues.h"

namespace {

using eng::test::Body;
using eng::test::everyValueOf;

// Only the id, the fragment number and the count vary. The 10 and the two zeros complete the
// record and are not checked here.
std::string fragment(const std::string& id, int fragmentId, int count)
{
    return Body().str(id).i32(fragmentId).str("name").str("desc").i32(count).i32(10).i32(0).i32(0);
}

// Answers are posted straight to the notification centre under the command's name, without a login
// or a server, and the model has taken them in by the time the post returns.
TEST(ShopModelTest, TheFragmentListKeepsTheGenericFragmentsAsCounts)
{
    eng::test::GameSession game;
    ShopModel* shop = ShopModel::sharedShopModel();
    // The first list holds no fragment 10002, so this 7 must survive it; with the count left
    // untouched, a wrong reset to zero could go unseen.
    shop->setCnt5(7);
    eng::Notifications::shared().post(
        commandName(kCmdFragmentList),
        eng::Text::create(
            Body().i16(3).raw(fragment("f1", 1004, 3)).raw(fragment("g4", 10001, 12)).raw(fragment("f2", 1006, 1))));
    // Three records came in, but 10001 goes to Cnt4 instead of the list. "f2", the third record,
    // therefore sits at index 1.
    ASSERT_EQ(shop->getFragmentList()->size(), 2u);
    EXPECT_EQ(shop->getFragmentList()->at<Fragment>(0)->getId(), 1004);
    EXPECT_EQ(shop->getFragmentList()->at<Fragment>(1)->getCnt(), 1);
    EXPECT_EQ(shop->getCnt4(), 12);
    EXPECT_EQ(shop->getCnt5(), 7);
    EXPECT_TRUE(eng::Notifications::shared().wasPosted(kPostFragmentList));

    // A new list replaces the old one.
    eng::Notifications::shared().post(commandName(kCmdFragmentList),
                                      eng::Text::create(Body().i16(1).raw(fragment("g5", 10002, 2))));
    // The only record is the generic 10002, so the list ends up empty. Its 2 replaces the 7 set
    // above and is not added to it.
    EXPECT_TRUE(shop->getFragmentList()->empty());
    EXPECT_EQ(shop->getCnt5(), 2);
}

TEST(ShopModelTest, TheLogoutPutsEveryValueBackToANewModels)
{
    eng::test::GameSession game;
    ShopModel* shop = ShopModel::sharedShopModel();
    // Taken before anything is set, as it stands for a new model in the last check.
    const std::string fresh = everyValueOf(shop);

    // A session's worth: answers, pushes and the screens' own settings.
    eng::Notifications& centre = eng::Notifications::shared();
    centre.post(commandName(kCmdFragmentList),
                eng::Text::create(Body().i16(2).raw(fragment("f1", 1004, 3)).raw(fragment("g4", 10001, 12))));
    // No items follow, so this answer changes only the score and the description.
    centre.post(commandName(kCmdMysteryShop), eng::Text::create(Body().i32(80).str("desc").i16(0)));
    centre.post(commandName(kCmdMysteryShopOpen), eng::Text::create(Body().u8(1)));
    centre.post(commandName(kCmdShopFreeBuy), eng::Text::create(Body().i16(1).i32(101).i32(1).i32(500)));
    // The comparison sees a list only by its size, so an object of any kind will do as an entry.
    shop->getTreasureList()->push(eng::Text::create("box"));
    shop->setLuckydrawRewardList(eng::List::create());
    shop->setChooseVipLevel(3);
    shop->setWordId(2);
    shop->setBuyPer3(4);
    shop->setHasbuy2(true);
    shop->setMonthlyCardLastTime(12);
    shop->setIsFirstPay(true);
    shop->setPrice10Trade(90);
    shop->setFreeTradeTimeQX(1000);
    shop->setShopType(2);
    shop->setHaveReward1(true);
    shop->setQxVipRewardDesc2(eng::Text::create("vip"));
    shop->setSuperItemDesc(eng::Text::create("offer"));
    shop->setIsGoldBig(true);
    shop->getGoldBigList()->push(eng::Text::create("offer"));
    shop->setIsFriendPoint(true);
    // Guards the last check, which would also pass if nothing above had changed the model. It
    // proves that at least one value differs, not that each one does.
    ASSERT_NE(everyValueOf(shop), fresh);

    // Calls the reset directly, without going through a logout.
    shop->resetVale();
    EXPECT_EQ(everyValueOf(shop), fresh);
}

// --- the free silver trade ---------------------------------------------------------

// 2026-03-10 00:00 at UTC+8, the zone the rows run in.
constexpr long kMidnight = 1773072000;
// In seconds, like kMidnight and the times in the rows.
constexpr long kHour = 3600;
constexpr long kMinute = 60;

struct FreeTradeRow {
    const char* name;
    // An absent value writes no setting, while an empty string writes an empty one; the rows try
    // both.
    std::optional<std::string> saved;  ///< the saved setting; none when absent
    long now;
    // True expects -1 from the model, false expects the current time.
    bool free;
};

class FreeTradeTest : public ::testing::TestWithParam<FreeTradeRow> {};

TEST_P(FreeTradeTest, IsFreeOnANewDayOrInALaterWindow)
{
    const FreeTradeRow& row = GetParam();
    eng::test::GameSession game;
    // Has to match the zone of kMidnight. With another offset, the noon and six o'clock limits
    // would fall at other moments than the rows assume.
    game.harness().setUtcOffset(8 * 3600);
    Player* role = Player::create();
    // The player id is part of the setting's key, so it decides which saved trade is read.
    role->setPlayerId(eng::Text::create("p-7"));
    MainGameModel::sharedMainGameModel()->setPlayer(role);
    MainGameModel::sharedMainGameModel()->setServerTime(row.now);
    // Another role's saved trade plays no part.
    eng::Settings::shared().setString("free_trade_time-p-8", std::to_string(row.now));
    // The other role's trade was saved at this very moment, so reading it by mistake would make
    // the free rows fail.
    if (row.saved) eng::Settings::shared().setString("free_trade_time-p-7", *row.saved);
    // When no trade is free the result is the current time, not the saved one: saved at 12:30 and
    // asked at 17:59, it is 17:59. The times used here fit an int.
    const int expected = row.free ? -1 : static_cast<int>(row.now);
    EXPECT_EQ(ShopModel::sharedShopModel()->getFreeTradeTime(), expected);
}

std::string at(long time)
{
    return std::to_string(time);
}

// One minute before the noon limit; the times below lie in the afternoon window, in the evening
// window and at 23:00 the day before.
const std::string kMorning = at(kMidnight + 11 * kHour + 59 * kMinute);
const std::string kAfternoon = at(kMidnight + 12 * kHour + 30 * kMinute);
const std::string kEvening = at(kMidnight + 18 * kHour + 5 * kMinute);
const std::string kYesterdayLate = at(kMidnight - 1 * kHour);
// The same day and month at 13:00, one year earlier. The row asks at 13:01, so only the year tells
// the two apart.
const std::string kAYearAgo = at(kMidnight + 13 * kHour - 365 * 24 * kHour);

// Limits are tried from both sides: a trade saved at 12:30 still counts at 17:59 and no longer at
// 18:00. A trade from 23:00 is over at 00:10, although only 70 minutes have passed.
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
