#include "View/Stage/ChooseLevelLayer.h"

#include "View/GuideLayer.h"
#include "View/ScreenTitle.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/scene/SceneRunner.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/ModelPosts.h"
#include "models/Stage/Level.h"
#include "models/Stage/Stage.h"
#include "models/Stage/StageReward.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/TextValue.h"

namespace {
constexpr int kCampaignBattle = 1;
// A chooser is offered only with more strangers than this.
constexpr std::size_t kFewStrangers = 2;
constexpr int kClaimable = 1;
// The tutorial's confirmation step and the one after it.
constexpr int kConfirmStep = 55;
constexpr int kAfterConfirmStep = 56;
}  // namespace

ChooseLevelLayer::~ChooseLevelLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

void ChooseLevelLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    Stage* chapter = StageModel::sharedStageModel()->getCurStage();
    ScreenTitle::setUp(this, chapter != nullptr ? TextValue::of(chapter->getStageName()) : std::string(), "StageLayer",
                       "stageLayer.ccbi");
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &ChooseLevelLayer::guideToFriend, guideStepName(3));
    centre.observe(this, &ChooseLevelLayer::guideToGetReward, guideStepName(20));
    centre.observe(this, &ChooseLevelLayer::onClickLeftInfo, guideStepName(40));
}

const char* ChooseLevelLayer::textLeftInfoLabel()
{
    Stage* chapter = StageModel::sharedStageModel()->getCurStage();
    if (chapter == nullptr) return nullptr;
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    leftInfo_ = config->getText("left_info_6") + std::to_string(chapter->getCurStageStars()) + "/" +
                std::to_string(chapter->getCurStageAllStars()) + "\n" + config->getText("left_info_7") +
                std::to_string(chapter->getCurStageEarning());
    return leftInfo_.c_str();
}

void ChooseLevelLayer::guideToFriend(eng::Object*)
{
    StageModel* stages = StageModel::sharedStageModel();
    stages->setStageType(StageModel::kStageTypeChapter);
    BattleModel::shareBattleModel()->setBattleType(kCampaignBattle);
    Stage* chapter = stages->getCurStage();
    Level* first =
        chapter != nullptr && chapter->getLevelList() != nullptr ? chapter->getLevelList()->at<Level>(0) : nullptr;
    if (first == nullptr) return;
    stages->setCurLevel(first);
    eng::List* strangers = stages->getStrangerList();
    if (strangers != nullptr && strangers->size() > kFewStrangers) {
        changeLayerWithAction("ChooseFriendLayer", "chooseFriendLayer.ccbi");
        return;
    }
    SocketClient::shareSocketClient()->sendData(kCmdHelperList, RequestBody::withPlayerId());
}

void ChooseLevelLayer::guideToGetReward(eng::Object*)
{
    Stage* chapter = StageModel::sharedStageModel()->getCurStage();
    if (chapter == nullptr) return;
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, chapter->getStageId());
    if (eng::List* rewards = chapter->getRewardList()) {
        for (eng::Object* entry : *rewards) {
            auto* reward = dynamic_cast<StageReward*>(entry);
            if (reward == nullptr || reward->getRewardStatus() != kClaimable) continue;
            ParseUtil::writeInt(body, reward->getRewardId());
            ParseUtil::writeInt(body, reward->getRewardStars());
            break;
        }
    }
    SocketClient::shareSocketClient()->sendData(kCmdStageStarReward, body);
}

void ChooseLevelLayer::onClickLeftInfo(eng::Object*)
{
    if (auto* scene = BaseController::running()) {
        scene->showAlertBox(ConfigDataModel::shareConfigDataModel()->getText("text_info_32").c_str(), this);
    }
}

void ChooseLevelLayer::onClickAlertOK()
{
    GuideModel* guide = GuideModel::sharedGuideModel();
    if (guide->getSuperIOGuild() != 0 || guide->getGuideTag() != kConfirmStep) return;
    guide->setGuideTag(kAfterConfirmStep);
    guide->setIsNextLayerShowGuide(true);
    guide->setIsNextLayerShowNothing(false);
    eng::Node* running = eng::SceneRunner::shared().runningScene();
    if (auto* overlay =
            running != nullptr ? dynamic_cast<GuideLayer*>(running->childByTag(BaseController::kGuideTag)) : nullptr) {
        overlay->reset();
    }
}
