/*
 * Acts as a stopover between two scenes: it remembers a target id and a page, waits on a one-shot
 * timer, then builds the target and has the scene runner fade to it. buildTarget picks the scene
 * by id and answers null for an id it does not know; jumpToTargetController turns a null into the
 * title scene.
 */
#include "scenes/ClearController.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneRunner.h"
#include "scenes/BattleController.h"
#include "scenes/CreatePlayerController.h"
#include "scenes/DungeonController.h"
#include "scenes/LoginController.h"
#include "scenes/MainGameController.h"
#include "scenes/MainMenuController.h"
#include "scenes/MusouController.h"

bool ClearController::initWithCidPageId(int id, int pageId)
{
    if (!BaseController::init()) return false;
    // The id is stored unchecked and is first looked at when the timer fires, so a setter called
    // during the wait still changes the destination.
    targetControllerId_ = id;
    pageId_ = pageId;
    addOnce(&ClearController::jumpToTargetController, kWaitSeconds);
    return true;
}

BaseController* ClearController::buildTarget() const
{
    switch (targetControllerId_) {
        case SceneTarget::kTitle:
            return MainMenuController::create();
        case SceneTarget::kLogin:
            return LoginController::create();
        case SceneTarget::kCreatePlayer:
            return CreatePlayerController::create();
        case SceneTarget::kMainGame:
            // Page 0 means that no page was asked for, so the main scene opens in its default way.
            return pageId_ != 0 ? MainGameController::createWithPageId(pageId_) : MainGameController::create();
        case SceneTarget::kBattle:
            return BattleController::create();
        case SceneTarget::kDungeon: {
            DungeonController* dungeon = DungeonController::create();
            if (dungeon != nullptr && pageId_ == kBattleRewardPage) dungeon->showBattleReward();
            return dungeon;
        }
        case SceneTarget::kMusou: {
            MusouController* musou = MusouController::create();
            if (musou != nullptr && pageId_ == kBattleRewardPage) musou->showBattleReward();
            return musou;
        }
        default:
            eng::log("ClearController: target %d is not a scene; going to the title scene", targetControllerId_);
            return nullptr;
    }
}

void ClearController::jumpToTargetController(float)
{
    BaseController* target = buildTarget();
    // Logs only ids within the known range, because buildTarget has already logged the others.
    if (target == nullptr && targetControllerId_ >= SceneTarget::kTitle && targetControllerId_ <= SceneTarget::kMusou) {
        eng::log("ClearController: the scene of target %d could not be built; going to the title scene",
                 targetControllerId_);
    }
    // The title scene is not tried a second time when it was itself the target that failed.
    if (target == nullptr && targetControllerId_ != SceneTarget::kTitle) target = MainMenuController::create();
    if (target == nullptr) return;
    eng::SceneRunner::shared().replaceWithFade(kFadeSeconds, target);
}
