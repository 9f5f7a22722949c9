#include "scenes/BaseController.h"

#include <string>

#include "View/Common/AlertBoxLayer.h"
#include "View/Common/LoadingLayer.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "engine/scene/SceneRunner.h"
#include "net/SocketClient.h"

bool BaseController::init()
{
    if (!eng::Scene::init()) return false;
    SocketClient::shareSocketClient()->hooks().showLoading = [](const std::string& event) {
        if (auto* controller = dynamic_cast<BaseController*>(eng::SceneRunner::shared().runningScene())) {
            controller->showLoading(event.c_str());
        }
    };
    return true;
}

void BaseController::showAlertBox(const char* text, int type, AlertBoxDelegate* delegate)
{
    AlertBoxLayer* alert = AlertBoxLayer::create();
    if (alert == nullptr) return;
    alert->setDelegate(delegate);
    alert->showInfo(text);
    if (type == 2) alert->showMenu2();
    add(alert, kAlertTag, kAlertTag);
}

LoadingLayer* BaseController::showLoading(const char* event)
{
    const std::string name = event != nullptr ? event : "";
    if (auto* overlay = dynamic_cast<LoadingLayer*>(childByTag(kLoadingTag))) {
        overlay->addEvent(name);
        return overlay;
    }
    LoadingLayer* overlay = LoadingLayer::create();
    if (overlay == nullptr) return nullptr;
    overlay->addEvent(name);
    add(overlay, kLoadingTag, kLoadingTag);
    return overlay;
}

void BaseController::showSuperItemAlert()
{
    PreviewInfoLayer* preview = PreviewInfoLayer::create();
    if (preview == nullptr) return;
    preview->initWithSuperItem();
    add(preview, kAlertTag, kAlertTag);
}
