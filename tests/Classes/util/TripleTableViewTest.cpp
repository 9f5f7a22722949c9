// The paged table view under the stepped clock, driven by a list screen
// that forwards its touches: the page logic (arrows, neighbour tables,
// re-tagging, loadNextPage), the gesture table, the snap, the entry and
// exit, the table set-up and the page bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/BaseLayer.h"
#include "engine/core/Clock.h"
#include "engine/core/Int.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/DeviceModel.h"
#include "models/MainGameModel.h"
#include "models/PkModel.h"
#include "models/Player.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"
#include "util/TripleTableView.h"

namespace {

using eng::TableView;

/// A list screen: the data source of the three tables (a table shows the
/// units of its page: tag 1 the page before, 2 the current, 3 the next),
/// the paged view's delegate, and the forwarder of its own touches.
class PagedScreen : public BaseLayer,
                    public eng::TableViewDataSource,
                    public eng::TableViewDelegate,
                    public TripleTableViewDelegate {
public:
    static PagedScreen* create() { return eng::make<PagedScreen>(); }
    // Touch is enabled on the screen because the list gets its touches only through the three
    // forwarders below.
    bool init()
    {
        if (!BaseLayer::init()) return false;
        setTouchEnabled(true);
        return true;
    }

    int numberOfCellsInTableView(TableView* table) override
    {
        // The page follows from the table's tag, so a table's tag and the page count must both be
        // right before it asks for its cells. On page 2 the table tagged 3 gives 2 + 3 - 2 = 3.
        const int page = list->getPageCount() + table->tag() - TripleTableView::kCurTableTag;
        const int first = (page - 1) * TripleTableView::kUnitsPerPage;
        const int left = total - first;
        // Page 3 of 50 units starts after 40, which leaves 10. A page beyond the end leaves a
        // negative number and has no cells.
        return left < 0 ? 0 : std::min(left, TripleTableView::kUnitsPerPage);
    }
    eng::Size cellSizeForTable(TableView*) override { return eng::Size(300, 60); }
    eng::TableCell* tableCellAtIndex(TableView* table, int) override
    {
        eng::TableCell* cell = table->reusableCell();
        // The cells carry no content and the index is ignored, since these tests look only at how
        // many there are.
        return cell != nullptr ? cell : eng::TableCell::create();
    }
    // Keeps the requests in order: 2 asks for the page after, 1 for the page before.
    void loadNextPage(int side) override { sides.push_back(side); }

    void ccTouchesBegan(const eng::TouchSet& touches) override { list->ccTouchesBegan(touches); }
    void ccTouchesMoved(const eng::TouchSet& touches) override { list->ccTouchesMoved(touches); }
    void ccTouchesEnded(const eng::TouchSet& touches) override { list->ccTouchesEnded(touches); }

    // Set by the fixture's open(). The touch forwarders use it unchecked, so no touch may arrive
    // before then.
    TripleTableView* list = nullptr;
    int total = 0;
    std::vector<int> sides;
};

// Holds the shared path to a working list: open() builds it on a running scene, and the short
// accessors look tables and other children up by tag each time. That matters because a page turn
// gives the tables new tags, so a stored pointer may have another role afterwards.
class PagedViewTest : public ::testing::Test {
protected:
    void SetUp() override { eng::SpriteFrames::shared().addSheet("commonIcon.plist"); }
    // The frames are shared between tests, so the sheet added in SetUp is taken out again.
    void TearDown() override { eng::SpriteFrames::shared().clear(); }

    /// The screen on a running scene with a list of `total` units from
    /// `startPage`, its entry done (touch on the tables).
    PagedScreen* open(int total, int startPage = 1, bool enter = true)
    {
        eng::Scene* scene = eng::Scene::create();
        eng::SceneRunner::shared().start(scene);
        screen = PagedScreen::create();
        // The total and the delegate must be in place before prepareTableView, which creates the
        // tables that ask this screen for their cells.
        screen->total = total;
        screen->list = TripleTableView::create();
        screen->list->setDelegate(screen);
        screen->list->prepareTableView(total, startPage);
        screen->add(screen->list, 0, BaseLayer::kPagedTableTag);
        scene->add(screen);
        h.step();
        // Without the entry the tables stay as prepared and do not take touches. Tests of the
        // preparation and of the entry itself pass false.
        if (enter) {
            screen->list->loadLayerWithAction();
            // The extra 0.05 s carries the clock past the last frame of the slide, so its end has
            // surely been handled.
            h.advance(TripleTableView::kMoveSeconds + 0.05);
        }
        return screen;
    }

    TripleTableView* list() const { return screen->list; }
    TableView* table(int tag) const { return list()->tableWithTag(tag); }
    eng::Node* child(int tag) const { return list()->childByTag(tag); }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    PagedScreen* screen = nullptr;
};

// --- page logic --------------------------------------------------------

// Columns: units, start page, rank rows held (absolute indices), then what
// the prepared list has: a next table and the right arrow, a previous table
// and the left arrow.
struct PrepareRow {
    std::string name;
    int total;
    int startPage;
    // These matter only to a list that starts beyond page 1, where they and not the total decide
    // whether a next page exists.
    std::vector<int> ranks;
    bool next;
    bool prev;
};

class PrepareTable : public PagedViewTest, public ::testing::WithParamInterface<PrepareRow> {};

TEST_P(PrepareTable, NeighboursAndArrowsFollowTheUnitsAndTheStartPage)
{
    const PrepareRow& row = GetParam();
    // The rows go in before open(), because the neighbours are decided during the preparation.
    for (int rank : row.ranks) PkModel::sharedPkModel()->getRankDic()->set(rank, eng::Int::create(rank));
    open(row.total, row.startPage, false);
    EXPECT_EQ(list()->getPageCount(), row.startPage);
    ASSERT_NE(table(TripleTableView::kCurTableTag), nullptr);
    EXPECT_EQ(table(TripleTableView::kNextTableTag) != nullptr, row.next);
    EXPECT_EQ(child(TripleTableView::kRightArrowTag)->isVisible(), row.next);
    EXPECT_EQ(table(TripleTableView::kPrevTableTag) != nullptr, row.prev);
    EXPECT_EQ(child(TripleTableView::kLeftArrowTag)->isVisible(), row.prev);
    if (TableView* next = table(TripleTableView::kNextTableTag)) {
        EXPECT_FALSE(next->isVisible());
        // Neighbours wait hidden one table width, 320 points, to either side of the current table
        // at x = 0.
        EXPECT_EQ(next->position(), eng::Point(320, 53));
    }
    if (TableView* prev = table(TripleTableView::kPrevTableTag)) {
        EXPECT_FALSE(prev->isVisible());
        EXPECT_EQ(prev->position(), eng::Point(-320, 53));
    }
    // Touch stays off until the entry ends.
    EXPECT_FALSE(table(TripleTableView::kCurTableTag)->isTouchEnabled());
}

// A page holds 20 units, so the 21st brings a second page. From page 2, row 41 would be the first
// of page 3: holding it gives a next table, while row 40 still belongs to page 2 and gives none
// although the total is 100. An empty list keeps its current table.
INSTANTIATE_TEST_SUITE_P(Lists, PrepareTable,
                         ::testing::Values(PrepareRow{"twentyUnitsOnePage", 20, 1, {}, false, false},
                                           PrepareRow{"twentyOneUnitsTwoPages", 21, 1, {}, true, false},
                                           PrepareRow{"rankingPageTwoWithRowsBeyond", 100, 2, {41}, true, true},
                                           PrepareRow{"rankingPageTwoAtItsEnd", 100, 2, {40}, false, true},
                                           PrepareRow{"emptyList", 0, 1, {}, false, false}),
                         eng::test::RowName());

// Calls nextpage directly, with no finger and no snap, so only the page count, the tags and the
// requests are at work.
TEST_F(PagedViewTest, NextPageRetagsAndAsksForTheNewNeighbourUntilTheLastPage)
{
    open(50);  // three pages
    TableView* first = table(TripleTableView::kCurTableTag);
    TableView* second = table(TripleTableView::kNextTableTag);
    list()->nextpage();
    EXPECT_EQ(list()->getPageCount(), 2);
    // The same two tables as before under new tags: a turn moves their roles along and creates
    // only the missing neighbour.
    EXPECT_EQ(table(TripleTableView::kPrevTableTag), first);
    EXPECT_EQ(table(TripleTableView::kCurTableTag), second);
    ASSERT_NE(table(TripleTableView::kNextTableTag), nullptr);
    EXPECT_EQ(table(TripleTableView::kNextTableTag)->cellCount(), 10);  // units 41-50
    EXPECT_EQ(screen->sides, std::vector<int>{2});

    TableView* third = table(TripleTableView::kNextTableTag);
    list()->nextpage();
    EXPECT_EQ(list()->getPageCount(), 3);
    EXPECT_EQ(table(TripleTableView::kCurTableTag), third);
    // Three pages cover up to 60 units and the list has 50, so there is no fourth table to create
    // and nothing to ask for.
    EXPECT_EQ(table(TripleTableView::kNextTableTag), nullptr);
    EXPECT_EQ(screen->sides, std::vector<int>{2});  // nothing for the last page

    list()->nextpage();  // at the end: nothing
    EXPECT_EQ(list()->getPageCount(), 3);
    EXPECT_EQ(table(TripleTableView::kCurTableTag), third);
}

TEST_F(PagedViewTest, LastPageRetagsAndAsksForThePageBeforeUntilTheFirstPage)
{
    // 70 units fill pages of 20, 20, 20 and 10. The test walks to the fourth page from the first,
    // so each turn creates its own neighbour.
    open(70, 1);  // four pages
    list()->nextpage();
    list()->nextpage();
    list()->nextpage();
    // Drops the two requests made on the way forward, so that only those of the way back are
    // compared below.
    screen->sides.clear();
    TableView* third = table(TripleTableView::kPrevTableTag);
    TableView* fourth = table(TripleTableView::kCurTableTag);
    list()->lastpage();
    EXPECT_EQ(list()->getPageCount(), 3);
    EXPECT_EQ(table(TripleTableView::kCurTableTag), third);
    EXPECT_EQ(table(TripleTableView::kNextTableTag), fourth);
    ASSERT_NE(table(TripleTableView::kPrevTableTag), nullptr);
    // Going back from page 4 to 3 asks for page 2, the new neighbour on the left.
    EXPECT_EQ(screen->sides, std::vector<int>{1});
    list()->lastpage();
    list()->lastpage();  // to page 1: no new previous table
    EXPECT_EQ(list()->getPageCount(), 1);
    EXPECT_EQ(table(TripleTableView::kPrevTableTag), nullptr);
    // The turn to page 2 asked for page 1. The turn to page 1 asked for nothing, as no page lies
    // before it.
    EXPECT_EQ(screen->sides, (std::vector<int>{1, 1}));
    list()->lastpage();
    EXPECT_EQ(list()->getPageCount(), 1);
}

// --- gestures ----------------------------------------------------------

// Columns: units, start page, the finger's path (points, one phase per
// frame after the first), frames waited before the finger lifts, and the
// page afterwards.
struct GestureRow {
    std::string name;
    int total;
    int startPage;
    std::vector<eng::Point> path;
    // Counted after the frames of the path itself. The frame stepped after the finger goes down is
    // added, so 6 here makes 7 frames in all.
    int framesBeforeUp;
    int pageAfter;
    bool vertical;
};

class GestureTable : public PagedViewTest, public ::testing::WithParamInterface<GestureRow> {};

// The rows sit close to the limits. A swipe of 22 points turns after 117 ms but not after 167 ms,
// and with a rise of 19 points but not of 20. A slow drag turns at 100 points and snaps back at
// 50. A gesture that begins vertically never turns, however far it then goes sideways, and a swipe
// towards a missing page leaves the page as it is.
TEST_P(GestureTable, TurnsOnlyOnQuickSwipesAndLongDrags)
{
    const GestureRow& row = GetParam();
    open(row.total, row.startPage);
    const std::vector<eng::Point>& path = row.path;
    h.touchDown(1, path.front().x, path.front().y);
    h.step();
    // The last point is kept for the lift, so a path of two points has no move at all and the
    // swipe is judged from where the finger went down and up. The vertical row repeats its last
    // point to have it both as a move and as the lift.
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        h.touchMove(1, path[i].x, path[i].y);
        h.step();
    }
    h.step(row.framesBeforeUp);
    h.touchUp(1, path.back().x, path.back().y);
    h.step();
    // The page changes in the frame of the lift, before the tables have finished moving.
    EXPECT_EQ(list()->getPageCount(), row.pageAfter);
    EXPECT_EQ(list()->getIsVerticalScroll(), row.vertical);
    h.advance(TripleTableView::kSnapSeconds + 0.05);
    EXPECT_FALSE(list()->getIsPaging());
    // After the snap the current table rests at x = 0 whether or not the page turned.
    EXPECT_EQ(table(TripleTableView::kCurTableTag)->position(), eng::Point(0, 53));
}

// 7 frames are 117 ms (11-12 units of 10 ms), 10 frames 167 ms.
INSTANTIATE_TEST_SUITE_P(
    Gestures, GestureTable,
    ::testing::Values(
        GestureRow{"swipe22In120msTurns", 50, 1, {{200, 200}, {178, 200}}, 6, 2, false},
        GestureRow{"swipe22In160msDoesNot", 50, 1, {{200, 200}, {178, 200}}, 9, 1, false},
        GestureRow{"swipeRightTurnsBack", 50, 2, {{100, 200}, {122, 200}}, 6, 1, false},
        GestureRow{"swipeRising19Turns", 50, 1, {{200, 200}, {178, 219}}, 6, 2, false},
        GestureRow{"swipeRising20DoesNot", 50, 1, {{200, 200}, {178, 220}}, 6, 1, false},
        GestureRow{"slowDragBeyond60Turns", 50, 1, {{250, 200}, {220, 200}, {200, 200}, {150, 200}}, 30, 2, false},
        GestureRow{"slowDragOf50SnapsBack", 50, 1, {{250, 200}, {220, 200}, {200, 200}}, 30, 1, false},
        GestureRow{"verticalFirstNeverPages", 50, 1, {{200, 200}, {200, 225}, {100, 225}, {100, 225}}, 0, 1, true},
        GestureRow{"swipeLeftOnTheLastPageStays", 30, 2, {{200, 200}, {170, 200}}, 2, 2, false},
        GestureRow{"swipeOnOnePageStays", 20, 1, {{200, 200}, {170, 200}}, 2, 1, false}),
    eng::test::RowName());

TEST_F(PagedViewTest, ADragCarriesTheThreeTablesAndTheSnapPutsThemBack)
{
    open(50);
    h.touchDown(1, 250, 200);
    h.step();
    h.touchMove(1, 220, 200);  // 30 points: the drag starts here
    h.step();
    // Only the movement after the start of the drag carries the tables: this step from 220 to 200
    // moves them by 20, not by the 50 points since the touch began.
    h.touchMove(1, 200, 200);
    h.step();
    EXPECT_TRUE(list()->getIsDragging());
    EXPECT_EQ(table(TripleTableView::kCurTableTag)->position(), eng::Point(-20, 53));
    // The hidden neighbour is shown during the drag and moves by the same amount, 320 - 20 = 300.
    EXPECT_EQ(table(TripleTableView::kNextTableTag)->position(), eng::Point(300, 53));
    EXPECT_TRUE(table(TripleTableView::kNextTableTag)->isVisible());
    // The current table must not scroll by itself while the finger drags it sideways.
    EXPECT_FALSE(table(TripleTableView::kCurTableTag)->isTouchEnabled());

    // The finger has gone 50 points in all, too few to turn, so the snap brings the tables back on
    // page 1.
    h.touchUp(1, 200, 200);
    h.step();
    EXPECT_TRUE(list()->getIsPaging());
    // Touches are ignored while the tables snap.
    h.touchDown(2, 250, 200);
    h.step();
    // 150 points to the left would be enough for a turn if the touch were taken, so the unchanged
    // page shows that it was ignored.
    h.touchMove(2, 100, 200);
    h.step();
    EXPECT_EQ(list()->getPageCount(), 1);
    // No extra time is needed here, because the frames stepped for the second finger already
    // belong to the snap.
    h.advance(TripleTableView::kSnapSeconds);
    EXPECT_FALSE(list()->getIsPaging());
    EXPECT_EQ(table(TripleTableView::kCurTableTag)->position(), eng::Point(0, 53));
    EXPECT_EQ(table(TripleTableView::kNextTableTag)->position(), eng::Point(320, 53));
    EXPECT_FALSE(table(TripleTableView::kNextTableTag)->isVisible());
    EXPECT_TRUE(table(TripleTableView::kCurTableTag)->isTouchEnabled());
}

// nextpage changes the page and replaceView then starts the snap and sets the arrows, in the order
// a finger's turn needs them. On page 2 of 3 both arrows show, on page 3 only the left one.
TEST_F(PagedViewTest, TheArrowsFollowThePageAtTheSnap)
{
    open(50);
    list()->nextpage();
    list()->replaceView();
    EXPECT_TRUE(child(TripleTableView::kLeftArrowTag)->isVisible());
    EXPECT_TRUE(child(TripleTableView::kRightArrowTag)->isVisible());
    // Leaves time between the two turns, so the second does not begin in the same frame as the
    // first.
    h.advance(0.3);
    list()->nextpage();
    list()->replaceView();
    EXPECT_TRUE(child(TripleTableView::kLeftArrowTag)->isVisible());
    EXPECT_FALSE(child(TripleTableView::kRightArrowTag)->isVisible());
}

TEST_F(PagedViewTest, TheGestureClockIsTheEnginesMonotonicTime)
{
    open(50);
    // Three hundred days of engine time: beyond what 32 bits of 10 ms hold.
    eng::Clock::shared().idle(300LL * 24 * 3600 * 1000000);
    // The gesture clock counts units of 10 ms, hence the division of the microseconds by 10000.
    EXPECT_EQ(TripleTableView::currentTimeInMS(), eng::Clock::shared().nowMicros() / 10000);
    // 300 days are 25920000 seconds or 2592000000 units, more than a signed 32-bit number can
    // hold. A narrower type would wrap and spoil the swipe's duration.
    EXPECT_GT(TripleTableView::currentTimeInMS(), 2147483647LL);
    h.touchDown(1, 200, 200);
    h.step();
    // The wall clock jumping back an hour changes nothing.
    h.jumpWallClock(-3600);
    // With the frame before the jump this makes six frames, about 100 ms, short enough for a swipe
    // of 22 points. A duration taken from the wall clock would be an hour off.
    h.step(5);
    h.touchUp(1, 178, 200);
    h.step();
    EXPECT_EQ(list()->getPageCount(), 2);
}

// --- entry and exit ------------------------------------------------------

TEST_F(PagedViewTest, TheEntrySlidesTheTableAndTheBarInThenEndsTheScreensEntry)
{
    // Opened without its entry, so that the test can look at the positions before and after it.
    open(50, 1, false);
    // Set by hand to stand for a screen that is still coming in, so the check at the end can see
    // the list clear it.
    screen->setIsMoving(true);
    const eng::Point bar = child(TripleTableView::kPageBarTag)->position();
    list()->loadLayerWithAction();
    // The starting places are taken at the call itself, before any frame: the table one width to
    // the left, the bar 318 points to the right.
    EXPECT_EQ(table(TripleTableView::kCurTableTag)->position(), eng::Point(-320, 53));
    EXPECT_EQ(child(TripleTableView::kPageBarTag)->position(), eng::Point(bar.x + 318, bar.y));
    h.advance(TripleTableView::kMoveSeconds);
    EXPECT_EQ(table(TripleTableView::kCurTableTag)->position(), eng::Point(0, 53));
    EXPECT_EQ(child(TripleTableView::kPageBarTag)->position(), bar);
    EXPECT_TRUE(table(TripleTableView::kCurTableTag)->isTouchEnabled());
    // The next table takes touches after the entry too, although it is still hidden beside the
    // screen.
    EXPECT_TRUE(table(TripleTableView::kNextTableTag)->isTouchEnabled());
    EXPECT_FALSE(screen->getIsMoving());
}

TEST_F(PagedViewTest, TheExitSlidesTablesAndBarAwayAndLeavesTheArrows)
{
    // Row 41 gives a list that starts on page 2 its next table. Without it the lookup of that
    // table below would return null and be dereferenced.
    PkModel::sharedPkModel()->getRankDic()->set(41, eng::Int::create(41));
    open(70, 2);
    const eng::Point bar = child(TripleTableView::kPageBarTag)->position();
    const eng::Point arrow = child(TripleTableView::kLeftArrowTag)->position();
    list()->releaseLayerWithAction();
    // Touch goes off at the call, before the slide has moved anything.
    EXPECT_FALSE(table(TripleTableView::kCurTableTag)->isTouchEnabled());
    h.advance(TripleTableView::kMoveSeconds);
    // The previous and the current table leave to the left and the next one to the right, each by
    // 320 points from its resting place.
    EXPECT_EQ(table(TripleTableView::kPrevTableTag)->position(), eng::Point(-640, 53));
    EXPECT_EQ(table(TripleTableView::kCurTableTag)->position(), eng::Point(-320, 53));
    EXPECT_EQ(table(TripleTableView::kNextTableTag)->position(), eng::Point(640, 53));
    EXPECT_EQ(child(TripleTableView::kPageBarTag)->position(), eng::Point(bar.x + 318, bar.y));
    EXPECT_EQ(child(TripleTableView::kLeftArrowTag)->positionY(), arrow.y);
}

// --- set-up --------------------------------------------------------------

TEST_F(PagedViewTest, TablesAreVerticalTopDownUnclippedWithTheWidenedLimits)
{
    // 30 units give a full page of 20 and a next page of 10, so one list shows both cell counts.
    open(30);
    TableView* cur = table(TripleTableView::kCurTableTag);
    EXPECT_EQ(cur->viewSize(), eng::Size(320, 340));
    EXPECT_EQ(cur->direction(), eng::ScrollDirection::Vertical);
    EXPECT_EQ(cur->fillOrder(), eng::FillOrder::TopDown);
    EXPECT_FALSE(cur->clipsToBounds());
    EXPECT_EQ(cur->maxOffsetExtra(), eng::Point(0, 56));
    EXPECT_EQ(cur->minOffsetExtra(), eng::Point(0, 10));
    EXPECT_EQ(cur->dataSource(), screen);
    EXPECT_EQ(cur->cellCount(), 20);
    EXPECT_EQ(table(TripleTableView::kNextTableTag)->cellCount(), 10);
    // The bar is centred on the table's width of 320 and sits 39 points above its top edge at 340.
    EXPECT_EQ(child(TripleTableView::kPageBarTag)->position(), eng::Point(160, 340 + 39));
}

TEST_F(PagedViewTest, TheTallDeviceHasTallerTables)
{
    // The device must be chosen before open(), because the table height is settled while the list
    // is prepared. The bar follows the taller table, 428 + 39.
    DeviceModel::sharedDeviceModel()->setDeviceId(2);
    open(30);
    EXPECT_EQ(table(TripleTableView::kCurTableTag)->viewSize(), eng::Size(320, 428));
    EXPECT_EQ(child(TripleTableView::kPageBarTag)->position(), eng::Point(160, 428 + 39));
}

TEST_F(PagedViewTest, ThePageBarShowsTheCardsAndTheBagSizeNotThePage)
{
    Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
    player->setMaxBagCount(60);
    for (int i = 0; i < 3; ++i) player->getCardList()->push(Card::create());
    // 45 units make three pages, so a label built from pages could not read 3/60: the 3 is the
    // number of cards and the 60 the bag size.
    open(45, 1, false);
    EXPECT_EQ(list()->getPageLabel()->text(), "3/60");
    EXPECT_EQ(list()->getPageLabel()->fontSize(), 9);
    EXPECT_EQ(list()->getPageLabel()->color(), (eng::Rgb{119, 82, 49}));
    // Hides both the label and the bar behind it, so each is checked on its own.
    list()->setTitlePageVisible(false);
    EXPECT_FALSE(list()->getPageLabel()->isVisible());
    EXPECT_FALSE(child(TripleTableView::kPageBarTag)->isVisible());
}

TEST_F(PagedViewTest, ADelegateThatIsGoneIsNotCalled)
{
    open(50);
    // The list is a child of the screen and would go with it, so this Ref keeps it alive for the
    // calls below.
    eng::Ref<TripleTableView> keep(list());
    screen->detach();
    screen = nullptr;
    h.step();  // the screen is destroyed at the drain
    // The list's link to its delegate reads as null once the screen is destroyed, and does not
    // keep the screen alive.
    EXPECT_EQ(keep->getDelegate(), nullptr);
    // Page 2 of 50 units needs a new table for page 3, so this turn reaches the point where
    // loadNextPage would otherwise be called.
    keep->nextpage();  // a new next table, and no call to the gone screen
    EXPECT_EQ(keep->getPageCount(), 2);
}

}  // namespace
