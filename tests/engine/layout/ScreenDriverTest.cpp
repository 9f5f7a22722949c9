// A list screen as the game builds them: read from its layout with a
// custom class, members and selectors bound, a table of rows read from a
// sub-layout and an edit box made in its load callback; then driven as a
// player would: a button tapped, the list scrolled and a row tapped, a
// name typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw/NineSlice.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/MemberBinder.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TableView.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/Widgets.h"

namespace {

using eng::Node;
using eng::Object;
using Log = std::vector<std::string>;

/// One row: a name label bound on the row itself.
class DriverRow : public Node, public eng::MemberAssigner {
public:
    static DriverRow* create() { return eng::make<DriverRow>(); }
    bool init() { return Node::init(); }
    bool onAssignCCBMemberVariable(Object* target, const std::string& name, Node* node) override
    {
        eng::MemberBinder bind(this, target, name, node);
        return bind("_nameLabel", _nameLabel);
    }
    // Null until the layout's label is bound. The screen writes to it without a check, so the name
    // used for binding must match the member in the driverRow layout.
    eng::TextLabel* _nameLabel = nullptr;
};

// The screen is data source, delegate and listener in one, so the table, the edit box and the menu
// button all call back into this object. The layout's nodes are bound first, then onNodeLoaded
// builds the table and the box on them, and input ends up in searchId and log, where the test
// reads it.
class DriverScreen : public eng::Layer,
                     public eng::MemberAssigner,
                     public eng::SelectorResolver,
                     public eng::NodeLoadedListener,
                     public eng::TableViewDataSource,
                     public eng::TableViewDelegate,
                     public eng::EditBoxDelegate {
public:
    static DriverScreen* create() { return eng::make<DriverScreen>(); }
    bool init() { return Layer::init(); }

    bool onAssignCCBMemberVariable(Object* target, const std::string& name, Node* node) override
    {
        eng::MemberBinder bind(this, target, name, node);
        // The chain stops at the first bind that returns true, and the result is false when none
        // of the three takes the member.
        return bind("_listNode", _listNode) || bind("_posNode", _posNode) || bind("_titleLabel", _titleLabel);
    }
    eng::MenuSelector onResolveCCBCCMenuItemSelector(Object* target, const std::string& name) override
    {
        // The name in this list must equal the selector written in the layout, since the text is
        // the only link between button and method.
        return eng::selectorFor(this, target, name, {{"onClickSearch", &DriverScreen::onClickSearch}});
    }
    // _listNode and _posNode are used without a check, so this relies on the members being bound
    // before the callback comes.
    void onNodeLoaded(Node*, eng::NodeLoader*) override
    {
        table = eng::TableView::create(this, eng::Size(300, 200));
        table->setDelegate(this);
        table->setMaxOffsetExtra({0, 56});
        table->setMinOffsetExtra({0, 10});
        _listNode->add(table, -1, 195);
        // names is still empty here, so this reload finds no rows. The test reloads again after
        // filling the list.
        table->reload();
        box = eng::EditBox::create(eng::Size(160, 24), eng::NineSlice::fromFrameName("shuzikuang.png"));
        // Sixteen typed digits therefore leave only the first twelve in searchId.
        box->setMaxLength(12);
        box->setDelegate(this);
        _posNode->add(box);
    }

    // The count follows names, so a change to that vector needs a reload before the table matches
    // it.
    int numberOfCellsInTableView(eng::TableView*) override { return static_cast<int>(names.size()); }
    // At 40 units a row, the table's height of 200 holds five rows at rest, and the thirty rows of
    // the test make 1200 units to scroll through.
    eng::Size cellSizeForTable(eng::TableView*) override { return {300, 40}; }
    eng::TableCell* tableCellAtIndex(eng::TableView* t, int idx) override
    {
        // A recycled cell already holds a row node, so the row layout is read only when there is
        // no cell to reuse.
        eng::TableCell* cell = t->reusableCell();
        if (cell == nullptr) {
            cell = eng::TableCell::create();
            cell->add(eng::LayoutReader().read("driverRow"), 0, 123);
        }
        // The text is set on new and recycled cells alike; otherwise a reused cell would show the
        // name of its former row. The cast relies on the root of driverRow having the custom class
        // DriverRow, and 123 must match the tag given when the row was added.
        static_cast<DriverRow*>(cell->childByTag(123))->_nameLabel->setText(names[static_cast<std::size_t>(idx)]);
        return cell;
    }
    void tableCellTouched(eng::TableView*, eng::TableCell* cell) override
    {
        // The index is asked of the cell at the time of the touch, because a recycled cell stands
        // for different rows over time.
        log.push_back("row " + names[static_cast<std::size_t>(cell->index())]);
    }
    void textChanged(eng::EditBox*, const std::string& text) override { searchId = text; }

    void onClickSearch(Object*) { log.push_back("search " + searchId); }

    Node* _listNode = nullptr;
    Node* _posNode = nullptr;
    eng::TextLabel* _titleLabel = nullptr;
    eng::TableView* table = nullptr;
    eng::EditBox* box = nullptr;
    std::vector<std::string> names;
    std::string searchId;
    Log log;
};

class ScreenDriverTest : public ::testing::Test {
protected:
    // Frames, layouts and loaders must all be in place before a test reads a layout: the layout
    // names a button frame and two custom classes, and the load callback asks for
    // "shuzikuang.png".
    void SetUp() override
    {
        folder.writeFile("ui.png", eng::test::pngBytes(128, 128));
        eng::SpriteFrames::shared().add(eng::Frame::create("ui.png", eng::Rect(0, 0, 30, 30)), "shuzikuang.png");
        eng::SpriteFrames::shared().add(eng::Frame::create("ui.png", eng::Rect(0, 30, 80, 40)), "btn_search.png");
        folder.write("driverRow", R"({"version": 1, "root": {"class": "Node", "customClass": "DriverRow",
          "properties": {"contentSize": [300, 40]}, "children": [
          {"class": "TextLabel", "member": "_nameLabel", "properties": {"position": [150, 20], "fontSize": 12}}]}})");
        folder.write("findFriendLayer", R"({"version": 1, "root": {"class": "Layer", "customClass": "DriverScreen",
          "children": [
            {"class": "TextLabel", "member": "_titleLabel", "properties": {"text": "Find", "position": [160, 460]}},
            {"class": "Node", "member": "_listNode", "properties": {"position": [10, 53]}},
            {"class": "Node", "member": "_posNode", "properties": {"position": [120, 400]}},
            {"class": "Menu", "children": [
              {"class": "SpriteItem", "selector": "onClickSearch",
               "properties": {"normalFrame": "btn_search.png", "position": [260, 400]}}]}]}})");
        library.add("DriverScreen", eng::LayerLoaderFor<DriverScreen>::loader());
        library.add("DriverRow", eng::NodeLoaderFor<DriverRow>::loader());
    }
    // The library is shared by the whole process, so both names are taken out again to keep them
    // from later tests.
    void TearDown() override
    {
        library.remove("DriverScreen");
        library.remove("DriverRow");
    }

    eng::test::Harness h;
    eng::test::LayoutFolder folder;
    eng::LoaderLibrary& library = eng::LoaderLibrary::shared();
};

TEST_F(ScreenDriverTest, APlayerTapsScrollsAndTypes)
{
    // The load callback has run by the time readAs returns, so table and box can be used at once,
    // before there is a scene.
    auto* screen = eng::LayoutReader().readAs<DriverScreen>("findFriendLayer");
    ASSERT_NE(screen, nullptr);
    for (int k = 0; k < 30; ++k) screen->names.push_back("p" + std::to_string(k));
    screen->table->reload();
    eng::Scene* scene = eng::Scene::create();
    scene->add(screen);
    eng::SceneRunner::shared().start(scene);
    h.step();

    EXPECT_EQ(eng::test::labelText(screen, "_titleLabel"), "Find");
    EXPECT_EQ(eng::test::visibleCellIndices(screen->table), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(eng::test::labelText(screen->table->visibleCell(0), "_nameLabel"), "p0");

    // Type an id, then press search.
    eng::test::typeInto(screen->box, "1234567890123456");
    EXPECT_EQ(screen->searchId, "123456789012");
    // The point tapped is the position the layout gives the search item.
    h.step(h.tap(260, 400));
    // Comparing the whole log also shows that no row was touched so far.
    EXPECT_EQ(screen->log, (Log{"search 123456789012"}));

    // Fling the list up, let it glide (about a second) and settle, tap a row.
    h.step(h.drag({150, 100}, {150, 230}, 5));
    h.step(60);
    // The two checks bracket the glide: still moving after sixty steps, at rest after sixty more.
    EXPECT_TRUE(screen->table->isScrolling());
    h.step(60);
    EXPECT_FALSE(screen->table->isScrolling());
    std::vector<int> shown = eng::test::visibleCellIndices(screen->table);
    // front() below needs at least one visible row.
    ASSERT_FALSE(shown.empty());
    // A first visible row above 0 proves that the drag moved the list.
    EXPECT_GT(shown.front(), 0);
    // If the tap found no cell, going on would only compare the earlier search entry and look up a
    // row that may not be shown.
    ASSERT_TRUE(eng::test::tapCell(h, screen->table, 17));
    EXPECT_EQ(screen->log.back(), "row p17");
    // Row 17 was not among the first five, so its label shows that a cell filled while scrolling
    // got the right name.
    EXPECT_EQ(eng::test::labelText(screen->table->visibleCell(17), "_nameLabel"), "p17");
}

}  // namespace
