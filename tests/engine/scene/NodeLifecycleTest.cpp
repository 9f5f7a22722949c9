/*
 * Checks the order in which a tree of nodes receives its enter, exit and cleanup hooks when a
 * scene starts, is replaced, or gains and loses a subtree. Each probe appends its name and the
 * hook to the current fixture's log, reached through a file-level pointer. The place of the note
 * relative to the base call matters, because the base call passes the hook on to the children.
 * Moving a note would change the expected order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"

namespace {

using eng::Node;

// Null outside a test, in which case note does nothing.
std::vector<std::string>* calls = nullptr;

/// Logs its hooks the way project code writes them: its own work after the
/// base on the way in, before the base on the way out.
struct Probe : Node {
    std::string name;
    bool init(std::string n)
    {
        name = std::move(n);
        return true;
    }
    void note(const char* hook)
    {
        if (calls) calls->push_back(name + "." + hook);
    }
    void onEnter() override
    {
        // The base call enters the children first, so a probe logs after them: a1, a2, then a.
        Node::onEnter();
        EXPECT_TRUE(isRunning());
        note("enter");
    }
    void onEnterFinished() override
    {
        Node::onEnterFinished();
        note("enterFinished");
    }
    void onExitStart() override
    {
        // Noted before the base passes the hook on, so on the way out a parent logs before its
        // children.
        note("exitStart");
        Node::onExitStart();
    }
    void onExit() override
    {
        note("exit");
        // A node still counts as running inside onExit until the base call, so code placed before
        // it can rely on that.
        EXPECT_TRUE(isRunning());
        Node::onExit();
    }
    void cleanup() override
    {
        note("cleanup");
        Node::cleanup();
    }
};

class NodeLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { calls = &log; }
    // log is declared after h and is destroyed before it, so a hook that runs while the harness
    // goes down must not find the pointer still set.
    void TearDown() override { calls = nullptr; }
    eng::test::Harness h;
    std::vector<std::string> log;
};

// Tree: scene → a → (a1, a2), b.
TEST_F(NodeLifecycleTest, BaseFirstOnTheWayInDerivedFirstOnTheWayOut)
{
    eng::Scene* scene = eng::Scene::create();
    auto* a = eng::make<Probe>("a");
    auto* a1 = eng::make<Probe>("a1");
    auto* a2 = eng::make<Probe>("a2");
    auto* b = eng::make<Probe>("b");
    a->add(a1);
    a->add(a2);
    scene->add(a);
    scene->add(b);
    eng::SceneRunner::shared().start(scene);
    // Two separate passes: the whole tree enters before the first enterFinished is sent.
    EXPECT_EQ(log, (std::vector<std::string>{"a1.enter", "a2.enter", "a.enter", "b.enter", "a1.enterFinished",
                                             "a2.enterFinished", "a.enterFinished", "b.enterFinished"}));
    log.clear();
    eng::SceneRunner::shared().replace(eng::Scene::create());
    h.step();
    // Leaving takes three passes over the whole tree: exitStart, exit and cleanup. None begins
    // before the one ahead of it has reached b.
    EXPECT_EQ(log, (std::vector<std::string>{"a.exitStart", "a1.exitStart", "a2.exitStart", "b.exitStart", "a.exit",
                                             "a1.exit", "a2.exit", "b.exit", "a.cleanup", "a1.cleanup", "a2.cleanup",
                                             "b.cleanup"}));
}

TEST_F(NodeLifecycleTest, RemovingASubtreeExitsItAndAddingEntersIt)
{
    eng::Scene* scene = eng::Scene::create();
    eng::SceneRunner::shared().start(scene);
    auto* a = eng::make<Probe>("a");
    a->add(eng::make<Probe>("a1"));
    scene->add(a);
    EXPECT_EQ(log, (std::vector<std::string>{"a1.enter", "a.enter", "a1.enterFinished", "a.enterFinished"}));
    log.clear();
    // Passing false leaves out the cleanup pass, so the node can be put back with its state
    // intact.
    a->detach(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a.exitStart", "a1.exitStart", "a.exit", "a1.exit"}));
    log.clear();
    // No step has run since the detach, so the reference from make still keeps a alive although it
    // has no parent.
    scene->add(a);
    a->detach(true);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a1.enter", "a.enter", "a1.enterFinished", "a.enterFinished", "a.exitStart",
                                        "a1.exitStart", "a.exit", "a1.exit", "a.cleanup", "a1.cleanup"}));
}

TEST_F(NodeLifecycleTest, ASiblingRemovedDuringEnterIsNotEntered)
{
    eng::Scene* scene = eng::Scene::create();
    struct Remover : Probe {
        Node* victim = nullptr;
        void onEnter() override
        {
            Probe::onEnter();
            // Runs in the middle of the scene's pass over its children, with second still waiting
            // for its turn.
            victim->detach();
        }
    };
    auto* first = eng::make<Remover>("first");
    auto* second = eng::make<Probe>("second");
    first->victim = second;
    scene->add(first);
    scene->add(second);
    eng::SceneRunner::shared().start(scene);
    // second never entered, so its removal sends neither exitStart nor exit, only cleanup, and it
    // is absent from the enterFinished pass too.
    EXPECT_EQ(log, (std::vector<std::string>{"first.enter", "second.cleanup", "first.enterFinished"}));
    EXPECT_FALSE(second->isRunning());
}

}  // namespace
