#include "scenes/MainMenuController.h"

#include "engine/core/Notifications.h"
#include "engine/draw/Animations.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/Textures.h"
#include "engine/http/Http.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"
#include "models/ConfigDataModel.h"
#include "models/DailyModel.h"
#include "models/MainGameModel.h"
#include "net/SocketClient.h"
#include "util/AnimationUtils.h"
#include "util/AudioUtil.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/UpdateServer.h"

namespace {
MainMenuController* live = nullptr;

std::string waitName(const char* event)
{
    return std::string("l") + event;
}
}  // namespace

MainMenuController* MainMenuController::sharedMainMenuController()
{
    return live;
}

bool MainMenuController::init()
{
    if (!BaseController::init()) return false;
    live = this;
    connectCount_ = 0;
    AudioUtil* audio = AudioUtil::sharedAudioUtil();
    audio->stopAllEffect();
    audio->playBGM("bgm1.m4a");
    eng::SpriteFrames::shared().addSheet("mainMenuDefault.plist");
    AnimationUtils::loadMMThunderAnimation();
    AnimationUtils::loadMMWeaponAnimation();
    CcbLoaderUtil::loadCcbLoader();
    ConfigDataModel::shareConfigDataModel()->loadText();
    MainGameModel::sharedMainGameModel();
    DailyModel::sharedDailyModel();
    return true;
}

MainMenuController::~MainMenuController()
{
    if (live == this) live = nullptr;
    eng::Animations::shared().remove(kAnimateMmThunder);
    eng::Animations::shared().remove(kAnimateMmWeapon);
    eng::SpriteFrames::shared().dropUnused();
    eng::Textures::shared().dropUnused();
}

void MainMenuController::superConnectServer()
{
    eng::HttpRequest* request = eng::HttpRequest::create();
    request->setUrl(UpdateServer::address(kServerListPath));
    request->setTag("getip");
    request->setResponseCallback(this, &MainMenuController::onHttpRequestCompleted);
    eng::Http::shared().send(request);
    loadingLayer_ = showLoading(kListWait);
}

void MainMenuController::onHttpRequestCompleted(eng::Http*, eng::HttpResponse* response)
{
    eng::Notifications::shared().post(waitName(kListWait));
    if (response == nullptr || !response->ok()) {
        showAlertBox(ConfigDataModel::shareConfigDataModel()->getText(kAlertInfo13).c_str(), this);
    }
}

void MainMenuController::connectServer(bool useDefault)
{
    if (connectCount_ >= kMaxConnects) return;
    loadingLayer_ = showLoading(kConnectWait);
    (void)SocketClient::shareSocketClient()->initConnect(useDefault);
    addTimer(&MainMenuController::checkSocket, kCheckInterval);
    ++connectCount_;
}

void MainMenuController::checkSocket(float)
{
    switch (SocketClient::shareSocketClient()->getConnectResult()) {
        case SocketClient::kConnected:
            eng::Notifications::shared().post(waitName(kConnectWait));
            removeTimer(&MainMenuController::checkSocket);
            break;
        case SocketClient::kConnectFailed:
            showAlertBox(ConfigDataModel::shareConfigDataModel()->getText(kAlertInfo13).c_str(), nullptr);
            eng::Notifications::shared().post(waitName(kConnectWait));
            removeTimer(&MainMenuController::checkSocket);
            MainGameModel::sharedMainGameModel()->setServer(nullptr);
            superConnectServer();
            break;
        default:
            break;
    }
}

void MainMenuController::onClickAlertOK()
{
    superConnectServer();
}
