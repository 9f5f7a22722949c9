// The title scene against a loopback update server and the fake game
// server: the list download and its failure with the alert's retry, five
// connection attempts and no sixth, the connect wait ending on the first
// poll, and a patch check after every list download.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "View/AlertBoxLayer.h"
#include "View/LoadingLayer.h"
#include "View/MainMenu/MainMenuLayer.h"
#include "View/MainMenu/ServerListLayer.h"
#include "engine/core/MainThread.h"
#include "engine/core/Notifications.h"
#include "engine/http/Http.h"
#include "engine/http/HttpRequest.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/ConfigDataModel.h"
#include "models/DailyModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "net/SocketClient.h"
#include "scenes/LoginController.h"
#include "scenes/MainMenuController.h"
#include "support/Layouts.h"
#include "support/LoopbackPorts.h"
#include "support/StepUntil.h"
#include "support/Widgets.h"
#include "support/game/GameSession.h"
#include "util/GameConstants.h"

namespace {

using eng::test::HttpRoute;

// The file name constants carry no leading slash, while the update server's routes and request
// counts are keyed by the request path, so the slash is added once here.
const std::string kListPath = std::string("/") + kServerListPath;
const std::string kVersionPath = std::string("/") + kVersionFilePath;

// Each test gets its own fixture and so its own game session. A test sets the list route before
// calling start(), because the scene asks for the list without further prompting.
class TitleScene : public ::testing::Test {
protected:
    // Routed up front because a successful list download is followed by a request for this path,
    // whichever list the test serves.
    void SetUp() override { game.updateServer().route(kVersionPath, HttpRoute{200, "-1"}); }
    void listServerAt(int port) { game.updateServer().route(kListPath, HttpRoute{200, page(port)}); }
    static std::string page(int port)
    {
        return "2\n3 Wei 127.0.0.1 " + std::to_string(port) + " 1\n4 Shu 127.0.0.1 1 0\n";
    }
    // The returned pointer owns nothing: the scene lives as long as the runner keeps it. Tests
    // that take the scene away hold a Ref or a WeakRef instead.
    MainMenuController* start()
    {
        MainMenuController* title = MainMenuController::create();
        eng::SceneRunner::shared().start(title);
        return title;
    }
    /// No download is pending and nothing is about to start one.
    bool quiet(MainMenuController* title)
    {
        // All three are needed. A list can be finished while the connect poll still runs, and a
        // failed poll leads to another download; the patch layer covers the check between them.
        // This describes one instant only, so callers pair it with a request or connect count.
        return eng::Http::shared().pending() == 0 && !title->hasTimer(&MainMenuController::checkSocket) &&
               title->getPatchServerLayer() == nullptr;
    }
    std::size_t listRequests() { return game.updateServer().requestCount(kListPath); }
    int alerts(MainMenuController* title) const
    {
        // Counted by type over the direct children, since several alerts can be present under the
        // same tag and a lookup by tag gives just one.
        int n = 0;
        for (eng::Node* child : title->children()) n += dynamic_cast<AlertBoxLayer*>(child) != nullptr ? 1 : 0;
        return n;
    }

    eng::test::GameSession game;
};

TEST_F(TitleScene, AFailedDownloadWaitsForOkAndEachOkAsksOnce)
{
    game.updateServer().route(kListPath, HttpRoute{500, "down"});
    MainMenuController* title = start();
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [&] { return alerts(title) == 1; }));
    auto* alert = dynamic_cast<AlertBoxLayer*>(title->childByTag(BaseController::kAlertTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->infoText(), "Cannot connect to the server.");
    EXPECT_EQ(alert->getDelegate(), title);
    EXPECT_EQ(title->childByTag(BaseController::kLoadingTag), nullptr);
    // A second passes with the alert left alone, so a retry that did not wait for OK would raise
    // the count above 1.
    game.harness().advance(1.0);
    EXPECT_EQ(listRequests(), 1u);

    // The value is the total number of requests expected: the first OK brings it to 2, the second
    // to 3. The alert is looked up again each time round, because every failed retry has to offer
    // one.
    for (std::size_t asked = 2; asked <= 3; ++asked) {
        auto* box = dynamic_cast<AlertBoxLayer*>(title->childByTag(BaseController::kAlertTag));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(eng::test::fireSelector(box, "onClickOK"));
        ASSERT_TRUE(eng::test::stepUntil(
            game.harness(), [&] { return listRequests() == asked && eng::Http::shared().pending() == 0; }));
        // The wait ends as soon as the count is reached; the extra half second would expose a
        // second request caused by the same click.
        game.harness().advance(0.5);
        EXPECT_EQ(listRequests(), asked);
    }
}

TEST_F(TitleScene, FiveFailedAttemptsAndNoSixth)
{
    eng::test::RefusingPort refusing;
    listServerAt(refusing.port());
    MainMenuController* title = start();
    // Six lists for five attempts: the first list leads to attempt 1, and each failure fetches the
    // list again. The list after the fifth failure is the sixth, and it finds the connect count at
    // its limit.
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [&] { return listRequests() >= 6 && quiet(title); }));
    // Leaves time for a sixth attempt or a seventh list to appear before the counts are checked.
    game.harness().advance(2.0);
    EXPECT_EQ(title->getConnectCount(), MainMenuController::kMaxConnects);
    EXPECT_EQ(listRequests(), 6u);
    // Every successful list download started a patch check.
    EXPECT_EQ(game.updateServer().requestCount(kVersionPath), 6u);
    // One alert per failed attempt. Nobody dismisses them, so they pile up and can be counted at
    // the end.
    EXPECT_EQ(alerts(title), 5);
    // After each failure the choice was cleared and the list chose again.
    ASSERT_NE(MainGameModel::sharedMainGameModel()->getServer(), nullptr);
    EXPECT_EQ(MainGameModel::sharedMainGameModel()->getServer()->getServerId(), 3);

    // Another server picked from the list: saved and shown, not connected.
    while (title->childByTag(BaseController::kAlertTag) != nullptr) title->removeByTag(BaseController::kAlertTag);
    title->showServerList();
    game.harness().step(10);
    // Cells count from 0, so cell 1 is the second entry of the page, server 4 named Shu.
    ASSERT_TRUE(eng::test::tapCell(game.harness(), title->getServerListLayer()->getTableView(), 1));
    EXPECT_EQ(eng::Settings::shared().getInt(kLoginServerId), 4);
    EXPECT_EQ(eng::test::labelText(title->getMainMenuLayer(), "_serverNameLabel"), "Shu");
    EXPECT_EQ(title->getConnectCount(), MainMenuController::kMaxConnects);
    EXPECT_FALSE(title->hasTimer(&MainMenuController::checkSocket));
}

TEST_F(TitleScene, AConnectionUpAtTheFirstPollEndsTheWaitBeforeTheOverlayShows)
{
    ASSERT_TRUE(game.server().start());
    listServerAt(game.server().port());
    MainMenuController* title = start();
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [&] { return title->getConnectCount() == 1; }));
    // Held by reference so that the overlay can still be questioned after the scene has removed
    // it.
    eng::Ref<LoadingLayer> overlay(title->getLoadingLayer());
    ASSERT_TRUE(overlay);
    // The clock is read when the attempt begins. The server's accept is then awaited before more
    // frames are run, so the first poll already has a connection to find.
    const std::int64_t connectAt = game.harness().nowMicros();
    // The connect thread is quick; the poll is every 0.3 s.
    ASSERT_TRUE(game.server().waitForConnections(1));
    ASSERT_TRUE(
        eng::test::stepUntil(game.harness(), [&] { return eng::Notifications::shared().wasPosted("lconnect"); }));
    const std::int64_t waited = game.harness().nowMicros() - connectAt;
    // A poll every 0.3 s comes first at 300000 microseconds and next at 600000. The upper bound of
    // 400000 allows for frame steps but rules out the second poll.
    EXPECT_GE(waited, 300000);
    EXPECT_LT(waited, 400000);
    EXPECT_FALSE(overlay->isShown());
    game.harness().step(2);
    EXPECT_EQ(title->childByTag(BaseController::kLoadingTag), nullptr);
    EXPECT_EQ(SocketClient::shareSocketClient()->getConnectResult(), SocketClient::kConnected);
    EXPECT_EQ(alerts(title), 0);
}

TEST_F(TitleScene, AListWithATrailingNewlineGivesOneServerAndOneAttempt)
{
    ASSERT_TRUE(game.server().start());
    // The body ends in an empty line after the single entry. Taken as an entry, it would make the
    // list's size 2.
    game.updateServer().route(
        kListPath, HttpRoute{200, "1\n5 Luoyang 127.0.0.1 " + std::to_string(game.server().port()) + " 1\n\n"});
    MainMenuController* title = start();
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [&] { return quiet(title) && title->getConnectCount() == 1; }));
    EXPECT_EQ(title->getServerListLayer()->getServerList()->size(), 1u);
    EXPECT_EQ(alerts(title), 0);
    EXPECT_EQ(game.server().connectionCount(), 1u);
}

TEST_F(TitleScene, TwoQuickStartTapsLoadTheTablesOnceThenTheLoginSceneOpens)
{
    ASSERT_TRUE(game.server().start());
    listServerAt(game.server().port());
    DailyModel::sharedDailyModel()->setIsAnnounce(true);
    // Makes the tables unloaded again, so that the tap has to load them.
    ConfigDataModel::shareConfigDataModel()->reset();
    MainMenuController* title = start();
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [&] { return quiet(title) && title->getConnectCount() == 1; }));
    ASSERT_EQ(SocketClient::shareSocketClient()->getConnectResult(), SocketClient::kConnected);
    // Drops the posts made during start-up, leaving only those that follow the taps to be counted.
    eng::Notifications::shared().clearRecords();
    // Two complete taps under different touch ids, with no step between them, so the second
    // arrives before the first has had frames to take effect.
    game.harness().touchDown(1, 160, 300);
    game.harness().touchUp(1, 160, 300);
    game.harness().touchDown(2, 160, 300);
    game.harness().touchUp(2, 160, 300);
    game.harness().step(4);
    auto* overlay = dynamic_cast<LoadingLayer*>(title->childByTag(BaseController::kLoadingTag));
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isShown());
    ASSERT_TRUE(eng::test::stepUntil(game.harness(),
                                     [&] { return ConfigDataModel::shareConfigDataModel()->getIsLoadingDone(); }));
    std::size_t pieces = 0;
    std::size_t done = 0;
    for (const eng::PostRecord& post : eng::Notifications::shared().records()) {
        pieces += post.name == kPostConfigPieceLoaded ? 1 : 0;
        done += post.name == kPostConfigLoaded ? 1 : 0;
    }
    // A single load posts 50 pieces and one completion. Had the second tap started its own load,
    // both counts would be higher.
    EXPECT_EQ(pieces, 50u);
    EXPECT_EQ(done, 1u);
    game.harness().advance(1.0);
    EXPECT_NE(LoginController::sharedLoginController(), nullptr);
}

TEST_F(TitleScene, WithTheTablesLoadedTheTapOpensTheLoginSceneWithoutTheOverlay)
{
    ASSERT_TRUE(game.server().start());
    listServerAt(game.server().port());
    DailyModel::sharedDailyModel()->setIsAnnounce(true);
    // A precondition: with unloaded tables the tap would take the loading path and the check for a
    // missing overlay would mean nothing.
    ASSERT_TRUE(ConfigDataModel::shareConfigDataModel()->getIsLoadingDone());
    MainMenuController* title = start();
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [&] { return quiet(title) && title->getConnectCount() == 1; }));
    game.harness().step(game.harness().tap(160, 300));
    EXPECT_EQ(title->childByTag(BaseController::kLoadingTag), nullptr);
    game.harness().advance(1.0);
    EXPECT_NE(LoginController::sharedLoginController(), nullptr);
}

TEST_F(TitleScene, LeavingTheTitleSceneDropsItsDownload)
{
    HttpRoute slow{200, page(1)};
    // Keeps the answer outstanding while the scene is replaced a few frames later.
    slow.delayMs = 300;
    game.updateServer().route(kListPath, slow);
    // A weak reference does not keep the scene alive, so its turning null shows that the
    // unfinished download did not hold on to the scene either.
    eng::WeakRef<MainMenuController> title(start());
    game.harness().step(2);
    eng::SceneRunner::shared().replace(eng::Scene::create());
    game.harness().step(2);
    EXPECT_EQ(title.get(), nullptr);
    EXPECT_EQ(eng::Http::shared().pending(), 0u);
}

// A download of the test's own, to learn when an answer has come back.
struct Sentinel : eng::Object {
    bool init() { return true; }
    // The response itself is ignored; a failed answer would serve as well, since only its arrival
    // matters.
    void answered(eng::Http*, eng::HttpResponse*) { done = true; }
    bool done = false;
};

TEST_F(TitleScene, AListAnsweredAfterALogoutRebuildsNoSessionAndConnectsNowhere)
{
    ASSERT_TRUE(game.server().start());
    HttpRoute held{200, page(game.server().port())};
    held.held = true;
    game.updateServer().route(kListPath, held);
    // A strong reference, so that the scene's count and list can be read after the logout has
    // taken it off the screen.
    eng::Ref<MainMenuController> title(start());
    ASSERT_TRUE(eng::test::waitUntil([&] { return listRequests() == 1; }));

    // The logout's fade takes the title scene away while the server still
    // holds the list.
    DailyModel::sharedDailyModel()->logoutGame(false);
    game.harness().step(1);
    // Must hold before the list is released, otherwise the same check at the end could not tell a
    // rebuilt session from one that never went away.
    ASSERT_EQ(MainGameModel::currentMainGameModel(), nullptr);
    game.updateServer().release(kListPath);

    // Asked after the list went out, on the same server: once its answer
    // is handed to the main thread, the list's would have been too. Frames
    // run only when there is something to hand over, so that the fade
    // (and with it the departing scene) is still there.
    eng::Ref<Sentinel> sentinel(eng::make<Sentinel>());
    eng::HttpRequest* probe = eng::HttpRequest::create();
    probe->setUrl(game.updateServer().url(kListPath));
    probe->setResponseCallback(sentinel.get(), &Sentinel::answered);
    eng::Http::shared().send(probe);
    ASSERT_TRUE(eng::test::waitUntil([&] {
        if (eng::MainThread::pending() > 0) game.harness().step(1);
        return sentinel->done;
    }));
    // One more frame for anything the last hand-over put off.
    game.harness().step(1);

    EXPECT_EQ(MainGameModel::currentMainGameModel(), nullptr);
    // Had the late list been accepted, it would have left two servers in the list and started an
    // attempt. The server is really listening, so that attempt would also show in its connection
    // count.
    EXPECT_EQ(title->getConnectCount(), 0);
    EXPECT_EQ(title->getServerListLayer()->getServerList()->size(), 0u);
    EXPECT_FALSE(SocketClient::shareSocketClient()->hasConnection());
    EXPECT_EQ(game.server().connectionCount(), 0u);
    EXPECT_EQ(eng::Http::shared().pending(), 0u);
}

}  // namespace
