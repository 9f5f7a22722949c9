/*
 * Checks the scene node: its defaults, the ordering, lookup and removal of children, lifetime,
 * cascading opacity and colour, painting, and timers. Nodes come out of create with a reference
 * that the harness drops at the end of a step, so a test that steps after a removal must hold a
 * Ref to keep using the node. Tests that need running nodes, updates or actions first start a
 * scene through stage(); the others work on loose trees. The harness advances a sixtieth of a
 * second per step, which the expected distances and tick counts rest on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"
#include "support/TableTest.h"

namespace {

using eng::Node;

class NodeTest : public ::testing::Test {
protected:
    eng::test::Harness h;

    // Lists the children's tags in children() order, so a whole ordering can be compared at once.
    static std::vector<int> tags(const Node* parent)
    {
        std::vector<int> out;
        for (const Node* c : parent->children()) out.push_back(c->tag());
        return out;
    }
    /// A running scene to put nodes in.
    eng::Scene* stage()
    {
        eng::Scene* s = eng::Scene::create();
        // The scene runs as soon as start returns, so a node added to it enters during add,
        // without a step.
        eng::SceneRunner::shared().start(s);
        return s;
    }
};

TEST_F(NodeTest, Defaults)
{
    Node* n = Node::create();
    EXPECT_EQ(n->position(), eng::Point(0, 0));
    EXPECT_EQ(n->anchorPoint(), eng::Point(0, 0));
    EXPECT_EQ(n->contentSize(), eng::Size(0, 0));
    EXPECT_EQ(n->scaleX(), 1);
    EXPECT_EQ(n->scaleY(), 1);
    EXPECT_EQ(n->rotation(), 0);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->tag(), Node::kInvalidTag);
    EXPECT_EQ(n->zOrder(), 0);
    EXPECT_EQ(n->opacity(), 255);
    EXPECT_EQ(n->color(), eng::Rgb{});
    EXPECT_FALSE(n->ignoresAnchorForPosition());
    EXPECT_FALSE(n->isRunning());
    EXPECT_EQ(n->parent(), nullptr);
    EXPECT_EQ(n->cameraEye(), (eng::Vec3{}));
    n->setCameraEye(eng::Vec3{180, 0, 180});
    EXPECT_EQ(n->cameraEye(), (eng::Vec3{180, 0, 180}));
}

// Children added as (z, tag) in the listed order; children() must come out
// in the listed tag order: by z, equal z in order of arrival.
struct OrderCase {
    const char* name;
    std::vector<std::pair<int, int>> adds;
    std::vector<int> order;
};

void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class OrderTable : public NodeTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(OrderTable, ChildrenSortByZThenArrival)
{
    Node* parent = Node::create();
    for (auto [z, tag] : GetParam().adds) parent->add(Node::create(), z, tag);
    EXPECT_EQ(tags(parent), GetParam().order);
}

// In equalZStable the z 0 group arrives as 2, 4 and the z 1 group as 1, 3, 5, which gives 2, 4, 1,
// 3, 5. An unstable sort could mix the tags within a group.
INSTANTIATE_TEST_SUITE_P(
    Node, OrderTable,
    ::testing::Values(
        OrderCase{"allZeroKeepArrival", {{0, 1}, {0, 2}, {0, 3}}, {1, 2, 3}},
        OrderCase{"byZ", {{5, 1}, {-1, 2}, {0, 3}}, {2, 3, 1}},
        OrderCase{"equalZStable", {{1, 1}, {0, 2}, {1, 3}, {0, 4}, {1, 5}}, {2, 4, 1, 3, 5}},
        OrderCase{"overlaysAboveContent", {{1000, 1000}, {0, 7}, {992, 992}, {1001, 1001}}, {7, 992, 1000, 1001}}),
    eng::test::RowName());

TEST_F(NodeTest, ReorderMovesToTheEndOfItsZGroup)
{
    Node* parent = Node::create();
    Node* a = Node::create();
    for (int tag : {1, 2, 3}) parent->add(tag == 1 ? a : Node::create(), 0, tag);
    // The z stays the same, but reorder counts as a new arrival, so a goes behind tags 2 and 3.
    // Calling it with an unchanged z is therefore not a no-op.
    parent->reorder(a, 0);
    EXPECT_EQ(tags(parent), (std::vector<int>{2, 3, 1}));
    parent->reorder(a, -1);
    EXPECT_EQ(tags(parent), (std::vector<int>{1, 2, 3}));
    parent->children()[2]->setZOrder(-1);  // tag 3 joins z -1 after tag 1
    EXPECT_EQ(tags(parent), (std::vector<int>{1, 3, 2}));
}

TEST_F(NodeTest, OrderOfArrivalCanBeSavedAndRestored)
{
    Node* parent = Node::create();
    Node* a = Node::create();
    parent->add(a, 0, 1);
    parent->add(Node::create(), 0, 2);
    const auto saved = a->orderOfArrival();
    parent->reorder(a, 0);
    EXPECT_EQ(tags(parent), (std::vector<int>{2, 1}));
    // Putting the old arrival value back sorts a ahead of tag 2 again, undoing the effect of
    // reorder.
    a->setOrderOfArrival(saved);
    EXPECT_EQ(tags(parent), (std::vector<int>{1, 2}));
}

TEST_F(NodeTest, DuplicateTagsFindAndRemoveTheFirstInChildrenOrder)
{
    Node* parent = Node::create();
    Node* upper = Node::create();
    Node* lower = Node::create();
    Node* later = Node::create();
    // Added first but with z 5, so it comes last among the children. Lookup goes by children
    // order, not by arrival, and finds lower, the earlier of the two with z 1.
    parent->add(upper, 5, 1001);
    parent->add(lower, 1, 1001);
    parent->add(later, 1, 1001);
    EXPECT_EQ(parent->childByTag(1001), lower);
    parent->removeByTag(1001);
    EXPECT_EQ(parent->childCount(), 2u);
    // Only one node was removed; the next one with the same tag is found from now on.
    EXPECT_EQ(parent->childByTag(1001), later);
    EXPECT_EQ(lower->parent(), nullptr);
    EXPECT_EQ(parent->childByTag(4), nullptr);
    parent->removeByTag(4);  // nothing to remove
    EXPECT_EQ(parent->childCount(), 2u);
}

TEST_F(NodeTest, RemoveDetachAndRemoveAll)
{
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->add(a);
    parent->add(b);
    parent->add(c);
    EXPECT_EQ(a->parent(), parent);
    b->detach();
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(parent->childCount(), 2u);
    parent->remove(b);         // not a child any more: nothing happens
    Node::create()->detach();  // no parent: nothing happens
    parent->removeAll();
    EXPECT_EQ(parent->childCount(), 0u);
    // The parent has let go of its children, but no step has run, so the reference from create
    // still keeps them readable.
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->parent(), nullptr);
    parent->add(a);  // a removed node can be added again
    EXPECT_EQ(a->parent(), parent);
}

TEST_F(NodeTest, RemoveAllExitsEachChildOnceInChildrenOrderWhileCallbacksMoveSiblings)
{
    // Each child records its exit; the first one's exit moves the third to
    // another parent and removes the fourth itself, as a screen may.
    struct Leaving : Node {
        bool init() { return true; }
        std::vector<int>* exits = nullptr;
        std::function<void()> onLeave;
        void onExit() override
        {
            exits->push_back(tag());
            // Runs after the tag is recorded and before the base call, while this node is still in
            // the middle of leaving.
            if (onLeave) onLeave();
            Node::onExit();
        }
    };
    eng::Scene* s = stage();
    Node* parent = Node::create();
    Node* elsewhere = Node::create();
    s->add(parent);
    s->add(elsewhere);
    std::vector<int> exits;
    std::vector<Leaving*> children;
    for (int tag = 1; tag <= 5; ++tag) {
        auto* child = eng::make<Leaving>();
        // onExit uses this pointer without a check, so it has to be set before the child can leave
        // a running parent.
        child->exits = &exits;
        parent->add(child, 0, tag);
        children.push_back(child);
    }
    children[0]->onLeave = [&] {
        // Detaching without cleanup makes child 3 exit at once; adding it below makes it enter
        // again under a parent that keeps running.
        children[2]->detach(false);
        elsewhere->add(children[2]);
        parent->remove(children[3]);
    };
    parent->removeAll();
    // Child 1 records its exit, then its callback makes 3 and 4 leave, and removeAll goes on with
    // 2 and 5. Children 3 and 4 have already gone by then and must not exit a second time.
    EXPECT_EQ(exits, (std::vector<int>{1, 3, 4, 2, 5}));
    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_EQ(children[2]->parent(), elsewhere);
    EXPECT_TRUE(children[2]->isRunning());
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(children[i]->parent(), nullptr) << i;
    s->removeAll();  // the moved child exits while `exits` still exists
}

TEST_F(NodeTest, AParentRetainsItsChildrenAndARemovedChildDiesAtTheDrain)
{
    // The parent is held strongly and the child only weakly, so after the first step the parent's
    // own reference is all that keeps the child alive.
    eng::Ref<Node> parent = Node::create();
    eng::WeakRef<Node> child = Node::create();
    parent->add(child.get());
    h.step();
    EXPECT_TRUE(child);
    parent->remove(child.get());
    EXPECT_TRUE(child);  // until the end of the frame
    h.step();
    EXPECT_FALSE(child);
}

TEST_F(NodeTest, ANodeRemovedInItsOwnCallbackLivesUntilItReturns)
{
    eng::Scene* s = stage();
    struct SelfRemover : Node {
        bool init() { return true; }
        int afterRemoval = 0;
        void update(float) override
        {
            // Gives up the last counted reference while update is still on the stack. The node
            // must survive until the function returns, because the lines after this one write a
            // member and call a method.
            detach();
            afterRemoval = 42;  // touches the node after its removal
            removeUpdate();
        }
    };
    SelfRemover* n = eng::make<SelfRemover>();
    eng::WeakRef<SelfRemover> weak = n;
    s->add(n);
    h.step();  // the pool drops make()'s reference: the parent holds the only one
    n->addUpdate();
    h.step();  // the update removes the node and then writes to it
    // The node is gone by the end of the same step: its life is extended over the callback, not
    // into the next frame.
    EXPECT_FALSE(weak);
    EXPECT_EQ(s->childCount(), 0u);
}

TEST_F(NodeTest, CleanupStopsActionsAndTimersWhileNoCleanupKeepsThemPaused)
{
    eng::Scene* s = stage();
    Node* kept = Node::create();
    Node* cleaned = Node::create();
    for (Node* n : {kept, cleaned}) {
        s->add(n);
        // 60 points in one second is one point per step, so the 12 steps below bring the node to x
        // = 12.
        n->run(eng::MoveBy::create(1.0f, eng::Point(60, 0)));
        n->addTimer(
            "t", [](float) {}, 0);
    }
    // Both nodes lose their parent before the last steps, and without these references they would
    // be destroyed at the end of the next one.
    eng::Ref<Node> keepKept = kept;
    eng::Ref<Node> keepCleaned = cleaned;
    h.step(12);
    // The second argument asks for cleanup: false keeps the action and the timer on the node, true
    // removes both.
    s->remove(kept, false);
    s->remove(cleaned, true);
    EXPECT_EQ(kept->actionCount(), 1u);
    EXPECT_TRUE(kept->hasTimer("t"));
    EXPECT_EQ(cleaned->actionCount(), 0u);
    EXPECT_FALSE(cleaned->hasTimer("t"));
    h.step(12);
    EXPECT_NEAR(kept->positionX(), 12, 1e-4);  // paused while out of the tree
    s->add(kept);
    h.step(12);
    // The action goes on from 12 for another 12 steps. Had it run while the node was out of the
    // tree, x would be 36.
    EXPECT_NEAR(kept->positionX(), 24, 1e-4);
}

TEST_F(NodeTest, AChildAddedToARunningParentEntersAtOnce)
{
    eng::Scene* s = stage();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    // child is not running itself, so the grandchild does not enter until the whole subtree joins
    // the scene.
    child->add(grandchild);
    EXPECT_FALSE(grandchild->isRunning());
    s->add(child);
    EXPECT_TRUE(child->isRunning());
    EXPECT_TRUE(grandchild->isRunning());
    child->remove(grandchild);
    EXPECT_FALSE(grandchild->isRunning());
}

// Opacity and colour cascade only from a parent that opts in.
TEST_F(NodeTest, CascadeIsOptIn)
{
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->add(mid);
    mid->add(leaf);
    root->setOpacity(128);
    mid->setOpacity(128);
    leaf->setColor(eng::Rgb{200, 100, 50});
    mid->setColor(eng::Rgb{255, 0, 128});
    // Both ancestors have opacity 128, but neither cascades, so the leaf still shows its own
    // values in full.
    EXPECT_EQ(leaf->displayedOpacity(), 255);
    EXPECT_EQ(leaf->displayedColor(), (eng::Rgb{200, 100, 50}));
    mid->setCascadeOpacity(true);
    mid->setCascadeColor(true);
    EXPECT_EQ(mid->displayedOpacity(), 128);  // root does not cascade
    EXPECT_EQ(leaf->displayedOpacity(), 128);
    root->setCascadeOpacity(true);
    // Opacities multiply on a scale of 255: 128 * 128 / 255 is 64.25, stored as 64. The leaf,
    // itself at 255, then shows its parent's 64.
    EXPECT_EQ(mid->displayedOpacity(), 64);
    EXPECT_EQ(leaf->displayedOpacity(), 64);
    // Colours multiply channel by channel: 200 * 255 / 255 = 200, 100 * 0 / 255 = 0, and 50 * 128
    // / 255 = 25.1, cut to 25.
    EXPECT_EQ(leaf->displayedColor(), (eng::Rgb{200, 0, 25}));
}

TEST_F(NodeTest, PaintWalkPaintsNegativeZFirstAndSkipsInvisibleSubtrees)
{
    std::vector<std::string> painted;
    struct Painter : Node {
        std::string name;
        std::vector<std::string>* out = nullptr;
        bool init(std::string n, std::vector<std::string>* o)
        {
            name = std::move(n);
            out = o;
            return true;
        }
        void paint() override { out->push_back(name); }
    };
    auto* root = eng::make<Painter>("root", &painted);
    auto* behind = eng::make<Painter>("behind", &painted);
    auto* front = eng::make<Painter>("front", &painted);
    auto* hidden = eng::make<Painter>("hidden", &painted);
    auto* underHidden = eng::make<Painter>("underHidden", &painted);
    // front is added before behind, so the result depends on z and not on the order of adding.
    root->add(front, 1);
    root->add(behind, -1);
    root->add(hidden, 0);
    hidden->add(underHidden);
    hidden->setVisible(false);
    root->visit();
    // Children with negative z are painted before their parent, the others after it. hidden would
    // come between root and front; it is skipped together with underHidden, whose own visible flag
    // is still set.
    EXPECT_EQ(painted, (std::vector<std::string>{"behind", "root", "front"}));
}

TEST_F(NodeTest, TimerShortcutsRunOnTheScheduler)
{
    eng::Scene* s = stage();
    struct Ticker : Node {
        bool init() { return true; }
        int ticks = 0;
        int updates = 0;
        void tick(float) { ++ticks; }
        void update(float) override { ++updates; }
    };
    auto* t = eng::make<Ticker>();
    s->add(t);
    // An interval of 0.1 seconds is six steps, so 12 steps give 2 ticks, while the per-frame
    // update runs 12 times.
    t->addTimer(&Ticker::tick, 0.1f);
    t->addUpdate();
    EXPECT_TRUE(t->hasTimer(&Ticker::tick));
    EXPECT_TRUE(t->hasUpdate());
    h.step(12);
    EXPECT_EQ(t->ticks, 2);
    EXPECT_EQ(t->updates, 12);
    // Holds the timer and the per-frame update alike, so the next 12 steps count for neither.
    t->pauseTimersAndActions();
    h.step(12);
    EXPECT_EQ(t->ticks, 2);
    t->resumeTimersAndActions();
    // Removes only this timer; the update keeps running.
    t->removeTimer(&Ticker::tick);
    h.step(12);
    EXPECT_EQ(t->ticks, 2);
    // 12 updates before the pause and 12 after the resume. The paused steps are not made up for.
    EXPECT_EQ(t->updates, 24);
    // Takes the per-frame update away as well, not just the timers with an interval.
    t->removeAllTimers();
    EXPECT_FALSE(t->hasUpdate());
}

TEST_F(NodeTest, DescribeListsTheStateThatWouldBeDrawn)
{
    Node* n = Node::create();
    n->setTag(7);
    n->setPosition(10, 20.5f);
    n->setContentSize(eng::Size(30, 40));
    n->setAnchorPoint(eng::Point(0.5f, 0.5f));
    n->setScale(2);
    n->setVisible(false);
    n->setOpacity(160);
    // Whole numbers print without a fraction, 10 beside 20.5, and an invisible node adds the word
    // hidden.
    EXPECT_EQ(n->describe(), "tag=7 z=0 pos=(10,20.5) size=(30x40) anchor=(0.5,0.5) scale=2 hidden opacity=160");
}

}  // namespace
