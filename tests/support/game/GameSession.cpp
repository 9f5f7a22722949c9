#include "support/game/GameSession.h"

#include <algorithm>

#include "View/Home/HomeLayer.h"
#include "engine/core/MainThread.h"
#include "engine/files/Files.h"
#include "engine/http/Http.h"
#include "engine/platform/RecordingJavaBridge.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/SecretStore.h"
#include "engine/storage/Settings.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PropModel.h"
#include "models/SelectModel.h"
#include "models/ShopModel.h"
#include "models/SocketModel.h"
#include "models/StageModel.h"
#include "models/TechnologyModel.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "scenes/MainMenuController.h"
#include "support/ConfigTestData.h"
#include "support/StepUntil.h"
#include "support/WaitUntil.h"
#include "support/game/Body.h"
#include "support/game/QueuedFrames.h"
#include "util/AndroidUtils.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/UpdateServer.h"

namespace eng::test {

GameSession::Storage::Storage()
{
    path.emplace();
    Settings::shared().reload();
    SecretStore::shared().reload();
    SecretStore::Key key{};
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<unsigned char>(i * 7 + 1);
    SecretStore::shared().useKey(key);
}

GameSession::Storage::~Storage()
{
    path.reset();
    Settings::shared().reload();
    SecretStore::shared().reload();
}

GameSession::GameSession(bool withConfig) : withConfig_(withConfig)
{
    harness_.emplace();
    resetGameSingletons();
    RecordingJavaBridge::headless().script(AndroidUtils::kGameActivity, "getMac", std::string(kMac));
    if (withConfig_) loadSampleConfig();
    // Until a login fills the role, it stands where RoleRow's default does:
    // past the tutorial, so a main scene opens without the tutorial overlay.
    if (Player* role = MainGameModel::sharedMainGameModel()->getPlayer()) role->setMaxGuideId(RoleRow().maxGuideId);
    // The dialogs and overlays are read from the shipped layouts.
    for (const char* folder : {"ccbi", "HD", "textInfo"}) {
        std::vector<std::string> paths = Files::shared().paths();
        if (std::find(paths.begin(), paths.end(), folder) == paths.end()) Files::shared().addPath(folder, false);
    }
    BaseController::installHooks();
    CcbLoaderUtil::loadCcbLoader();
    updateServer_.route(std::string("/") + kServerListPath, HttpRoute{200, "0\n"});
    updateServer_.route(std::string("/") + kVersionFilePath, HttpRoute{200, "-1\n"});
    if (updateServer_.start()) UpdateServer::setHost(updateServer_.url("/"));
}

GameSession::~GameSession()
{
    // The singletons go while the engine they registered with still stands.
    resetGameSingletons();
    server_.stop();
    updateServer_.stop();
    UpdateServer::setHost(UpdateServer::kDefaultHost);
    if (withConfig_) ConfigDataModel::shareConfigDataModel()->reset();
    harness_.reset();
}

bool GameSession::startServer()
{
    if (!server_.start()) return false;
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    Server* chosen = Server::create();
    chosen->setServerId(kServerId);
    chosen->setServerName(Text::create("Luoyang"));
    chosen->setServerIp(Text::create("127.0.0.1"));
    chosen->setServerPort(server_.port());
    chosen->setServerType(1);
    session->setServer(chosen);
    return true;
}

bool GameSession::connect()
{
    const std::size_t accepted = server_.connectionCount();
    SocketClient* client = SocketClient::shareSocketClient();
    client->initConnect(false);
    // Connected for the client is not yet accepted by the server, whose
    // pushes and closes go to the connections it has accepted.
    return waitUntil([&] { return client->getConnectResult() != SocketClient::kConnecting; }) &&
           client->getConnectResult() == SocketClient::kConnected && server_.waitForConnections(accepted + 1);
}

void GameSession::runTitleScene()
{
    MainMenuController* title = MainMenuController::create();
    SceneRunner::shared().start(title);
    harness_->step(1);
    // The download's answer comes back on a real thread; the patch screen
    // goes the frame after its "no new version". The virtual clock only
    // moves while there is something to hand to the main thread or nothing
    // in flight: on a loaded machine a slow answer must not turn into many
    // seconds of game time and trip the title scene's own time-outs.
    (void)waitUntil([&] {
        if (Http::shared().pending() > 0 && MainThread::pending() == 0) return false;
        harness_->step(1);
        return Http::shared().pending() == 0 && title->getPatchServerLayer() == nullptr &&
               title->childByTag(BaseController::kLoadingTag) == nullptr;
    });
}

std::vector<CardRow> GameSession::defaultCards()
{
    CardRow liu;
    liu.playerCardId = "pc-1";
    liu.cardId = 1001;
    CardRow guan;
    guan.playerCardId = "pc-2";
    guan.cardId = 1002;
    CardRow zhang;
    zhang.playerCardId = "pc-3";
    zhang.cardId = 1003;
    return {liu, guan, zhang};
}

void GameSession::scriptLoginRoad(const RoleRow& role, const std::vector<CardRow>& cards)
{
    std::vector<std::string> ids;
    for (const CardRow& card : cards) ids.push_back(card.playerCardId);
    server_.answer(kCmdLogin, loginAnswer(1, "u-" + role.playerId, 1, {role}, 1767225600));
    server_.answer(kCmdGameStart, gameStartRecord(role));
    server_.answer(kCmdCardList, cardListAnswer(ids.empty() ? std::string() : ids.front(), cards, 1, ids));
}

std::string GameSession::deviceLoginRequest(const std::string& mac, int serverId)
{
    return Body().str(mac).u8(0).str(mac).str("").str(mac).i32(1).str("").i32(serverId);
}

void GameSession::sendDeviceLogin()
{
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    session->saveLoginData(0, kMac, "");
    SocketClient::shareSocketClient()->sendData(kCmdLogin, deviceLoginRequest(kMac, kServerId));
}

namespace {

// Answers and pushes dispatched so far ("cmd" + id posts).
std::size_t dispatchedFrames()
{
    std::size_t n = 0;
    for (const PostRecord& post : Notifications::shared().records()) {
        if (post.name.compare(0, 3, "cmd") == 0) ++n;
    }
    return n;
}

}  // namespace

bool GameSession::deliver()
{
    SocketClient* client = SocketClient::shareSocketClient();
    if (!waitForQueuedFrames(*client, 1)) return false;
    const std::size_t before = dispatchedFrames();
    // The receive thread wakes the dispatch step, which runs from the next frame.
    for (int frame = 0; frame < 10; ++frame) {
        harness_->step(1);
        if (dispatchedFrames() > before) return true;
    }
    return false;
}

bool GameSession::waitForRequests(std::size_t n)
{
    return server_.waitForRequests(n);
}

bool GameSession::waitForCommand(short command, std::size_t n)
{
    return waitUntil([&] { return requestsOf(command).size() >= n; });
}

bool GameSession::flushRequests()
{
    const std::size_t beats = requestsOf(kCmdHeartbeat).size();
    SocketClient::shareSocketClient()->sendData(kCmdHeartbeat, Body().str("p-1"));
    return waitForCommand(kCmdHeartbeat, beats + 1);
}

std::string GameSession::ask(short command, const std::string& answer, const std::function<void()>& request)
{
    const std::size_t before = requestsOf(command).size();
    server_.clearScript();
    server_.answer(command, answer);
    request();
    if (!waitForCommand(command, before + 1) || !deliver()) return "<no answer>";
    return requestsOf(command).back().body;
}

std::vector<ReceivedRequest> GameSession::requestsOf(short command) const
{
    std::vector<ReceivedRequest> matching;
    for (const ReceivedRequest& request : server_.requests()) {
        if (request.command == command) matching.push_back(request);
    }
    return matching;
}

bool GameSession::answerHubEntry()
{
    if (!waitForCommand(kCmdHomeInfo) || !waitForCommand(kCmdSignState)) return false;
    const auto answered = [](const char* name) {
        for (const PostRecord& post : Notifications::shared().records()) {
            if (post.name == name) return true;
        }
        return false;
    };
    const std::string homeInfo = commandName(kCmdHomeInfo);
    const std::string signState = commandName(kCmdSignState);
    server_.push(kCmdHomeInfo, Body().u8(0).u8(0).u8(0).u8(0).i32(0).u8(0).i16(0).i32(0).i32(0));
    server_.push(kCmdSignState, Body().i32(1).u8(1).u8(0));
    return stepUntil(*harness_, [&] { return answered(homeInfo.c_str()) && answered(signState.c_str()); });
}

bool GameSession::enterGame(const RoleRow& role, const std::vector<CardRow>& cards)
{
    if (!startServer()) return false;
    runTitleScene();
    if (!connect()) return false;
    scriptLoginRoad(role, cards);
    sendDeviceLogin();
    // 2 → 3 → 100, one answer per delivery.
    for (int answer = 0; answer < 3; ++answer) {
        if (!deliver()) return false;
    }
    // Into the transition scene, 0.5 s there, then the fade into the main scene.
    harness_->advance(1.0);
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main != nullptr && dynamic_cast<HomeLayer*>(main->getCurLayer()) != nullptr && !answerHubEntry()) return false;
    return session->getIsStarted() && MainGameController::sharedMainGameController() != nullptr &&
           SceneRunner::shared().runningScene() == MainGameController::sharedMainGameController() &&
           session->getPlayer()->getCardList()->size() == cards.size();
}

}  // namespace eng::test
