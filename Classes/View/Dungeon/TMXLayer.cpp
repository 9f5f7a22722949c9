#include "View/Dungeon/TMXLayer.h"

#include "engine/scene/SceneRunner.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/StageModel.h"
#include "scenes/ClearController.h"
#include "scenes/DungeonController.h"

namespace {
constexpr int kDungeonRewardPage = 9;
constexpr int kHubPage = 0;

void openMainPage(int page)
{
    eng::SceneRunner::shared().replaceWithFade(
        ClearController::kFadeSeconds, ClearController::createWithTargetController(SceneTarget::kMainGame, page));
}
}  // namespace

void TMXLayer::showClearInfo()
{
    alertState_ = kAlertCleared;
    StageModel::sharedStageModel()->getCurNightmareStage()->setStageStatus(NightmareStage::kStatusCleared);
    if (DungeonController* scene = DungeonController::sharedDungeonController()) {
        scene->showAlertBox("alert_info_20", this);
    }
}

void TMXLayer::onClickAlertOK()
{
    switch (alertState_) {
        case kAlertCleared:
            openMainPage(kDungeonRewardPage);
            break;
        case kAlertNoHelper:
            openMainPage(kHubPage);
            break;
        default:
            break;
    }
}
