#include "View/Stage/BattleReadyLayer.h"

#include "engine/core/Notifications.h"
#include "engine/scene/SceneRunner.h"
#include "models/BattleModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/Social/Friend.h"
#include "models/Stage/Level.h"
#include "models/StageModel.h"
#include "scenes/BaseController.h"
#include "scenes/ClearController.h"
#include "util/ParseUtil.h"
#include "util/PlayerRequest.h"
#include "util/TextValue.h"

namespace {
constexpr int kDungeonBattle = 2;
constexpr int kNightmareDungeonBattle = 10;
}  // namespace

BattleReadyLayer::~BattleReadyLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

void BattleReadyLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    eng::Notifications::shared().observe(this, &BattleReadyLayer::onClickRight, "guide5");
}

void BattleReadyLayer::onClickRight(eng::Object*)
{
    StageModel* stages = StageModel::sharedStageModel();
    stages->setIsExplore(false);
    const int type = BattleModel::shareBattleModel()->getBattleType();
    if (type == kDungeonBattle || type == kNightmareDungeonBattle) {
        stages->setIsNewFriend(true);
        eng::SceneRunner::shared().replaceWithFade(
            ClearController::kFadeSeconds, ClearController::createWithTargetController(ClearController::kDungeon));
        return;
    }
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    PlayerAsset* asset = role != nullptr ? role->getPlayerAsset() : nullptr;
    if (asset == nullptr || asset->getActionPoint() < kFightCost) {
        if (auto* scene = dynamic_cast<BaseController*>(eng::SceneRunner::shared().runningScene())) {
            scene->showAlertBox("alert_info_38", nullptr);
        }
        return;
    }
    std::string body = PlayerRequest::playerIdBody();
    Level* level = stages->getCurLevel();
    ParseUtil::writeInt(body, level != nullptr ? level->getLevelId() : 0);
    Friend* helper = stages->getCurFriend();
    ParseUtil::writeString(body, helper != nullptr ? TextValue::of(helper->getFriendId()) : std::string());
    PlayerRequest::send(kStartBattleCommand, body);
}
