#include "models/SocketModel.h"

#include <string>

#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "models/DeviceModel.h"
#include "models/MainGameModel.h"
#include "models/SceneHooks.h"
#include "net/SocketClient.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/TextValue.h"

namespace {

SocketModel* instance = nullptr;
constexpr short kLogin = 2;

// The re-login request (command 2) of the current session.
std::string reloginBody()
{
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    const std::string mac = TextValue::of(DeviceModel::sharedDeviceModel()->getMacAddress());
    Server* server = session->getServer();
    std::string body;
    ParseUtil::writeString(body, mac);
    ParseUtil::writeByte(body, session->getLoginType());
    ParseUtil::writeString(body, TextValue::of(session->getApiUId()));
    ParseUtil::writeString(body, TextValue::of(session->getApiToken()));
    ParseUtil::writeString(body, mac);
    ParseUtil::writeInt(body, 1);
    ParseUtil::writeString(body, "");
    ParseUtil::writeInt(body, server != nullptr ? server->getServerId() : 0);
    return body;
}

}  // namespace

SocketModel* SocketModel::sharedSocketModel()
{
    if (instance == nullptr) {
        instance = new SocketModel();
        instance->init();
    }
    return instance;
}

void SocketModel::purgeSocketModel()
{
    if (instance == nullptr) return;
    // Released for good even while someone still holds it: it stops
    // observing and ticking now (the scheduler held a reference of its own).
    SocketModel* old = instance;
    instance = nullptr;
    eng::Notifications::shared().forgetAll(old);
    eng::Scheduler::shared().removeAllFor(old);
    old->release();
}

bool SocketModel::init()
{
    // Looked up when it runs, so the seam never reaches a released watcher.
    SocketClient::shareSocketClient()->hooks().startCheck = [] {
        if (instance != nullptr) instance->startCheck();
    };
    return true;
}

SocketModel::~SocketModel()
{
    eng::Scheduler::shared().removeAllFor(this);
    if (instance == this) instance = nullptr;
}

void SocketModel::startCheck()
{
    eng::Scheduler::shared().addTimer(this, &SocketModel::checkSocket, kPollInterval);
    SceneHooks& hooks = SceneHooks::shared();
    if (hooks.showLoading) hooks.showLoading("connect");
}

void SocketModel::checkSocket(float)
{
    eng::Notifications& centre = eng::Notifications::shared();
    switch (SocketClient::shareSocketClient()->getConnectResult()) {
    case SocketClient::kConnected:
        centre.post("lconnect");
        eng::Scheduler::shared().removeAllFor(this);
        if (MainGameModel::sharedMainGameModel()->getIsStarted()) {
            SocketClient::shareSocketClient()->sendData(kLogin, reloginBody());
        }
        break;
    case SocketClient::kConnectFailed:
        if (SceneHooks& hooks = SceneHooks::shared(); hooks.showAlert) hooks.showAlert(kAlertInfo13);
        centre.post("lconnect");
        centre.post("timeout");
        eng::Scheduler::shared().removeAllFor(this);
        break;
    default:
        break;
    }
}
