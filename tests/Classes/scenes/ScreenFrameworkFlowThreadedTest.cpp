// The framework end to end: the application launches onto the title scene,
// an alert is answered by a tap, the transition scene opens the main scene
// on the hub, a request the fake game server withholds times out behind the
// wait overlay, the hub switches screens, and a logout returns to the title.
#include <gtest/gtest.h>

#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/AlertBoxLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/LoadingLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "engine/core/MainThread.h"
#include "engine/core/Notifications.h"
#include "engine/http/Http.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "models/DailyModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Server.h"
#include "net/SocketClient.h"
#include "scenes/ClearController.h"
#include "scenes/GameApp.h"
#include "scenes/MainGameController.h"
#include "scenes/MainMenuController.h"
#include "support/Harness.h"
#include "support/WaitUntil.h"
#include "support/game/Body.h"
#include "support/game/FakeGameServer.h"
#include "support/game/GameTestEnv.h"

namespace {

struct Answers : AlertBoxDelegate {
    void onClickAlertOK() override { ++ok; }
    void onClickAlertCancel() override { ++cancel; }
    int ok = 0;
    int cancel = 0;
};

/// The OK button of the shown form of the newest alert box on `scene`.
eng::MenuItem* okButton(eng::Scene* scene)
{
    AlertBoxLayer* alert = nullptr;
    for (eng::Node* child : scene->children()) {
        if (auto* a = dynamic_cast<AlertBoxLayer*>(child)) alert = a;
    }
    if (alert == nullptr) return nullptr;
    eng::Menu* menu = alert->_menu2Node->isVisible() ? alert->_alertMenu2 : alert->_alertMenu1;
    for (eng::Node* child : menu->children()) {
        if (child->tag() == 1) return dynamic_cast<eng::MenuItem*>(child);
    }
    return nullptr;
}

class ScreenFrameworkFlow : public ::testing::Test {
protected:
    void TearDown() override
    {
        SocketClient::resetForTesting();
        server.stop();
    }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    eng::test::FakeGameServer server;
    GameApp app;
};

TEST_F(ScreenFrameworkFlow, TitleThenTransitionThenTheMainSceneWithAlertsAndTheWaitOverlay)
{
    // Launch: the title scene.
    ASSERT_TRUE(h.launch());
    h.step();
    auto* title = dynamic_cast<MainMenuController*>(h.runningScene());
    ASSERT_NE(title, nullptr);
    // Its own server-list download meets a refusing port; its alert is put away.
    ASSERT_TRUE(eng::test::waitUntil([&] {
        h.step();
        return eng::Http::shared().pending() == 0;
    }));
    h.step();
    title->removeByTag(1001);

    // A two-button alert on the title scene, answered by a real tap.
    Answers answers;
    title->showAlertBox("alert_info_13", 2, &answers);
    h.step(6);
    eng::MenuItem* ok = okButton(title);
    ASSERT_NE(ok, nullptr);
    h.step(h.tapNode(ok));
    EXPECT_EQ(answers.ok, 1);
    EXPECT_EQ(answers.cancel, 0);
    h.step(6);
    EXPECT_EQ(title->childByTag(1001), nullptr);

    // A wait on the title scene ends with its release.
    title->showLoading("connect");
    EXPECT_NE(title->childByTag(1000), nullptr);
    eng::Notifications::shared().post("lconnect");
    EXPECT_EQ(title->childByTag(1000), nullptr);

    // Through the transition scene to the main scene on its hub.
    eng::runOnMainThread([] {
        eng::SceneRunner::shared().replaceWithFade(ClearController::kFadeSeconds,
                                                   ClearController::createWithTargetController(4, 0));
    });
    h.step(43);
    auto* main = dynamic_cast<MainGameController*>(h.runningScene());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(MainMenuController::sharedMainMenuController(), nullptr);
    auto* hub = dynamic_cast<HomeLayer*>(main->getCurLayer());
    ASSERT_NE(hub, nullptr);
    h.step(18);
    EXPECT_FALSE(hub->getIsMoving());

    // A request the server never answers: the overlay shows after a second
    // and gives up after thirty, with the alert and kPostTimeout.
    ASSERT_TRUE(server.start());
    Server* chosen = Server::create();
    chosen->setServerIp(eng::Text::create("127.0.0.1"));
    chosen->setServerPort(server.port());
    MainGameModel::sharedMainGameModel()->setServer(chosen);
    SocketClient* client = SocketClient::shareSocketClient();
    (void)client->initConnect(false);
    ASSERT_TRUE(eng::test::waitUntil([&] { return client->getConnectResult() != SocketClient::kConnecting; }));
    ASSERT_EQ(client->getConnectResult(), SocketClient::kConnected);
    eng::Notifications::shared().clearRecords();
    client->sendData(702, eng::test::Body().str("p-1").bytes());
    auto* overlay = dynamic_cast<LoadingLayer*>(main->childByTag(1000));
    ASSERT_NE(overlay, nullptr);
    h.step(60);
    EXPECT_TRUE(overlay->isShown());
    h.step(1740);
    EXPECT_EQ(main->childByTag(1000), nullptr);
    EXPECT_TRUE(eng::Notifications::shared().wasPosted(kPostTimeout));
    auto* timeout = dynamic_cast<AlertBoxLayer*>(main->childByTag(1001));
    ASSERT_NE(timeout, nullptr);
    EXPECT_EQ(timeout->infoText(), "The server did not answer in time.");
    h.step(6);
    h.step(h.tapNode(okButton(main)));
    h.step(6);
    EXPECT_EQ(main->childByTag(1001), nullptr);

    // The hub switches screens; an alert left open goes without an answer.
    Answers unanswered;
    main->showAlertBox("alert_info_1", &unanswered);
    hub->changeLayerWithAction("BattleRewardLayer", "battleRewardLayer.ccbi");
    h.step(18);
    EXPECT_NE(dynamic_cast<BattleRewardLayer*>(main->getCurLayer()), nullptr);
    EXPECT_EQ(main->childByTag(1001), nullptr);
    EXPECT_EQ(unanswered.ok + unanswered.cancel, 0);

    // A logout goes back to the title scene through the transition scene.
    DailyModel::sharedDailyModel()->logoutGame(false);
    h.step(43);
    EXPECT_NE(dynamic_cast<MainMenuController*>(h.runningScene()), nullptr);
    EXPECT_EQ(MainGameController::sharedMainGameController(), nullptr);
}

}  // namespace
