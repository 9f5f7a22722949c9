// The home information answer (1010) as the hub reads it into the models,
// once per login, and what the hub redraws from it.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "engine/core/Int.h"
#include "engine/core/List.h"
#include "engine/draw/TextLabel.h"
#include "models/ConfigDataModel.h"
#include "models/FiveMonsterModel.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/game/Body.h"

namespace {

using eng::test::Body;

// What the models hold of the answer.
struct Stored {
    // The fields stand in the order of the answer's body, and both the rows below and stored()
    // fill them by position. A field moved here has to be moved in all of them.
    bool worldBoss;
    bool evil;
    bool reset4Skills;
    bool firstPay;
    int monthDays;
    bool doubleGold;
    std::vector<int> values;
    int doubleGoldTime;
    int tournamentStart;
};

// Gathers the values from three models into one struct. The list is left empty in the braces and
// filled afterwards, one number for each object in the shop's list.
Stored stored()
{
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    ShopModel* shop = ShopModel::sharedShopModel();
    Stored s{session->getIsWorldBossOpen(),
             session->getIsEvilOpen(),
             session->getIsEvolveCanReset4Skills(),
             shop->getIsFirstPay(),
             shop->getMonthlyCardLastTime(),
             shop->getIsQxDoubleGold(),
             {},
             shop->getQxDoubleGoldTime(),
             FiveMonsterModel::sharedFiveMonsterModel()->getFiveStartTime()};
    // The cast is unchecked, so it depends on the list holding nothing but eng::Int, as seed() and
    // the answer put there.
    for (eng::Object* value : *shop->getQxDoubleGoldList())
        s.values.push_back(static_cast<int>(static_cast<eng::Int*>(value)->value()));
    return s;
}

// The stale state every row starts from.
void seed()
{
    // Values no body in the table sends, so a field that was not reached is told from one that was
    // written: the list 1, 2, 3, the time 111 and the start 222.
    ShopModel* shop = ShopModel::sharedShopModel();
    shop->getQxDoubleGoldList()->clear();
    for (int stale : {1, 2, 3}) shop->getQxDoubleGoldList()->push(eng::Int::create(stale));
    shop->setQxDoubleGoldTime(111);
    shop->setMonthlyCardLastTime(0);
    FiveMonsterModel::sharedFiveMonsterModel()->setFiveStartTime(222);
}

// Columns: the answer's body and what the models hold afterwards.
struct HomeInfoRow {
    std::string name;
    std::string body;
    Stored expected;
};

void PrintTo(const HomeInfoRow& row, std::ostream* out)
{
    *out << row.name;
}

Body fixedFields()
{
    // Nine bytes that fill the first six fields of Stored: world boss and evil open, no reset,
    // first payment on, 12 days, double gold on. The rows append the count, the list and the two
    // times.
    return Body().u8(1).u8(1).u8(0).u8(1).i32(12).u8(1);
}

class HomeInfoTest : public eng::test::HubTest {
protected:
    // A failed ASSERT leaves only this helper and not the test that called it, so callers wrap it
    // in ASSERT_NO_FATAL_FAILURE to stop as well.
    void deliverHomeInfo(const std::string& body)
    {
        game.server().push(kCmdHomeInfo, body);
        ASSERT_TRUE(game.deliver());
    }
};

class HubHomeInfo : public HomeInfoTest, public ::testing::WithParamInterface<HomeInfoRow> {};

TEST_P(HubHomeInfo, StoresEachFieldTheBodyHolds)
{
    const HomeInfoRow& row = GetParam();
    seed();
    // Lowered first, because entering the game may have raised it already; only then does the true
    // below come from this answer. It must rise for cut bodies too.
    MainGameModel::sharedMainGameModel()->setIsGetLoadInfo(false);
    ASSERT_NO_FATAL_FAILURE(deliverHomeInfo(row.body));
    EXPECT_TRUE(MainGameModel::sharedMainGameModel()->getIsGetLoadInfo());
    const Stored s = stored();
    EXPECT_EQ(s.worldBoss, row.expected.worldBoss);
    EXPECT_EQ(s.evil, row.expected.evil);
    EXPECT_EQ(s.reset4Skills, row.expected.reset4Skills);
    EXPECT_EQ(s.firstPay, row.expected.firstPay);
    EXPECT_EQ(s.monthDays, row.expected.monthDays);
    EXPECT_EQ(s.doubleGold, row.expected.doubleGold);
    EXPECT_EQ(s.values, row.expected.values);
    EXPECT_EQ(s.doubleGoldTime, row.expected.doubleGoldTime);
    EXPECT_EQ(s.tournamentStart, row.expected.tournamentStart);
}

// The count decides how the rest is read. A count of 0 or −3 empties the stale list and the two
// times follow directly. With 300 and only eight bytes left, 7 and 9 are kept and the times stay
// 111 and 222. A value cut after two of its four bytes is dropped whole. The last row ends before
// the count, so even the stale list 1, 2, 3 stays.
INSTANTIATE_TEST_SUITE_P(
    Bodies, HubHomeInfo,
    ::testing::Values(HomeInfoRow{"twoValues", fixedFields().i16(2).i32(7).i32(9).i32(500).i32(600),
                                  Stored{true, true, false, true, 12, true, {7, 9}, 500, 600}},
                      HomeInfoRow{"noValuesForZero", fixedFields().i16(0).i32(500).i32(600),
                                  Stored{true, true, false, true, 12, true, {}, 500, 600}},
                      HomeInfoRow{"noValuesForANegativeCount", fixedFields().i16(-3).i32(500).i32(600),
                                  Stored{true, true, false, true, 12, true, {}, 500, 600}},
                      // A count beyond the body: the values it holds, none made up; the
                      // fields after the list cannot be found and keep their values.
                      HomeInfoRow{"aCountBeyondTheBody", fixedFields().i16(300).i32(7).i32(9),
                                  Stored{true, true, false, true, 12, true, {7, 9}, 111, 222}},
                      HomeInfoRow{"aValueCutInHalf", fixedFields().i16(2).i32(7).u8(9).u8(0),
                                  Stored{true, true, false, true, 12, true, {7}, 111, 222}},
                      HomeInfoRow{"cutInTheFixedFields", Body().u8(1).u8(1).u8(1),
                                  Stored{true, true, true, false, 0, false, {1, 2, 3}, 111, 222}}),
    eng::test::RowName());

using HubHomeInfoOnce = eng::test::HubTest;

TEST_F(HubHomeInfoOnce, IsAskedOnTheFirstLoadOfALoginOnly)
{
    ASSERT_TRUE(game.flushRequests());
    const auto first = game.requestsOf(kCmdHomeInfo);
    // Fatal, because the next line reads the first element, which an empty list does not have.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first.front().body, std::string(Body().str("p-1")));
    ASSERT_NE(reloadHub(), nullptr);
    // The heartbeat is the sentinel: whatever the second load sent has arrived.
    ASSERT_TRUE(game.flushRequests());
    // The requests are counted over the whole session, so still one means that the second load of
    // the hub sent none.
    EXPECT_EQ(game.requestsOf(kCmdHomeInfo).size(), 1u);
}

TEST_F(HomeInfoTest, TheFirstPaymentIconPulsesWhileTheOfferStandsAndHidesWithout)
{
    eng::Node* icon = hub()->_monthCardNode;
    ASSERT_NE(icon, nullptr);
    // The fourth byte is the first-payment flag, the only field set here. The second answer
    // differs in that byte alone, so the icon's change comes from it.
    ASSERT_NO_FATAL_FAILURE(deliverHomeInfo(Body().u8(0).u8(0).u8(0).u8(1).i32(0).u8(0).i16(0).i32(0).i32(0)));
    EXPECT_TRUE(icon->isVisible());
    // Exactly one action: the pulse must run and must not be started twice. When the offer ends it
    // has to be stopped as well as hidden, hence the 0 at the end.
    EXPECT_EQ(icon->actionCount(), 1u);
    game.harness().advance(0.3);
    EXPECT_FLOAT_EQ(icon->scale(), 1.2f);
    ASSERT_NO_FATAL_FAILURE(deliverHomeInfo(Body().u8(0).u8(0).u8(0).u8(0).i32(0).u8(0).i16(0).i32(0).i32(0)));
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(icon->actionCount(), 0u);
}

// Columns: the month-card days the answer brings, the label's text and
// whether it turns red.
struct MonthRow {
    std::string name;
    int days;
    bool textSet;
    bool red;
};

void PrintTo(const MonthRow& row, std::ostream* out)
{
    *out << row.name;
}

class HubMonthLabel : public HomeInfoTest, public ::testing::WithParamInterface<MonthRow> {};

TEST_P(HubMonthLabel, ShowsTheDaysRedWhenFew)
{
    const MonthRow& row = GetParam();
    eng::TextLabel* label = hub()->_monthLabel;
    ASSERT_NE(label, nullptr);
    // Text and colour of the layout are taken before the answer arrives, since the rows that
    // expect no change are compared with them.
    const std::string layoutText = label->text();
    const eng::Rgb layoutColor = label->color();
    ASSERT_NO_FATAL_FAILURE(deliverHomeInfo(Body().u8(0).u8(0).u8(0).u8(0).i32(row.days).u8(0).i16(0).i32(0).i32(0)));
    std::string expected = ConfigDataModel::shareConfigDataModel()->getText("text_info_187");
    // Replaces the five characters of the marker with the days, so 3 puts "3" in its place. The
    // text must contain the marker: without it, find gives npos and replace throws.
    expected.replace(expected.find("<day>"), 5, std::to_string(row.days));
    EXPECT_EQ(label->text(), row.textSet ? expected : layoutText);
    const eng::Rgb red{236, 28, 14};
    EXPECT_EQ(label->color(), row.red ? red : layoutColor);
}

// Three days are still red and four are not, which fixes the limit. Zero days leaves both the text
// and the colour of the layout.
INSTANTIATE_TEST_SUITE_P(Days, HubMonthLabel,
                         ::testing::Values(MonthRow{"threeDaysRed", 3, true, true},
                                           MonthRow{"oneDayRed", 1, true, true},
                                           MonthRow{"fourDaysLayoutColour", 4, true, false},
                                           MonthRow{"noDaysLayoutText", 0, false, false}),
                         eng::test::RowName());

// Columns: the player's highest level, the boss flag of the answer, and
// whether the daily button gets the particle.
struct BossRow {
    std::string name;
    int maxLevel;
    bool open;
    bool particle;
};

void PrintTo(const BossRow& row, std::ostream* out)
{
    *out << row.name;
}

class HubBossParticle : public HomeInfoTest, public ::testing::WithParamInterface<BossRow> {};

TEST_P(HubBossParticle, SitsOnTheDailyButtonWhenTheBossIsOpenAbove200)
{
    const BossRow& row = GetParam();
    // The level is set before the answer is delivered, because the hub decides about the particle
    // when it reads the flag.
    me()->setMaxLevelId(row.maxLevel);
    ASSERT_NO_FATAL_FAILURE(
        deliverHomeInfo(Body().u8(row.open ? 1 : 0).u8(0).u8(0).u8(0).i32(0).u8(0).i16(0).i32(0).i32(0)));
    ASSERT_NE(hub()->_dailyItem, nullptr);
    eng::Node* particle = hub()->_dailyItem->childByTag(HomeLayer::kBossParticleTag);
    EXPECT_EQ(particle != nullptr, row.particle);
    if (particle != nullptr) EXPECT_EQ(particle->position(), eng::Point(25, 55));
    // The next load shows it from the stored flag.
    HomeLayer* again = reloadHub();
    ASSERT_NE(again, nullptr);
    // The home information is asked for once per login, so no new answer brings the flag here; the
    // new hub has to take it from the model together with the level.
    EXPECT_EQ(again->_dailyItem->childByTag(HomeLayer::kBossParticleTag) != nullptr, row.particle);
}

// Level 200 is not enough and 201 is, and at 201 a closed boss still gives no particle, so both
// conditions are needed.
INSTANTIATE_TEST_SUITE_P(Levels, HubBossParticle,
                         ::testing::Values(BossRow{"openAt201", 201, true, true},
                                           BossRow{"openAt200", 200, true, false},
                                           BossRow{"closedAt201", 201, false, false}),
                         eng::test::RowName());

}  // namespace
