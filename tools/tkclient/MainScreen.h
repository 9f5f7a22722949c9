#pragma once
#include "View/BaseLayer.h"
#include "engine/scene/SceneRunner.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"

namespace tkclient {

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
