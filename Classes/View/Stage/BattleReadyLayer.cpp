/*
 * Prepares a fight: it shows the player's card group and the chosen helper, and starts a battle or
 * an exploration from the title bar's buttons. Level, helper and battle type come from the shared
 * models. A campaign battle and an exploration both pass through levelBody(), which checks the
 * action points and builds the request, while a dungeon battle changes scene without a request.
 * Reward lists arriving by notification count as a won battle, except one that rewardSkip_ holds
 * back after an action-point purchase.
 */
#include "View/Stage/BattleReadyLayer.h"

#include "View/Card/CardHeadNode.h"
#include "View/Home/BottomBarLayer.h"
#include "View/ScreenTitle.h"
#include "View/Stage/CardGroupHeadNode.h"
#include "View/TitleLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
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
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "scenes/ClearController.h"
#include "scenes/MainGameController.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

using ScreenText::text;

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

BottomBarLayer* bottomBar()
{
    MainGameController* main = MainGameController::sharedMainGameController();
    return main != nullptr ? main->getBottomBarLayer() : nullptr;
}

void showAlert(const char* key, int buttons, AlertBoxDelegate* delegate)
{
    if (auto* scene = BaseController::running()) scene->showAlertBox(key, buttons, delegate);
}
}  // namespace

BattleReadyLayer::~BattleReadyLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

bool BattleReadyLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_cardHeadPlaceholder", _cardHeadPlaceholder) || bind("_reinforcePlaceholder", _reinforcePlaceholder) ||
           bind("_playerLvLabel", _playerLvLabel) || bind("_playerNameLabel", _playerNameLabel) ||
           bind("_playerIdLabel", _playerIdLabel) || bind("_cdTurnLabel", _cdTurnLabel) || bind("_infoNode", _infoNode);
}

void BattleReadyLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    ScreenTitle::setUp(this, text("title_battle_ready"), "ChooseFriendLayer", "chooseFriendLayer.ccbi");
    // Both states start at 0, so neither an alert choice nor a reward to skip carries over from
    // before the load.
    alertMode_ = 0;
    rewardSkip_ = 0;
    // The bottom bar is disabled while this screen is up; onExit() enables it again, so the two
    // calls must stay paired.
    if (BottomBarLayer* bar = bottomBar()) bar->disableMenu();
    TitleLayer* bar = ScreenTitle::bar();
    Level* level = StageModel::sharedStageModel()->getCurLevel();
    if (bar != nullptr && level != nullptr && BattleModel::shareBattleModel()->getBattleType() == kCampaignBattle) {
        // States up to 2 take the first call and state 5 the second. States 3 and 4 match neither
        // and leave the bar as ScreenTitle::setUp() made it, which is why this has to follow that
        // call.
        if (level->getLevelStatus() <= kNeverWonTo) {
            bar->setSwordEnable(true, false);
        } else if (level->getLevelStatus() == kThreeStars) {
            bar->setSwordEnable(false);
        }
    }
    showCardGroup();
    showHelper();
    eng::Notifications& centre = eng::Notifications::shared();
    // The tutorial step runs the same code as the right button, including the action-point check.
    centre.observe(this, &BattleReadyLayer::onClickRight, guideStepName(5));
    centre.observe(this, &BattleReadyLayer::doGotRewards, kPostRewardList);
    observeCommand(this, kCmdBuyActionPoints, &BattleReadyLayer::doBuyActionPoints);
}

void BattleReadyLayer::onExit()
{
    if (BottomBarLayer* bar = bottomBar()) bar->enbleMenu();
    SlideInLayer::onExit();
}

void BattleReadyLayer::showCardGroup()
{
    cardGroupHeads_ = eng::LayoutReader().readAs<CardGroupHeadNode>("cardGroupHeadNode.ccbi");
    if (cardGroupHeads_ == nullptr) {
        eng::log("BattleReadyLayer: cardGroupHeadNode.ccbi could not be read; no card group is shown");
        return;
    }
    // Without a placeholder in the layout the heads go straight onto this layer, so they are still
    // shown.
    if (_cardHeadPlaceholder != nullptr) {
        _cardHeadPlaceholder->add(cardGroupHeads_);
    } else {
        add(cardGroupHeads_);
    }
}

// The helper comes from the stage model and counts as present only with a card. Without one the
// whole info node is hidden and the labels are left alone; with one, each part is filled
// separately, so a missing label or placeholder does not stop the rest.
void BattleReadyLayer::showHelper()
{
    Friend* helper = StageModel::sharedStageModel()->getCurFriend();
    Card* card = helper != nullptr ? helper->getFriendCard() : nullptr;
    if (card == nullptr) {
        if (_infoNode != nullptr) _infoNode->setVisible(false);
        return;
    }
    if (_reinforcePlaceholder != nullptr) {
        if (auto* head = eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi")) {
            head->initWithCard(card);
            _reinforcePlaceholder->add(head);
        }
    }
    if (_playerLvLabel != nullptr) _playerLvLabel->setText(std::to_string(helper->getFriendLV()));
    if (_playerNameLabel != nullptr) _playerNameLabel->setText(TextValue::of(helper->getFriendName()));
    if (_playerIdLabel != nullptr) _playerIdLabel->setText(TextValue::of(helper->getFriendSearchId()));
    const CardData* data = card->getCardData();
    // A card without data shows 0 turns.
    if (_cdTurnLabel != nullptr) _cdTurnLabel->setText(std::to_string(data != nullptr ? data->getCdTurn() : 0));
}

const char* BattleReadyLayer::textRightMenuItemLabel()
{
    rightCaption_ = text("menu_1");
    return rightCaption_.c_str();
}

const char* BattleReadyLayer::textLeftMenuItemLabel()
{
    // Null stands for no left button: a dungeon battle offers no exploration.
    if (dungeonBattle()) return nullptr;
    leftCaption_ = text("menu_2");
    return leftCaption_.c_str();
}

// Builds the body shared by the battle and exploration requests: player id, level id as an
// integer, then the helper's friend id as a string. With fewer action points than kFightCost, or
// no player asset to read them from, it shows the `refusal` alert, leaves `body` untouched and
// returns false, and the callers then send nothing. Exactly kFightCost points are enough.
bool BattleReadyLayer::levelBody(std::string& body, const char* refusal) const
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    PlayerAsset* asset = role != nullptr ? role->getPlayerAsset() : nullptr;
    if (asset == nullptr || asset->getActionPoint() < kFightCost) {
        showAlert(refusal, 1, nullptr);
        return false;
    }
    StageModel* stages = StageModel::sharedStageModel();
    body = RequestBody::withPlayerId();
    Level* level = stages->getCurLevel();
    // The fields are read by position, so a missing level is still written, as 0, and a missing
    // helper as an empty string.
    ParseUtil::writeInt(body, level != nullptr ? level->getLevelId() : 0);
    Friend* helper = stages->getCurFriend();
    ParseUtil::writeString(body, helper != nullptr ? TextValue::of(helper->getFriendId()) : std::string());
    return true;
}

void BattleReadyLayer::onClickRight(eng::Object*)
{
    StageModel* stages = StageModel::sharedStageModel();
    // Lowered before the branch, so a dungeon battle does not inherit the mark of an earlier
    // exploration either.
    stages->setIsExplore(false);
    if (dungeonBattle()) {
        // The dungeon path sends no request and checks no action points here. Both marks are set
        // before the scene is replaced, so that they are in place for the next one.
        stages->setIsNewFriend(true);
        stages->setIsNeedToResetPlace(true);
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
    // Set after levelBody() has agreed, so a refused exploration leaves both models as they were.
    StageModel::sharedStageModel()->setIsExplore(true);
    FriendModel::sharedFriendModel()->setIsSearchFriend(false);
    SocketClient::shareSocketClient()->sendData(kCmdExploreLevel, body);
}

void BattleReadyLayer::doGotRewards(eng::Object* rewards)
{
    // Drops a single list: the state moves on from kSkipNextReward, so the following one is
    // handled as a battle's reward again.
    if (rewardSkip_ == kSkipNextReward) {
        rewardSkip_ = kRewardSkipped;
        return;
    }
    // The win is recorded in the stage model before the reward screen takes this one's place.
    StageModel::sharedStageModel()->battleWin();
    if (MainGameController* main = MainGameController::sharedMainGameController())
        main->changeLayerToReward(dynamic_cast<eng::List*>(rewards));
}

void BattleReadyLayer::onClickAlertOK()
{
    if (alertMode_ == kAlertBuyActionPoints) {
        // Raised before the request goes out, because a reward list arriving after the purchase
        // would otherwise be taken for a battle win in doGotRewards().
        rewardSkip_ = kSkipNextReward;
        SocketClient::shareSocketClient()->sendData(kCmdBuyActionPoints, RequestBody::withPlayerId());
    } else if (alertMode_ == kAlertOpenShop) {
        if (MainGameController* main = MainGameController::sharedMainGameController()) main->changeLayerToShop();
    }
}

void BattleReadyLayer::doBuyActionPoints(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    unsigned char result = 0;
    if (body == nullptr || !ParseUtil::readByte(*body, result)) {
        eng::log("BattleReadyLayer: the action-point purchase answer has no result byte; nothing shown");
        return;
    }
    if (result == 0) {
        // The mode is set before the alert appears, since onClickAlertOK() looks at it to decide
        // that OK opens the shop.
        alertMode_ = kAlertOpenShop;
        showAlert(kTextInfo1017, 2, this);
    } else {
        // This alert has no delegate, so its button does not lead back to onClickAlertOK().
        showAlert(kTextInfo1018, 1, nullptr);
    }
}
