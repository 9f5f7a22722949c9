// The silver trade screen of a session against the fake game server: the
// silver per trade, the free trade's windows and countdown, the gold trades
// within the VIP level's count, and the bytes of 292 and 287 with what their
// answers change.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "HubFixture.h"
#include "View/Home/TradeLayer.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "View/Shop/VipLayer.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/TextLabel.h"
#include "engine/storage/Settings.h"
#include "engine/ui/MenuItem.h"
#include "models/ConfigDataModel.h"
#include "models/Shop/VipData.h"
#include "models/ShopModel.h"
#include "models/TradeData.h"
#include "models/VipPriceData.h"
#include "net/Command.h"
#include "support/game/Body.h"

namespace {

using eng::test::Body;

// Drives the trade screen inside a running hub session while a fake game server plays the other
// side. The fixture fills the config tables, the role and the shop price; a test then sets the
// clock, opens the screen, queues the server's answer, clicks, and lets the session deliver the
// exchange. Results are read back from the bytes sent, the models, the saved settings, and the
// screen with its alerts. The server time is shared state that runs on while the harness advances,
// so a test that needs an exact countdown sets it again after opening.
constexpr int kVipLevel = 3;
// Joins the VIP row to its price steps: setRates stores it as the row's price id and SetUp files
// the steps under the same key, so the two uses must stay equal.
constexpr int kPriceGroup = 7;
// 2026-03-10 00:00:00 UTC; the harness runs the local zone at UTC.
constexpr long kDay = 1773100800;
constexpr long kHour = 3600;

// Turns a clock time of that day into server seconds: at(11, 59, 30) is kDay + 43170. Nothing is
// range-checked; an earlier day is reached by subtracting 24 * kHour.
long at(int h, int m, int s)
{
    return kDay + h * kHour + m * 60 + s;
}

class TradeScreenTest : public eng::test::HubTest {
protected:
    // Leaves a role at VIP level 3 with no gold trades used, ten allowed, and the clock at 9:00.
    // Tests override single values afterwards, before they open the screen.
    void SetUp() override
    {
        HubTest::SetUp();
        setRates(1000, 2500, 10);
        auto* step = VipPriceData::create();
        step->setPriceGroupId(kPriceGroup);
        // One step spans the first to the fiftieth trade, so a single trade costs 20 gold whether
        // it is the day's first or fifth.
        step->setCntMin(1);
        step->setCntMax(50);
        step->setPrice(20);
        auto* steps = eng::List::create();
        steps->push(step);
        ConfigDataModel::shareConfigDataModel()->getVipPriceDict()->set(kPriceGroup, steps);
        me()->setVipLevel(kVipLevel);
        me()->setVipTrade(0);
        // Deliberately not ten times the single price: 180 against 200 shows that the confirmation
        // takes the ten trades' price from the shop model.
        ShopModel::sharedShopModel()->setPrice10Trade(180);
        setNow(at(9, 0, 0));
    }
    // Replaces the trade row of the role's current level and the VIP row of kVipLevel. Both are
    // looked up by key, so a test that changes the role's level has to call this again. levyPlus
    // is in ten-thousandths: 2500 adds a quarter.
    void setRates(int gain, int levyPlus, int levyCnt)
    {
        ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
        auto* trade = TradeData::create();
        trade->setRoleLevel(me()->getLevel());
        trade->setGain(gain);
        config->getTradeDict()->set(me()->getLevel(), trade);
        auto* vip = VipData::create();
        vip->setLevyPlus(levyPlus);
        vip->setLevyCnt(levyCnt);
        vip->setLevyPriceId(kPriceGroup);
        config->getVipDict()->set(kVipLevel, vip);
    }
    void setNow(long t) { MainGameModel::sharedMainGameModel()->setServerTime(t); }
    // Writes the time under the key that ends in the role's id, p-1, as if an earlier session had
    // traded. It must run before open() for the screen to start from it. The assertion only leaves
    // this helper, so a caller that must stop too wraps the call in ASSERT_NO_FATAL_FAILURE.
    void saveFreeTrade(long t)
    {
        eng::Settings::shared().setString("free_trade_time-p-1", std::to_string(t));
        ASSERT_TRUE(eng::Settings::shared().flush());
    }
    // Goes through the hub's own layer change and waits for the slide-in, so a second or two of
    // server time has passed when it returns. The result can be null and is checked by the tests.
    TradeLayer* open()
    {
        hub()->changeLayerWithAction("TradeLayer", "tradeLayer.ccbi");
        return eng::test::arriveAt<TradeLayer>(game.harness(), "the trade screen");
    }
    /// The alert's OK, pressed; false when no alert shows.
    [[nodiscard]] bool pressAlertOk()
    {
        // The cast turns both a missing child and a child of another type into null, so either one
        // is reported as no alert.
        auto* alert = dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
        if (alert == nullptr) return false;
        // The answer is taken at once; the box closes over the next frames.
        alert->onClickOK(nullptr);
        return true;
    }
};

TEST_F(TradeScreenTest, ShowsTheSilverOfOneTradeWithTheVipBonus)
{
    struct Rate {
        int gain;
        int levyPlus;
        const char* shown;
    };
    // 1000 with 2500 gives 1000 * 12500 / 10000 = 1250. The last row pins the rounding: 999 *
    // 13333 / 10000 is 1331.97, and the fraction is dropped.
    for (const Rate& rate : {Rate{1000, 2500, "1250"}, Rate{1000, 0, "1000"}, Rate{999, 3333, "1331"}}) {
        setRates(rate.gain, rate.levyPlus, 10);
        EXPECT_EQ(TradeLayer::silverPerTrade(), std::stoi(rate.shown)) << rate.gain << " " << rate.levyPlus;
    }
    // Puts the first rates back, since the loop left 999 and 3333 in the tables and the label is
    // expected to show 1250.
    setRates(1000, 2500, 10);
    TradeLayer* trade = open();
    ASSERT_NE(trade, nullptr);
    ASSERT_NE(trade->_silverLabel, nullptr);
    EXPECT_EQ(trade->_silverLabel->text(), "1250");
    // The prices keep the layout's texts until a gold trades' answer brings them.
    EXPECT_EQ(trade->_price1Label->text(), "--");
}

// Columns: the saved free trade (none: never traded), the server time the
// screen opens at, then the countdown shown (0: the free trade is offered).
struct WindowRow {
    std::string name;
    // Empty differs from a time long past: no setting is written at all.
    std::optional<long> saved;
    long now;
    // Seconds left at the moment of opening, before the slide-in takes its share.
    int countDown;
};

void PrintTo(const WindowRow& row, std::ostream* out)
{
    *out << row.name;
}

class FreeTradeWindows : public TradeScreenTest, public ::testing::WithParamInterface<WindowRow> {};

// Together the rows place window starts at noon, 18:00 and midnight. A trade saved in an earlier
// window leaves the free trade open; one saved in the current window closes it until the next
// start.
TEST_P(FreeTradeWindows, TheFreeTradeIsOfferedOncePerWindow)
{
    const WindowRow& row = GetParam();
    if (row.saved) ASSERT_NO_FATAL_FAILURE(saveFreeTrade(*row.saved));
    setNow(row.now);
    // The static calculation knows only a time, not whether a trade was made, so it is compared
    // just where the trade happened at the opening time: 30 s before noon, and 17400 s from 19:10
    // to midnight.
    if (row.saved && *row.saved == row.now) EXPECT_EQ(TradeLayer::secondsToNextWindow(row.now), row.countDown);
    TradeLayer* trade = open();
    ASSERT_NE(trade, nullptr);
    // The screen has counted down the second or two its slide-in took.
    EXPECT_LE(trade->getCountDown(), row.countDown);
    // The lower bound allows for the slide-in: a row of 30 may read 28 to 30 here.
    EXPECT_GE(trade->getCountDown(), row.countDown - 2);
    EXPECT_EQ(trade->_freeMenuItem->isEnabled(), row.countDown == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FreeTradeWindows,
    ::testing::Values(WindowRow{"neverTraded", std::nullopt, at(8, 0, 0), 0},
                      WindowRow{"yesterdayEveningThisMorning", at(20, 0, 0) - 24 * kHour, at(8, 0, 0), 0},
                      WindowRow{"morningTradeAtNoon", at(10, 0, 0), at(12, 0, 1), 0},
                      WindowRow{"halfAMinuteBeforeNoon", at(11, 59, 30), at(11, 59, 30), 30},
                      WindowRow{"afternoonTradeInTheEvening", at(13, 0, 0), at(17, 0, 0), 3600},
                      WindowRow{"eveningRunsToMidnight", at(19, 10, 0), at(19, 10, 0), 4 * 3600 + 50 * 60}),
    [](const ::testing::TestParamInfo<WindowRow>& info) { return info.param.name; });

TEST_F(TradeScreenTest, AGrantedFreeTradeIsSavedAndCountsDownToTheNextWindow)
{
    setNow(at(11, 59, 30));
    TradeLayer* trade = open();
    ASSERT_NE(trade, nullptr);
    // Opening moved the clock on, so it is set back to make the saved time and the 30 seconds
    // exact.
    setNow(at(11, 59, 30));
    // The leading 1 marks the trade as granted and the last number is the silver the alert
    // reports. The answer is queued before the click, because the click is what sends the request.
    game.server().answer(kCmdTrade, Body().u8(1).i32(0).i32(1250));
    trade->onClickFreeTrade(nullptr);
    ASSERT_TRUE(game.deliver());
    // The role's id is followed by the kind of trade: 1 for the free one, 2 for a gold one.
    EXPECT_EQ(game.requestsOf(kCmdTrade)[0].body, Body().str("p-1").i32(1).bytes());
    EXPECT_EQ(alertText(), "The trade brought you 1250 silver.");
    EXPECT_EQ(eng::Settings::shared().getString("free_trade_time-p-1"), std::to_string(at(11, 59, 30)));
    EXPECT_FALSE(trade->_freeMenuItem->isEnabled());
    EXPECT_EQ(trade->getCountDown(), 30);
    EXPECT_EQ(me()->getVipTrade(), 0);

    game.harness().advance(10.0);
    EXPECT_FALSE(trade->_freeMenuItem->isEnabled());
    // 30 less the 10 seconds advanced is 20, with one tick of slack either way.
    EXPECT_LE(trade->getCountDown(), 21);
    EXPECT_GE(trade->getCountDown(), 19);
    // 31 seconds in all carry the clock past noon, one more than the countdown needs.
    game.harness().advance(21.0);
    EXPECT_TRUE(trade->_freeMenuItem->isEnabled());
    EXPECT_EQ(trade->_freeMenuItemLabel->text(), "Free trade");
}

// Guards against reopening the button only when a tick sees exactly zero. The jump lands 187
// seconds after noon, so the tick has to accept a window that began earlier, and the countdown
// must end at 0 rather than below it.
TEST_F(TradeScreenTest, TheFreeTradeComesBackWhenNoTickLandsOnTheWindowsFirstSecond)
{
    saveFreeTrade(at(11, 59, 30));
    setNow(at(11, 59, 30));
    TradeLayer* trade = open();
    ASSERT_NE(trade, nullptr);
    ASSERT_FALSE(trade->_freeMenuItem->isEnabled());
    // The app was away: the clock passed noon between two ticks.
    setNow(at(12, 3, 7));
    // Just over a second, enough for one tick of the countdown.
    game.harness().advance(1.1);
    EXPECT_TRUE(trade->_freeMenuItem->isEnabled());
    EXPECT_EQ(trade->_freeMenuItemLabel->text(), "Free trade");
    EXPECT_EQ(trade->getCountDown(), 0);
}

TEST_F(TradeScreenTest, ARefusedFreeTradeCountsDownFromNow)
{
    TradeLayer* trade = open();
    ASSERT_NE(trade, nullptr);
    setNow(at(17, 0, 0));
    // A refusal is the single byte 0, with no fields after it.
    game.server().answer(kCmdTrade, Body().u8(0));
    trade->onClickFreeTrade(nullptr);
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(alertText(), "");
    EXPECT_FALSE(trade->_freeMenuItem->isEnabled());
    // From 17:00 to the window at 18:00. The button closes although no trade was granted, so the
    // countdown comes from the current time and not from a saved one.
    EXPECT_EQ(trade->getCountDown(), 3600);
    EXPECT_EQ(eng::Settings::shared().getString("free_trade_time-p-1"), "");
}

TEST_F(TradeScreenTest, OneGoldTradeIsConfirmedAtItsPriceSentAndCounted)
{
    me()->setVipTrade(4);
    TradeLayer* trade = open();
    ASSERT_NE(trade, nullptr);
    trade->onClickGoldTrade(nullptr);
    EXPECT_EQ(trade->getAlertKind(), TradeLayer::kAlertConfirmOne);
    EXPECT_EQ(alertText(), "Trade once for 20 gold?");
    // 1800 differs from the 1250 the screen calculates, which proves that the alert reports the
    // server's figure.
    game.server().answer(kCmdTrade, Body().u8(1).i32(0).i32(1800));
    ASSERT_TRUE(pressAlertOk());
    ASSERT_TRUE(game.deliver());
    // Gives the confirmation time to close, so that the alert read below is the one with the
    // result.
    game.harness().advance(0.2);
    EXPECT_EQ(game.requestsOf(kCmdTrade)[0].body, Body().str("p-1").i32(2).bytes());
    EXPECT_EQ(me()->getVipTrade(), 5);
    EXPECT_EQ(alertText(), "The trade brought you 1800 silver.");
    // A gold trade leaves the free trade alone.
    EXPECT_TRUE(trade->_freeMenuItem->isEnabled());
    EXPECT_EQ(eng::Settings::shared().getString("free_trade_time-p-1"), "");
}

TEST_F(TradeScreenTest, ARefusedGoldTradeCountsNothing)
{
    TradeLayer* trade = open();
    ASSERT_NE(trade, nullptr);
    trade->onClickGoldTrade(nullptr);
    game.server().answer(kCmdTrade, Body().u8(0));
    ASSERT_TRUE(pressAlertOk());
    ASSERT_TRUE(game.deliver());
    game.harness().advance(0.2);
    // The count rises with a granted answer, not with the press of OK.
    EXPECT_EQ(me()->getVipTrade(), 0);
    EXPECT_EQ(alertText(), "");
}

// Columns: the day's gold trades allowed and used, the button, then the
// alert kind it raises.
struct LimitRow {
    std::string name;
    int levyCnt;
    int used;
    bool ten;
    int alertKind;
};

void PrintTo(const LimitRow& row, std::ostream* out)
{
    *out << row.name;
}

class GoldTradeLimits : public TradeScreenTest, public ::testing::WithParamInterface<LimitRow> {};

// The limit is reached once the used trades equal the allowed ones, so 0 of 0 and 10 of 10 raise
// it while 9 of 10 does not. OK then leads to the VIP screen instead of sending a trade.
TEST_P(GoldTradeLimits, TradesAtTheLimitOfferTheVipScreenInstead)
{
    const LimitRow& row = GetParam();
    setRates(1000, 2500, row.levyCnt);
    me()->setVipTrade(row.used);
    TradeLayer* trade = open();
    ASSERT_NE(trade, nullptr);
    if (row.ten) {
        trade->onClickGoldTenTrade(nullptr);
    } else {
        trade->onClickGoldTrade(nullptr);
    }
    EXPECT_EQ(trade->getAlertKind(), row.alertKind);
    // The rows that end in a confirmation stop here; sending is covered by the tests of one and of
    // ten trades.
    if (row.alertKind != TradeLayer::kAlertLimit) return;
    EXPECT_EQ(alertText(), "You have used today's gold trades.\nA higher VIP level trades more often.");
    ASSERT_TRUE(pressAlertOk());
    EXPECT_NE(eng::test::arriveAt<VipLayer>(game.harness(), "the VIP screen"), nullptr);
    // Anything still queued has to reach the server first, or the two empty lists would prove
    // nothing.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdTrade).empty());
    EXPECT_TRUE(game.requestsOf(kCmdVipTradeTen).empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, GoldTradeLimits,
                         ::testing::Values(LimitRow{"noneAllowedOne", 0, 0, false, TradeLayer::kAlertLimit},
                                           LimitRow{"noneAllowedTen", 0, 0, true, TradeLayer::kAlertLimit},
                                           LimitRow{"allUsedOne", 10, 10, false, TradeLayer::kAlertLimit},
                                           LimitRow{"oneLeftOne", 10, 9, false, TradeLayer::kAlertConfirmOne},
                                           LimitRow{"oneLeftTenAsksTheServer", 10, 9, true,
                                                    TradeLayer::kAlertConfirmTen}),
                         [](const ::testing::TestParamInfo<LimitRow>& info) { return info.param.name; });

/// The answer of ten gold trades with multipliers 1.0, 1.5 and 2.0 in turn.
std::string tenTrades()
{
    Body body;
    // Granted, then the new prices for one and for ten trades, 30 and 280, and the number of
    // results that follow.
    body.u8(1).i32(0).i32(30).i32(280).i16(10);
    const int multipliers[] = {10000, 15000, 20000};
    // Each result is a pair of silver and multiplier, the latter in ten-thousandths: 1250 * 15000
    // / 10000 = 1875. The cycle of three yields 1250 four times, 1875 and 2500 three times each.
    for (int k = 0; k < 10; ++k) body.i32(1250 * multipliers[k % 3] / 10000).i32(multipliers[k % 3]);
    return body.bytes();
}

/// The trade results' texts the preview shows, in order.
std::vector<std::string> previewTexts(const PreviewInfoLayer* preview)
{
    std::vector<std::string> texts;
    // Visits a node before its children, which gives the order of the texts. Only the label's own
    // visibility counts, so a label under a hidden parent is still listed. The lambda is held in a
    // std::function so that it can call itself.
    std::function<void(const eng::Node*)> walk = [&](const eng::Node* node) {
        if (const auto* label = dynamic_cast<const eng::TextLabel*>(node)) {
            if (label->isVisible() && !label->text().empty()) texts.push_back(label->text());
        }
        for (const eng::Node* child : node->children()) walk(child);
    };
    if (preview->_typeNode4 != nullptr) walk(preview->_typeNode4);
    return texts;
}

TEST_F(TradeScreenTest, TenGoldTradesAreSentAndTheirResultsListedWithTheNewPrices)
{
    me()->setVipTrade(9);
    TradeLayer* trade = open();
    ASSERT_NE(trade, nullptr);
    trade->onClickGoldTenTrade(nullptr);
    EXPECT_EQ(alertText(), "Trade ten times for 180 gold?");
    game.server().answer(kCmdVipTradeTen, tenTrades());
    ASSERT_TRUE(pressAlertOk());
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(game.requestsOf(kCmdVipTradeTen)[0].body, Body().str("p-1").bytes());
    // 9 plus the ten results, which may pass the allowed ten.
    EXPECT_EQ(me()->getVipTrade(), 19);
    EXPECT_EQ(ShopModel::sharedShopModel()->getPrice1Trade(), 30);
    EXPECT_EQ(ShopModel::sharedShopModel()->getPrice10Trade(), 280);
    EXPECT_EQ(trade->_price1Label->text(), "30gold");
    EXPECT_EQ(trade->_price2Label->text(), "280gold");
    PreviewInfoLayer* preview = nullptr;
    for (eng::Node* child : eng::test::mainScene()->children()) {
        if (auto* found = dynamic_cast<PreviewInfoLayer*>(child)) preview = found;
    }
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->tag(), TradeLayer::kPreviewTag);
    EXPECT_EQ(preview->zOrder(), TradeLayer::kPreviewTag);
    const std::vector<std::string> texts = previewTexts(preview);
    int gains = 0;
    // rfind from position 0 matches only at the start of the text, so this counts the labels that
    // begin with the gain's prefix.
    for (const std::string& shown : texts) gains += shown.rfind("Silver +", 0) == 0 ? 1 : 0;
    EXPECT_EQ(gains, 10);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Silver +1875"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1.5x"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2.0x"), texts.end());
}

// Here the results arrive without a click, so the open screen has to take them from the push
// itself. The count rises by the number of results listed, one here, not by a fixed ten.
TEST_F(TradeScreenTest, PushedGoldTradeResultsCountOnAnOpenScreenAndARefusalChangesNothing)
{
    TradeLayer* trade = open();
    ASSERT_NE(trade, nullptr);
    game.server().push(kCmdVipTradeResults, Body().u8(0).bytes());
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(me()->getVipTrade(), 0);
    EXPECT_EQ(trade->_price1Label->text(), "--");
    game.server().push(kCmdVipTradeResults, Body().u8(1).i32(0).i32(25).i32(230).i16(1).i32(1250).i32(10000).bytes());
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(me()->getVipTrade(), 1);
    EXPECT_EQ(trade->_price1Label->text(), "25gold");
}

}  // namespace
