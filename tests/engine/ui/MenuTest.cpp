/*
 * Checks how a menu claims touches and turns them into calls to its items' handlers. The fixture
 * starts a scene holding a Screen, so a menu added to that screen is registered with the touch
 * dispatcher straight away. Tests queue touches on the harness and then step it, which delivers
 * them; the handlers write to the screen's log, and that log shows which item answered and in what
 * order. Two tables cover hits under moved, scaled and turned parents, and the states in which a
 * menu leaves the touch to what lies below.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/Menu.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/TreeDump.h"

namespace {

using eng::Menu;
using eng::MenuItem;
using eng::Point;
using eng::Size;
using Log = std::vector<std::string>;

/// A screen that owns buttons: the handlers are its member functions, the
/// sender's tag tells the buttons apart.
struct Screen : eng::Layer {
    Log log;
    // The cast relies on the menu passing the activated item itself as the sender; its tag then
    // tells which button called.
    void onClickOK(eng::Object* sender)
    {
        log.push_back("ok " + std::to_string(static_cast<MenuItem*>(sender)->tag()));
    }
    void doMerger(eng::Object* sender)
    {
        log.push_back("merge " + std::to_string(static_cast<MenuItem*>(sender)->tag()));
    }
};

// The position is the item's centre, so button(100, 100, 80, 40, 1) covers x 60–140 and y 80–120.
// The tap points in the tests are worked out from this.
MenuItem* button(float x, float y, float w, float h, int tag)
{
    MenuItem* item = MenuItem::create();
    item->setContentSize(Size(w, h));
    item->setPosition(x, y);
    item->setTag(tag);
    return item;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = eng::Scene::create();
        // The raw pointer stays valid because the scene holds the screen once it is added. Without
        // an owner, an object from make() is let go at a later step.
        screen = eng::make<Screen>();
        scene->add(screen);
        eng::SceneRunner::shared().start(scene);
    }
    eng::test::Harness h;
    eng::Scene* scene = nullptr;
    Screen* screen = nullptr;
};

TEST_F(MenuTest, RunningMenuIsASwallowingHandlerAtTheMenuPriority)
{
    Menu* menu = Menu::create();
    EXPECT_EQ(menu->touchPriority(), Menu::kDefaultPriority);
    EXPECT_EQ(menu->touchMode(), eng::TouchMode::OneByOne);
    EXPECT_TRUE(menu->swallowsTouches());
    EXPECT_FALSE(menu->isTouchRegistered());
    screen->add(menu);
    EXPECT_TRUE(menu->isTouchRegistered());
    EXPECT_TRUE(eng::TouchDispatcher::shared().isRegistered(static_cast<eng::TargetedTouchHandler*>(menu)));
    // Leaving the stage must also remove the menu from the dispatcher, or touches would go on
    // being sent to a node that is no longer shown.
    menu->detach();
    EXPECT_FALSE(eng::TouchDispatcher::shared().isRegistered(static_cast<eng::TargetedTouchHandler*>(menu)));
}

TEST_F(MenuTest, TapActivatesTheItemWithItselfAsSender)
{
    MenuItem* first = button(100, 100, 80, 40, 1);
    MenuItem* second = button(100, 200, 80, 40, 2);
    first->setHandler(screen, &Screen::doMerger);
    second->setHandler(screen, &Screen::doMerger);
    Menu* menu = Menu::create(first, second);
    screen->add(menu);
    // tapNode() aims at the node, so no coordinates are needed. The next two taps test the first
    // item's border: 139 lies inside its right edge at 140, and 141 lies outside.
    h.step(h.tapNode(second));
    h.step(h.tap(139, 119));  // inside the first, near its corner
    h.step(h.tap(141, 100));  // beside it
    EXPECT_EQ(screen->log, (Log{"merge 2", "merge 1"}));
}

TEST_F(MenuTest, SelectionFollowsTheFingerAndEndActivatesTheItemUnderIt)
{
    MenuItem* left = button(50, 50, 40, 40, 1);
    MenuItem* right = button(150, 50, 40, 40, 2);
    left->setHandler(screen, &Screen::onClickOK);
    right->setHandler(screen, &Screen::onClickOK);
    Menu* menu = Menu::create(left, right);
    screen->add(menu);

    // Touch calls only queue events, and step() delivers them. A step after each phase lets the
    // test see the selection while the finger is still down.
    h.touchDown(1, 50, 50);
    h.step(1);
    EXPECT_TRUE(left->isSelected());
    EXPECT_EQ(menu->selectedItem(), left);
    // The left item covers x 30–70 and the right one 130–170, so 100 is over neither. The menu
    // keeps following the touch with nothing selected, which is how the finger can then pick up
    // the right item.
    h.touchMove(1, 100, 50);  // between the two
    h.step(1);
    EXPECT_FALSE(left->isSelected());
    EXPECT_EQ(menu->selectedItem(), nullptr);
    h.touchMove(1, 150, 50);
    h.step(1);
    EXPECT_TRUE(right->isSelected());
    h.touchUp(1, 150, 50);
    h.step(1);
    EXPECT_FALSE(right->isSelected());
    EXPECT_EQ(screen->log, (Log{"ok 2"}));

    // Both touches, with all their phases, are delivered by the single step below, in the order
    // they were queued. The log must still hold just the "ok 2" from before.
    h.touchDown(2, 50, 50);
    h.touchMove(2, 100, 100);
    h.touchUp(2, 100, 100);  // lifted beside the items: nothing
    h.touchDown(3, 150, 50);
    h.touchCancel(3);  // a cancel only unselects
    h.step(1);
    EXPECT_EQ(screen->log, (Log{"ok 2"}));
    EXPECT_FALSE(right->isSelected());
}

TEST_F(MenuTest, TopmostOfOverlappingItemsTakesTheTouch)
{
    MenuItem* under = button(100, 100, 60, 60, 1);
    MenuItem* over = button(110, 110, 60, 60, 2);
    under->setHandler(screen, &Screen::onClickOK);
    over->setHandler(screen, &Screen::onClickOK);
    Menu* menu = Menu::create(under, over);
    screen->add(menu);
    // The point lies in both items, which cover 70–130 and 80–140 on each axis. With equal z-order
    // the later child is on top and answers; raising `under` to 5 turns this round.
    h.step(h.tap(105, 105));
    menu->reorder(under, 5);
    h.step(h.tap(105, 105));
    EXPECT_EQ(screen->log, (Log{"ok 2", "ok 1"}));
}

TEST_F(MenuTest, ItemRemovedDuringItsOwnHandlerIsSafe)
{
    // Adds a handler that takes down the very menu calling it. The pointer is filled in below,
    // after the menu is built and before the first tap.
    struct Closer : Screen {
        Menu* menu = nullptr;
        void close(eng::Object* sender)
        {
            log.push_back("close");
            // The menu and its item leave the stage while the menu is still busy activating that
            // item, so the rest of the activation has to cope with a node that has no parent. The
            // second tap finds no menu and adds nothing to the log.
            menu->detach();  // the dialog closes from its own button
            (void)sender;
        }
    };
    auto* closer = eng::make<Closer>();
    scene->add(closer);
    MenuItem* ok = button(10, 10, 20, 20, 1);
    ok->setHandler(closer, &Closer::close);
    closer->menu = Menu::create(ok);
    closer->add(closer->menu);
    h.step(h.tap(10, 10));
    EXPECT_EQ(closer->log, (Log{"close"}));
    h.step(h.tap(10, 10));
    EXPECT_EQ(closer->log, (Log{"close"}));
}

TEST_F(MenuTest, HandlerWithAGoneTargetIsSkipped)
{
    MenuItem* ok = button(10, 10, 20, 20, 1);
    screen->add(Menu::create(ok));
    // Nothing but the pool owns this screen. If the item held its handler's target, the weak
    // reference would still be set after the step, and the assertion below would stop the test.
    eng::WeakRef<Screen> other = eng::make<Screen>();
    ok->setHandler(other.get(), &Screen::onClickOK);
    h.step(1);  // the pool lets the other screen go
    ASSERT_FALSE(other);
    h.step(h.tap(10, 10));  // nothing to call, nothing crashes
    int calls = 0;
    // Adds 1 for the right sender and 100 for a wrong one, so a result of 1 proves both a single
    // call and the correct sender.
    ok->setHandler([&](eng::Object* sender) { calls += sender == ok ? 1 : 100; });
    h.step(h.tap(10, 10));
    EXPECT_EQ(calls, 1);
}

TEST_F(MenuTest, SetPriorityRegistersAnew)
{
    // A bottom bar menu at −130 and a title menu at −128, both over the
    // same place: the lower number wins, and a change re-sorts at once.
    MenuItem* a = button(50, 50, 40, 40, 1);
    MenuItem* b = button(50, 50, 40, 40, 2);
    a->setHandler(screen, &Screen::onClickOK);
    b->setHandler(screen, &Screen::onClickOK);
    Menu* bar = Menu::create(a);
    Menu* title = Menu::create(b);
    screen->add(bar);
    screen->add(title);
    // Until now both menus had the default priority. At −130 the bar is asked before the title,
    // and since it swallows the touch, the first tap logs just "ok 1".
    bar->setPriority(-130);
    h.step(h.tap(50, 50));
    // Among equal priorities the handler registered last is asked first. Setting the priority
    // registers the title again, which puts it ahead of the bar, and the second tap logs "ok 2".
    title->setPriority(-130);  // the newest among −130
    h.step(h.tap(50, 50));
    EXPECT_EQ(screen->log, (Log{"ok 1", "ok 2"}));
    EXPECT_EQ(title->priority(), -130);
}

// --- hit tests: a table ------------------------------------------------------------
// Columns: name; how the menu's parent is placed (position, scale,
// rotation); the world point tapped; whether the item answers. The item is
// 40 × 20 at (0, 0) of the menu, centred there, so in the menu's space it
// covers (−20, −10) to (20, 10).

struct HitRow {
    std::string name;
    Point parentAt;
    float scaleX;
    float scaleY;
    float rotation;
    Point tap;
    bool hits;
};

class MenuHits : public MenuTest, public ::testing::WithParamInterface<HitRow> {};

TEST_P(MenuHits, ThroughTransformedParents)
{
    const HitRow& row = GetParam();
    // The transform sits on the holder, not on the menu or the item, so a hit is found only if the
    // touch is converted through the whole chain of parents.
    eng::Node* holder = eng::Node::create();
    holder->setPosition(row.parentAt);
    holder->setScaleX(row.scaleX);
    holder->setScaleY(row.scaleY);
    holder->setRotation(row.rotation);
    MenuItem* item = button(0, 0, 40, 20, 7);
    item->setHandler(screen, &Screen::onClickOK);
    holder->add(Menu::create(item));
    screen->add(holder);
    h.step(h.tap(row.tap));
    EXPECT_EQ(screen->log, row.hits ? Log{"ok 7"} : Log{});
}

// A row can be checked by undoing the parent's transform. At scale 2 the item covers x 120–200 and
// y 220–260, so (199, 259) hits and x = 201 misses. A quarter turn makes it 20 wide and 40 high, x
// 150–170 and y 220–260. Mirrored about x = 100, a tap at 81 becomes 19 in the menu's space.
// Points exactly on an edge count as hits.
INSTANTIATE_TEST_SUITE_P(MenuTest, MenuHits,
                         ::testing::Values(HitRow{"Centre", {160, 240}, 1, 1, 0, {160, 240}, true},
                                           HitRow{"RightEdgeCounts", {160, 240}, 1, 1, 0, {180, 250}, true},
                                           HitRow{"JustOutside", {160, 240}, 1, 1, 0, {181, 240}, false},
                                           HitRow{"ScaledParentGrowsTheItem", {160, 240}, 2, 2, 0, {199, 259}, true},
                                           HitRow{"ScaledParentOutside", {160, 240}, 2, 2, 0, {201, 240}, false},
                                           HitRow{"HalvedParent", {160, 240}, 0.5f, 0.5f, 0, {171, 240}, false},
                                           HitRow{"QuarterTurnSwapsTheSides", {160, 240}, 1, 1, 90, {160, 220}, true},
                                           HitRow{"QuarterTurnOldWidthMisses", {160, 240}, 1, 1, 90, {179, 240}, false},
                                           HitRow{"MirroredParent", {100, 100}, -1, 1, 0, {81, 100}, true}),
                         eng::test::RowName());

// --- when a menu takes nothing: a table --------------------------------------------
// Columns: name; what is done to the menu set-up before the tap; whether
// the item answers. A layer under the menu (priority 0) claims what the
// menu leaves: the tap then reaches it instead.

struct StateRow {
    std::string name;
    // A plain function pointer, so the lambdas in the rows cannot capture; whatever they change
    // has to come in through the three arguments.
    void (*change)(eng::Node* holder, Menu* menu, MenuItem* item);
    bool itemAnswers;
};

class MenuStates : public MenuTest, public ::testing::WithParamInterface<StateRow> {};

TEST_P(MenuStates, DecideWhetherTheMenuClaims)
{
    // Stands for the layer below a menu. It claims each touch it is offered and counts it, so the
    // count shows whether the menu let the touch through.
    struct Under : eng::Layer {
        int claimed = 0;
        bool init()
        {
            if (!Layer::init()) return false;
            setTouchMode(eng::TouchMode::OneByOne);
            setTouchEnabled(true);
            return true;
        }
        bool ccTouchBegan(eng::Touch*) override
        {
            ++claimed;
            return true;
        }
    };
    auto* under = eng::make<Under>();
    screen->add(under);
    eng::Node* holder = eng::Node::create();
    MenuItem* item = button(60, 60, 40, 40, 3);
    item->setHandler(screen, &Screen::onClickOK);
    Menu* menu = Menu::create(item);
    holder->add(menu);
    screen->add(holder);
    // Applied once everything is on the stage, so the change has to take effect on a menu that is
    // already registered.
    GetParam().change(holder, menu, item);
    h.step(h.tap(60, 60));
    EXPECT_EQ(screen->log, GetParam().itemAnswers ? Log{"ok 3"} : Log{});
    // The log alone cannot tell a menu that ignored the touch from one that claimed it and did
    // nothing. The layer's count can: it must be 1 whenever the item stays silent.
    EXPECT_EQ(under->claimed, GetParam().itemAnswers ? 0 : 1);
}

// A disabled or hidden item counts the same as a disabled or hidden menu: the menu does not claim
// the touch at all. AncestorHidden hides just the holder; the layer below is not under it and
// still receives the tap.
INSTANTIATE_TEST_SUITE_P(
    MenuTest, MenuStates,
    ::testing::Values(StateRow{"AsBuilt", [](eng::Node*, Menu*, MenuItem*) {}, true},
                      StateRow{"MenuDisabled", [](eng::Node*, Menu* m, MenuItem*) { m->setEnabled(false); }, false},
                      StateRow{"MenuEnabledAgain",
                               [](eng::Node*, Menu* m, MenuItem*) {
                                   m->setEnabled(false);
                                   m->setEnabled(true);
                               },
                               true},
                      StateRow{"MenuHidden", [](eng::Node*, Menu* m, MenuItem*) { m->setVisible(false); }, false},
                      StateRow{"AncestorHidden", [](eng::Node* n, Menu*, MenuItem*) { n->setVisible(false); }, false},
                      StateRow{"ItemDisabled", [](eng::Node*, Menu*, MenuItem* i) { i->setEnabled(false); }, false},
                      StateRow{"ItemHidden", [](eng::Node*, Menu*, MenuItem* i) { i->setVisible(false); }, false},
                      StateRow{"MenuTouchOff", [](eng::Node*, Menu* m, MenuItem*) { m->setTouchEnabled(false); },
                               false}),
    eng::test::RowName());

// The plain node between the two buttons must be left out instead of being added or ending the
// list, hence two children from three entries.
TEST_F(MenuTest, MenuFromAListTakesOnlyItems)
{
    eng::List* list = eng::List::create();
    list->push(button(0, 0, 10, 10, 1));
    list->push(eng::Node::create());
    list->push(button(0, 0, 10, 10, 2));
    Menu* menu = Menu::create(list);
    EXPECT_EQ(menu->childCount(), 2u);
    menu->setEnabled(false);
    EXPECT_NE(eng::test::dumpTree(menu).find("disabled"), std::string::npos);
}

}  // namespace
