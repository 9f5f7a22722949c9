// The reconnect watcher against the fake game server.
#include <gtest/gtest.h>

#include <functional>

#include "View/AlertBoxLayer.h"
#include "View/LoadingLayer.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/SceneRunner.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/SocketModel.h"
#include "net/SocketClient.h"
#include "scenes/MainMenuController.h"
#include "support/StepUntil.h"
#include "support/game/GameSession.h"

namespace {

// Drives the reconnect watcher frame by frame and reads the outcome from posted notifications,
// from tagged overlays on the running scene and from the watcher's timer in the scheduler. A test
// begins either with a reconnect through the socket client or with the watcher's own check, then
// steps the harness until the expected post arrives. Notifications, scheduler and scene runner are
// shared objects, so a scene must be running before a test looks for its overlays.
class SocketModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MainGameModel::sharedMainGameModel();
        watcher = SocketModel::sharedSocketModel();
    }
    // Asks the scheduler, not the watcher, so a timer left behind after a finished check would
    // show.
    bool polling() const { return eng::Scheduler::shared().hasTimer(watcher, &SocketModel::checkSocket); }
    eng::Scene* running() { return eng::SceneRunner::shared().runningScene(); }

    eng::test::GameSession game;
    SocketModel* watcher = nullptr;
};

TEST_F(SocketModelTest, AReconnectBeforeTheGameOnlyEndsTheConnectWait)
{
    ASSERT_TRUE(game.startServer());
    game.runTitleScene();
    SocketClient::shareSocketClient()->reconnect();
    EXPECT_TRUE(polling());
    // The cast gives null both for a missing child and for a child of another type, so the assert
    // below covers the two cases before the pointer is used.
    auto* overlay = dynamic_cast<LoadingLayer*>(running()->childByTag(1000));
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->getWaitingCmdList()->at<eng::Text>(0)->equals("lconnect"));
    ASSERT_TRUE(
        eng::test::stepUntil(game.harness(), [&] { return eng::Notifications::shared().wasPosted("lconnect"); }));
    EXPECT_FALSE(polling());
    EXPECT_EQ(running()->childByTag(1000), nullptr);
    game.harness().advance(0.5);
    // A heartbeat after it on the same connection: anything the reconnect
    // had sent would have arrived first.
    ASSERT_TRUE(game.flushRequests());
    const auto requests = game.server().requests();
    // The heartbeat itself is the one request, so the reconnect sent no command of its own.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, 0);
    EXPECT_FALSE(eng::Notifications::shared().wasPosted(kPostTimeout));
}

TEST_F(SocketModelTest, AFailedReconnectOnAControllerShowsTheAlert)
{
    game.runTitleScene();
    // No server chosen: the attempt fails at once (and reaches no port that
    // another test's server may have taken meanwhile).
    MainGameModel::sharedMainGameModel()->setServer(nullptr);
    SocketClient::shareSocketClient()->reconnect();
    ASSERT_TRUE(
        eng::test::stepUntil(game.harness(), [&] { return eng::Notifications::shared().wasPosted(kPostTimeout); }));
    // "lconnect" marks the end of the wait, not success: a failed attempt posts it too, ahead of
    // the timeout.
    EXPECT_TRUE(eng::Notifications::shared().postedBefore("lconnect", kPostTimeout));
    auto* alert = dynamic_cast<AlertBoxLayer*>(running()->childByTag(1001));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->infoText(), "Cannot connect to the server.");
    EXPECT_EQ(running()->childByTag(1000), nullptr);
    EXPECT_FALSE(polling());
}

TEST_F(SocketModelTest, AFailedReconnectElsewhereShowsNoAlert)
{
    // A scene that is no scene controller (the battle scene's stand-in).
    eng::SceneRunner::shared().start(eng::Scene::create());
    game.harness().step(1);
    MainGameModel::sharedMainGameModel()->setServer(nullptr);
    SocketClient::shareSocketClient()->reconnect();
    ASSERT_TRUE(
        eng::test::stepUntil(game.harness(), [&] { return eng::Notifications::shared().wasPosted(kPostTimeout); }));
    EXPECT_TRUE(eng::Notifications::shared().wasPosted("lconnect"));
    EXPECT_EQ(running()->childByTag(1001), nullptr);
}

TEST_F(SocketModelTest, PollsEvery300msAndAgainAfterALaterReconnect)
{
    ASSERT_TRUE(game.startServer());
    watcher->startCheck();
    watcher->startCheck();
    // One poll, whatever the number of starts: nothing happens before 0.3 s.
    game.harness().step(17);
    EXPECT_FALSE(eng::Notifications::shared().wasPosted("lconnect"));
    ASSERT_TRUE(game.connect());
    // At sixty frames a second the poll falls due on frame 18 (18 / 60 = 0.3 s), one past the 17
    // stepped above.
    game.harness().step(1);
    EXPECT_EQ(eng::Notifications::shared().postCount("lconnect"), 1u);
    EXPECT_FALSE(polling());
    // One more second leaves room for three polls, so a count still at one shows that the timer is
    // gone.
    game.harness().advance(1.0);
    EXPECT_EQ(eng::Notifications::shared().postCount("lconnect"), 1u);

    game.server().closeClient();
    SocketClient* client = SocketClient::shareSocketClient();
    // The client must have noticed the closed connection first, or the old one could pass for the
    // new.
    ASSERT_TRUE(eng::test::waitUntil([&] { return !client->isConnected(); }));
    client->reconnect();
    EXPECT_TRUE(polling());
    // The first post stays on record, so the wait needs the count of two; wasPosted would be true
    // at once.
    ASSERT_TRUE(
        eng::test::stepUntil(game.harness(), [&] { return eng::Notifications::shared().postCount("lconnect") == 2u; }));
}

}  // namespace
