#include "View/Stage/BattleReadyLayer.h"

#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Notifications.h"
#include "engine/scene/SceneRunner.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/Social/Friend.h"
#include "models/Stage/Level.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "scenes/ClearController.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/TextValue.h"

namespace {
constexpr int kCampaignBattle = 1;
constexpr int kDungeonBattle = 2;
constexpr int kNightmareDungeonBattle = 10;
// Level states: never won up to this one; won with three stars.
constexpr int kNeverWonTo = 2;
constexpr int kThreeStars = 5;

bool dungeonBattle()
{
    const int type = BattleModel::shareBattleModel()->getBattleType();
    return type == kDungeonBattle || type == kNightmareDungeonBattle;
}

std::string text(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}
}  // namespace

BattleReadyLayer::~BattleReadyLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

void BattleReadyLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    ScreenTitle::setUp(this, text("title_battle_ready"), "ChooseFriendLayer", "chooseFriendLayer.ccbi");
    TitleLayer* bar = ScreenTitle::bar();
    Level* level = StageModel::sharedStageModel()->getCurLevel();
    if (bar != nullptr && level != nullptr && BattleModel::shareBattleModel()->getBattleType() == kCampaignBattle) {
        if (level->getLevelStatus() <= kNeverWonTo) {
            bar->setSwordEnable(true, false);
        } else if (level->getLevelStatus() == kThreeStars) {
            bar->setSwordEnable(false);
        }
    }
    eng::Notifications::shared().observe(this, &BattleReadyLayer::onClickRight, guideStepName(5));
}

const char* BattleReadyLayer::textRightMenuItemLabel()
{
    rightCaption_ = text("menu_1");
    return rightCaption_.c_str();
}

const char* BattleReadyLayer::textLeftMenuItemLabel()
{
    if (dungeonBattle()) return nullptr;
    leftCaption_ = text("menu_2");
    return leftCaption_.c_str();
}

bool BattleReadyLayer::levelBody(std::string& body, const char* refusal) const
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    PlayerAsset* asset = role != nullptr ? role->getPlayerAsset() : nullptr;
    if (asset == nullptr || asset->getActionPoint() < kFightCost) {
        if (auto* scene = BaseController::running()) {
            scene->showAlertBox(refusal, nullptr);
        }
        return false;
    }
    StageModel* stages = StageModel::sharedStageModel();
    body = RequestBody::withPlayerId();
    Level* level = stages->getCurLevel();
    ParseUtil::writeInt(body, level != nullptr ? level->getLevelId() : 0);
    Friend* helper = stages->getCurFriend();
    ParseUtil::writeString(body, helper != nullptr ? TextValue::of(helper->getFriendId()) : std::string());
    return true;
}

void BattleReadyLayer::onClickRight(eng::Object*)
{
    StageModel* stages = StageModel::sharedStageModel();
    stages->setIsExplore(false);
    if (dungeonBattle()) {
        stages->setIsNewFriend(true);
        eng::SceneRunner::shared().replaceWithFade(ClearController::kFadeSeconds,
                                                   ClearController::createWithTargetController(SceneTarget::kDungeon));
        return;
    }
    std::string body;
    if (levelBody(body, "alert_info_38")) SocketClient::shareSocketClient()->sendData(kCmdStartLevelBattle, body);
}

void BattleReadyLayer::onClickLeft(eng::Object*)
{
    std::string body;
    if (!levelBody(body, "alert_info_40")) return;
    StageModel::sharedStageModel()->setIsExplore(true);
    FriendModel::sharedFriendModel()->setIsSearchFriend(false);
    SocketClient::shareSocketClient()->sendData(kCmdExploreLevel, body);
}
