// The fragment screen in a session logged in as "p-1" against the fake game
// server: the enough rule with what is missing, the exchange offer by the
// generic fragment taken, the request 112, and what a done exchange spends
// and shows (the reward card under marker 10000).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Shop/CardLuckydrawNormalLayer.h"
#include "View/Shop/FragmentLayer.h"
#include "engine/draw/TextLabel.h"
#include "models/Fragment.h"
#include "models/FriendModel.h"
#include "models/ShopModel.h"
#include "support/TableTest.h"
#include "tests/Classes/View/Shop/GoodsScreensSession.h"

namespace {

using eng::test::Body;
using eng::test::listOf;
using eng::test::replaced;

constexpr int kAny4 = 10001;
constexpr int kAny5 = 10002;

std::string fragmentBody(const std::string& id, int heroId, int cnt, int need, int genericId, int genericNeed)
{
    return Body()
        .str(id)
        .i32(heroId)
        .str("Hero " + id)
        .str("pieces of a hero")
        .i32(cnt)
        .i32(need)
        .i32(genericId)
        .i32(genericNeed);
}

class Fragments : public eng::test::GoodsScreensSession {
protected:
    /// Answer 110 with `rows` and the generic counts, then the screen.
    FragmentLayer* openList(const std::vector<std::string>& rows, int any4, int any5)
    {
        std::vector<std::string> all = rows;
        all.push_back(fragmentBody("g4", kAny4, any4, 0, 0, 0));
        all.push_back(fragmentBody("g5", kAny5, any5, 0, 0, 0));
        deliver(kCmdFragmentList, listOf(all));
        return open<FragmentLayer>("FragmentLayer", "fragmentLayer.ccbi");
    }
    static ShopModel* shop() { return ShopModel::sharedShopModel(); }
};

TEST_F(Fragments, SevenOfTenSaysWhatIsMissingAndSendsNothing)
{
    FragmentLayer* screen = openList({fragmentBody("f-1", 1004, 7, 10, kAny4, 2)}, 5, 0);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_cnt4Label->text(), "5");
    EXPECT_EQ(screen->_cnt5Label->text(), "0");
    touchRow(screen, 0);
    EXPECT_EQ(alertText(),
              replaced(textOf("alert_info_93"), {{"<cnt1>", "3"}, {"<cnt2>", "0"}, {"<name>", "Hero f-1"}}));
    // A one-button alert without delegate: its OK sends nothing.
    confirm();
    EXPECT_TRUE(sent(kCmdFragmentExchange).empty());
}

// --- the offer and the exchange: a table --------------------------------------
// Columns: the fragment's own count and need, the generic kind and need,
// the generic counts held; the question's key; the row's count after (0:
// gone) and the generic counts after.

struct ExchangeRow {
    std::string name;
    int cnt;
    int need;
    int genericId;
    int genericNeed;
    int any4;
    int any5;
    const char* offer;
    int cntAfter;
    int any4After;
    int any5After;
};

class FragmentExchange : public Fragments, public ::testing::WithParamInterface<ExchangeRow> {};

TEST_P(FragmentExchange, OffersSends112AndSpendsTheFragments)
{
    const ExchangeRow& row = GetParam();
    FragmentLayer* screen =
        openList({fragmentBody("f-1", 1004, row.cnt, row.need, row.genericId, row.genericNeed)}, row.any4, row.any5);
    ASSERT_NE(screen, nullptr);
    touchRow(screen, 0);
    EXPECT_EQ(alertText(), replaced(textOf(row.offer), {{"<cnt1>", std::to_string(row.need)},
                                                        {"<cnt2>", std::to_string(row.genericNeed)},
                                                        {"<name>", "Hero f-1"},
                                                        {"<name2>", "Hero f-1"}}));
    confirm();
    const auto exchanges = sent(kCmdFragmentExchange);
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_EQ(exchanges[0].body, std::string(Body().str("p-1").str("f-1")));

    shop()->setShopItemSeqId(0);
    deliver(kCmdFragmentExchange, Body().u8(1).i32(1004));
    eng::List* left = shop()->getFragmentList();
    if (row.cntAfter == 0) {
        EXPECT_TRUE(left->empty());
    } else {
        ASSERT_EQ(left->size(), 1u);
        EXPECT_EQ(left->at<Fragment>(0)->getCnt(), row.cntAfter);
    }
    EXPECT_EQ(shop()->getCnt4(), row.any4After);
    EXPECT_EQ(shop()->getCnt5(), row.any5After);
    EXPECT_EQ(shop()->getRewardCardDataId(), 1004);
    EXPECT_EQ(shop()->getShopItemSeqId(), FragmentLayer::kCardSourceMarker);
    game.harness().advance(0.8);
    EXPECT_NE(eng::test::shown<CardLuckydrawNormalLayer>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    ByKind, FragmentExchange,
    ::testing::Values(ExchangeRow{"FourStarExact", 10, 10, kAny4, 2, 5, 4, "alert_info_91", 0, 3, 4},
                      ExchangeRow{"FourStarWithRest", 14, 10, 0, 2, 2, 4, "alert_info_91", 4, 0, 4},
                      ExchangeRow{"FiveStarLowersCnt5", 12, 10, kAny5, 3, 5, 3, "alert_info_92", 2, 5, 0}),
    eng::test::RowName());

TEST_F(Fragments, AFiveStarFragmentShortOfGenericOnesCountsThoseHeld)
{
    FragmentLayer* screen = openList({fragmentBody("f-2", 1006, 10, 10, kAny5, 4)}, 9, 1);
    ASSERT_NE(screen, nullptr);
    touchRow(screen, 0);
    EXPECT_EQ(alertText(),
              replaced(textOf("alert_info_94"), {{"<cnt1>", "0"}, {"<cnt2>", "3"}, {"<name>", "Hero f-2"}}));
}

TEST_F(Fragments, ARefusedExchangeChangesNothing)
{
    FragmentLayer* screen = openList({fragmentBody("f-1", 1004, 10, 10, kAny4, 2)}, 5, 0);
    ASSERT_NE(screen, nullptr);
    touchRow(screen, 0);
    confirm();
    deliver(kCmdFragmentExchange, Body().u8(0));
    EXPECT_EQ(shop()->getFragmentList()->size(), 1u);
    EXPECT_EQ(shop()->getCnt4(), 5);
    EXPECT_EQ(eng::test::shown<FragmentLayer>(), screen);
}

TEST_F(Fragments, ReturnLeadsToTheAllRewardsPageOnceWhenItOpenedTheList)
{
    FriendModel::sharedFriendModel()->setIsFromAllRewardList(true);
    ASSERT_NE(openList({}, 0, 0), nullptr);
    EXPECT_EQ(backTarget(), "AllRewardLayer");
    EXPECT_EQ(titleBar()->getTitle()->str(), textOf("title_fragment"));
    // Coming back from the reward card screen still leads on to the all-rewards page.
    ASSERT_NE(open<FragmentLayer>("FragmentLayer", "fragmentLayer.ccbi"), nullptr);
    EXPECT_EQ(backTarget(), "AllRewardLayer");
    titleBar()->onClickReturn(nullptr);
    EXPECT_FALSE(FriendModel::sharedFriendModel()->getIsFromAllRewardList());
}

TEST_F(Fragments, ReturnLeadsToTheShopHubOtherwise)
{
    ASSERT_NE(openList({}, 0, 0), nullptr);
    EXPECT_EQ(backTarget(), "ShopLayer");
}

}  // namespace
