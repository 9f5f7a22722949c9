#pragma once
#include <optional>
#include <string>

#include "View/BaseLayer.h"
#include "engine/scene/SceneRunner.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"

class AlertBoxLayer;
class ConfigLayer;
class Player;
class TitleLayer;
namespace eng {
class MenuItem;
}

namespace tkclient {

/// The role of the session, or null.
Player* mainRole();
/// The main scene's title bar, or null.
TitleLayer* mainTitleBar();
/// The alert box open over the main scene, or null.
AlertBoxLayer* mainAlert();
/// The main scene's alert once it has opened (its box at full size, so its
/// buttons are where a tap finds them), or null.
AlertBoxLayer* openedAlert();
/// The title bar's Return button while it shows, or null.
eng::Node* mainReturnButton();
/// The top bar's settings button (its rightmost), or null.
eng::MenuItem* mainSettingsButton();
/// The middle of the settings list's row of the text key `key` ("config_0"
/// sound, "config_1" catalogue, "config_3" logout), or nothing when the
/// list shows no such row.
std::optional<eng::Point> settingsRowCentre(ConfigLayer* list, const std::string& key);
/// The button that confirms `alert` (OK of one or two), or null.
eng::MenuItem* alertConfirmButton(AlertBoxLayer* alert);
/// The first child of the main scene that is a T (a popup over the
/// current screen), or null.
template <class T>
T* mainPopup()
{
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main == nullptr) return nullptr;
    for (eng::Node* child : main->children()) {
        if (auto* popup = dynamic_cast<T*>(child)) return popup;
    }
    return nullptr;
}

/// The main scene's current screen when it is a T that a player could
/// touch now: no transition, no wait overlay, the screen's slide-in ended;
/// null otherwise. Main thread.
template <class T>
T* settledMainScreen()
{
    eng::SceneRunner& runner = eng::SceneRunner::shared();
    auto* main = dynamic_cast<MainGameController*>(runner.runningScene());
    if (runner.transition() != nullptr || main == nullptr || main != MainGameController::sharedMainGameController() ||
        main->childByTag(BaseController::kLoadingTag) != nullptr) {
        return nullptr;
    }
    auto* shown = dynamic_cast<T*>(main->getCurLayer());
    auto* layer = dynamic_cast<BaseLayer*>(main->getCurLayer());
    return shown != nullptr && layer != nullptr && !layer->getIsMoving() ? shown : nullptr;
}

}  // namespace tkclient
