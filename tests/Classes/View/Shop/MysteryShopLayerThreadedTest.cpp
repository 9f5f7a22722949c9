// The mystery shop and its ranking in a session logged in as "p-1" against
// the fake game server: the question by currency, the purchase request and
// what a done purchase changes (score, count, scroll offset), the granted
// goods by what the row grants, a new list, the ranking's request and rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Pk/PkUnitNode.h"
#include "View/Shop/CardLuckydrawNormalLayer.h"
#include "View/Shop/MysteryShopLayer.h"
#include "View/Shop/MysteryShopRankLayer.h"
#include "engine/draw/TextLabel.h"
#include "models/ShopModel.h"
#include "support/TableTest.h"
#include "support/Widgets.h"
#include "tests/Classes/View/Shop/GoodsScreensSession.h"

namespace {

using eng::test::Body;
using eng::test::goodsBody;
using eng::test::GoodsRow;
using eng::test::listOf;

class MysteryShop : public eng::test::GoodsScreensSession {
protected:
    /// Answer 294 with `score` and `rows`, then the shop opened from the hub.
    MysteryShopLayer* openShop(int score, const std::vector<GoodsRow>& rows)
    {
        // The list is delivered before the screen opens, so the model already holds the rows when
        // the table is first filled.
        shopList(score, rows);
        return open<MysteryShopLayer>("MysteryShopLayer", "mysteryShopLayer.ccbi");
    }
    // Writes the score, the description, then the counted records. Called while the shop is open,
    // it plays the part of a new list arriving.
    void shopList(int score, const std::vector<GoodsRow>& rows)
    {
        std::vector<std::string> records;
        for (const GoodsRow& row : rows) records.push_back(goodsBody(row));
        Body body;
        body.i32(score).str("Goods change every day.").raw(listOf(records));
        deliver(kCmdMysteryShop, body);
    }
    /// Touch, OK and the server's answer `done`.
    void buy(MysteryShopLayer* screen, int idx, int done = 1)
    {
        // The table reports a touch only for a cell in view, so a row further down must be
        // scrolled to before buy is called.
        touchRow(screen, idx);
        confirm();
        // The answer carries no row id, so it applies to the row touched last. With `done` 0 the
        // purchase is refused.
        deliver(kCmdMysteryBuy, Body().u8(done));
    }
    static ShopModel* shop() { return ShopModel::sharedShopModel(); }
    static std::string leftInfo()
    {
        return titleBar() != nullptr && titleBar()->_leftInfoLabel != nullptr ? titleBar()->_leftInfoLabel->text()
                                                                              : std::string("<none>");
    }
};

// --- a purchase: a table -------------------------------------------------------
// Columns: the row bought, the question's text key, the score after a
// purchase from 100, the row's name after.

struct PurchaseRow {
    std::string name;
    GoodsRow goods;
    const char* question;
    // Expected from a start of 100: the row's score is added, and the price is taken off only when
    // the row is paid in score.
    int scoreAfter;
    // A count of -1 shows the bare name; any other count follows it in brackets, one lower after a
    // purchase but not below 0.
    std::string nameAfter;
};

class MysteryPurchase : public MysteryShop, public ::testing::WithParamInterface<PurchaseRow> {};

TEST_P(MysteryPurchase, AsksByCurrencySends296AndAdjustsScoreAndCount)
{
    const PurchaseRow& row = GetParam();
    // The unlimited "Ink" row comes first, so a purchase that acted on row 0 instead of the
    // touched row 1 would be noticed.
    MysteryShopLayer* screen = openShop(100, {GoodsRow{7, "Ink", 1, 2, 0, 1, -1}, row.goods});
    ASSERT_NE(screen, nullptr);
    touchRow(screen, 1);
    EXPECT_EQ(screen->getPendingAction(), MysteryShopLayer::kActionBuy);
    // The expected question is built from the same config text, with the row's name and price put
    // in place of its marks.
    EXPECT_EQ(alertText(), eng::test::replaced(textOf(row.question), {{"<name>", row.goods.name},
                                                                      {"<cnt>", std::to_string(row.goods.price)}}));
    confirm();
    const auto buys = sent(kCmdMysteryBuy);
    ASSERT_EQ(buys.size(), 1u);
    // The request names the goods by id alone; neither price nor count is sent.
    EXPECT_EQ(buys[0].body, std::string(Body().str("p-1").i32(row.goods.id)));

    // Score and count are checked only after this answer, since it is what changes them and not
    // the click on OK.
    deliver(kCmdMysteryBuy, Body().u8(1));
    EXPECT_EQ(shop()->getMysteryScore(), row.scoreAfter);
    EXPECT_EQ(leftInfo(), textOf("text_info_96") + std::to_string(row.scoreAfter));
    EXPECT_EQ(nameAt(screen->table(), 1), row.nameAfter);
    EXPECT_EQ(nameAt(screen->table(), 0), "Ink");
}

// Seal is paid in score: 100 - 30 + 5 = 75. Horse costs 200 silver, which leaves the score alone:
// 100 + 10 = 110, and its count falls from 1 to 0. Scroll gives no score and goes from 3 to 2.
// Jade starts at 0 and stays there, so the count never turns negative, while its 20 score still
// arrives.
INSTANTIATE_TEST_SUITE_P(
    ByCurrency, MysteryPurchase,
    ::testing::Values(
        PurchaseRow{"ScorePriced", GoodsRow{11, "Seal", 30, 6, 5, 1, -1}, "alert_info_96", 75, "Seal"},
        PurchaseRow{"SilverPriced", GoodsRow{12, "Horse", 200, 1, 10, 1, 1}, "alert_info_97", 110, "Horse(0)"},
        PurchaseRow{"PiecePriced", GoodsRow{13, "Scroll", 4, 3, 0, 1, 3}, "alert_info_128", 100, "Scroll(2)"},
        PurchaseRow{"GoldPriced", GoodsRow{14, "Jade", 50, 2, 20, 1, 0}, "alert_info_95", 120, "Jade(0)"}),
    eng::test::RowName());

TEST_F(MysteryShop, ARefusedPurchaseChangesNothing)
{
    MysteryShopLayer* screen = openShop(100, {GoodsRow{11, "Horse", 30, 6, 5, 1, 2}});
    ASSERT_NE(screen, nullptr);
    // Had the purchase gone through, the score would be 75 and the name "Horse(1)", so both checks
    // would catch a change made without looking at the answer.
    buy(screen, 0, 0);
    EXPECT_EQ(shop()->getMysteryScore(), 100);
    EXPECT_EQ(nameAt(screen->table(), 0), "Horse(2)");
}

TEST_F(MysteryShop, ALoweredCountKeepsTheScrollOffset)
{
    std::vector<GoodsRow> rows;
    // Twelve rows with a count of 1 each make the table long enough to scroll, and give the
    // touched row a count that can fall.
    for (int i = 1; i <= 12; ++i) rows.push_back(GoodsRow{i, "Goods " + std::to_string(i), 5, 2, 0, 1, 1});
    MysteryShopLayer* screen = openShop(0, rows);
    ASSERT_NE(screen, nullptr);
    // The offset is chosen for row 8, and the next line but one makes sure that row 9 is in view
    // too, because buy needs its cell.
    const eng::Point scrolled = screen->table()->offsetShowing(8);
    eng::test::scrollTableTo(screen->table(), scrolled);
    ASSERT_NE(rowAt(screen->table(), 9), nullptr);
    EXPECT_EQ(nameAt(screen->table(), 9), "Goods 10(1)");
    buy(screen, 9);
    // The row has to be redrawn to show its new count; a reload that jumped back to the top would
    // change this offset.
    EXPECT_EQ(screen->table()->offset().y, scrolled.y);
    EXPECT_EQ(nameAt(screen->table(), 9), "Goods 10(0)");
    // The count lives in the model's list until the next answer replaces it.
    EXPECT_EQ(shop()->getMysteryShopList()->at<MysteryShopItem>(9)->getCnt(), 0);
}

TEST_F(MysteryShop, RowsTakeTouchesWhileTheScreenSlidesIn)
{
    shopList(0, {GoodsRow{11, "Horse", 30, 2, 0, 1, -1}});
    auto* hub = dynamic_cast<BaseLayer*>(main->getCurLayer());
    ASSERT_NE(hub, nullptr);
    hub->changeLayerWithAction("MysteryShopLayer", "mysteryShopLayer.ccbi");
    eng::test::Harness& h = game.harness();
    // Stepping ends at the first moment the shop is shown, while it still moves. The open helper
    // would not do here, as it advances past the slide.
    ASSERT_TRUE(eng::test::stepUntil(h, [] { return eng::test::shown<MysteryShopLayer>() != nullptr; }));
    auto* screen = eng::test::shown<MysteryShopLayer>();
    ASSERT_TRUE(screen->getIsMoving());
    touchRow(screen, 0);
    EXPECT_NE(alert(), nullptr);
    // The touch made row 11 the current one, so the alert's OK would buy that row.
    EXPECT_EQ(screen->getCurMysteryShopItem()->getId(), 11);
}

// --- the granted goods: a table ---------------------------------------------
// Columns: what the row grants, whether the reward popup shows, whether the
// reward card screen shows (with the card and marker 10005).

struct GrantRow {
    std::string name;
    int type;
    // At most one of popup and card is true in the rows below; a type that is neither items nor
    // card shows nothing.
    bool popup;
    bool card;
};

class MysteryGrant : public MysteryShop, public ::testing::WithParamInterface<GrantRow> {};

TEST_P(MysteryGrant, RoutesGot4ByWhatTheRowGrants)
{
    const GrantRow& row = GetParam();
    MysteryShopLayer* screen = openShop(0, {GoodsRow{21, "Prize", 5, 2, 0, row.type, -1}});
    ASSERT_NE(screen, nullptr);
    // Reset first, so that the marker found afterwards can only come from this grant, and a 0
    // means that none was set.
    shop()->setShopItemSeqId(0);
    buy(screen, 0);
    // The same card reward is pushed for every row, so the different outcomes come from the type
    // of the bought row and not from the reward.
    deliver(kCmdRewardList, eng::test::oneReward(kCard, 1004));
    game.harness().advance(0.8);
    EXPECT_EQ(main->childByTag(BaseController::kRewardPopupTag) != nullptr, row.popup);
    EXPECT_EQ(eng::test::shown<CardLuckydrawNormalLayer>() != nullptr, row.card);
    EXPECT_EQ(shop()->getShopItemSeqId(), row.card ? MysteryShopLayer::kCardSourceMarker : 0);
    // The card id is taken from the reward's item id; it is checked only where the card screen
    // opens.
    if (row.card) EXPECT_EQ(shop()->getRewardCardDataId(), 1004);
}

INSTANTIATE_TEST_SUITE_P(ByType, MysteryGrant,
                         ::testing::Values(GrantRow{"Items", 1, true, false}, GrantRow{"Card", 2, false, true},
                                           GrantRow{"Other", 3, false, false}),
                         eng::test::RowName());

TEST_F(MysteryShop, RewardsBeforeAnyTouchAreIgnored)
{
    // The row is of type 2, which would open the card screen after a purchase. Without a touch
    // there is no current row to route by, so the shop stays and no popup appears.
    MysteryShopLayer* screen = openShop(0, {GoodsRow{21, "Prize", 5, 2, 0, 2, -1}});
    ASSERT_NE(screen, nullptr);
    deliver(kCmdRewardList, eng::test::oneReward(kCard, 1004));
    game.harness().advance(0.8);
    EXPECT_EQ(eng::test::shown<MysteryShopLayer>(), screen);
    EXPECT_EQ(main->childByTag(BaseController::kRewardPopupTag), nullptr);
}

TEST_F(MysteryShop, ANewListReplacesTheRowsAndSaysSo)
{
    // The fields left out take the defaults of GoodsRow, among them a count of -1, so the names
    // show without brackets.
    MysteryShopLayer* screen = openShop(40, {GoodsRow{1, "A"}, GoodsRow{2, "B"}, GoodsRow{3, "C"}});
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->table()->cellCount(), 3);
    EXPECT_EQ(screen->_descLabel->text(), "Goods change every day.");
    // This second list arrives while the shop is open. It replaces the three rows instead of
    // adding to them, and the alert announces it.
    shopList(40, {GoodsRow{9, "Z"}});
    EXPECT_EQ(screen->table()->cellCount(), 1);
    EXPECT_EQ(nameAt(screen->table(), 0), "Z");
    EXPECT_EQ(alertText(), textOf("text_info_1043"));
}

TEST_F(MysteryShop, TheRefreshAnswerIsReadAndNothingSendsTheRefresh)
{
    MysteryShopLayer* screen = openShop(40, {GoodsRow{1, "A", 5, 2, 0, 1, 2}});
    ASSERT_NE(screen, nullptr);
    // The success answer leaves the row as it was: "A" still shows its count of 2.
    deliver(kCmdGoodsRefresh, Body().u8(1));
    EXPECT_EQ(nameAt(screen->table(), 0), "A(2)");
    buy(screen, 0);
    // The requests are flushed before they are counted, so an empty list means that none went out,
    // even after a purchase.
    EXPECT_TRUE(sent(kCmdGoodsRefresh).empty());
    EXPECT_EQ(sent(kCmdMysteryBuy).size(), 1u);
}

TEST_F(MysteryShop, TheTitleBarNamesTheRankingAndLeadsBackToTheHub)
{
    MysteryShopLayer* screen = openShop(40, {GoodsRow{1, "A"}});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(backTarget(), "ShopLayer");
    EXPECT_EQ(titleBar()->_rightMenuItemLabel->text(), textOf("title_menu_mystery_rank"));
    EXPECT_EQ(leftInfo(), textOf("text_info_96") + "40");
    EXPECT_EQ(screen->onClickHelp(), MysteryShopLayer::kHelpTopic);
}

// --- the ranking --------------------------------------------------------------

std::string rankRow(const std::string& id, const std::string& name, int score, int rank)
{
    // Score and rank come last. The three values between name and score are the same for every
    // row, since no test here depends on them.
    return Body().str(id).str(name).i32(1).u8(0).i32(30).i32(score).i32(rank);
}

struct RankRow {
    std::string name;
    // A rank of 0 means that the player is not ranked.
    int rank;
    // "unranked" is a marker of this table, swapped in the test for the config's own text.
    std::string shown;
};

class MysteryRanking : public MysteryShop, public ::testing::WithParamInterface<RankRow> {};

TEST_P(MysteryRanking, TheRightButtonSends298AndTheAnswerOpensTheRanking)
{
    const RankRow& row = GetParam();
    MysteryShopLayer* screen = openShop(40, {GoodsRow{1, "A"}});
    ASSERT_NE(screen, nullptr);
    // The click only sends the request; the ranking opens when the answer arrives, which is why
    // the request is checked before that is pushed.
    screen->onClickRight();
    const auto asks = sent(kCmdMysteryRank);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].body, std::string(Body().str("p-1")));

    Body answer;
    // After the listed rows come the player's own rank and score, here 55, and these fill the two
    // labels.
    answer.raw(listOf({rankRow("q-1", "Cao Cao", 900, 1), rankRow("q-2", "Sun Quan", 700, 2)})).i32(row.rank).i32(55);
    deliver(kCmdMysteryRank, answer);
    auto* ranking = eng::test::arriveAt<MysteryShopRankLayer>(game.harness(), "the mystery ranking");
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->_rankLabel->text(), row.shown == "unranked" ? textOf("text_info_97") : row.shown);
    EXPECT_EQ(ranking->_scoreLabel->text(), "55");
    // The way back leads to the shop and not to the hub, because the ranking was opened from
    // there.
    EXPECT_EQ(backTarget(), "MysteryShopLayer");
    EXPECT_EQ(titleBar()->getSwordMenuDelegate(), nullptr);
    ASSERT_EQ(ranking->table()->cellCount(), 2);
    auto* first = dynamic_cast<PkUnitNode*>(ranking->table()->visibleCell(0)->childByTag(ScreenList::kRowTag));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getRankLabel()->position(), eng::Point(285, 26));
}

INSTANTIATE_TEST_SUITE_P(OwnRank, MysteryRanking,
                         ::testing::Values(RankRow{"Ranked", 3, "3"}, RankRow{"Unranked", 0, "unranked"}),
                         eng::test::RowName());

TEST_F(MysteryShop, TheRightButtonWaitsForTheSlide)
{
    shopList(0, {GoodsRow{1, "A"}});
    auto* hub = dynamic_cast<BaseLayer*>(main->getCurLayer());
    ASSERT_NE(hub, nullptr);
    hub->changeLayerWithAction("MysteryShopLayer", "mysteryShopLayer.ccbi");
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [] { return eng::test::shown<MysteryShopLayer>() != nullptr; }));
    auto* screen = eng::test::shown<MysteryShopLayer>();
    ASSERT_TRUE(screen->getIsMoving());
    // Clicked during the slide, this must send nothing. The second click, after 0.8 seconds, sends
    // the one request counted below.
    screen->onClickRight();
    game.harness().advance(0.8);
    screen->onClickRight();
    EXPECT_EQ(sent(kCmdMysteryRank).size(), 1u);
}

}  // namespace
