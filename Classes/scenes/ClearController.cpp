#include "scenes/ClearController.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneRunner.h"
#include "scenes/BattleController.h"
#include "scenes/CreatePlayerController.h"
#include "scenes/MainGameController.h"
#include "scenes/MainMenuController.h"

bool ClearController::initWithCidPageId(int id, int pageId)
{
    if (!BaseController::init()) return false;
    targetControllerId_ = id;
    pageId_ = pageId;
    addOnce(&ClearController::jumpToTargetController, kWaitSeconds);
    return true;
}

void ClearController::jumpToTargetController(float)
{
    eng::Scene* target = nullptr;
    switch (targetControllerId_) {
    case kTitle:
        target = MainMenuController::create();
        break;
    case kCreatePlayer:
        target = CreatePlayerController::create();
        break;
    case kMainGame:
        target = pageId_ != 0 ? MainGameController::createWithPageId(pageId_) : MainGameController::create();
        break;
    case kBattle:
        target = BattleController::create();
        break;
    default:
        break;
    }
    if (target == nullptr) {
        eng::log("ClearController: no scene for target %d", targetControllerId_);
        return;
    }
    eng::SceneRunner::shared().replaceWithFade(kFadeSeconds, target);
}
