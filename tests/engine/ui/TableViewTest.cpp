/*
 * Runs a table view against a small data source and checks which rows it lays out, requests,
 * reuses and reports as touched. The source, `Rows`, doubles as the delegate and records each
 * request, touch and scroll, so the tests compare these records with the table's own state. Most
 * tests go through `show`, which puts a table into a running scene, reloads it and steps a frame;
 * the layout tests reload a table without a scene. Offsets place the container inside the view: in
 * a vertical table that fills from the top, the top of the list is at view height minus content
 * height, and scrolling towards the end raises the offset to 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/TableView.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/Widgets.h"

namespace {

using eng::Point;
using eng::Size;
using eng::TableCell;
using eng::TableView;
using Indices = std::vector<int>;

/// A list screen's data source and delegate: n equal rows, each a cell
/// holding a tagged row node; reuses queued cells like the game's screens.
struct Rows : eng::Object, eng::TableViewDataSource, eng::TableViewDelegate {
    int count = 0;
    Size size;
    // Cells this source created, not cells it handed out: a reused cell is not added again, so the
    // size tells how many were needed. The pointers are plain and keep nothing alive.
    std::vector<TableCell*> made;
    std::vector<int> touched;
    // Each index asked for, in order, whether the cell was new or reused.
    std::vector<int> requested;
    int scrolls = 0;
    /// False: a careless screen that makes a new cell for every request.
    bool reuse = true;

    int numberOfCellsInTableView(TableView*) override { return count; }
    Size cellSizeForTable(TableView*) override { return size; }
    TableCell* tableCellAtIndex(TableView* table, int idx) override
    {
        // A queued cell still has the row node from its first use, so the node is added only to a
        // new cell. The index is not set here; the table assigns it after the call, and the tests
        // check that.
        TableCell* cell = reuse ? table->reusableCell() : nullptr;
        if (cell == nullptr) {
            cell = TableCell::create();
            eng::Node* row = eng::Node::create();
            row->setContentSize(size);
            cell->add(row, 0, 123);
            made.push_back(cell);
        }
        requested.push_back(idx);
        return cell;
    }
    void tableCellTouched(TableView*, TableCell* cell) override { touched.push_back(cell->index()); }
    void scrollViewDidScroll(eng::ScrollView*) override { ++scrolls; }
};

class TableViewTest : public ::testing::Test {
protected:
    /// A table of `n` rows of `cell` in a `view`, at (10, 20) of a running scene.
    TableView* show(int n, Size cell, Size view)
    {
        // Count and size are filled in before the table exists, because the table reads them from
        // `rows` when it reloads.
        rows.count = n;
        rows.size = cell;
        TableView* table = TableView::create(&rows, view);
        table->setDelegate(&rows);
        table->setPosition(10, 20);
        eng::Scene* scene = eng::Scene::create();
        scene->add(table);
        eng::SceneRunner::shared().start(scene);
        table->reload();
        // One reload and one frame: tests that start here count from the requests of this first
        // reload, five for 20 rows of 46 in a view of 200.
        h.step();
        return table;
    }

    eng::test::Harness h;
    // Destroyed before `h`, being declared after it, so a table still held by the running scene
    // can outlive its source.
    Rows rows;
};

// --- layout -------------------------------------------------------------------

/// (name, direction, fill order, cells, cell size, view size,
///  offset after reload, visible cells, where cell 0 and the last cell sit)
struct LayoutRow {
    std::string name;
    eng::ScrollDirection direction;
    eng::FillOrder fill;
    int count;
    Size cell;
    Size view;
    Point offset;
    // Indices of the cells that overlap the view, in ascending order for either fill order.
    Indices visible;
    Point firstOrigin;
    Point lastOrigin;
};

class TableViewLayoutTest : public TableViewTest, public ::testing::WithParamInterface<LayoutRow> {};

TEST_P(TableViewLayoutTest, PlacesCellsAndAsksOnlyForThoseInView)
{
    const LayoutRow& row = GetParam();
    rows.count = row.count;
    rows.size = row.cell;
    TableView* table = TableView::create(&rows, row.view);
    // Direction and fill order are set before the only reload, so the cells are placed once and
    // the request count below stays exact.
    table->setDirection(row.direction);
    table->setFillOrder(row.fill);
    table->reload();
    // From the top, 10 rows of 50 in a view of 175 give 175 - 500 = -325. A list shorter than the
    // view gets a positive offset, 200 - 150 = 50, which pushes it up against the top edge.
    EXPECT_EQ(table->offset(), row.offset);
    // At -325 the view covers 325 to 500 of the content, so cell 3 at 300 to 350 is partly in
    // view. In "exactFit" the view covers 300 to 500, and cell 4 at 250 to 300 only touches the
    // edge, which does not count. "bottomUp" has the same offset but cells numbered from below,
    // hence 6 to 9.
    EXPECT_EQ(eng::test::visibleCellIndices(table), row.visible);
    // One request per visible cell: rows out of view must not be asked for, nor any row twice.
    EXPECT_EQ(table->cellRequestCount(), row.visible.size());
    // Filled from the top, cell idx sits at (count - 1 - idx) * height: 9 * 50 = 450 for the first
    // of ten. The empty table follows the same sum, giving -50 for cell 0 and 0 for its "last"
    // index of -1.
    EXPECT_EQ(table->cellOrigin(0), row.firstOrigin);
    EXPECT_EQ(table->cellOrigin(row.count - 1), row.lastOrigin);
    for (int idx : row.visible) {
        ASSERT_NE(table->visibleCell(idx), nullptr);
        EXPECT_EQ(table->visibleCell(idx)->index(), idx);
        EXPECT_EQ(table->visibleCell(idx)->position(), table->cellOrigin(idx));
        EXPECT_EQ(table->visibleCell(idx)->parent(), table->container());
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, TableViewLayoutTest,
                         ::testing::Values(LayoutRow{"topDown",
                                                     eng::ScrollDirection::Vertical,
                                                     eng::FillOrder::TopDown,
                                                     10,
                                                     {200, 50},
                                                     {200, 175},
                                                     {0, -325},
                                                     {0, 1, 2, 3},
                                                     {0, 450},
                                                     {0, 0}},
                                           LayoutRow{"exactFit",
                                                     eng::ScrollDirection::Vertical,
                                                     eng::FillOrder::TopDown,
                                                     10,
                                                     {200, 50},
                                                     {200, 200},
                                                     {0, -300},
                                                     {0, 1, 2, 3},
                                                     {0, 450},
                                                     {0, 0}},
                                           LayoutRow{"shortListSitsAtTheTop",
                                                     eng::ScrollDirection::Vertical,
                                                     eng::FillOrder::TopDown,
                                                     3,
                                                     {200, 50},
                                                     {200, 200},
                                                     {0, 50},
                                                     {0, 1, 2},
                                                     {0, 100},
                                                     {0, 0}},
                                           LayoutRow{"bottomUp",
                                                     eng::ScrollDirection::Vertical,
                                                     eng::FillOrder::BottomUp,
                                                     10,
                                                     {200, 50},
                                                     {200, 175},
                                                     {0, -325},
                                                     {6, 7, 8, 9},
                                                     {0, 0},
                                                     {0, 450}},
                                           LayoutRow{"horizontal",
                                                     eng::ScrollDirection::Horizontal,
                                                     eng::FillOrder::TopDown,
                                                     10,
                                                     {60, 100},
                                                     {200, 100},
                                                     {0, 0},
                                                     {0, 1, 2, 3},
                                                     {0, 0},
                                                     {540, 0}},
                                           LayoutRow{"empty",
                                                     eng::ScrollDirection::Vertical,
                                                     eng::FillOrder::TopDown,
                                                     0,
                                                     {200, 50},
                                                     {200, 100},
                                                     {0, 100},
                                                     {},
                                                     {0, -50},
                                                     {0, 0}}),
                         eng::test::RowName());

// --- reuse and offsets ---------------------------------------------------------

TEST_F(TableViewTest, CellsLeavingTheViewAreReusedForCellsComingIn)
{
    TableView* table = show(20, {300, 46}, {300, 200});
    // The content is 20 * 46 = 920 high, so the offset starts at -720 and the view covers 720 to
    // 920. Cell 4, at 690 to 736, is cut but shown; cell 5 ends at 690 and is not.
    EXPECT_EQ(eng::test::visibleCellIndices(table), (Indices{0, 1, 2, 3, 4}));
    ASSERT_EQ(rows.made.size(), 5u);
    TableCell* first = table->visibleCell(0);

    // One and a half rows down: cell 0 leaves, cell 5 comes in.
    eng::test::scrollTableTo(table, table->offset() + Point(0, 69));
    // The offset is now -651 and the view covers 651 to 851: cell 0 starts at 874 and is out, cell
    // 5 ends at 690 and is in.
    EXPECT_EQ(eng::test::visibleCellIndices(table), (Indices{1, 2, 3, 4, 5}));
    // Six requests in total, so the four cells that stayed in view were not asked for again.
    EXPECT_EQ(table->cellRequestCount(), 6u);
    EXPECT_EQ(rows.requested, (Indices{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(table->visibleCell(5), first);  // the queued cell came back
    EXPECT_EQ(first->index(), 5);
    EXPECT_EQ(rows.made.size(), 5u);

    // To the end: only the last rows are shown, no new cells are needed.
    eng::test::scrollTableTo(table, table->maxOffset());
    EXPECT_EQ(eng::test::visibleCellIndices(table), (Indices{15, 16, 17, 18, 19}));
    // All five shown cells are replaced in one jump, and the ones that left are enough to fill the
    // new rows.
    EXPECT_EQ(rows.made.size(), 5u);
    h.step();
    // `made` holds plain pointers, so this asks that the table still owns each cell, shown or
    // queued, after a frame has passed.
    for (TableCell* cell : rows.made) EXPECT_GE(cell->useCount(), 1u);
}

// Columns: name, whether the data source takes cells from the queue.
struct ReuseQueueRow {
    const char* name;
    bool reuse;
    friend void PrintTo(const ReuseQueueRow& r, std::ostream* os) { *os << r.name; }
};

class TableViewReuseQueueTest : public TableViewTest, public ::testing::WithParamInterface<ReuseQueueRow> {};

TEST_P(TableViewReuseQueueTest, NeverHoldsMoreThanTheShownCellsAfterScrollingFar)
{
    rows.reuse = GetParam().reuse;
    TableView* table = show(300, {300, 46}, {300, 200});
    // Each step is measured from this fixed offset, so step n is always 31 * n points from the
    // top.
    const Point top = table->offset();
    // Down the whole list in steps of two thirds of a row, then back up and
    // through a reload.
    for (int step = 1; step < 500 && table->offset().y < table->maxOffset().y; ++step) {
        eng::test::scrollTableTo(table, top + Point(0, 31.0f * static_cast<float>(step)));
        // With a source that ignores the queue, each cell leaving the view would pile up there;
        // the bound must hold after each step, not just at the end.
        ASSERT_LE(table->reusableCellCount(), table->visibleIndices().size()) << "step " << step;
    }
    EXPECT_EQ(eng::test::visibleCellIndices(table).back(), 299);
    // One jump across the whole list, so every shown cell leaves at once.
    eng::test::scrollTableTo(table, top);
    EXPECT_LE(table->reusableCellCount(), table->visibleIndices().size());
    // The bound follows the new, shorter list too: two rows are shown, so at most two cells may
    // stay queued from the five shown before.
    rows.count = 2;
    table->reload();
    EXPECT_EQ(eng::test::visibleCellIndices(table), (Indices{0, 1}));
    EXPECT_LE(table->reusableCellCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(TableView, TableViewReuseQueueTest,
                         ::testing::Values(ReuseQueueRow{"reusingSource", true},
                                           ReuseQueueRow{"wastefulSource", false}),
                         eng::test::RowName());

TEST_F(TableViewTest, ReloadGoesBackToTheTopAndCallersCanRestoreTheirOffset)
{
    TableView* table = show(20, {300, 46}, {300, 200});
    // The extras widen the scroll limits only. The table still reloads to its plain top, 200 -
    // 920, and not to the lower limit 10 points below it.
    table->setMaxOffsetExtra({0, 56});
    table->setMinOffsetExtra({0, 10});
    const Point top = table->offset();
    EXPECT_EQ(top, Point(0, 200 - 920));
    eng::test::scrollTableTo(table, {0, -300});
    const Point saved = table->offset();
    // Five more rows grow the content to 1150, so the top moves from -720 to -950 and the saved
    // offset now has a different row under it.
    rows.count = 25;
    table->reload();
    EXPECT_EQ(table->offset(), Point(0, 200 - 25 * 46));
    EXPECT_EQ(eng::test::visibleCellIndices(table), (Indices{0, 1, 2, 3, 4}));
    eng::test::scrollTableTo(table, saved);
    EXPECT_EQ(table->offset(), saved);
    // Offsets count from the bottom of the content. At -300 the view covers 300 to 500, and with
    // 25 rows cell 14 lies at 460 to 506; with 20 rows the same offset had cell 9 in front.
    // Restoring an offset therefore does not restore the row after the count has changed.
    EXPECT_EQ(eng::test::visibleCellIndices(table).front(), 14);
    EXPECT_EQ(table->minOffset(), Point(0, 200 - 25 * 46 - 10));
    EXPECT_EQ(table->maxOffset(), Point(0, 56));
}

TEST_F(TableViewTest, AnOffsetChangeTellsTheDelegateAfterTheCellsFollowed)
{
    TableView* table = show(20, {300, 46}, {300, 200});
    // Cleared because the reload in `show` may already have reported a scroll.
    rows.scrolls = 0;
    eng::test::scrollTableTo(table, table->offset() + Point(0, 10));
    // Scrolling to the offset it already has is no change and must not be reported, hence one call
    // and not two.
    eng::test::scrollTableTo(table, table->offset());
    EXPECT_EQ(rows.scrolls, 1);
}

TEST_F(TableViewTest, ASourceAndDelegateThatAreGoneAreNotAsked)
{
    auto* screen = new Rows();  // a list screen that goes before its table
    screen->count = 20;
    screen->size = Size(300, 46);
    // Held by a `Ref`, so the table can still be examined after its source is gone.
    eng::Ref<TableView> table = TableView::create(screen, Size(300, 200));
    table->setDelegate(screen);
    table->setPosition(10, 20);
    eng::Scene* scene = eng::Scene::create();
    scene->add(table.get());
    eng::SceneRunner::shared().start(scene);
    table->reload();
    h.step();
    // Shows that the source was really attached, so the null checks below cannot pass by accident.
    ASSERT_EQ(table->dataSource(), screen);
    // Gives up the reference from `new`. The table must not have kept one of its own, or the
    // source would live on and the pointers below would not turn null.
    screen->release();
    EXPECT_EQ(table->dataSource(), nullptr);
    EXPECT_EQ(table->tableDelegate(), nullptr);
    EXPECT_EQ(table->delegate(), nullptr);
    const std::size_t asked = table->cellRequestCount();
    h.step(h.tap(100, 200));
    // With a source present, moving 100 points would bring in cells 5 and 6; without one, the
    // table has to scroll and ask for nothing.
    eng::test::scrollTableTo(table.get(), table->offset() + Point(0, 100));
    EXPECT_EQ(table->cellRequestCount(), asked);
    // A reload without a source counts as an empty list and clears the cells that were still
    // showing.
    table->reload();
    EXPECT_EQ(eng::test::visibleCellIndices(table.get()), Indices{});
}

// --- touches -------------------------------------------------------------------

TEST_F(TableViewTest, ATapTouchesTheCellUnderTheFingerAndADragDoesNot)
{
    // View (10, 20)–(310, 220); cell 0 at the top: y 174–220 in the world.
    TableView* table = show(20, {300, 46}, {300, 200});
    h.step(h.tap(100, 200));
    h.step(h.tap(100, 30));  // cell 4: y 20–36 in the world, cut by the view's bottom
    EXPECT_EQ(rows.touched, (Indices{0, 4}));
    const Point before = table->offset();

    // A finger that stays within 8 points is a tap; one that goes further is a drag.
    h.touchDown(1, 100, 150);
    // Exactly 8 points: still a tap. The finger is on cell 1, at y 128 to 174 in the world, and
    // the list must not move at all.
    h.touchMove(1, 100, 158);
    h.touchUp(1, 100, 158);
    h.step(3);
    EXPECT_EQ(rows.touched, (Indices{0, 4, 1}));
    EXPECT_EQ(table->offset(), before);
    h.touchDown(1, 100, 150);
    // At 9 points the touch becomes a drag, and it stays one although the finger is lifted where
    // it went down.
    h.touchMove(1, 100, 159);
    h.touchUp(1, 100, 150);
    h.step(3);
    EXPECT_EQ(rows.touched, (Indices{0, 4, 1}));
    h.step(h.drag({100, 100}, {100, 160}, 4));
    EXPECT_EQ(rows.touched, (Indices{0, 4, 1}));
    // Still true after the finger has left, so it describes the last gesture and not a touch in
    // progress.
    EXPECT_TRUE(table->touchMoved());
}

TEST_F(TableViewTest, TouchesOutsideTheViewOrOnAHiddenTableAreNotClaimed)
{
    TableView* table = show(20, {300, 46}, {300, 200});
    h.step(h.tap(100, 230));  // above the view, where cell −1 would be
    h.step(h.tap(5, 100));    // left of the view
    // Hides the scene and not the table, so the table has to look at its ancestors as well as its
    // own flag.
    table->parent()->setVisible(false);
    h.step(h.tap(100, 200));
    table->parent()->setVisible(true);
    table->setTouchEnabled(false);
    h.step(h.tap(100, 200));
    EXPECT_TRUE(rows.touched.empty());
    table->setTouchEnabled(true);
    // Changing the priority of a table that takes touches must leave it registered, and once only:
    // the tap below is reported a single time.
    table->setPriority(-144);
    h.step(h.tap(100, 200));
    EXPECT_EQ(rows.touched, (Indices{0}));
}

TEST_F(TableViewTest, TapCellScrollsACellIntoViewAndTapsIt)
{
    TableView* table = show(20, {300, 46}, {300, 200});
    // The helper scrolls before it taps, since cell 12 starts out of view.
    ASSERT_TRUE(eng::test::tapCell(h, table, 12));
    EXPECT_EQ(rows.touched, (Indices{12}));
    EXPECT_EQ(eng::test::visibleCellIndices(table).front(), 12);
    ASSERT_TRUE(eng::test::tapCell(h, table, 19));  // the last: held at the bottom limit
    EXPECT_EQ(rows.touched, (Indices{12, 19}));
    // Bringing cell 19 to the top would need an offset of 200 - 46 = 154, past the limit of 0, so
    // the cell is tapped at the bottom of the view.
    EXPECT_EQ(table->offset(), table->maxOffset());
    // Valid indices are 0 to 19; the helper refuses others rather than tapping somewhere.
    EXPECT_FALSE(eng::test::tapCell(h, table, 20));
}

}  // namespace
