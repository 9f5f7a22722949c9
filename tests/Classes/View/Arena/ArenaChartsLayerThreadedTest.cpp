// The arena charts in a session against the fake game server: the rows of
// each page (none before the first or past the last), the rows' contents
// and the title bar's score and rank, the further pages asked for while
// paging right and appended, a drop-down choice that replaces the list, an
// empty answer, and a drop-down index without an entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/Arena/ArenaSignUpFixture.h"
#include "View/Arena/ArenaChartsLayer.h"
#include "View/Arena/ArenaChartsUnitNode.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Arena/ArenaRank.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "util/TripleTableView.h"

namespace {

using eng::test::Body;

// Columns: the rows held, the page; the rows its table has.
struct PageRow {
    std::string name;
    int total;
    // Pages count from 1; zero and negative numbers are allowed here and must give no rows.
    int page;
    int rows;
};

// The row count is a static calculation, so this table needs neither a session nor a screen.
class ArenaChartsPages : public ::testing::TestWithParam<PageRow> {};

TEST_P(ArenaChartsPages, HaveTwentyRowsTheRestOnTheLastAndNoneOutside)
{
    const PageRow& row = GetParam();
    EXPECT_EQ(ArenaPagedLayer::rowsOnPage(row.total, row.page), row.rows);
}

// A page holds twenty rows. Of 45, page 3 gets 45 - 40 = 5 and page 4 nothing, where the plain
// difference would be negative. Of 40, page 3 gets exactly 0, so a full last page is not followed
// by an empty one with rows.
INSTANTIATE_TEST_SUITE_P(Cases, ArenaChartsPages,
                         ::testing::Values(PageRow{"fortyFiveFirst", 45, 1, 20}, PageRow{"fortyFiveSecond", 45, 2, 20},
                                           PageRow{"fortyFiveThird", 45, 3, 5}, PageRow{"fortyFiveFourth", 45, 4, 0},
                                           PageRow{"beforeTheFirst", 45, 0, 0}, PageRow{"wellBefore", 45, -2, 0},
                                           PageRow{"fortyThird", 40, 3, 0}, PageRow{"noneFirst", 0, 1, 0}),
                         eng::test::RowName());

/// A chart row of the answers: "r-k", "Player k", level 10 + k, picture
/// k, rank k, score 1000 - k.
std::string rankRow(int k)
{
    // The order of the fields is the order in which ArenaRank reads them. The model's rows and the
    // server's answers are both built from this, so a change of format is made here once. Row 1
    // has level 11 and score 999.
    return Body()
        .str("r-" + std::to_string(k))
        .str("Player " + std::to_string(k))
        .i32(10 + k)
        .i32(k)
        .i32(k)
        .i32(1000 - k);
}

/// Answer 909 with rows first … first + n - 1, then score and rank.
std::string chartsAnswer(int first, int n, int score = 77, int rank = 5)
{
    Body body;
    // The count is a 16-bit number in front of the rows, while score and rank follow them as
    // 32-bit numbers. chartsAnswer(61, 20) holds rows 61 to 80.
    body.i16(static_cast<short>(n));
    for (int k = first; k < first + n; ++k) body.raw(rankRow(k));
    body.i32(score).i32(rank);
    return body;
}

class ArenaChartsTest : public ::testing::Test, public eng::test::ArenaScreens {
protected:
    /// The model holds rows 1 … n of the famous arena.
    ArenaChartsLayer* openWith(int n)
    {
        setArena(true, 5, 1);
        eng::List* rows = arena()->getArenaCharts();
        // Emptied first, so the model holds exactly the n rows whatever was in it before.
        rows->clear();
        for (int k = 1; k <= n; ++k) {
            ArenaRank* rank = ArenaRank::create();
            eng::Ref<eng::Text> body = eng::Text::create(rankRow(k));
            // The rows are read from bytes as a server answer's would be, so the list starts with
            // what a session would have produced.
            EXPECT_TRUE(rank->initWithData(body.get()));
            rows->push(rank);
        }
        // Opened last, because the screen takes its number of rows from the model.
        return open<ArenaChartsLayer>("ArenaChartsLayer", "arenaChartsLayer.ccbi");
    }
    static eng::TableView* table(ArenaChartsLayer* screen, int tag = TripleTableView::kCurTableTag)
    {
        return screen->pagedList()->tableWithTag(tag);
    }
    static ArenaChartsUnitNode* rowAt(ArenaChartsLayer* screen, int idx)
    {
        // Finds only rows on view; a row further down must be scrolled to first.
        eng::TableCell* cell = table(screen)->visibleCell(idx);
        return cell != nullptr ? dynamic_cast<ArenaChartsUnitNode*>(cell->childByTag(123)) : nullptr;
    }
    static std::string chartName(std::size_t k)
    {
        // A missing row or name gives "?", so a wrong index fails the comparison and does not
        // crash.
        auto* rank = arena()->getArenaCharts()->at<ArenaRank>(k);
        return rank != nullptr && rank->getRoleName() != nullptr ? rank->getRoleName()->str() : "?";
    }
    /// Turns the page right (left), as the gesture does, without stepping.
    static void turnOnly(ArenaChartsLayer* screen, bool right)
    {
        if (right) {
            // Turning already asks the server for more rows where they are needed. Keeping it
            // apart from the sliding lets a test look at the request and the appending flag in
            // between.
            screen->pagedList()->nextpage();
        } else {
            screen->pagedList()->lastpage();
        }
    }
    /// The tables slide into their places.
    void settle(ArenaChartsLayer* screen)
    {
        // Puts the tables in their places for the new page, then lets 0.4 s pass for the slide.
        screen->pagedList()->replaceView();
        game.harness().advance(0.4);
    }
    void turn(ArenaChartsLayer* screen, bool right)
    {
        turnOnly(screen, right);
        settle(screen);
    }
    // The request body: player id, arena kind, the number of rows to skip and the number wanted.
    // Page 4 of the famous arena is kind 1, start 60, count 20.
    static std::string ask(int kind, int start, int count) { return Body().str("p-1").i32(kind).i32(start).i32(count); }
};

TEST_F(ArenaChartsTest, FortyFiveRowsShowTwentyTwentyAndFiveWithTheirPlayers)
{
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(1, kThreeStars)));
    // The test's own pattern with both placeholders, so the label can be compared with a fixed
    // string: 321 and 9 give "score 321 rank 9".
    setText("title_arena_charts_score_rank", "score <value> rank <rank>");
    arena()->setMSocre(321);
    arena()->setMRank(9);
    ArenaChartsLayer* screen = openWith(45);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(main->getTitleLayer()->_titleLabel->text(), text("title_arena_charts"));
    EXPECT_EQ(main->getTitleLayer()->_leftInfoLabel->text(), "score 321 rank 9");
    EXPECT_FALSE(main->getTitleLayer()->_leftMenu->isVisible());
    EXPECT_EQ(screen->total(), 45);
    EXPECT_EQ(table(screen)->cellCount(), 20);
    // The next page's table is off the screen, so its data source is asked for the count directly.
    EXPECT_EQ(screen->numberOfCellsInTableView(table(screen, TripleTableView::kNextTableTag)), 20);
    ArenaChartsUnitNode* first = rowAt(screen, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->_nameLabel->text(), "Player 1");
    EXPECT_EQ(first->_levelLabel->text(), "Lv.11");
    EXPECT_EQ(first->_rankValueLabel->text(), "1");
    EXPECT_EQ(first->_scoreValueLabel->text(), "999");
    turn(screen, true);
    turn(screen, true);
    // Despite its name, getPageCount gives the current page, counted from 1: two turns from page 1
    // make 3.
    ASSERT_EQ(screen->pagedList()->getPageCount(), 3);
    EXPECT_EQ(table(screen)->cellCount(), 5);
    // Scrolls the fifth row into view, as rowAt() finds visible cells only. On page 3 it is number
    // 40 + 5 = 45.
    table(screen)->setOffset(table(screen)->offsetShowing(4));
    ASSERT_NE(rowAt(screen, 4), nullptr);
    EXPECT_EQ(rowAt(screen, 4)->_nameLabel->text(), "Player 45");
    // No table for a fourth page, which does not exist.
    EXPECT_EQ(table(screen, TripleTableView::kNextTableTag), nullptr);
    EXPECT_EQ(screen->numberOfCellsInTableView(table(screen, TripleTableView::kPrevTableTag)), 20);
}

TEST_F(ArenaChartsTest, PagingRightAsksForThePageAfterTheNextAndAppendsIt)
{
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(1, kThreeStars)));
    ArenaChartsLayer* screen = openWith(60);
    ASSERT_NE(screen, nullptr);
    // The answer is prepared before the turn, because the turn itself sends the request.
    game.server().answer(kCmdArenaChartsPage, chartsAnswer(61, 20, 88, 4));
    // From page 1 to 2 the table of page 3 is made; page 4 is not held.
    turnOnly(screen, true);
    ASSERT_TRUE(game.waitForCommand(kCmdArenaChartsPage));
    // The start is 60, the number of rows already held, so the answer continues the list without a
    // gap or an overlap.
    EXPECT_EQ(game.requestsOf(kCmdArenaChartsPage).front().body, ask(1, 60, 20));
    // The flag is up from the request until its answer has been handled, and marks that answer as
    // one to append.
    EXPECT_TRUE(screen->isAppending());
    ASSERT_TRUE(game.deliver());
    settle(screen);
    EXPECT_FALSE(screen->isAppending());
    // 60 + 20 = 80, in the screen and in the paged view alike. The current page stays 2, since
    // appending must not move the reader.
    EXPECT_EQ(screen->total(), 80);
    EXPECT_EQ(screen->pagedList()->getTotalUnitCount(), 80);
    EXPECT_EQ(screen->pagedList()->getPageCount(), 2);
    EXPECT_EQ(chartName(0), "Player 1");
    EXPECT_EQ(chartName(60), "Player 61");
    // The score and rank at the end of a page's answer replace the ones the model held.
    EXPECT_EQ(arena()->getMSocre(), 88);
    EXPECT_EQ(arena()->getMRank(), 4);
    // Back to page 1 asks for nothing; on to page 3 asks for page 5.
    game.server().answer(kCmdArenaChartsPage, chartsAnswer(81, 20));
    turn(screen, false);
    // A request still on its way would escape the count, so the queue is flushed before checking
    // that going back sent none.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_EQ(game.requestsOf(kCmdArenaChartsPage).size(), 1u);
    // From 1 to 2 nothing is asked, because page 4 is held by now. From 2 to 3 page 5 is missing,
    // so the second request starts at 80.
    turn(screen, true);
    turn(screen, true);
    ASSERT_TRUE(game.waitForCommand(kCmdArenaChartsPage, 2));
    EXPECT_EQ(game.requestsOf(kCmdArenaChartsPage).back().body, ask(1, 80, 20));
}

// Columns: the drop-down index and the kind it asks for.
struct KindRow {
    std::string name;
    int index;
    int kind;
};

class ArenaChartsKinds : public ArenaChartsTest, public ::testing::WithParamInterface<KindRow> {};

TEST_P(ArenaChartsKinds, ADropDownChoiceReplacesTheRowsFromPageOne)
{
    const KindRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(1, kThreeStars)));
    ArenaChartsLayer* screen = openWith(45);
    ASSERT_NE(screen, nullptr);
    // Paging to 2 asks for page 4, never answered.
    turn(screen, true);
    // Leaves page 1 first, so the return to it further down can be seen.
    ASSERT_EQ(screen->pagedList()->getPageCount(), 2);
    ASSERT_TRUE(game.waitForCommand(kCmdArenaChartsPage));
    EXPECT_TRUE(screen->isAppending());
    // Set up only after the paging request has gone out, so it serves the choice below. Its rows
    // start at 501, which cannot be mistaken for the old ones.
    game.server().answer(kCmdArenaChartsPage, chartsAnswer(501, 3));
    screen->menuDelegate(row.index);
    ASSERT_TRUE(game.waitForCommand(kCmdArenaChartsPage, 2));
    // A new choice starts at 0 and asks for 60 rows, three pages at once, so the pages ahead are
    // there before any paging.
    EXPECT_EQ(game.requestsOf(kCmdArenaChartsPage).back().body, ask(row.kind, 0, 60));
    ASSERT_TRUE(game.deliver());
    game.harness().advance(0.8);
    EXPECT_EQ(screen->kind(), row.kind);
    // Three and not 48: the rows replace the old ones although the appending flag was still up
    // from the unanswered request.
    EXPECT_EQ(screen->total(), 3);
    ASSERT_EQ(arena()->getArenaCharts()->size(), 3u);
    EXPECT_EQ(chartName(0), "Player 501");
    EXPECT_EQ(screen->pagedList()->getPageCount(), 1);
    EXPECT_EQ(table(screen)->cellCount(), 3);
    EXPECT_EQ(rowAt(screen, 0)->_nameLabel->text(), "Player 501");
}

// The kind is the index plus one. Index 0 is the kind already shown, and choosing it again still
// asks the server and starts over.
INSTANTIATE_TEST_SUITE_P(Cases, ArenaChartsKinds,
                         ::testing::Values(KindRow{"famous", 0, 1}, KindRow{"gold", 1, 2}, KindRow{"third", 2, 3}),
                         eng::test::RowName());

TEST_F(ArenaChartsTest, AnEmptyAnswerAlertsAndKeepsTheListAndTheAppendingFlag)
{
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(1, kThreeStars)));
    ArenaChartsLayer* screen = openWith(60);
    ASSERT_NE(screen, nullptr);
    TripleTableView* list = screen->pagedList();
    // A count of zero and nothing behind it, neither rows nor score and rank.
    game.server().answer(kCmdArenaChartsPage, Body().i16(0));
    turnOnly(screen, true);
    ASSERT_TRUE(game.waitForCommand(kCmdArenaChartsPage));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(shownAlert(), alertText("alert_info_134"));
    EXPECT_EQ(screen->total(), 60);
    EXPECT_EQ(arena()->getArenaCharts()->size(), 60u);
    // The same view object, so the screen was not rebuilt and the reader keeps the place in the
    // list.
    EXPECT_EQ(screen->pagedList(), list);
    EXPECT_TRUE(screen->isAppending());
}

TEST_F(ArenaChartsTest, ADropDownIndexWithoutAnEntryAsksNothing)
{
    ASSERT_NO_FATAL_FAILURE(enter(eng::test::arenaCards(1, kThreeStars)));
    ArenaChartsLayer* screen = openWith(5);
    ASSERT_NE(screen, nullptr);
    // The valid indexes are 0 to 2, so this tries the first one past the end and the one before
    // the start.
    screen->menuDelegate(3);
    screen->menuDelegate(-1);
    // Ensures that a request would have arrived by now, so that finding none means none was sent.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdArenaChartsPage).empty());
    EXPECT_EQ(screen->kind(), 1);
    EXPECT_EQ(screen->total(), 5);
}

}  // namespace
