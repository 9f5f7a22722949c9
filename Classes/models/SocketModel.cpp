/*
 * Follows a reconnect to its end by polling the connection's result on a timer. The hook installed
 * by init leads to startCheck, which starts the timer and raises the wait overlay; checkSocket
 * then reads the result on each tick. A connected or failed result takes the overlay down and
 * stops the timer. After a successful connect it either sends the body built by reloginBody or
 * resumes the road, not both.
 */
#include "models/SocketModel.h"

#include <string>

#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "models/DeviceModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "models/SceneHooks.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/TextValue.h"

namespace {

// Set before init runs and cleared by the destructor, so the hook and the accessor test for null
// instead of meeting a destroyed object.
SocketModel* instance = nullptr;

// The re-login request (command 2) of the current session.
std::string reloginBody()
{
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    const std::string mac = TextValue::of(DeviceModel::sharedDeviceModel()->getMacAddress());
    Server* server = session->getServer();
    std::string body;
    // The order of these writes is the layout of the request, so it must not change. The MAC
    // address goes out twice, as the first and the fifth field.
    ParseUtil::writeString(body, mac);
    ParseUtil::writeByte(body, session->getLoginType());
    ParseUtil::writeString(body, TextValue::of(session->getApiUId()));
    ParseUtil::writeString(body, TextValue::of(session->getApiToken()));
    ParseUtil::writeString(body, mac);
    ParseUtil::writeInt(body, 1);
    ParseUtil::writeString(body, "");
    // Without a selected server the id is sent as 0, which keeps the field present.
    ParseUtil::writeInt(body, server != nullptr ? server->getServerId() : 0);
    return body;
}

}  // namespace

SocketModel* SocketModel::sharedSocketModel()
{
    if (instance == nullptr) {
        instance = new SocketModel();
        instance->init();
        ModelRegistry::shared().enlist("SocketModel", ModelRegistry::Lifetime::Process, &SocketModel::purgeSocketModel);
    }
    return instance;
}

void SocketModel::purgeSocketModel()
{
    ModelRegistry::retire(instance);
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
    // The timer is registered with this object, so it has to go before the object does.
    eng::Scheduler::shared().removeAllFor(this);
    if (instance == this) instance = nullptr;
}

void SocketModel::startCheck()
{
    eng::Scheduler::shared().addTimer(this, &SocketModel::checkSocket, kPollInterval);
    SceneHooks& hooks = SceneHooks::shared();
    if (hooks.showLoading) hooks.showLoading(kConnectWait);
}

void SocketModel::checkSocket(float)
{
    eng::Notifications& centre = eng::Notifications::shared();
    switch (SocketClient::shareSocketClient()->getConnectResult()) {
        case SocketClient::kConnected:
            centre.post(waitEndName(kConnectWait));
            // The timer must stop here: otherwise the next tick, 0.3 s later, would find the link
            // still connected and send the login again.
            eng::Scheduler::shared().removeAllFor(this);
            if (MainGameModel* session = MainGameModel::sharedMainGameModel();
                session->getIsStarted() || session->roadNeedsLogin()) {
                SocketClient::shareSocketClient()->sendData(kCmdLogin, reloginBody());
            } else {
                // Nothing to log in for: the road goes on from the request the
                // lost link swallowed, if any.
                session->resumeRoad();
            }
            break;
        case SocketClient::kConnectFailed:
            if (SceneHooks& hooks = SceneHooks::shared(); hooks.showAlert) hooks.showAlert(kAlertInfo13);
            centre.post(waitEndName(kConnectWait));
            centre.post(kPostTimeout);
            eng::Scheduler::shared().removeAllFor(this);
            break;
        // Any other result leaves the timer running, and the next tick looks again.
        default:
            break;
    }
}
