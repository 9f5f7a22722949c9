// The PK ranking on the paged list, in a session logged in against the
// fake game server: the page it opens on (the player's own or the first),
// the neighbour pages the held ranks allow, the player's row scrolled into
// view, the rows showing the held players, the further pages asked for
// after a turn (command 414) with touch off until they arrive (or the wait
// gives up), the lucky ranks marked, a row blanked while its rank is not
// held, the first-page and my-rank buttons, and the lucky-rank popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/BaseLayer.h"
#include "View/LoadingLayer.h"
#include "View/Pk/LuckyRankLayer.h"
#include "View/Pk/PkRankLayer.h"
#include "View/Pk/PkUnitNode.h"
#include "View/TitleLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/ModelPosts.h"
#include "models/Pk/LuckyRank.h"
#include "models/PkModel.h"
#include "models/Social/Friend.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/PkRecords.h"
#include "util/StrokeUtil.h"
#include "util/TripleTableView.h"

namespace {

using eng::test::Body;

// Holds the session and the helpers without deriving from a gtest class, so that the plain tests
// and the two parameterised suites share it by adding ::testing::Test or ::testing::TestWithParam
// as a second base. The helpers write their data straight into the shared PkModel, which is why
// tests call them before open(): the screen picks its page from what the model holds then.
class PkRankFixture {
public:
    // Needs a void return type for the ASSERT macros, which leave only this function when they
    // fail. The SetUp methods therefore wrap the call in ASSERT_NO_FATAL_FAILURE, and gtest skips
    // the test body when the login did not succeed.
    void enter()
    {
        ASSERT_TRUE(game.enterGame());
        main = MainGameController::sharedMainGameController();
        ASSERT_NE(main, nullptr);
        game.harness().advance(0.5);
    }
    /// The PK row of answer 414 for `rank`: "r-<rank>", "Player <rank>",
    /// level rank + 10, 3 wins and 1 loss.
    static std::string rankRow(int rank)
    {
        const std::string n = std::to_string(rank);
        // The later expectations follow from these numbers: rank 21 gives level 31, and 3 wins
        // with 1 loss give 4 battles and a win rate of 75%.
        return Body().str("r-" + n).str("Player " + n).i32(1).u8(0).i32(rank + 10).i32(rank).i32(3).i32(1);
    }
    // Both ends are inclusive. The row count goes first as a 16-bit number, then the rows without
    // separators, so rankPage(61, 120) announces and carries 60 rows.
    static std::string rankPage(int first, int last)
    {
        Body body;
        body.i16(static_cast<short>(last - first + 1));
        for (int rank = first; rank <= last; ++rank) body.raw(rankRow(rank));
        return body;
    }
    /// The ranks held so far, as answer 414 would have left them.
    static void hold(const std::vector<int>& ranks)
    {
        // Each player is parsed from row bytes instead of being filled by setters, and stored
        // under its rank as the key. Tests may hold scattered ranks such as 41 and 61, leaving the
        // ones between them missing.
        for (int rank : ranks) {
            eng::Ref<eng::Text> body = eng::Text::create(rankRow(rank));
            Friend* player = Friend::create();
            ASSERT_TRUE(player->initWithPkData(body.get()));
            PkModel::sharedPkModel()->getRankDic()->set(rank, player);
        }
    }
    static void holdRange(int first, int last)
    {
        for (int rank = first; rank <= last; ++rank) hold({rank});
    }
    /// The lucky ranks now, as answer 430 would have left them.
    static void luckyNow(const std::vector<int>& ranks)
    {
        // Entries are appended in the order given and nothing is cleared first, so a second call
        // would add to the list.
        for (int rank : ranks) {
            eng::Ref<eng::Text> body =
                eng::Text::create(eng::test::luckyRankRow(rank, "Prize " + std::to_string(rank)));
            LuckyRank* entry = LuckyRank::create();
            ASSERT_TRUE(entry->initWithData(body.get()));
            PkModel::sharedPkModel()->getLuckyRankList()->push(entry);
        }
    }
    /// The server answers 414; the next frames dispatch it.
    [[nodiscard]] bool answer(const std::string& body)
    {
        game.server().push(kCmdPkRankList, body);
        return game.deliver();
    }
    /// The row node of the visible row `idx` of `table`, or null.
    static PkUnitNode* row(eng::TableView* table, int idx)
    {
        // A row scrolled out of view has no visible cell, so callers check for null before they
        // read labels. 123 is the tag the row node carries inside its cell; the cast also gives
        // null when that child is absent or of another type.
        eng::TableCell* cell = table != nullptr ? table->visibleCell(idx) : nullptr;
        return cell != nullptr ? dynamic_cast<PkUnitNode*>(cell->childByTag(123)) : nullptr;
    }
    // Null when another kind of layer is showing. Tests compare the result with the pointer from
    // open() to tell whether the ranking was replaced by a new instance or stayed.
    PkRankLayer* current() const { return dynamic_cast<PkRankLayer*>(main->getCurLayer()); }
    // Sets what decides the opening page: the mode, the player's own rank and the length of the
    // ranking. It does not add players; hold() and holdRange() do that.
    static void ranking(int mode, int myRank, int total)
    {
        PkModel* pk = PkModel::sharedPkModel();
        pk->setMode(mode);
        pk->setMyRank(myRank);
        pk->setMaxRankCnt(total);
    }
    PkRankLayer* open()
    {
        // The change starts from whatever layer is showing, so it needs a BaseLayer there. The
        // current layer is read again afterwards because the change puts a new one in its place.
        auto* screen = dynamic_cast<BaseLayer*>(main->getCurLayer());
        if (screen == nullptr) return nullptr;
        screen->changeLayerWithAction("PkRankLayer", "pkRankLayer.ccbi");
        // Long enough for the entry to end; until then the list does not take touches and a swipe
        // would be lost.
        game.harness().advance(0.8);
        return dynamic_cast<PkRankLayer*>(main->getCurLayer());
    }
    /// Ranks 1 to 40 of 100 held, the first page turned forward: page 4
    /// (ranks 61-80) is asked for, and no swipe until it comes. Null (a
    /// test failure) when the screen does not get there.
    PkRankLayer* turnToPageTwo()
    {
        // With 20 ranks a page, ranks 1 to 40 fill pages 1 and 2. The turn to page 2 looks two
        // pages ahead, to page 4, whose ranks are missing; page 3 is missing too but is not what
        // this turn asks for.
        ranking(PkRankLayer::kModeFirstPage, 5, 100);
        holdRange(1, 40);
        PkRankLayer* screen = open();
        if (screen == nullptr) {
            ADD_FAILURE() << "the ranking did not open";
            return nullptr;
        }
        swipe(true);
        EXPECT_EQ(screen->pagedList()->getPageCount(), 2);
        if (!game.waitForCommand(kCmdPkRankList)) {
            ADD_FAILURE() << "page 4 was not asked for";
            return nullptr;
        }
        // The request carries a start counted from zero and a number of ranks: page 4 starts at (4
        // - 1) * 20 = 60, which is rank 61, and runs for 20.
        EXPECT_EQ(game.requestsOf(kCmdPkRankList)[0].body, std::string(Body().str("p-1").i32(60).i32(20)));
        EXPECT_FALSE(screen->isTouchEnabled());
        return screen;
    }
    // Null when the list has no table under the tag, which is how the tests see that a neighbour
    // page does not exist.
    eng::TableView* table(PkRankLayer* screen, int tag) const { return screen->pagedList()->tableWithTag(tag); }
    /// A quick swipe of 80 points (the last 40 of them dragging): left
    /// turns forward, right back.
    void swipe(bool forward)
    {
        eng::test::Harness& h = game.harness();
        h.step(h.drag({160, 200}, {forward ? 80.0f : 240.0f, 200}, 4));
        // The page count is read after the swipe, so the snap to the new page must have ended; the
        // extra 0.1 seconds is margin.
        h.advance(TripleTableView::kSnapSeconds + 0.1);
    }

    eng::test::GameSession game;
    // Not owned here: it is the shared controller, set by enter() once the login has brought up
    // the main scene.
    MainGameController* main = nullptr;
};

// --- the page it opens on ------------------------------------------------------

// Columns: mode, own rank, ranking length, ranks held; then the page the
// list opens on and whether it has a next and a previous page.
struct OpenRow {
    // Labels the case in the test output. gtest wants such names unique within the suite and made
    // of letters, digits and underscores.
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

// Each neighbour is checked twice, by its table and by its arrow, since both must appear and
// vanish together: an arrow without a table would point to a page that cannot be turned to.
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

// The own page is (rank - 1) / 20 + 1, so 45 gives 3 and 40, the last rank of its page, gives 2.
// From page 3 the next page needs its first rank, 61: holding 60 does not count. The previous page
// shows even when none of its ranks are held, and page 1 offers page 2 whenever the length exceeds
// 20. Rank 0 and the negative rank open page 1; the formula alone would give -1 for -45.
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
    // Rank 45 lies on page 3, which starts after 40 ranks, so a length of 50 leaves it 10 rows
    // while page 2 before it is full with 20.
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
    // Rank 55 itself is not held, so the scrolling has to work from the rank number and not from a
    // player found in the model.
    hold({41, 61});
    PkRankLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    const std::vector<int> shown = table(screen, TripleTableView::kCurTableTag)->visibleIndices();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(std::find(shown.begin(), shown.end(), 14), shown.end());
    // The first row must be out of view. Without this check a table tall enough to show row 14
    // unscrolled would pass as well.
    EXPECT_EQ(std::find(shown.begin(), shown.end(), 0), shown.end());
}

TEST_F(PkRankTest, TurningForwardAsksForThePageAfterTheNextAndTakesTouchesWhenItCame)
{
    PkRankLayer* screen = turnToPageTwo();
    ASSERT_NE(screen, nullptr);
    // Touch is still off while page 4 is awaited, so this swipe must leave the list on page 2.
    swipe(true);
    EXPECT_EQ(screen->pagedList()->getPageCount(), 2);

    // Page 3 came earlier; page 4 now, reaching past the length known so far.
    holdRange(41, 60);
    // The 60 rows replace the known length of 100 with 120, and the list has to take over the new
    // total as well as give touch back.
    ASSERT_TRUE(answer(rankPage(61, 120)));
    EXPECT_EQ(PkModel::sharedPkModel()->getMaxRankCnt(), 120);
    EXPECT_TRUE(screen->isTouchEnabled());
    EXPECT_TRUE(table(screen, TripleTableView::kCurTableTag)->isTouchEnabled());
    EXPECT_EQ(screen->pagedList()->getTotalUnitCount(), 120);
    swipe(true);
    ASSERT_EQ(screen->pagedList()->getPageCount(), 3);
    // The pages held ahead: nothing more asked until page 6 is two ahead.
    ASSERT_TRUE(game.flushRequests());
    // The one request is the earlier one for page 4. Page 3 looks ahead to page 5, ranks 81 to
    // 100, which came with the same answer. The requests are flushed first so that one still on
    // its way would be counted.
    EXPECT_EQ(game.requestsOf(kCmdPkRankList).size(), 1u);
    swipe(true);
    ASSERT_EQ(screen->pagedList()->getPageCount(), 4);
    // Page 4 starts at rank 61, so the first row must show a player that came with the answer and
    // not one put into the model by hand.
    PkUnitNode* first = row(table(screen, TripleTableView::kCurTableTag), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getNameLabel()->text(), "Player 61");
    EXPECT_EQ(first->getRankLabel()->text(), "Rank 61");
}

TEST_F(PkRankTest, ACutPageGivesTouchBackAndKeepsTheRowsShown)
{
    ranking(PkRankLayer::kModeFirstPage, 5, 60);
    holdRange(1, 40);
    PkRankLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    swipe(true);
    ASSERT_TRUE(game.waitForCommand(kCmdPkRankList));
    ASSERT_FALSE(screen->isTouchEnabled());
    // Twenty rows announced, one and a half sent.
    const std::string whole = rankRow(41);
    // The count says 20, but the data ends nine bytes into the second row. The whole first row
    // must be kept and the broken one dropped.
    ASSERT_TRUE(answer(Body().i16(20).raw(whole).raw(whole.substr(0, 9)).bytes()));
    EXPECT_TRUE(eng::Log::shared().contains("PkModel rank page: list cut at record 2 of 20"));
    EXPECT_TRUE(screen->isTouchEnabled());
    // The 40 ranks held before plus rank 41 from the one complete row.
    EXPECT_EQ(PkModel::sharedPkModel()->getRankDic()->size(), 41u);
    PkUnitNode* shown = row(table(screen, TripleTableView::kCurTableTag), 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getNameLabel()->text(), "Player 21");
}

TEST_F(PkRankTest, HeldPagesAreNotAskedForAgainAndTurningBackAsksTwoPagesBack)
{
    ranking(PkRankLayer::kModeMyRank, 85, 200);
    // Page 5; pages 3 to 8 held.
    hold({41, 61, 81, 101, 121, 141});
    PkRankLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->pagedList()->getPageCount(), 5);
    // Page 6 looks ahead to page 8, which is held through rank 141, so nothing is asked and touch
    // stays on for the swipes that follow.
    swipe(true);
    ASSERT_EQ(screen->pagedList()->getPageCount(), 6);
    EXPECT_TRUE(screen->isTouchEnabled());
    // The first turn back, to page 5, finds page 3 held through rank 41. The second, to page 4,
    // needs page 2, whose first rank 21 is missing.
    swipe(false);
    swipe(false);
    ASSERT_EQ(screen->pagedList()->getPageCount(), 4);
    // Page 2 (ranks 21-40) is missing.
    ASSERT_TRUE(game.waitForCommand(kCmdPkRankList));
    ASSERT_TRUE(game.flushRequests());
    const auto asks = game.requestsOf(kCmdPkRankList);
    ASSERT_EQ(asks.size(), 1u);
    // Page 2 starts at (2 - 1) * 20 = 20 counted from zero. The size check before this shows that
    // the held pages caused no request of their own.
    EXPECT_EQ(asks[0].body, std::string(Body().str("p-1").i32(20).i32(20)));
}

TEST_F(PkRankTest, NoPagePastRankOneThousandIsAskedFor)
{
    // Rank 985 is on page 50, as 984 / 20 + 1 = 50, and that page ends at rank 1000. Page 51, two
    // ahead of page 49, would begin at rank 1001.
    ranking(PkRankLayer::kModeMyRank, 985, 1000);
    hold({961, 981});
    PkRankLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->pagedList()->getPageCount(), 50);
    swipe(false);
    ASSERT_EQ(screen->pagedList()->getPageCount(), 49);
    // Flushed before the list is read, so that an empty list means nothing was sent and not that a
    // request was still under way.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdPkRankList).empty());
    EXPECT_TRUE(screen->isTouchEnabled());
}

// --- the rows ------------------------------------------------------------------

TEST_F(PkRankTest, RowsShowTheHeldPlayersAndLeaveMissingRanksAsTheLayoutHasThem)
{
    // Own rank 21: the top of page 2 is in view.
    ranking(PkRankLayer::kModeMyRank, 21, 60);
    // Rank 23 is left out on purpose, to have a missing row between held ones while all four are
    // in view.
    hold({21, 22, 24});
    // Changes the player held in the model before the screen opens. With no battles the win rate
    // would divide by zero; the row has to show 0% instead.
    Friend* unbeaten = PkModel::sharedPkModel()->getRankDic()->get<Friend>(22);
    unbeaten->setWinCnt(0);
    unbeaten->setLoseCnt(0);
    PkRankLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->pagedList()->getPageCount(), 2);
    eng::TableView* page = table(screen, TripleTableView::kCurTableTag);
    // A rank is the page's first rank plus the row index, so the same call must give 21 for the
    // top of page 2 and 20 for the last row of the page before it.
    EXPECT_EQ(screen->rankAt(page, 0), 21);
    EXPECT_EQ(screen->rankAt(table(screen, TripleTableView::kPrevTableTag), 19), 20);

    struct Shown {
        int idx;
        std::string name, level, win, rank, count;
    };
    // The levels are rank + 10 and the battle counts are wins plus losses, both from rankRow(),
    // except for rank 22, whose results were set to zero above.
    for (const Shown& want : {Shown{0, "Player 21", "Lv.31", "75%", "Rank 21", "Battles 4"},
                              Shown{1, "Player 22", "Lv.32", "0%", "Rank 22", "Battles 0"},
                              Shown{3, "Player 24", "Lv.34", "75%", "Rank 24", "Battles 4"}}) {
        PkUnitNode* shown = row(page, want.idx);
        ASSERT_NE(shown, nullptr) << want.idx;
        EXPECT_EQ(shown->getNameLabel()->text(), want.name);
        EXPECT_EQ(shown->getLevelLabel()->text(), want.level);
        EXPECT_EQ(shown->getWinLabel()->text(), want.win);
        EXPECT_EQ(shown->getRankLabel()->text(), want.rank);
        EXPECT_EQ(shown->getCntLabel()->text(), want.count);
        // The row's mark hidden, rank and count sit at the right end.
        EXPECT_EQ(shown->getRankLabel()->position(), eng::Point(275, 33));
        EXPECT_EQ(shown->getCntLabel()->position(), eng::Point(275, 17));
        EXPECT_FALSE(shown->getPkIcon()->isVisible());
        EXPECT_NE(shown->getCardAvatar(), nullptr);
        EXPECT_NE(shown->getOther1Label(), nullptr);
    }
    // Rank 23 is not held: its row keeps the layout's own (empty) texts.
    PkUnitNode* missing = row(page, 2);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getNameLabel()->text(), "");
    // Held rows that are not lucky hide the mark, so a mark still visible shows that the row was
    // never filled.
    EXPECT_TRUE(missing->getPkIcon()->isVisible());
}

TEST_F(PkRankTest, TheLuckyRanksAreMarkedAtTheRightOfTheirRows)
{
    ranking(PkRankLayer::kModeMyRank, 21, 60);
    holdRange(21, 25);
    // Rank 300 is on no page shown here and must mark nothing.
    luckyNow({22, 25, 300});
    PkRankLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    eng::TableView* page = table(screen, TripleTableView::kCurTableTag);
    for (int idx = 0; idx < 5; ++idx) {
        PkUnitNode* shown = row(page, idx);
        ASSERT_NE(shown, nullptr) << idx;
        // Page 2 starts at rank 21, so the lucky ranks 22 and 25 are the rows 1 and 4.
        const bool lucky = idx == 1 || idx == 4;
        EXPECT_EQ(shown->getPkIcon()->isVisible(), lucky) << idx;
        if (!lucky) continue;
        EXPECT_EQ(shown->getPkIcon()->frameName(), "rank_lucky_icon.png");
        EXPECT_EQ(shown->getPkIcon()->position().x, 220);
        // The mark takes the place of nothing: rank and count stay right.
        EXPECT_EQ(shown->getRankLabel()->position(), eng::Point(275, 33));
    }
}

TEST_F(PkRankTest, ARankNotHeldShowsABlankRowNeverAnotherRanksPlayer)
{
    // Only the first seven rows of page 1 came (a cut page).
    ranking(PkRankLayer::kModeFirstPage, 5, 100);
    holdRange(1, 7);
    // Rank 3 is both held and lucky, so its row carries a name, an avatar and a mark that could
    // show through when the row is used again for another rank.
    luckyNow({3});
    PkRankLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    eng::TableView* page = table(screen, TripleTableView::kCurTableTag);
    ASSERT_NE(row(page, 2), nullptr);
    ASSERT_EQ(row(page, 2)->getNameLabel()->text(), "Player 3");
    // Scrolling down reuses the rows of ranks 1 to 7 for ranks not held.
    page->setOffset(page->offsetShowing(19));
    game.harness().step();
    int blanks = 0;
    for (int idx : page->visibleIndices()) {
        PkUnitNode* shown = row(page, idx);
        ASSERT_NE(shown, nullptr) << idx;
        // Rows 0 to 6 are ranks 1 to 7, which are held; should one still be in view, it rightly
        // shows its player.
        if (idx < 7) continue;
        ++blanks;
        EXPECT_EQ(shown->getNameLabel()->text(), "") << idx;
        EXPECT_EQ(shown->getRankLabel()->text(), "") << idx;
        EXPECT_EQ(shown->getLevelLabel()->text(), "") << idx;
        EXPECT_EQ(shown->getPkIcon()->frameName(), "") << idx;
        // The avatar node itself stays in the row; only what it contained has to be gone.
        EXPECT_EQ(shown->getCardAvatar()->childCount(), 0u) << idx;
    }
    // Without this the loop could pass having met no missing rank at all.
    EXPECT_GT(blanks, 0);
    // Back at the top, the held ranks show their players again.
    page->setOffset(page->offsetShowing(0));
    game.harness().step();
    ASSERT_NE(row(page, 2), nullptr);
    EXPECT_EQ(row(page, 2)->getNameLabel()->text(), "Player 3");
    EXPECT_EQ(row(page, 2)->getPkIcon()->frameName(), "rank_lucky_icon.png");
}

TEST_F(PkRankTest, APageThatNeverComesGivesTouchBackWhenTheWaitGivesUp)
{
    PkRankLayer* screen = turnToPageTwo();
    ASSERT_NE(screen, nullptr);

    // The wait overlay gives up on the page, tells so and goes.
    game.harness().advance(LoadingLayer::kTimeout + 1);
    EXPECT_EQ(main->childByTag(BaseController::kLoadingTag), nullptr);
    EXPECT_TRUE(screen->isTouchEnabled());
    EXPECT_TRUE(table(screen, TripleTableView::kCurTableTag)->isTouchEnabled());
    eng::MenuItem* ok = eng::test::alertOk();
    ASSERT_NE(ok, nullptr);
    ok->activate();
    game.harness().advance(0.5);
    // The alert must be gone before the next swipe.
    ASSERT_EQ(main->childByTag(BaseController::kAlertTag), nullptr);
    // The list swipes again on the rows it holds.
    swipe(true);
    // Turning to page 3 works although none of ranks 41 to 60 are held; its rows then show blank,
    // as the empty name below confirms.
    ASSERT_EQ(screen->pagedList()->getPageCount(), 3);
    PkUnitNode* first = row(table(screen, TripleTableView::kCurTableTag), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getNameLabel()->text(), "");
}

// --- the lucky-rank popup ------------------------------------------------------

/// The labels the popup added beside `anchor`, by their position.
std::vector<eng::TextLabel*> cellsUnder(eng::Node* anchor)
{
    std::vector<eng::TextLabel*> cells;
    // The popup adds its texts as siblings of the column's heading, so a cell is a label with the
    // heading's exact x and a smaller y, which means below it. The result keeps the order of the
    // children, so index 0 is the cell added first.
    for (eng::Node* child : anchor->parent()->children()) {
        auto* label = dynamic_cast<eng::TextLabel*>(child);
        if (label != nullptr && label != anchor && label->position().x == anchor->position().x &&
            label->position().y < anchor->position().y)
            cells.push_back(label);
    }
    return cells;
}

TEST_F(PkRankTest, TheTopButtonAsksTheWinnersWhoseAnswerOpensThePopupUntilATouch)
{
    ranking(PkRankLayer::kModeFirstPage, 5, 20);
    // This entry belongs to the ranks held by the model, separate from the winners the server
    // sends below, so the test can tell which source fills which column.
    luckyNow({7});
    PkRankLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    TitleLayer* bar = main->getTitleLayer();
    EXPECT_EQ(bar->_buttonLabel->text(), "Lucky ranks");
    bar->onClickTopButton(nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdNextLuckyRank));
    EXPECT_EQ(game.requestsOf(kCmdNextLuckyRank)[0].body, std::string(Body().str("p-1")));

    // Nothing opens at the press of the button; the arrival of this answer does that.
    game.server().push(kCmdNextLuckyRank, eng::test::listOf({eng::test::luckyRankRow(5, "100 gold"),
                                                             eng::test::luckyRankRow(9, "50 gold")}));
    ASSERT_TRUE(game.deliver());
    auto* popup = dynamic_cast<LuckyRankLayer*>(main->childByTag(PkRankLayer::kLuckyPopupTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->zOrder(), 1001);
    EXPECT_EQ(popup->touchPriority(), -146);
    EXPECT_TRUE(popup->swallowsTouches());

    struct Column {
        eng::Node* anchor;
        std::vector<std::string> texts;
    };
    // The first three columns show the two rows of the answer as rank, text and prize. The last
    // two show the lucky rank already held, as rank and prize, and so have one cell each.
    for (const Column& column :
         {Column{popup->_t1, {"5", "9"}}, Column{popup->_t2, {"Lucky 5", "Lucky 9"}},
          Column{popup->_t3, {"100 gold", "50 gold"}}, Column{popup->_t4, {"7"}}, Column{popup->_t5, {"Prize 7"}}}) {
        ASSERT_NE(column.anchor, nullptr);
        std::vector<eng::TextLabel*> cells = cellsUnder(column.anchor);
        ASSERT_EQ(cells.size(), column.texts.size()) << column.texts[0];
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i]->text(), column.texts[i]);
            // Cells step down by 20 points from the heading: the first is 20 below it, the second
            // 40.
            EXPECT_EQ(cells[i]->position().y, column.anchor->position().y - 20.0f * static_cast<float>(i + 1));
            EXPECT_EQ(cells[i]->fontSize(), 10);
            // The two rank columns are yellow, the others white.
            const bool rank = column.anchor == popup->_t1 || column.anchor == popup->_t4;
            EXPECT_EQ(cells[i]->color(), rank ? (eng::Rgb{255, 255, 0}) : (eng::Rgb{255, 255, 255}));
        }
    }
    for (eng::TextLabel* title : {popup->_title1, popup->_title2}) {
        ASSERT_NE(title, nullptr);
        EXPECT_NE(title->childByTag(StrokeUtil::kStrokeTag), nullptr);
    }

    // Any touch closes it, and reaches nothing below.
    game.harness().step(game.harness().tap(300, 20));
    game.harness().step();
    EXPECT_EQ(main->childByTag(PkRankLayer::kLuckyPopupTag), nullptr);
    // The same instance is still showing, so the tap that closed the popup did not change the
    // screen beneath.
    EXPECT_EQ(current(), screen);
}

TEST_F(PkRankTest, ThePopupOfNoWinnersListsNothing)
{
    ranking(PkRankLayer::kModeFirstPage, 5, 20);
    PkRankLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    // Sent without a press of the button: the answer alone opens the popup, even with an empty
    // list. No lucky ranks are held either, so all five columns stay empty.
    game.server().push(kCmdNextLuckyRank, eng::test::listOf({}));
    ASSERT_TRUE(game.deliver());
    auto* popup = dynamic_cast<LuckyRankLayer*>(main->childByTag(PkRankLayer::kLuckyPopupTag));
    ASSERT_NE(popup, nullptr);
    for (eng::Node* anchor : {popup->_t1, popup->_t2, popup->_t3, popup->_t4, popup->_t5})
        EXPECT_TRUE(cellsUnder(anchor).empty());
    game.harness().step(game.harness().tap(160, 240));
    game.harness().step();
    EXPECT_EQ(main->childByTag(PkRankLayer::kLuckyPopupTag), nullptr);
}

// --- the title bar's buttons ----------------------------------------------------

TEST_F(PkRankTest, TheButtonsAreTheFirstPageAndTheOwnRank)
{
    ranking(PkRankLayer::kModeFirstPage, 45, 100);
    PkRankLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_STREQ(screen->textLeftMenuItemLabel(), "First page");
    EXPECT_STREQ(screen->textRightMenuItemLabel(), "My rank");
    EXPECT_TRUE(main->getTitleLayer()->_leftMenu->isVisible());
}

TEST_F(PkRankTest, TheFirstPageButtonAsksTheFirstPagesAndReopensOnThemWhenTheyCome)
{
    ranking(PkRankLayer::kModeMyRank, 45, 100);
    // Holds page 3 and the first rank of page 4, but nothing of page 1, so the button cannot
    // reopen from what is held.
    holdRange(41, 61);
    PkRankLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->pagedList()->getPageCount(), 3);
    screen->onClickLeft();
    ASSERT_TRUE(game.waitForCommand(kCmdPkRankList));
    // Start 0 and 60 ranks: the first three pages in one request.
    EXPECT_EQ(game.requestsOf(kCmdPkRankList)[0].body, std::string(Body().str("p-1").i32(0).i32(60)));
    // The old screen stays up until the answer comes, so the player is not taken to an empty page.
    EXPECT_EQ(current(), screen);
    ASSERT_TRUE(answer(rankPage(1, 60)));
    game.harness().advance(0.8);
    PkRankLayer* reopened = current();
    ASSERT_NE(reopened, nullptr);
    // Only the two addresses are compared; nothing is read through the old pointer once the
    // ranking has reopened.
    EXPECT_NE(reopened, screen);
    EXPECT_EQ(PkModel::sharedPkModel()->getMode(), PkRankLayer::kModeFirstPage);
    EXPECT_EQ(reopened->pagedList()->getPageCount(), 1);
    PkUnitNode* top = row(table(reopened, TripleTableView::kCurTableTag), 0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getNameLabel()->text(), "Player 1");
}

// Columns: the player's rank and the ranks held; then whether 414 goes out,
// whether the screen reopens at once on the own page, and whether the alert
// of an unlisted rank shows.
struct MineButtonRow {
    std::string name;
    int myRank;
    std::vector<int> held;
    bool asks;
    bool reopensAtOnce;
    bool alert;
};

class PkRankMineButton : public PkRankFixture, public ::testing::TestWithParam<MineButtonRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(PkRankMineButton, OpensTheOwnPageAsksForItOrTellsItIsNotListed)
{
    const MineButtonRow& want = GetParam();
    ranking(PkRankLayer::kModeFirstPage, want.myRank, 1000);
    hold(want.held);
    PkRankLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->onClickRight();
    // Gives an immediate reopening time to finish before the current layer is compared with the
    // old one.
    game.harness().advance(0.8);
    ASSERT_TRUE(game.flushRequests());
    EXPECT_EQ(game.requestsOf(kCmdPkRankList).size(), want.asks ? 1u : 0u);
    EXPECT_EQ(current() != screen, want.reopensAtOnce);
    if (want.reopensAtOnce) {
        // A null current layer would also differ from the old screen, so the comparison above does
        // not prove that a ranking is showing.
        ASSERT_NE(current(), nullptr);
        EXPECT_EQ(PkModel::sharedPkModel()->getMode(), PkRankLayer::kModeMyRank);
        EXPECT_EQ(current()->pagedList()->getPageCount(), (want.myRank - 1) / 20 + 1);
    }
    auto* alert = dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag));
    EXPECT_EQ(alert != nullptr, want.alert);
    if (alert != nullptr) EXPECT_EQ(alert->_infoLabel->text(), "Only the first 1000 ranks are listed.");
}

// Rank 1000 is the last one asked for. Rank 1001 brings the alert even though it is held, so the
// limit counts before the held ranks do.
INSTANTIATE_TEST_SUITE_P(Ranks, PkRankMineButton,
                         ::testing::Values(MineButtonRow{"ownRankHeld", 45, {41, 45}, false, true, false},
                                           MineButtonRow{"ownRankMissing", 45, {}, true, false, false},
                                           MineButtonRow{"lastListedRank", 1000, {}, true, false, false},
                                           MineButtonRow{"unlisted", 1001, {1001}, false, false, true}),
                         eng::test::RowName());

TEST_F(PkRankTest, TheOwnPagesArrivingReopenTheRankingOnTheOwnRank)
{
    ranking(PkRankLayer::kModeFirstPage, 45, 100);
    PkRankLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->onClickRight();
    ASSERT_TRUE(game.waitForCommand(kCmdPkRankList));
    // Start 0 and 100 ranks, pages 1 to 5: the own page 3 with two pages on either side of it.
    EXPECT_EQ(game.requestsOf(kCmdPkRankList)[0].body, std::string(Body().str("p-1").i32(0).i32(100)));
    ASSERT_TRUE(answer(rankPage(1, 100)));
    game.harness().advance(0.8);
    ASSERT_NE(current(), nullptr);
    ASSERT_NE(current(), screen);
    EXPECT_EQ(PkModel::sharedPkModel()->getMode(), PkRankLayer::kModeMyRank);
    EXPECT_EQ(current()->pagedList()->getPageCount(), 3);
    // Page 3 starts at rank 41, so rank 45 is the row with index 4.
    PkUnitNode* mine = row(table(current(), TripleTableView::kCurTableTag), 4);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->getNameLabel()->text(), "Player 45");
}

}  // namespace
