/*
 * Lists the levels of the current chapter and turns a touched row into a battle choice or a reward
 * claim. onNodeLoaded fixes the level count and the reward-row flag, and the later row arithmetic
 * relies on that pair: with the reward row present, level k sits in row k + 1. Touches and
 * tutorial notifications end in the same methods, chooseLevel and guideToGetReward, so both obey
 * the same checks. The chosen level and the battle kind are left in the shared models, not passed
 * to the next screen.
 */
#include "View/Stage/ChooseLevelLayer.h"

#include "View/GuideLayer.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Stage/LevelUnitNode.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/TableCell.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Stage/Level.h"
#include "models/Stage/Stage.h"
#include "models/Stage/StageReward.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/TextValue.h"

namespace {
// A chooser is offered only with more strangers than this.
constexpr std::size_t kFewStrangers = 2;
constexpr std::size_t kRewardTiers = 3;
// The tutorial's confirmation step and the one after it.
constexpr int kConfirmStep = 55;
constexpr int kAfterConfirmStep = 56;
}  // namespace

ChooseLevelLayer::~ChooseLevelLayer()
{
    // The observers registered in onNodeLoaded point at this layer, so they must go before it
    // does; a later post would otherwise call a destroyed object.
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(tableView_.get());
}

namespace {

/// The first star reward of `chapter` that may be claimed, or null.
StageReward* claimableReward(Stage* chapter)
{
    // List order decides: with statuses claimed, claimable, claimable the second entry is
    // returned, and the third has to wait for another claim.
    for (eng::Object* entry : *chapter->getRewardList()) {
        auto* reward = static_cast<StageReward*>(entry);
        if (reward->getRewardStatus() == StageReward::kStatusClaimable) return reward;
    }
    return nullptr;
}

bool allRewardsClaimed(Stage* chapter)
{
    eng::List* rewards = chapter->getRewardList();
    // A list with fewer than three rewards never counts as fully claimed, even if each one in it
    // is. The check also keeps the loop below inside the list.
    if (rewards->size() < kRewardTiers) return false;
    for (std::size_t k = 0; k < kRewardTiers; ++k) {
        if (rewards->at<StageReward>(k)->getRewardStatus() != StageReward::kStatusClaimed) return false;
    }
    return true;
}

void enterCampaignBattle()
{
    // The stage type and the battle type live in two models and are set together, so that neither
    // keeps the value of another battle mode.
    StageModel::sharedStageModel()->setStageType(StageModel::kStageTypeChapter);
    BattleModel::shareBattleModel()->setBattleType(BattleModel::kBattleTypeStage);
}

}  // namespace

void ChooseLevelLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    Stage* chapter = StageModel::sharedStageModel()->getCurStage();
    if (chapter != nullptr) {
        StageReward* first = chapter->getRewardList()->at<StageReward>(0);
        // A status above "not earned" is enough, so the row depends on the first reward alone and
        // not on whether something can be claimed now.
        hasRewardRow_ = first != nullptr && first->getRewardStatus() > StageReward::kStatusNotEarned;
        levelCount_ = static_cast<int>(chapter->getLevelList()->size());
    }
    // The flag and the count are filled in first because the table takes this layer as its data
    // source and sizes itself from them. Without a current chapter both keep their defaults and
    // the list has no rows.
    tableView_ = ScreenList::addTo(this, this, this);
    SlideInLayer::onNodeLoaded(node, loader);
    ScreenTitle::setUp(this, chapter != nullptr ? TextValue::of(chapter->getStageName()) : std::string(), "StageLayer",
                       "stageLayer.ccbi");
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &ChooseLevelLayer::doGotReward, kPostRewardList);
    centre.observe(this, &ChooseLevelLayer::guideToFriend, guideStepName(3));
    centre.observe(this, &ChooseLevelLayer::guideToGetReward, guideStepName(20));
    centre.observe(this, &ChooseLevelLayer::onClickLeftInfo, guideStepName(40));
}

int ChooseLevelLayer::numberOfCellsInTableView(eng::TableView*)
{
    return levelCount_ + (hasRewardRow_ ? 1 : 0);
}

eng::Size ChooseLevelLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* ChooseLevelLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "levelUnitNode.ccbi");
    auto* row = dynamic_cast<LevelUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    StageModel* stages = StageModel::sharedStageModel();
    Stage* chapter = stages->getCurStage();
    if (row == nullptr || chapter == nullptr) return cell;
    if (hasRewardRow_ && idx == 0) {
        row->initWithChapterReward(chapter);
        return cell;
    }
    // The reward row shifts the levels by one: with it row 1 shows level 0, without it row 0 does.
    // chooseRow repeats this sum, and the two must agree or a touch would choose a different level
    // from the one displayed.
    Level* level = chapter->getLevelList()->at<Level>(static_cast<std::size_t>(idx - (hasRewardRow_ ? 1 : 0)));
    row->initWithLevel(level);
    // The level is matched by pointer, and the flag must still be set. playNewStar clears that
    // flag when its star has faded in, so a row built later shows its stars without the animation.
    // It has to follow initWithLevel, which stops star actions.
    if (level != nullptr && level == stages->getPlayStarLevel() && stages->getIsHaveNewStar()) {
        starRow_ = idx;
        row->playNewStar(level);
    }
    return cell;
}

void ChooseLevelLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    // Touches are dropped while the layer slides, so a screen change can't be started in the
    // middle of another one. chooseRow itself has no such check.
    if (getIsMoving() || cell == nullptr) return;
    chooseRow(cell->index());
}

void ChooseLevelLayer::chooseRow(int idx)
{
    Stage* chapter = StageModel::sharedStageModel()->getCurStage();
    if (chapter == nullptr) return;
    enterCampaignBattle();
    if (hasRewardRow_ && idx == 0) {
        // Only a fully claimed chapter gets the alert. With rewards that are still unearned but
        // none claimable, guideToGetReward returns without sending anything.
        if (allRewardsClaimed(chapter)) {
            if (auto* scene = BaseController::running()) scene->showAlertBox(kAlertInfo29, nullptr);
            return;
        }
        guideToGetReward(nullptr);
        return;
    }
    Level* level = chapter->getLevelList()->at<Level>(static_cast<std::size_t>(idx - (hasRewardRow_ ? 1 : 0)));
    if (level != nullptr) chooseLevel(level);
}

void ChooseLevelLayer::chooseLevel(Level* level)
{
    StageModel* stages = StageModel::sharedStageModel();
    // The level is stored before the branch because both ways onward need it: neither the layer
    // change nor the request carries it.
    stages->setCurLevel(level);
    // Three known strangers open the chooser at once; with two, the helper list is requested and
    // this method changes no screen.
    if (stages->getStrangerList()->size() > kFewStrangers) {
        changeLayerWithAction("ChooseFriendLayer", "chooseFriendLayer.ccbi");
        return;
    }
    SocketClient::shareSocketClient()->sendData(kCmdHelperList, RequestBody::withPlayerId());
}

void ChooseLevelLayer::doGotReward(eng::Object* rewards)
{
    Stage* chapter = StageModel::sharedStageModel()->getCurStage();
    // The note is cleared before the early return below, so a shared reward ends it as well. If
    // another tier is still claimable, the note stays.
    if (chapter != nullptr && claimableReward(chapter) == nullptr) chapter->setHasNewReward(false);
    if (MainGameModel::sharedMainGameModel()->getIsShareReward()) return;
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->showStageReward(dynamic_cast<eng::List*>(rewards));
    }
}

const char* ChooseLevelLayer::textLeftInfoLabel()
{
    Stage* chapter = StageModel::sharedStageModel()->getCurStage();
    if (chapter == nullptr) return nullptr;
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    // The text is kept in a member because the caller gets a bare pointer into it; the pointer
    // holds until the next call or the end of this layer. With 12 of 30 stars, the first line ends
    // in "12/30".
    leftInfo_ = config->getText("left_info_6") + std::to_string(chapter->getCurStageStars()) + "/" +
                std::to_string(chapter->getCurStageAllStars()) + "\n" + config->getText("left_info_7") +
                std::to_string(chapter->getCurStageEarning());
    return leftInfo_.c_str();
}

void ChooseLevelLayer::guideToFriend(eng::Object*)
{
    enterCampaignBattle();
    Stage* chapter = StageModel::sharedStageModel()->getCurStage();
    Level* first = chapter != nullptr ? chapter->getLevelList()->at<Level>(0) : nullptr;
    if (first != nullptr) chooseLevel(first);
}

void ChooseLevelLayer::guideToGetReward(eng::Object*)
{
    Stage* chapter = StageModel::sharedStageModel()->getCurStage();
    StageReward* reward = chapter != nullptr ? claimableReward(chapter) : nullptr;
    // Nothing to claim: a request without a reward would claim nothing.
    if (reward == nullptr) return;
    std::string body = RequestBody::withPlayerId();
    // The fields are written in the order chapter id, reward id, reward stars, after the player
    // id; the order is part of the request.
    ParseUtil::writeInt(body, chapter->getStageId());
    ParseUtil::writeInt(body, reward->getRewardId());
    ParseUtil::writeInt(body, reward->getRewardStars());
    SocketClient::shareSocketClient()->sendData(kCmdStageStarReward, body);
}

void ChooseLevelLayer::onClickLeftInfo(eng::Object*)
{
    if (auto* scene = BaseController::running()) {
        // Passing this layer as the delegate brings the OK press to onClickAlertOK; the alert in
        // chooseRow passes null and has no such answer.
        scene->showAlertBox(ConfigDataModel::shareConfigDataModel()->getText("text_info_32").c_str(), this);
    }
}

void ChooseLevelLayer::onClickAlertOK()
{
    GuideModel* guide = GuideModel::sharedGuideModel();
    // The same alert can be opened outside the tutorial, so OK has an effect only at the
    // confirmation step and while getSuperIOGuild is 0.
    if (guide->getSuperIOGuild() != 0 || guide->getGuideTag() != kConfirmStep) return;
    guide->setGuideTag(kAfterConfirmStep);
    guide->setIsNextLayerShowGuide(true);
    guide->setIsNextLayerShowNothing(false);
    eng::Node* running = eng::SceneRunner::shared().runningScene();
    // The overlay is looked up by tag in the running scene. If there is none, the step has still
    // advanced and only the restart is skipped.
    if (auto* overlay =
            running != nullptr ? dynamic_cast<GuideLayer*>(running->childByTag(BaseController::kGuideTag)) : nullptr) {
        overlay->reset();
    }
}
