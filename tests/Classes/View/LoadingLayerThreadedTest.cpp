// The wait overlay: one per scene, shown after 1.0 s, ended by its release
// notifications, and the 30 s time-out with its exceptions; against the fake
// game server for a withheld answer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Battle/BattleLayer.h"
#include "View/LoadingLayer.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/http/Http.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/SceneRunner.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/Server.h"
#include "models/SocketModel.h"
#include "net/SocketClient.h"
#include "scenes/BattleController.h"
#include "scenes/MainMenuController.h"
#include "support/Harness.h"
#include "support/HttpServer.h"
#include "support/TableTest.h"
#include "support/WaitUntil.h"
#include "support/game/Body.h"
#include "support/game/FakeGameServer.h"
#include "support/game/GameTestEnv.h"
#include "support/game/QueuedFrames.h"
#include "util/GameConstants.h"
#include "util/UpdateServer.h"

namespace {

// At 60 frames a second these are the 1.0 s before the overlay shows and the 30 s before it gives
// up. Tests step to one frame short of each and then one more, to pin the exact frame.
constexpr int kShowFrames = 60;
constexpr int kTimeoutFrames = 1800;
// The alert's two texts: the first for a wait whose answer is missing, the second when "connect"
// is the only wait.
const char* const kNoAnswer = "The server did not answer in time.";
const char* const kNoConnection = "Cannot connect to the server.";

// Looks under tag 1000, while the alert sits under 1001, so both can be on a scene together. A
// null scene or a missing child gives null.
LoadingLayer* overlayOn(eng::Scene* scene)
{
    return scene != nullptr ? dynamic_cast<LoadingLayer*>(scene->childByTag(1000)) : nullptr;
}

AlertBoxLayer* alertOn(eng::Scene* scene)
{
    return scene != nullptr ? dynamic_cast<AlertBoxLayer*>(scene->childByTag(1001)) : nullptr;
}

// Copies the waits in the order they were added, repeats included. Each reads as the event name
// with an "l" in front: "cmd5" is held as "lcmd5", the name of the notification that releases it.
std::vector<std::string> waits(LoadingLayer* overlay)
{
    std::vector<std::string> out;
    for (std::size_t k = 0; k < overlay->getWaitingCmdList()->size(); ++k) {
        out.push_back(overlay->getWaitingCmdList()->at<eng::Text>(k)->str());
    }
    return out;
}

// Not derived from ::testing::Test, so that plain tests can add Test and the table TestWithParam,
// which has a Test base of its own, without ending up with two.
class WaitFixture {
protected:
    void startOn(BaseController* s)
    {
        scene = s;
        eng::SceneRunner::shared().start(scene);
        h.step();
    }

    /// Steps until the title scene's list download and patch check are
    /// over (real threads answer them).
    void quietTitle()
    {
        // A failed ASSERT returns from this helper only; the calling test runs on, with the
        // failure recorded.
        auto* title = dynamic_cast<MainMenuController*>(scene);
        ASSERT_NE(title, nullptr);
        // The condition steps a frame on each try, because the answers come from real threads but
        // are handled in frames. It holds once no request is pending, the patch layer is gone and
        // the download's overlay has been released.
        ASSERT_TRUE(eng::test::waitUntil([&] {
            h.step();
            return eng::Http::shared().pending() == 0 && title->getPatchServerLayer() == nullptr &&
                   overlayOn(scene) == nullptr;
        }));
    }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    BaseController* scene = nullptr;
};

class LoadingLayerTest : public WaitFixture, public ::testing::Test {
protected:
    void SetUp() override { startOn(eng::make<BaseController>()); }
};

TEST_F(LoadingLayerTest, OneOverlayPerSceneWaitsForEveryEvent)
{
    LoadingLayer* first = scene->showLoading("cmd5");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(scene->showLoading("cmd7"), first);
    // An empty event returns the overlay that is up and adds no wait, so the list below holds two
    // entries after three calls.
    EXPECT_EQ(scene->showLoading(""), first);
    EXPECT_EQ(waits(first), (std::vector<std::string>{"lcmd5", "lcmd7"}));
    EXPECT_EQ(first->zOrder(), 1000);
    EXPECT_EQ(first->touchPriority(), LoadingLayer::kTouchPriority);
    EXPECT_TRUE(first->swallowsTouches());

    eng::Notifications::shared().post("lcmd5");
    EXPECT_EQ(overlayOn(scene), first);
    eng::WeakRef<LoadingLayer> gone(first);
    // The last release takes the overlay off the scene at once. The weak reference is checked one
    // frame later, to show that nothing still holds the object.
    eng::Notifications::shared().post("lcmd7");
    EXPECT_EQ(overlayOn(scene), nullptr);
    h.step();
    EXPECT_FALSE(gone);
    LoadingLayer* next = scene->showLoading("cmd9");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(overlayOn(scene), next);
    EXPECT_EQ(waits(next), (std::vector<std::string>{"lcmd9"}));
}

TEST_F(LoadingLayerTest, TheSameWaitTwiceEndsWithItsFirstRelease)
{
    LoadingLayer* overlay = scene->showLoading("cmd5");
    scene->showLoading("cmd5");
    // The list keeps both entries, but one notification clears them together, so waits are not
    // counted per request.
    EXPECT_EQ(waits(overlay).size(), 2u);
    eng::Notifications::shared().post("lcmd5");
    EXPECT_EQ(overlayOn(scene), nullptr);
}

TEST_F(LoadingLayerTest, ShowsAfterOneSecondWithItsAnimations)
{
    LoadingLayer* overlay = scene->showLoading("cmd5");
    EXPECT_EQ(overlay->_mask->opacity(), 0);
    EXPECT_FLOAT_EQ(overlay->_loadingNode->scale(), 0.0f);
    EXPECT_FLOAT_EQ(overlay->_loadingSprite->scaleX(), 0.0f);
    h.step(kShowFrames - 1);
    EXPECT_FALSE(overlay->isShown());
    h.step();
    EXPECT_TRUE(overlay->isShown());
    EXPECT_EQ(overlay->_infoLabel->text(), "Gather your heroes and unite the land.");
    // Frames since showing add up from here: 1, then 6, 20, 30, 40, 90 and 120. The label gains a
    // dot every 30 frames, so it has one at 30, three at 90 and is bare again at 120, a cycle of
    // two seconds.
    h.step();
    EXPECT_EQ(overlay->_loadingLabel->text(), "Loading");
    h.step(5);
    EXPECT_EQ(overlay->_mask->opacity(), 160);
    EXPECT_FLOAT_EQ(overlay->_loadingNode->scale(), 1.0f);
    h.step(14);  // 1/3 s after showing: the card has widened
    EXPECT_NEAR(overlay->_loadingSprite->scaleX(), 1.0f, 1e-4);
    h.step(10);  // 0.5 s: one dot
    EXPECT_EQ(overlay->_loadingLabel->text(), "Loading.");
    h.step(10);  // 2/3 s: narrowed and turned to the first face
    EXPECT_NEAR(overlay->_loadingSprite->scaleX(), 0.0f, 1e-4);
    EXPECT_EQ(overlay->_loadingSprite->frameName(), "loading_1.png");
    h.step(50);  // 1.5 s: three dots, then none again
    EXPECT_EQ(overlay->_loadingLabel->text(), "Loading...");
    h.step(30);
    EXPECT_EQ(overlay->_loadingLabel->text(), "Loading");
}

TEST_F(LoadingLayerTest, AnAnswerWithinASecondLeavesNothingVisibleButTouchesWereSwallowed)
{
    struct Floor : eng::Layer {
        bool init()
        {
            if (!eng::Layer::init()) return false;
            setTouchMode(eng::TouchMode::OneByOne);
            setTouchEnabled(true);
            return true;
        }
        // Counts the touch and claims it in one expression: the count is raised first, so the
        // result is true from the first touch on.
        bool ccTouchBegan(eng::Touch*) override { return ++touches > 0; }
        int touches = 0;
    };
    auto* floor = eng::make<Floor>();
    scene->add(floor);
    LoadingLayer* overlay = scene->showLoading("cmd5");
    h.step(h.tap(100, 100));
    // The overlay swallows touches from the moment it is added, although it stays invisible for
    // its first 60 frames.
    EXPECT_EQ(floor->touches, 0);
    h.step(30);
    EXPECT_FALSE(overlay->isShown());
    eng::Notifications::shared().post("lcmd5");
    h.step(h.tap(100, 100));
    EXPECT_EQ(floor->touches, 1);
}

TEST_F(LoadingLayerTest, TheTimeOutCountsFromTheOverlayNotFromLaterWaits)
{
    // Drops earlier records, so that wasPosted below answers only for this wait.
    eng::Notifications::shared().clearRecords();
    scene->showLoading("cmd100");
    h.step(1200);
    scene->showLoading("cmd101");
    // 1200 and 599 frames make 1799, one short of the limit, and the next step reaches 1800. By
    // then "cmd101" has waited only 600 frames, so a clock restarted by it would still be running.
    h.step(kTimeoutFrames - 1201);
    EXPECT_NE(overlayOn(scene), nullptr);
    EXPECT_FALSE(eng::Notifications::shared().wasPosted("timeout"));
    h.step();
    EXPECT_EQ(overlayOn(scene), nullptr);
    EXPECT_TRUE(eng::Notifications::shared().wasPosted("timeout"));
    ASSERT_NE(alertOn(scene), nullptr);
    EXPECT_EQ(alertOn(scene)->infoText(), kNoAnswer);
}

TEST_F(LoadingLayerTest, TheBattleStartWaitsOutlastTheirAnswers)
{
    LoadingLayer* overlay = scene->showLoading("cmd232");
    scene->showLoading("cmd221");
    // For these two events the release notification does not remove the wait, so the overlay stays
    // until the time-out takes it down.
    eng::Notifications::shared().post("lcmd232");
    eng::Notifications::shared().post("lcmd221");
    EXPECT_EQ(overlayOn(scene), overlay);
    EXPECT_EQ(waits(overlay), (std::vector<std::string>{"lcmd232", "lcmd221"}));
    h.step(kTimeoutFrames);
    EXPECT_EQ(overlayOn(scene), nullptr);
    EXPECT_EQ(alertOn(scene)->infoText(), kNoAnswer);
}

// --- the time-out table ----------------------------------------------------------

enum class SceneKind { Plain, Title, Battle };

// Columns: the scene, whether the game has started, the waits in order,
// and what the time-out leaves: the alert text ("" none), the "timeout"
// notification, the overlay still up; `check` looks at the rest.
struct TimeoutRow {
    std::string name;
    SceneKind scene;
    bool started;
    std::vector<std::string> events;
    std::string alert;
    bool timeoutPosted;
    bool overlayStays;
    // The default does nothing, so a row may leave it out and the test can call it without testing
    // for an empty function.
    std::function<void(BaseController*)> check = [](BaseController*) {};
};

class WaitTimeout : public WaitFixture, public ::testing::TestWithParam<TimeoutRow> {};

TEST_P(WaitTimeout, DecidesByTheOldestWait)
{
    const TimeoutRow& row = GetParam();
    // The title scene's own list download finds no server and no patch.
    eng::test::HttpServer lists;
    lists.route("/ip_zv_1.html", eng::test::HttpRoute{200, "0\n"});
    lists.route("/patch/version_valerun", eng::test::HttpRoute{200, "-1\n"});
    ASSERT_TRUE(lists.start());
    // Set before the scene starts, because the title scene asks this host for its list and patch
    // version as soon as it runs.
    UpdateServer::setHost(lists.url("/"));

    MainGameModel* session = MainGameModel::sharedMainGameModel();
    session->setServer(Server::create());
    session->setIsStarted(row.started);
    switch (row.scene) {
        case SceneKind::Plain:
            startOn(eng::make<BaseController>());
            break;
        case SceneKind::Title:
            startOn(MainMenuController::create());
            quietTitle();
            break;
        case SceneKind::Battle:
            startOn(BattleController::create());
            break;
    }
    for (const std::string& event : row.events) scene->showLoading(event.c_str());
    // Cleared after the waits are set up, so a "timeout" on record can only come from the 1800
    // frames that follow.
    eng::Notifications::shared().clearRecords();
    h.step(kTimeoutFrames);

    EXPECT_EQ(overlayOn(scene) != nullptr, row.overlayStays);
    EXPECT_EQ(eng::Notifications::shared().wasPosted("timeout"), row.timeoutPosted);
    AlertBoxLayer* alert = alertOn(scene);
    EXPECT_EQ(alert != nullptr ? alert->infoText() : std::string(), row.alert);
    row.check(scene);
}

// Checks that the title scene went back to its beginning: no chosen server, no socket timer, and
// an alert that reports to nobody. The overlay that stays up in this row is therefore a new one,
// with a wait of its own.
void titleStartedOver(BaseController* scene)
{
    auto* title = dynamic_cast<MainMenuController*>(scene);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(MainGameModel::sharedMainGameModel()->getServer(), nullptr);
    EXPECT_FALSE(title->hasTimer(&MainMenuController::checkSocket));
    EXPECT_EQ(alertOn(scene)->getDelegate(), nullptr);
    // The overlay now up is the new list download's.
    ASSERT_NE(overlayOn(scene), nullptr);
    EXPECT_EQ(waits(overlayOn(scene)), (std::vector<std::string>{"lgetiphttp"}));
}

// "connect" counts as a failed connection only when it is the sole wait; with "cmd100" before or
// after it, the ordinary alert and the "timeout" notification follow. "as3" at the front and
// "loadconf" keep the overlay up with no alert, while "as1" gives up like a command. Only the
// title scene starts over; in the game the chosen server is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaitTimeout,
    ::testing::Values(
        TimeoutRow{"connectAloneOnTheTitle",
                   SceneKind::Title,
                   false,
                   {"connect"},
                   kNoConnection,
                   false,
                   true,
                   titleStartedOver},
        TimeoutRow{"connectAloneInTheGame",
                   SceneKind::Plain,
                   true,
                   {"connect"},
                   kNoConnection,
                   false,
                   false,
                   [](BaseController*) { EXPECT_NE(MainGameModel::sharedMainGameModel()->getServer(), nullptr); }},
        TimeoutRow{"connectThenAnAnswer",
                   SceneKind::Title,
                   false,
                   {"connect", "cmd100"},
                   kNoAnswer,
                   true,
                   false,
                   [](BaseController*) { EXPECT_NE(MainGameModel::sharedMainGameModel()->getServer(), nullptr); }},
        TimeoutRow{"anAnswerThenConnect", SceneKind::Plain, false, {"cmd100", "connect"}, kNoAnswer, true, false},
        TimeoutRow{"purchaseFirstWaitsOn", SceneKind::Plain, true, {"as3", "cmd100"}, "", false, true},
        TimeoutRow{"configLoadWaitsOn", SceneKind::Title, false, {"loadconf"}, "", false, true},
        TimeoutRow{"productListGivesUp", SceneKind::Plain, false, {"as1"}, kNoAnswer, true, false},
        TimeoutRow{"onTheBattleSceneTheBattleScreenAnswers",
                   SceneKind::Battle,
                   true,
                   {"cmd501"},
                   kNoAnswer,
                   true,
                   false,
                   [](BaseController* scene) {
                       // The alert must report to the battle layer, not to the controller that
                       // holds it.
                       auto* battle = dynamic_cast<BattleController*>(scene);
                       ASSERT_NE(battle, nullptr);
                       EXPECT_EQ(alertOn(scene)->getDelegate(), battle->getBattleLayer());
                   }}),
    eng::test::RowName());

class TimeoutSideEffects : public WaitFixture, public ::testing::Test {};

TEST_F(TimeoutSideEffects, TheTitleSceneFetchesTheServerListAgain)
{
    eng::test::HttpServer lists;
    lists.route("/ip_zv_1.html", eng::test::HttpRoute{200, "0\n"});
    lists.route("/patch/version_valerun", eng::test::HttpRoute{200, "-1\n"});
    ASSERT_TRUE(lists.start());
    UpdateServer::setHost(lists.url("/"));
    startOn(MainMenuController::create());
    quietTitle();
    ASSERT_EQ(lists.requestCount("/ip_zv_1.html"), 1u);
    auto* title = MainMenuController::sharedMainMenuController();
    // Puts the socket check on its timer, as it would be while a connection is being tried, so the
    // time-out happens with it running.
    title->addTimer(&MainMenuController::checkSocket, MainMenuController::kCheckInterval);
    scene->showLoading("connect");
    h.step(kTimeoutFrames);
    // The second request travels on a real thread, so it is waited for by count, not by frames.
    // One request was made before, hence 2.
    EXPECT_TRUE(eng::test::waitUntil([&] { return lists.requestCount("/ip_zv_1.html") == 2; }));
    quietTitle();
    EXPECT_EQ(overlayOn(scene), nullptr);
}

TEST_F(TimeoutSideEffects, InTheGameTheReconnectWatcherStopsAndTheTutorialStepsBack)
{
    MainGameModel::sharedMainGameModel()->setIsStarted(true);
    startOn(eng::make<BaseController>());
    GuideModel::sharedGuideModel()->setGuideTag(45);
    scene->add(eng::Node::create(), 992, 992);
    SocketModel* watcher = SocketModel::sharedSocketModel();
    // Starting the check also puts up the "connect" wait, so this test never calls showLoading
    // itself; the assertions below confirm the timer and the wait.
    watcher->startCheck();
    ASSERT_TRUE(eng::Scheduler::shared().hasTimer(watcher, &SocketModel::checkSocket));
    ASSERT_EQ(waits(overlayOn(scene)), (std::vector<std::string>{"lconnect"}));
    h.step(kTimeoutFrames);
    EXPECT_FALSE(eng::Scheduler::shared().hasTimer(watcher, &SocketModel::checkSocket));
    EXPECT_EQ(GuideModel::sharedGuideModel()->getGuideTag(), 44);
    EXPECT_EQ(alertOn(scene)->infoText(), kNoConnection);
}

// --- against the fake game server --------------------------------------------------

class WaitOnTheServer : public WaitFixture, public ::testing::Test {
protected:
    // Commands no model of this build handles, so that only the overlay
    // reacts to their answers.
    void SetUp() override
    {
        // The server has to be listening before its port is read and handed to the model, and the
        // model needs the chosen server before initConnect.
        ASSERT_TRUE(server.start());
        server.answer(701, eng::test::Body().u8(1).bytes());
        Server* chosen = Server::create();
        chosen->setServerIp(eng::Text::create("127.0.0.1"));
        chosen->setServerPort(server.port());
        MainGameModel::sharedMainGameModel()->setServer(chosen);
        startOn(eng::make<BaseController>());
        client = SocketClient::shareSocketClient();
        (void)client->initConnect(false);
        // Waits only until the attempt is over, whichever way it went; the next line tells a
        // connection from a failure.
        ASSERT_TRUE(eng::test::waitUntil([&] { return client->getConnectResult() != SocketClient::kConnecting; }));
        ASSERT_EQ(client->getConnectResult(), SocketClient::kConnected);
    }
    void TearDown() override
    {
        // The client is reset before the server stops, so it is not left connected to a server
        // that has gone.
        SocketClient::resetForTesting();
        server.stop();
    }

    eng::test::FakeGameServer server;
    SocketClient* client = nullptr;
};

TEST_F(WaitOnTheServer, AnAnsweredRequestEndsItsWaitAndAWithheldOneTimesOut)
{
    eng::Notifications::shared().clearRecords();
    // Sending puts up the overlay by itself, with the command number as its event: 701 waits for
    // "lcmd701".
    client->sendData(701, eng::test::Body().str("p-1").bytes());
    client->sendData(702, eng::test::Body().str("p-1").bytes());  // the server never answers 702
    LoadingLayer* overlay = overlayOn(scene);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(waits(overlay), (std::vector<std::string>{"lcmd701", "lcmd702"}));

    ASSERT_TRUE(eng::test::waitForQueuedFrames(*client, 1));
    // The receive thread's wake-up runs in a frame's first step, the
    // dispatch in a later frame; frames are counted, so the timing below
    // holds whichever frame it was.
    int delivery = 0;
    while (!eng::Notifications::shared().wasPosted("lcmd701") && delivery < 10) delivery += h.step();
    ASSERT_TRUE(eng::Notifications::shared().wasPosted("lcmd701"));
    EXPECT_EQ(waits(overlay), (std::vector<std::string>{"lcmd702"}));
    // Frames spent on the delivery are taken off, so the count still starts at the overlay. With a
    // delivery of 2 this steps 57, which makes 59, and the next step is the 60th, on which the
    // overlay shows.
    h.step(kShowFrames - 1 - delivery);
    EXPECT_FALSE(overlay->isShown());
    h.step();
    EXPECT_TRUE(overlay->isShown());
    // 60 frames are behind, and 1739 more make 1799, one short of the time-out. The answer to 701
    // has not restarted the clock.
    h.step(kTimeoutFrames - kShowFrames - 1);
    EXPECT_EQ(overlayOn(scene), overlay);
    h.step();
    EXPECT_EQ(overlayOn(scene), nullptr);
    EXPECT_TRUE(eng::Notifications::shared().wasPosted("timeout"));
    EXPECT_EQ(alertOn(scene)->infoText(), kNoAnswer);
    // Both requests reached the server, so 702 timed out for want of an answer and not because it
    // was never sent.
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(WaitOnTheServer, OnASceneThatIsNoControllerTheRequestPutsUpNothing)
{
    // A bare eng::Scene is no BaseController and so has no showLoading. The request must still go
    // out without an overlay and without failing on the scene's type.
    eng::Scene* plain = eng::Scene::create();
    eng::SceneRunner::shared().replace(plain);
    h.step();
    client->sendData(701, eng::test::Body().str("p-1").bytes());
    EXPECT_EQ(plain->childByTag(1000), nullptr);
}

}  // namespace
