// The PK ranking on the paged list, in a session logged in against the
// fake game server: the page it opens on (the player's own or the first),
// the neighbour pages the held ranks allow, the player's row scrolled into
// view, and the further pages asked for after a turn (command 414) with
// touch off until they arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "View/BaseLayer.h"
#include "View/Pk/PkRankLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/Int.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableView.h"
#include "models/PkModel.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "util/TripleTableView.h"

namespace {

using eng::test::Body;

class PkRankFixture {
public:
    void enter()
    {
        ASSERT_TRUE(game.enterGame());
        main = MainGameController::sharedMainGameController();
        ASSERT_NE(main, nullptr);
        game.harness().advance(0.5);
    }
    /// The ranks held so far.
    static void hold(const std::vector<int>& ranks)
    {
        for (int rank : ranks) PkModel::sharedPkModel()->getRankDic()->set(rank, eng::Int::create(rank));
    }
    static void ranking(int mode, int myRank, int total)
    {
        PkModel* pk = PkModel::sharedPkModel();
        pk->setMode(mode);
        pk->setMyRank(myRank);
        pk->setMaxRankCnt(total);
    }
    PkRankLayer* open()
    {
        auto* screen = dynamic_cast<BaseLayer*>(main->getCurLayer());
        if (screen == nullptr) return nullptr;
        screen->changeLayerWithAction("PkRankLayer", "pkRankLayer.ccbi");
        game.harness().advance(0.8);
        return dynamic_cast<PkRankLayer*>(main->getCurLayer());
    }
    eng::TableView* table(PkRankLayer* screen, int tag) const { return screen->pagedList()->tableWithTag(tag); }
    /// A quick swipe of 80 points (the last 40 of them dragging): left
    /// turns forward, right back.
    void swipe(bool forward)
    {
        eng::test::Harness& h = game.harness();
        h.step(h.drag({160, 200}, {forward ? 80.0f : 240.0f, 200}, 4));
        h.advance(TripleTableView::kSnapSeconds + 0.1);
    }

    eng::test::GameSession game;
    MainGameController* main = nullptr;
};

// --- the page it opens on ------------------------------------------------------

// Columns: mode, own rank, ranking length, ranks held; then the page the
// list opens on and whether it has a next and a previous page.
struct OpenRow {
    std::string name;
    int mode;
    int myRank;
    int total;
    std::vector<int> held;
    int page;
    bool next;
    bool prev;
};

class PkRankOpens : public PkRankFixture, public ::testing::TestWithParam<OpenRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(PkRankOpens, OnThePageOfItsModeWithTheNeighboursTheHeldRanksAllow)
{
    const OpenRow& row = GetParam();
    ranking(row.mode, row.myRank, row.total);
    hold(row.held);
    PkRankLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    TripleTableView* list = screen->pagedList();
    EXPECT_EQ(list->getPageCount(), row.page);
    EXPECT_EQ(list->getTotalUnitCount(), row.total);
    EXPECT_EQ(table(screen, TripleTableView::kNextTableTag) != nullptr, row.next);
    EXPECT_EQ(list->childByTag(TripleTableView::kRightArrowTag)->isVisible(), row.next);
    EXPECT_EQ(table(screen, TripleTableView::kPrevTableTag) != nullptr, row.prev);
    EXPECT_EQ(list->childByTag(TripleTableView::kLeftArrowTag)->isVisible(), row.prev);
    // The page bar (the bag count) has no place on the ranking.
    EXPECT_FALSE(list->childByTag(TripleTableView::kPageBarTag)->isVisible());
    EXPECT_EQ(list->tag(), BaseLayer::kPagedTableTag);
    // The entry has ended: the list takes touches.
    EXPECT_TRUE(screen->isTouchEnabled());
    EXPECT_TRUE(table(screen, TripleTableView::kCurTableTag)->isTouchEnabled());
    EXPECT_EQ(main->getTitleLayer()->_titleLabel->text(), "Pk rank");
    EXPECT_EQ(main->getTitleLayer()->getLayerName()->str(), "PkSoloLayer");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PkRankOpens,
    ::testing::Values(OpenRow{"firstPageOfMany", PkRankLayer::kModeFirstPage, 45, 100, {}, 1, true, false},
                      OpenRow{"firstPageOfOne", PkRankLayer::kModeFirstPage, 5, 20, {}, 1, false, false},
                      OpenRow{"ownPageWithTheNextHeld", PkRankLayer::kModeMyRank, 45, 100, {41, 61}, 3, true, true},
                      OpenRow{"ownPageWithoutTheNext", PkRankLayer::kModeMyRank, 45, 100, {41, 60}, 3, false, true},
                      OpenRow{"ownRankOnAPageBoundary", PkRankLayer::kModeMyRank, 40, 100, {21, 41}, 2, true, true},
                      OpenRow{"ownRankOnTheFirstPage", PkRankLayer::kModeMyRank, 7, 100, {1}, 1, true, false},
                      OpenRow{"noOwnRankYet", PkRankLayer::kModeMyRank, 0, 100, {}, 1, true, false},
                      OpenRow{"corruptOwnRank", PkRankLayer::kModeMyRank, -45, 100, {}, 1, true, false}),
    eng::test::RowName());

class PkRankTest : public PkRankFixture, public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_F(PkRankTest, TheTablesHoldTwentyRowsAPageAndTheRestOnTheLast)
{
    ranking(PkRankLayer::kModeMyRank, 45, 50);
    hold({41, 61});
    PkRankLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->numberOfCellsInTableView(table(screen, TripleTableView::kPrevTableTag)), 20);
    EXPECT_EQ(screen->numberOfCellsInTableView(table(screen, TripleTableView::kCurTableTag)), 10);
}

TEST_F(PkRankTest, TheOwnRowIsScrolledIntoView)
{
    // Rank 55: the 15th row of page 3.
    ranking(PkRankLayer::kModeMyRank, 55, 100);
    hold({41, 61});
    PkRankLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    const std::vector<int> shown = table(screen, TripleTableView::kCurTableTag)->visibleIndices();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(std::find(shown.begin(), shown.end(), 14), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), 0), shown.end());
}

TEST_F(PkRankTest, TurningForwardAsksForThePageAfterTheNextAndWaitsForIt)
{
    ranking(PkRankLayer::kModeFirstPage, 5, 100);
    hold({1, 21});
    PkRankLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    swipe(true);
    ASSERT_EQ(screen->pagedList()->getPageCount(), 2);
    // Page 4 (ranks 61-80) is not held: asked for, and no swipe until it is.
    ASSERT_TRUE(game.waitForCommand(PkRankLayer::kRankListCommand));
    EXPECT_EQ(game.requestsOf(PkRankLayer::kRankListCommand)[0].body, std::string(Body().str("p-1").i32(60).i32(20)));
    EXPECT_FALSE(screen->isTouchEnabled());
    swipe(true);
    EXPECT_EQ(screen->pagedList()->getPageCount(), 2);

    // The answer closes the wait overlay; the ranks it carries are the PK
    // model's to store, and its "got43" tells the screen.
    game.server().push(PkRankLayer::kRankListCommand, Body().i16(0));
    ASSERT_TRUE(game.deliver());
    hold({41, 61});
    PkModel::sharedPkModel()->setMaxRankCnt(120);
    eng::Notifications::shared().post("got43");
    game.harness().step();
    EXPECT_TRUE(screen->isTouchEnabled());
    EXPECT_EQ(screen->pagedList()->getTotalUnitCount(), 120);
    swipe(true);
    EXPECT_EQ(screen->pagedList()->getPageCount(), 3);
    ASSERT_TRUE(game.waitForCommand(PkRankLayer::kRankListCommand, 2));
    EXPECT_EQ(game.requestsOf(PkRankLayer::kRankListCommand)[1].body, std::string(Body().str("p-1").i32(80).i32(20)));
}

TEST_F(PkRankTest, HeldPagesAreNotAskedForAgainAndTurningBackAsksTwoPagesBack)
{
    ranking(PkRankLayer::kModeMyRank, 85, 200);
    // Page 5; pages 3 to 8 held.
    hold({41, 61, 81, 101, 121, 141});
    PkRankLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->pagedList()->getPageCount(), 5);
    swipe(true);
    ASSERT_EQ(screen->pagedList()->getPageCount(), 6);
    EXPECT_TRUE(screen->isTouchEnabled());
    swipe(false);
    swipe(false);
    ASSERT_EQ(screen->pagedList()->getPageCount(), 4);
    // Page 2 (ranks 21-40) is missing.
    ASSERT_TRUE(game.waitForCommand(PkRankLayer::kRankListCommand));
    ASSERT_TRUE(game.flushRequests());
    const auto asks = game.requestsOf(PkRankLayer::kRankListCommand);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].body, std::string(Body().str("p-1").i32(20).i32(20)));
}

TEST_F(PkRankTest, NoPagePastRankOneThousandIsAskedFor)
{
    ranking(PkRankLayer::kModeMyRank, 985, 1000);
    hold({961, 981});
    PkRankLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->pagedList()->getPageCount(), 50);
    swipe(false);
    ASSERT_EQ(screen->pagedList()->getPageCount(), 49);
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(PkRankLayer::kRankListCommand).empty());
    EXPECT_TRUE(screen->isTouchEnabled());
}

}  // namespace
