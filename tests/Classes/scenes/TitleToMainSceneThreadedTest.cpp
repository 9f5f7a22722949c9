// The whole road into the game on the real frame loop under the stepped
// clock, driven by taps: the application starts on the title scene, which
// downloads the server list from a loopback update server, picks the
// listed server and connects to the fake game server, and installs a
// resource patch; the start tap loads the config tables (51 frames, the
// patched text table among them) and opens the login scene; the device
// login (2) of a new account leads to role creation through the opening
// movie; a random name (34) and the create request (30) lead to the enter
// request (3) and the card list (100); the main scene opens on the hub,
// where the new player's tutorial begins: its first step's talk and
// highlight, and the press on the battle button that asks for the chapter
// list (210) and opens the chapter screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "View/GuideLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Login/CreatePlayerLayer.h"
#include "View/Login/LoginLayer.h"
#include "View/MainMenu/MainMenuLayer.h"
#include "View/MainMenu/ServerListLayer.h"
#include "View/OtherSystems/MovieLayer.h"
#include "View/Stage/StageLayer.h"
#include "engine/core/Notifications.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Files.h"
#include "engine/platform/FakeChannelSdk.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "engine/ui/EditBox.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "net/SocketClient.h"
#include "scenes/CreatePlayerController.h"
#include "scenes/GameApp.h"
#include "scenes/LoginController.h"
#include "scenes/MainGameController.h"
#include "scenes/MainMenuController.h"
#include "support/ConfigTestData.h"
#include "support/Layouts.h"
#include "support/StepUntil.h"
#include "support/ZipBuilder.h"
#include "support/game/GameSession.h"
#include "support/game/Records.h"
#include "util/GameConstants.h"
#include "util/MyFileUtils.h"

namespace {

using eng::test::Body;
using eng::test::HttpRoute;

std::string patchedTextTable()
{
    std::string text = eng::fs::readFile(eng::Files::shared().resourceRoot() + "textInfo/Text.plist").value_or("");
    const std::string from = "<string>Recommended</string>";
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), "<string>Recommended (patched)</string>");
    return text;
}

class TitleToMainScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.server().start());
        eng::test::HttpServer& web = game.updateServer();
        web.route(std::string("/") + kServerListPath,
                  HttpRoute{200, "1\n7 Luoyang 127.0.0.1 " + std::to_string(game.server().port()) + " 1\n"});
        web.route(std::string("/") + kVersionFilePath, HttpRoute{200, "1.2\n"});
        const std::string patch = eng::test::ZipBuilder()
                                      .file("patch_version.plist",
                                            "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>patch_version"
                                            "</key><string>1.2</string></dict></plist>")
                                      .file("Text.plist", patchedTextTable())
                                      .bytes();
        web.route(std::string("/") + kPatchPackagePath, HttpRoute{200, patch, "application/zip"});

        role.playerId = "p-new";
        role.playerName = "Zhuge Liang";
        role.avatarId = 1;
        role.level = 1;
        role.maxGuideId = 0;
        game.server().answer(2, eng::test::loginAnswer(1, "u-new", 0, {}, 1767225600));
        game.server().answer(34, Body().str("Zhuge Liang"));
        game.server().answer(30, eng::test::roleBaseRecord(role));
        game.server().answer(3, eng::test::gameStartRecord(role));
        game.server().answer(100, eng::test::cardListAnswer("pc-1", eng::test::GameSession::defaultCards(), 1,
                                                            {"pc-1", "pc-2", "pc-3"}));
    }

    /// A tap, and the frames until it has been delivered.
    void tap(float x, float y) { h().step(h().tap(x, y)); }
    eng::test::Harness& h() { return game.harness(); }
    eng::Scene* running() const { return eng::SceneRunner::shared().runningScene(); }
    std::vector<eng::test::ReceivedRequest> sent(short command) const { return game.requestsOf(command); }

    eng::test::GameSession game{false};
    GameApp app;
    eng::test::RoleRow role;
};

TEST_F(TitleToMainScene, FromTheTitleToTheHubByTaps)
{
    ASSERT_TRUE(h().launch());
    // The config archive of the build, found after everything shipped.
    eng::Files::shared().addPath(eng::test::sampleDataDir(), false);
    h().step(1);
    auto* title = dynamic_cast<MainMenuController*>(running());
    ASSERT_NE(title, nullptr);

    // List fetched, server chosen, connected.
    ASSERT_TRUE(eng::test::stepUntil(
        h(), [&] { return SocketClient::shareSocketClient()->getConnectResult() == SocketClient::kConnected; }));
    ASSERT_TRUE(eng::test::stepUntil(h(), [&] { return !title->hasTimer(&MainMenuController::checkSocket); }));
    EXPECT_EQ(title->getConnectCount(), 1);
    ASSERT_EQ(title->getServerListLayer()->getServerList()->size(), 1u);
    Server* chosen = MainGameModel::sharedMainGameModel()->getServer();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->getServerId(), 7);
    EXPECT_EQ(eng::Settings::shared().getInt(kLoginServerId), 7);
    EXPECT_EQ(eng::test::labelText(title->getMainMenuLayer(), "_serverNameLabel"), "Luoyang");

    // Patch downloaded and installed; the patch screen has gone.
    ASSERT_TRUE(eng::test::stepUntil(h(), [&] { return title->getPatchServerLayer() == nullptr; }));
    EXPECT_EQ(eng::Settings::shared().getString("current-version-code"), "1.2");
    EXPECT_TRUE(eng::fs::isFile(MyFileUtils::getPatchPath() + "/Text.plist"));
    EXPECT_EQ(eng::test::labelText(title->getMainMenuLayer(), "_patchVersionLabel"), "Resources v1.2");

    // The start tap, once the first announcement's guard is over.
    ASSERT_TRUE(eng::test::stepUntil(h(), [&] { return title->getMainMenuLayer()->getCanStart(); }));
    EXPECT_EQ(eng::FakeChannelSdk::headless().count("login"), 0u);
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    ASSERT_FALSE(config->getIsLoadingDone());
    tap(160, 300);
    int loadFrames = 0;
    while (!config->getIsLoadingDone() && loadFrames < 100) {
        h().step(1);
        ++loadFrames;
    }
    EXPECT_EQ(loadFrames, 51);
    EXPECT_EQ(config->getText("text_info_4"), "Recommended (patched)");

    // The login scene; the device login of an account without a role.
    ASSERT_TRUE(eng::test::stepUntil(h(), [&] { return running() == LoginController::sharedLoginController(); }));
    LoginLayer* login = LoginController::sharedLoginController()->getLoginLayer();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(eng::test::labelText(login, "_serverNameLabel"), "[Luoyang]");
    EXPECT_EQ(eng::FakeChannelSdk::headless().count("login"), 1u);
    tap(160, 290);
    ASSERT_TRUE(game.waitForRequests(1));
    EXPECT_EQ(sent(2).at(0).body, eng::test::GameSession::deviceLoginRequest(eng::test::GameSession::kMac, 7));

    // Role creation opens with the movie; taps jump through it to the screen.
    ASSERT_TRUE(eng::test::stepUntil(h(), [&] { return dynamic_cast<CreatePlayerController*>(running()) != nullptr; }));
    CreatePlayerLayer* create = nullptr;
    for (int taps = 0; taps < 12 && create == nullptr; ++taps) {
        tap(160, 400);
        for (eng::Node* child : running()->children()) {
            if (auto* screen = dynamic_cast<CreatePlayerLayer*>(child)) create = screen;
        }
    }
    ASSERT_NE(create, nullptr);
    for (eng::Node* child : running()->children()) EXPECT_EQ(dynamic_cast<MovieLayer*>(child), nullptr);
    EXPECT_EQ(create->getNameBox()->hint(), "Zhao Yun");

    // A random name, then create and confirm.
    tap(270, 200);
    ASSERT_TRUE(eng::test::stepUntil(h(), [&] { return create->getNameBox()->text() == "Zhuge Liang"; }));
    EXPECT_TRUE(sent(34).at(0).body.empty());
    tap(160, 120);
    h().step(10);  // the alert box opens
    tap(95, 190);
    ASSERT_TRUE(eng::test::stepUntil(h(), [&] { return !sent(30).empty(); }));
    EXPECT_EQ(sent(30).at(0).body, CreatePlayerLayer::createBody("u-new", 1, "Zhuge Liang"));

    // 30 → 3 → 100, then the main scene on the hub.
    ASSERT_TRUE(eng::test::stepUntil(h(), [&] {
        return MainGameController::sharedMainGameController() != nullptr &&
               running() == MainGameController::sharedMainGameController();
    }));
    EXPECT_EQ(sent(3).at(0).body, Body().str("p-new").bytes());
    EXPECT_EQ(sent(100).size(), 1u);
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    EXPECT_TRUE(session->getIsStarted());
    EXPECT_TRUE(session->getIsNewPlayer());
    EXPECT_EQ(session->getPlayer()->getCardList()->size(), 3u);
    EXPECT_NE(dynamic_cast<HomeLayer*>(MainGameController::sharedMainGameController()->getCurLayer()), nullptr);
    EXPECT_GE(eng::FakeChannelSdk::headless().count("setExtRoleData"), 2u);

    // The tutorial's first step is up on the hub: its greeting, then, on a
    // touch, the highlight over the battle button.
    MainGameController* main = MainGameController::sharedMainGameController();
    EXPECT_EQ(GuideModel::sharedGuideModel()->getGuideTag(), 1);
    auto* guide = dynamic_cast<GuideLayer*>(main->childByTag(BaseController::kGuideTag));
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->getLeftTalk()->isVisible());
    // Touches wait for the hub's curtain to lift.
    h().advance(0.5);
    tap(160, 300);
    ASSERT_NE(guide->getCircle(), nullptr);
    EXPECT_TRUE(guide->getCircle()->isVisible());

    // The press works the battle button: the chapter list is asked for and
    // its answer opens the chapter screen, which the tutorial follows.
    game.server().answer(210, Body().i16(1).i32(1).u8(2).u8(0).i32(0));
    // The first load then asks for the dungeons and the chapter's levels.
    game.server().answer(220, Body().i16(0));
    game.server().answer(211, Body().i16(0).i16(0).i32(0));
    tap(160, 45);
    EXPECT_EQ(GuideModel::sharedGuideModel()->getGuideTag(), 2);
    ASSERT_TRUE(game.waitForCommand(210));
    EXPECT_EQ(sent(210).at(0).body, Body().str("p-new").bytes());
    ASSERT_TRUE(eng::test::stepUntil(h(), [&] { return dynamic_cast<StageLayer*>(main->getCurLayer()) != nullptr; }));
    h().advance(0.4);
    EXPECT_EQ(main->childByTag(BaseController::kGuideTag), guide);
    ASSERT_NE(guide->getRectangle(), nullptr);
    EXPECT_TRUE(guide->getRectangle()->isVisible());
}

}  // namespace
