/*
 * Checks which handlers receive a touch, in what order, and what happens when handlers come, go or
 * change priority. Recording handlers and layers append short strings to one log, and the tests
 * compare that log as a whole, so an extra, lost or misplaced call fails. Plain handlers are
 * registered directly with the shared dispatcher and driven through handle(). Layers are put into
 * a scene, and most of their touches are queued through the harness and delivered as frames are
 * stepped. Because the dispatcher outlives each test, tests that register local handlers call
 * removeAll() before those objects go out of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"
#include "support/TableTest.h"

namespace {

using eng::Point;
using eng::Touch;
using eng::TouchDispatcher;
using eng::TouchPhase;
using Log = std::vector<std::string>;

/// A targeted handler that records its calls and claims (or not).
struct Targeted : eng::TargetedTouchHandler {
    // Only the log's address is kept, so the log must outlive the handler. The claims flag is read
    // at each began, which lets a test change the answer between two touches.
    Targeted(std::string n, Log& l, bool claim = true) : name(std::move(n)), log(&l), claims(claim) {}
    bool ccTouchBegan(Touch*) override
    {
        // The entry is written before the answer is returned, so a handler that declines still
        // shows up as asked.
        log->push_back("began " + name);
        return claims;
    }
    void ccTouchMoved(Touch*) override { log->push_back("moved " + name); }
    void ccTouchEnded(Touch*) override { log->push_back("ended " + name); }
    void ccTouchCancelled(Touch*) override { log->push_back("cancelled " + name); }
    std::string name;
    Log* log;
    bool claims;
};

/// An all-at-once handler that records its calls.
struct AllAtOnce : eng::AllAtOnceTouchHandler {
    AllAtOnce(std::string n, Log& l) : name(std::move(n)), log(&l) {}
    void ccTouchesBegan(const eng::TouchSet& s) override { log->push_back("began* " + name + count(s)); }
    void ccTouchesMoved(const eng::TouchSet& s) override { log->push_back("moved* " + name + count(s)); }
    void ccTouchesEnded(const eng::TouchSet& s) override { log->push_back("ended* " + name + count(s)); }
    // A single touch adds no suffix, so the usual entry reads "began* map". Three touches in one
    // set would give "began* mapx3".
    static std::string count(const eng::TouchSet& s) { return s.size() == 1 ? "" : "x" + std::to_string(s.size()); }
    std::string name;
    Log* log;
};

/// A layer screen: one-by-one at a priority, claiming every touch or none.
struct ProbeLayer : eng::Layer {
    // Mode, priority and swallowing are set before touch is enabled, so enabling finds their final
    // values. The log pointer and the answer are in place by then too.
    bool init(std::string n, Log* l, int priority, bool swallow, bool claim)
    {
        if (!Layer::init()) return false;
        name = std::move(n);
        log = l;
        claims = claim;
        setTouchMode(eng::TouchMode::OneByOne);
        setTouchPriority(priority);
        setSwallowsTouches(swallow);
        setTouchEnabled(true);
        return true;
    }
    static ProbeLayer* create(std::string n, Log* l, int priority, bool swallow, bool claim = true)
    {
        return eng::make<ProbeLayer>(std::move(n), l, priority, swallow, claim);
    }
    bool ccTouchBegan(Touch*) override
    {
        log->push_back("began " + name);
        return claims;
    }
    void ccTouchEnded(Touch*) override { log->push_back("ended " + name); }
    std::string name;
    Log* log = nullptr;
    bool claims = true;
};

// The dispatcher is a reference to the process-wide object, while the harness and the log are new
// for each test.
class TouchDispatcherTest : public ::testing::Test {
protected:
    TouchDispatcher& touches = TouchDispatcher::shared();
    eng::test::Harness h;
    Log log;
    // Sends both phases straight to the dispatcher under finger id 1, with no frame in between.
    // The harness's own tap() instead queues its touches for later frames.
    void tap(Point p = Point(10, 10))
    {
        touches.handle(TouchPhase::Began, 1, p);
        touches.handle(TouchPhase::Ended, 1, p);
    }
};

// --- order of handlers: a table ---------------------------------------------
// Columns: name; handlers in registration order ('t' targeted or 'a'
// all-at-once, priority, swallows, claims); the calls one tap makes.

struct HandlerSetup {
    // For kind 'a' just the name and priority are used; the two flags are filled in but ignored.
    char kind;
    const char* name;
    int priority;
    bool swallows;
    bool claims;
};

struct OrderRow {
    std::string name;
    std::vector<HandlerSetup> handlers;
    Log calls;
};

class DispatchOrder : public TouchDispatcherTest, public ::testing::WithParamInterface<OrderRow> {};

TEST_P(DispatchOrder, OneTapReachesHandlersInOrder)
{
    // The dispatcher is given plain pointers. Holding each handler in its own allocation keeps its
    // address fixed while the vectors grow.
    std::vector<std::unique_ptr<Targeted>> targeted;
    std::vector<std::unique_ptr<AllAtOnce>> sets;
    for (const HandlerSetup& setup : GetParam().handlers) {
        if (setup.kind == 't') {
            targeted.push_back(std::make_unique<Targeted>(setup.name, log, setup.claims));
            touches.addTargeted(targeted.back().get(), setup.priority, setup.swallows);
        } else {
            sets.push_back(std::make_unique<AllAtOnce>(setup.name, log));
            touches.addAllAtOnce(sets.back().get(), setup.priority);
        }
    }
    tap();
    EXPECT_EQ(log, GetParam().calls);
    // The handlers are destroyed when this function returns, so they must leave the shared
    // dispatcher first.
    touches.removeAll();
}

// In ClaimingSwallowerHidesTheTouch, buttons at -150 is asked before box at -149, claims and
// swallows, so box gets nothing. With claims false in the next row, the same pair logs "began
// buttons", "began box", "ended box": swallowing takes effect only together with a claim. In the
// mixed rows, targeted handlers run before all-at-once ones within each phase, whatever the order
// of registration.
INSTANTIATE_TEST_SUITE_P(
    TouchDispatcherTest, DispatchOrder,
    ::testing::Values(
        OrderRow{
            "LowerPriorityFirst",
            {{'t', "ticker", 0, false, true}, {'t', "overlay", -146, false, true}, {'t', "tool", -1001, false, true}},
            {"began tool", "began overlay", "began ticker", "ended tool", "ended overlay", "ended ticker"}},
        OrderRow{
            "SamePriorityNewestFirst",
            {{'t', "first", -146, false, true}, {'t', "second", -146, false, true}, {'t', "third", -146, false, true}},
            {"began third", "began second", "began first", "ended third", "ended second", "ended first"}},
        OrderRow{"ClaimingSwallowerHidesTheTouch",
                 {{'t', "box", -149, false, true}, {'t', "buttons", -150, true, true}},
                 {"began buttons", "ended buttons"}},
        OrderRow{"SwallowerThatDoesNotClaimLetsItPass",
                 {{'t', "box", -149, false, true}, {'t', "buttons", -150, true, false}},
                 {"began buttons", "began box", "ended box"}},
        OrderRow{"OnlyClaimersGetTheEnd",
                 {{'t', "lines", -143, false, false}, {'t', "list", -1, false, true}},
                 {"began lines", "began list", "ended list"}},
        OrderRow{"AllAtOnceAfterTargetedWithUnswallowedTouches",
                 {{'a', "map", 0, false, false}, {'t', "catalogue", -1, false, true}},
                 {"began catalogue", "began* map", "ended catalogue", "ended* map"}},
        OrderRow{"AllAtOnceByPriorityNewestFirst",
                 {{'a', "a0", 0, false, false}, {'a', "b0", 0, false, false}, {'a', "c-5", -5, false, false}},
                 {"began* c-5", "began* b0", "began* a0", "ended* c-5", "ended* b0", "ended* a0"}},
        OrderRow{"SwallowedTouchNeverReachesAllAtOnce",
                 {{'a', "map", 0, false, false}, {'t', "dialog", -146, true, true}},
                 {"began dialog", "ended dialog"}}),
    eng::test::RowName());

// --- gestures -----------------------------------------------------------------

TEST_F(TouchDispatcherTest, ClaimersGetMovesAndAFollowingSwallowerStopsThemThere)
{
    // A non-swallowing claimer, then a swallowing one: both get the moves;
    // a claimer after the swallower never sees the touch at all.
    Targeted pic("pic", log), menu("menu", log), screen("screen", log);
    touches.addTargeted(&pic, -146, false);
    touches.addTargeted(&menu, -128, true);
    touches.addTargeted(&screen, 0, false);
    // pic at -146 claims and lets the touch go on, then menu at -128 claims and swallows it.
    // screen at 0 is therefore missing from the began entries and from the later phases.
    touches.handle(TouchPhase::Began, 7, Point(1, 1));
    touches.handle(TouchPhase::Moved, 7, Point(2, 3));
    // After one move the touch holds three positions: where it began, where it was before this
    // event, and where it is now. Here the first two are both (1, 1).
    EXPECT_EQ(touches.touch(7)->previousLocation(), Point(1, 1));
    EXPECT_EQ(touches.touch(7)->location(), Point(2, 3));
    EXPECT_EQ(touches.touch(7)->startLocation(), Point(1, 1));
    touches.handle(TouchPhase::Cancelled, 7, Point(2, 3));
    EXPECT_EQ(log, (Log{"began pic", "began menu", "moved pic", "moved menu", "cancelled pic", "cancelled menu"}));
    EXPECT_EQ(touches.touch(7), nullptr);
    touches.removeAll();
}

TEST_F(TouchDispatcherTest, FingersAreIndependent)
{
    Targeted left("left", log), right("right", log);
    touches.addTargeted(&left, -1, true);
    touches.addTargeted(&right, 0, true);
    touches.handle(TouchPhase::Began, 1, Point(0, 0));  // left claims and swallows
    // Changing the answer now must not affect finger 1, which left has already claimed. Finger 2
    // is declined by left and goes to right, yet the end of finger 1 still reaches left.
    left.claims = false;
    touches.handle(TouchPhase::Began, 2, Point(5, 5));  // left passes, right claims
    touches.handle(TouchPhase::Ended, 2, Point(5, 5));
    touches.handle(TouchPhase::Ended, 1, Point(0, 0));
    EXPECT_EQ(log, (Log{"began left", "began left", "began right", "ended right", "ended left"}));
    touches.removeAll();
}

TEST_F(TouchDispatcherTest, PhasesOfAnUnknownFingerAreIgnoredAndLogged)
{
    Targeted any("any", log);
    touches.addTargeted(&any, 0, false);
    touches.handle(TouchPhase::Ended, 4, Point(0, 0));
    EXPECT_TRUE(log.empty());
    // The name is written out in full because Log alone means the vector of strings in this file.
    EXPECT_TRUE(eng::Log::shared().contains("touch 4 ended without having begun"));
    touches.handle(TouchPhase::Began, 4, Point(0, 0));
    // A second began for the same finger closes the open gesture first, so the claimer is told of
    // the cancel before it is asked again. Without that it would see two begins and one end.
    touches.handle(TouchPhase::Began, 4, Point(1, 1));  // never lifted: the old gesture is cancelled
    EXPECT_EQ(log, (Log{"began any", "cancelled any", "began any"}));
    touches.removeAll();
}

// --- changes during a dispatch ----------------------------------------------

TEST_F(TouchDispatcherTest, HandlerAddedDuringADispatchSeesOnlyTheNextTouch)
{
    // A popup opened on touch-end does not see that touch.
    Targeted popup("popup", log);
    // A local struct cannot reach the fixture's members, so it goes through shared().
    struct Opener : Targeted {
        using Targeted::Targeted;
        Targeted* toAdd = nullptr;
        void ccTouchEnded(Touch* t) override
        {
            Targeted::ccTouchEnded(t);
            if (toAdd != nullptr) TouchDispatcher::shared().addTargeted(toAdd, -200, true);
            // Resetting the pointer makes the handler add the popup once, however many touches end
            // here.
            toAdd = nullptr;
        }
    } opener("opener", log);
    opener.toAdd = &popup;
    touches.addTargeted(&opener, 0, false);
    tap();
    EXPECT_EQ(log, (Log{"began opener", "ended opener"}));
    EXPECT_TRUE(touches.isRegistered(&popup));
    log.clear();
    // The popup now stands at -200 and swallows, so it takes this tap whole and the opener is not
    // even asked.
    tap();
    EXPECT_EQ(log, (Log{"began popup", "ended popup"}));
    touches.removeAll();
}

TEST_F(TouchDispatcherTest, HandlerRemovedDuringADispatchGetsNoFurtherPhase)
{
    Targeted victim("victim", log);
    // Runs at -1, ahead of the victim at 0, so the removal happens while the victim is still due
    // to receive the same move.
    struct Remover : Targeted {
        using Targeted::Targeted;
        Targeted* victim = nullptr;
        void ccTouchMoved(Touch* t) override
        {
            Targeted::ccTouchMoved(t);
            TouchDispatcher::shared().remove(victim);
            TouchDispatcher::shared().addTargeted(victim, 5, false);  // back, but only after this dispatch
            // The registration made a line earlier is still waiting for the dispatch to finish.
            // Removing the handler has to cancel that waiting entry as well, or the victim would
            // be registered again afterwards.
            TouchDispatcher::shared().remove(victim);                 // and gone again
        }
    } remover("remover", log);
    remover.victim = &victim;
    touches.addTargeted(&remover, -1, false);
    touches.addTargeted(&victim, 0, false);
    touches.handle(TouchPhase::Began, 1, Point());
    touches.handle(TouchPhase::Moved, 1, Point(1, 0));
    touches.handle(TouchPhase::Ended, 1, Point(1, 0));
    // The victim claimed the touch at began, but its removal during the move costs it both that
    // move and the end.
    EXPECT_EQ(log, (Log{"began remover", "began victim", "moved remover", "ended remover"}));
    EXPECT_FALSE(touches.isRegistered(&victim));
    touches.removeAll();
}

TEST_F(TouchDispatcherTest, PriorityChangeCountsAsANewRegistration)
{
    Targeted a("a", log), b("b", log), c("c", log);
    touches.addTargeted(&a, -130, false);
    touches.addTargeted(&b, -128, false);
    touches.addTargeted(&c, -130, false);
    // Lower numbers come first and, among equals, the newest: c was added after a at -130, so it
    // leads, and b at -128 is last.
    EXPECT_EQ(touches.targetedOrder(), (std::vector<eng::TargetedTouchHandler*>{&c, &a, &b}));
    // Setting the priority a handler already has still moves it to the front of its equals. Code
    // that repeats such a call changes the order.
    touches.setPriority(&a, -130);
    EXPECT_EQ(touches.targetedOrder(), (std::vector<eng::TargetedTouchHandler*>{&a, &c, &b}));
    touches.setPriority(&b, -130);
    EXPECT_EQ(touches.targetedOrder(), (std::vector<eng::TargetedTouchHandler*>{&b, &a, &c}));
    touches.removeAll();
}

// --- layers, scenes and frames ---------------------------------------------

TEST_F(TouchDispatcherTest, LayerPriorityChangeWhileRunningReRegisters)
{
    // Both layers claim and swallow, so each tap is logged by one layer alone and the log shows
    // which came first. At -130 against -128 that is low, until high moves to the same priority.
    eng::Scene* scene = eng::Scene::create();
    ProbeLayer* low = ProbeLayer::create("low", &log, -130, true);
    ProbeLayer* high = ProbeLayer::create("high", &log, -128, true);
    scene->add(low);
    scene->add(high);
    eng::SceneRunner::shared().start(scene);
    tap();
    high->setTouchPriority(-130);  // now registered after `low` at the same priority
    tap();
    EXPECT_EQ(log, (Log{"began low", "ended low", "began high", "ended high"}));
}

TEST_F(TouchDispatcherTest, InjectedTouchesArriveAtStepOneOfTheirFrame)
{
    eng::Scene* scene = eng::Scene::create();
    scene->add(ProbeLayer::create("screen", &log, 0, true));
    eng::SceneRunner::shared().start(scene);
    h.step(3);
    // The return value is the number of frames the tap needs: one for began and one for ended.
    // Other tests pass it directly to step().
    EXPECT_EQ(h.tap(10, 10), 2);
    EXPECT_TRUE(log.empty());  // nothing before the next frame
    h.step(1);
    EXPECT_EQ(log, (Log{"began screen"}));
    // Between the two frames the finger is still down, and the dispatcher knows the harness's tap
    // under id 1000.
    EXPECT_NE(touches.touch(1000), nullptr);
    h.step(1);
    EXPECT_EQ(log, (Log{"began screen", "ended screen"}));
    EXPECT_EQ(touches.pendingInjections(), 0u);
}

TEST_F(TouchDispatcherTest, DeliveredBeforeTheMainThreadQueueAndTheScheduler)
{
    // Notes which step of the frame the runner is in at the moment the touch arrives, then leaves
    // logging and the answer to the base class.
    struct StepProbe : ProbeLayer {
        eng::FrameStep seen = eng::FrameStep::None;
        bool ccTouchBegan(Touch* t) override
        {
            seen = eng::SceneRunner::shared().currentStep();
            return ProbeLayer::ccTouchBegan(t);
        }
    };
    auto* probe = eng::make<StepProbe>(std::string("p"), &log, 0, true, true);
    eng::Scene* scene = eng::Scene::create();
    scene->add(probe);
    eng::SceneRunner::shared().start(scene);
    h.touchDown(1, 5, 5);
    h.step(1);
    EXPECT_EQ(probe->seen, eng::FrameStep::Input);
}

TEST_F(TouchDispatcherTest, DragMovesOnceAFrameThenLifts)
{
    // Records the position at began and at each move, with a separate flag for the end, so the
    // test can tell the last move from the lift.
    struct Dragged : eng::Layer {
        std::vector<Point> at;
        bool ended = false;
        bool init()
        {
            if (!Layer::init()) return false;
            setTouchMode(eng::TouchMode::OneByOne);
            setTouchEnabled(true);
            return true;
        }
        bool ccTouchBegan(Touch* t) override
        {
            at.push_back(t->location());
            return true;
        }
        void ccTouchMoved(Touch* t) override { at.push_back(t->location()); }
        void ccTouchEnded(Touch*) override { ended = true; }
    };
    auto* layer = eng::make<Dragged>();
    eng::Scene* scene = eng::Scene::create();
    scene->add(layer);
    eng::SceneRunner::shared().start(scene);
    // Three moves split the way into steps of (10, 20). With one frame for began and one for the
    // lift, that makes five.
    int frames = h.drag(Point(0, 0), Point(30, 60), 3);
    EXPECT_EQ(frames, 5);
    // Four frames deliver began and the three moves, so the finger has arrived at (30, 60) but is
    // not yet lifted.
    h.step(4);
    EXPECT_EQ(layer->at, (std::vector<Point>{{0, 0}, {10, 20}, {20, 40}, {30, 60}}));
    EXPECT_FALSE(layer->ended);
    h.step(1);
    EXPECT_TRUE(layer->ended);
}

TEST_F(TouchDispatcherTest, NothingIsDeliveredDuringACrossFade)
{
    eng::Scene* first = eng::Scene::create();
    first->add(ProbeLayer::create("old", &log, 0, true));
    eng::SceneRunner::shared().start(first);
    eng::Scene* second = eng::Scene::create();
    second->add(ProbeLayer::create("new", &log, 0, true));
    eng::SceneRunner::shared().replaceWithFade(0.2f, second);
    h.step(1);  // the fade starts: touches off
    // The returned frame count is not needed, because the two frames stepped below cover both this
    // tap and the lone touch that follows.
    h.tap(10, 10);
    h.touchDown(5, 20, 20);  // begins during the fade ...
    h.step(2);
    EXPECT_TRUE(log.empty());
    h.step(11);  // the fade has ended
    ASSERT_TRUE(eng::SceneRunner::shared().touchesEnabled());
    // Finger 5 went down while touches were off, so no handler has claimed it. Its lift must not
    // reach the new scene as an end without a beginning.
    h.touchUp(5, 20, 20);  // ... and is ignored to its end
    h.step(1);
    EXPECT_TRUE(log.empty());
    // A new tap after the fade works again and reaches the second scene's layer; the old one has
    // logged nothing throughout.
    h.step(h.tap(10, 10));
    EXPECT_EQ(log, (Log{"began new", "ended new"}));
}

TEST_F(TouchDispatcherTest, DisabledDispatcherDeliversNothing)
{
    Targeted any("any", log);
    touches.addTargeted(&any, 0, false);
    // The whole tap happens while the dispatcher is off, so no half-finished gesture remains when
    // it is switched on again.
    touches.setEnabled(false);
    tap();
    touches.setEnabled(true);
    EXPECT_TRUE(log.empty());
    tap();
    EXPECT_EQ(log, (Log{"began any", "ended any"}));
    touches.removeAll();
}

// --- the three pinned cases and the picture overlay -------------------------

/// A dialog in the manner of the alert box: the box claims and swallows
/// every touch at −149, its buttons (a probe layer covering the button's
/// area) at −150 are its child and so register after it.
struct Dialog {
    ProbeLayer* box;
    ProbeLayer* buttons;
};

// The buttons are a child of the box, so adding or detaching the box takes both along. Both layers
// claim by default and swallow.
Dialog makeAlert(const std::string& name, Log* log)
{
    ProbeLayer* box = ProbeLayer::create(name + " box", log, -149, true);
    ProbeLayer* buttons = ProbeLayer::create(name + " ok", log, -150, true);
    box->add(buttons);
    return {box, buttons};
}

TEST_F(TouchDispatcherTest, UpperOfTwoStackedAlertBoxesAnswers)
{
    eng::Scene* scene = eng::Scene::create();
    // The scene is already running when the boxes are added, so the order of the two add() calls
    // below sets which dialog counts as newer.
    eng::SceneRunner::shared().start(scene);
    Dialog lower = makeAlert("lower", &log);
    Dialog upper = makeAlert("upper", &log);
    scene->add(lower.box, 1001, 1001);
    scene->add(upper.box, 1001, 1001);
    // Both button layers stand at -150, and the newer one is asked first. It swallows the touch,
    // so neither the lower buttons nor either box appears in the log.
    h.step(h.tap(160, 200));
    EXPECT_EQ(log, (Log{"began upper ok", "ended upper ok"}));
    // The upper box closes: now the lower one answers.
    upper.box->detach();
    log.clear();
    h.step(h.tap(160, 200));
    EXPECT_EQ(log, (Log{"began lower ok", "ended lower ok"}));
}

TEST_F(TouchDispatcherTest, DialogThatClaimsEveryTouchLetsItsOwnMenuOfTheSamePriorityFirst)
{
    eng::Scene* scene = eng::Scene::create();
    ProbeLayer* screen = ProbeLayer::create("screen", &log, 0, true);
    ProbeLayer* choose = ProbeLayer::create("choose", &log, -146, true);
    ProbeLayer* menu = ProbeLayer::create("menu", &log, -146, true);
    // Parent and child share -146. The child registers after its parent and so counts as newer,
    // which is what puts the menu ahead of the dialog that would otherwise swallow its touches.
    choose->add(menu);
    scene->add(screen);
    scene->add(choose);
    eng::SceneRunner::shared().start(scene);
    h.step(h.tap(100, 100));
    EXPECT_EQ(log, (Log{"began menu", "ended menu"}));
    log.clear();
    // When the menu declines, the touch passes to choose, which claims and swallows it. The screen
    // at 0 gets nothing in either case.
    menu->claims = false;  // a touch beside the buttons
    h.step(h.tap(5, 5));
    EXPECT_EQ(log, (Log{"began menu", "began choose", "ended choose"}));
}

TEST_F(TouchDispatcherTest, WaitOverlayPutUpAfterTheTutorialOverlayBlocksIt)
{
    eng::Scene* scene = eng::Scene::create();
    eng::SceneRunner::shared().start(scene);
    // The same number serves as z order and as tag, and the tag is what removeByTag() uses further
    // down.
    scene->add(ProbeLayer::create("guide", &log, -146, true), 992, 992);
    scene->add(ProbeLayer::create("wait", &log, -146, true), 1000, 1000);
    h.step(h.tap(160, 240));
    EXPECT_EQ(log, (Log{"began wait", "ended wait"}));
    // The order of putting up decides, not the z order.
    scene->removeByTag(1000);
    scene->removeByTag(992);
    log.clear();
    // With the order of adding reversed, guide is the newer one at -146 and wins, although its z
    // order of 992 is below 1000.
    scene->add(ProbeLayer::create("wait", &log, -146, true), 1000, 1000);
    scene->add(ProbeLayer::create("guide", &log, -146, true), 992, 992);
    h.step(h.tap(160, 240));
    EXPECT_EQ(log, (Log{"began guide", "ended guide"}));
}

TEST_F(TouchDispatcherTest, PictureOverlayClaimsWithoutSwallowing)
{
    // Detaches itself from within its own ended call, while the dispatcher is still working
    // through that phase. The entry is logged first, and nothing touches the object after
    // detach().
    struct PicLayer : ProbeLayer {
        void ccTouchEnded(Touch* t) override
        {
            ProbeLayer::ccTouchEnded(t);
            detach();
        }
    };
    eng::Scene* scene = eng::Scene::create();
    scene->add(ProbeLayer::create("screen", &log, 0, true));
    // The weak reference does not keep the layer alive, so it turns empty once the layer is
    // destroyed. The flags false and true mean that it claims without swallowing.
    eng::WeakRef<PicLayer> pic = eng::make<PicLayer>(std::string("pic"), &log, -146, false, true);
    scene->add(pic.get());
    eng::SceneRunner::shared().start(scene);
    h.step(h.tap(50, 50));
    // Since the picture does not swallow, the screen claims the same touch. It must still get its
    // end even though the handler before it has just left the scene.
    EXPECT_EQ(log, (Log{"began pic", "began screen", "ended pic", "ended screen"}));
    EXPECT_FALSE(pic);  // removed itself, destroyed at the end of that frame
    log.clear();
    h.step(h.tap(50, 50));
    EXPECT_EQ(log, (Log{"began screen", "ended screen"}));
}

}  // namespace
