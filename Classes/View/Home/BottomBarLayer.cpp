/*
 * Runs the bar of five menu buttons together with its action point pool, its red dots and a
 * tutorial hint. Loading registers the observers, resets the countdown state, measures the pool
 * and draws the first values before the one-second timer starts. Buttons and tutorial
 * notifications share the same handlers, which check the role's state and then ask the main scene
 * to change its layer. The dots follow the role's flags at load and notifications after that.
 */
#include "View/Home/BottomBarLayer.h"

#include "engine/actions/Forever.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Menu.h"
#include "models/CardGroup.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/ShopModel.h"
#include "models/StageModel.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"

namespace {
// The tutorial shows the fan on the bar at this step and highest level.
constexpr int kFanGuideTag = 70;
// Compared for equality, so the hint shows at highest level 104 only. It is the first level at
// which the shop lock below no longer applies.
constexpr int kFanLevel = 104;
// The shop stays closed in the tutorial up to this level.
constexpr int kShopLockedTo = 103;
constexpr int kChapterBackType = 1;

// Shows the text of `key` in the main scene's alert box; without a main scene nothing happens.
void alert(const char* key)
{
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->showAlertBox(key, nullptr);
}

constexpr eng::Point kFanAt{210, 95};
// An offset, not a position: the fan's far point is (210, 95) + (10, 10) = (220, 105).
constexpr eng::Point kFanNod{10, 10};
constexpr float kFanSeconds = 0.3f;
constexpr float kCountdownStepSeconds = 1.0f;
}  // namespace

bool BottomBarLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_bottomMenu", _bottomMenu) || bind("_apPool", _apPool) || bind("_apLabel", _apLabel) ||
           bind("_recoverTimeLabel", _recoverTimeLabel) || bind("_apFullTextLabel", _apFullTextLabel) ||
           bind("_apPoolNode", _apPoolNode) || bind("_waterNode", _waterNode) || bind("_redNode", _redNode) ||
           bind("_redNode2", _redNode2) || bind("_redNode3", _redNode3) || bind("_maskBg", _maskBg);
}

eng::MenuSelector BottomBarLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickHome", &BottomBarLayer::onClickHome},
                             {"onClickTeam", &BottomBarLayer::onClickTeam},
                             {"onClickBattle", &BottomBarLayer::onClickBattle},
                             {"onClickShop", &BottomBarLayer::onClickShop},
                             {"onClickSocial", &BottomBarLayer::onClickSocial}});
}

void BottomBarLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchEnabled(true);
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &BottomBarLayer::doGotPlayerAsset, kPostAssetsChanged);
    centre.observe(this, &BottomBarLayer::showSocialDot, kPostSocialDotOn);
    centre.observe(this, &BottomBarLayer::hideSocialDot, kPostSocialDotOff);
    centre.observe(this, &BottomBarLayer::refreshShopDot, kPostMysteryShopOpen);
    centre.observe(this, &BottomBarLayer::doShopCardStatus, kPostShopCardStatus);
    // The tutorial steps call the button handlers themselves, so a step passes through the same
    // checks as a tap and can end in the same alert.
    centre.observe(this, &BottomBarLayer::onClickBattle, guideStepName(1));
    centre.observe(this, &BottomBarLayer::onClickTeam, guideStepName(9));
    centre.observe(this, &BottomBarLayer::onClickShop, guideStepName(28));
    centre.observe(this, &BottomBarLayer::onClickSocial, guideStepName(1004));

    if (_recoverTimeLabel != nullptr) _recoverTimeLabel->setVisible(false);
    // The countdown fields get a known start here, ahead of doGotPlayerAsset and of the timer's
    // first processCountDown.
    isCounting_ = false;
    isAtMark_ = false;
    lastActionPoint_ = 0;
    if (_apPool != nullptr) {
        // The layout's own pool is hidden and serves as a measure: its width and height are stored
        // before buildPoolFill runs.
        _apPool->setVisible(false);
        poolWidth_ = _apPool->contentSize().width;
        poolHeight_ = _apPool->contentSize().height;
    }
    buildPoolFill();
    if (_bottomMenu != nullptr) _bottomMenu->setPriority(kMenuPriority);
    if (_maskBg != nullptr) _maskBg->setVisible(false);
    showRedDots();
    // Called directly once so the bar does not stay blank until the first kPostAssetsChanged;
    // later calls come from that notification.
    doGotPlayerAsset();

    GuideModel* guide = GuideModel::sharedGuideModel();
    Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
    // The role can still be null at load, so it is tested before its level is read. All the
    // conditions must hold, and they are checked only here: reaching the level later does not
    // bring up the fan on a bar already loaded.
    if (guide->getSuperIOGuild() == 0 && player != nullptr && player->getMaxLevelId() == kFanLevel &&
        guide->getGuideTag() == kFanGuideTag) {
        drawFan();
    }
    addTimer(&BottomBarLayer::processCountDown, kCountdownStepSeconds);
}

void BottomBarLayer::showRedDots()
{
    Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
    // One pending item of the four is enough to light the social dot; without a role it is dark.
    // The two social dot notifications later set it outright, without looking at these flags.
    const bool waiting = player != nullptr && (player->getHasFriendReq() || player->getHasReward() ||
                                               player->getHasTrophyReward() || player->getHasApplyTrophyReward());
    if (_redNode != nullptr) _redNode->setVisible(waiting);
    // The shop dot comes from the shop model alone, so it is refreshed even without a role.
    refreshShopDot(nullptr);
}

void BottomBarLayer::showSocialDot(eng::Object*)
{
    if (_redNode != nullptr) _redNode->setVisible(true);
}

void BottomBarLayer::hideSocialDot(eng::Object*)
{
    if (_redNode != nullptr) _redNode->setVisible(false);
}

void BottomBarLayer::refreshShopDot(eng::Object*)
{
    if (_redNode2 != nullptr) _redNode2->setVisible(ShopModel::sharedShopModel()->getMysteryShopOpen());
}

void BottomBarLayer::doShopCardStatus(eng::Object*) {}

BottomBarLayer::~BottomBarLayer()
{
    // Removes the observers of onNodeLoaded, tutorial steps included, since they call into this
    // object.
    eng::Notifications::shared().forgetAll(this);
}

void BottomBarLayer::onClickHome(eng::Object*)
{
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->changeLayerToHome();
}

void BottomBarLayer::onClickTeam(eng::Object*)
{
    // Without the card groups the model has asked for them and opens the
    // team screen when they arrive.
    if (!MainGameModel::sharedMainGameModel()->lazyCardGroupList()) return;
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->changeLayerToCardGroup();
}

// Opens the stages only with a filled team and room in the bag. The checks run in that order, so a
// role failing both sees only the alert about the team.
void BottomBarLayer::onClickBattle(eng::Object*)
{
    Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
    if (player == nullptr) return;
    CardGroup* group = player->getCardGroup();
    // No group, no card list and an empty list count alike as having no team.
    if (group == nullptr || group->getCardList() == nullptr || group->getCardList()->empty()) {
        alert(kAlertInfo2);
        return;
    }
    // A full bag already blocks: 50 cards with a limit of 50 are refused, 49 pass. The cast keeps
    // the comparison between signed numbers. A role without a card list skips this check.
    if (player->getCardList() != nullptr &&
        static_cast<int>(player->getCardList()->size()) >= player->getMaxBagCount()) {
        alert(kAlertInfo23);
        return;
    }
    // The hint goes only once the checks have passed, so a refused tap leaves it in place.
    removeByTag(kFanTag);
    StageModel* stages = StageModel::sharedStageModel();
    stages->setBackBtnType(kChapterBackType);
    // Must come before lazyStageList, which may start the request: the flag records that the
    // stages were still empty at this tap.
    if (stages->getStageList()->empty()) stages->setIsFirstInfo(true);
    // Here true ends the tap and false goes on to open the screen, the reverse of
    // lazyCardGroupList in onClickTeam.
    if (stages->lazyStageList()) return;
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->changeLayerToStage();
}

void BottomBarLayer::onClickShop(eng::Object*)
{
    Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
    // With getSuperIOGuild at 0, highest level 103 is still refused and 104 is let through. A null
    // role is not held back.
    if (GuideModel::sharedGuideModel()->getSuperIOGuild() == 0 && player != nullptr &&
        player->getMaxLevelId() <= kShopLockedTo) {
        alert(kAlertInfo43);
        return;
    }
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->changeLayerToShop();
}

void BottomBarLayer::onClickSocial(eng::Object*)
{
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->changeLayerToSocial();
}

void BottomBarLayer::drawFan()
{
    // The tag keeps the fan single, and onClickBattle finds it by the same tag to remove it.
    if (childByTag(kFanTag) != nullptr) return;
    eng::Sprite* fan = eng::Sprite::create();
    PictureUtil::showFrame(fan, "shanzi.png");
    fan->setFlippedY(true);
    fan->setPosition(kFanAt);
    add(fan, kFanZ, kFanTag);
    // Moves from (210, 95) to (220, 105) and back in 0.3 seconds each way, so one nod takes 0.6
    // seconds and repeats for as long as the fan is on the bar.
    fan->run(eng::Forever::create(eng::Sequence::create(
        {eng::MoveTo::create(kFanSeconds, kFanAt + kFanNod), eng::MoveTo::create(kFanSeconds, kFanAt)})));
}

// Blocks the menu and shows the mask as one state. Calls are not counted, so a single enbleMenu
// undoes several of these.
void BottomBarLayer::disableMenu()
{
    if (_bottomMenu != nullptr) _bottomMenu->setEnabled(false);
    if (_maskBg != nullptr) _maskBg->setVisible(true);
}

// The counterpart of disableMenu; both parts are switched together so that the mask never covers a
// menu that takes taps.
void BottomBarLayer::enbleMenu()
{
    if (_bottomMenu != nullptr) _bottomMenu->setEnabled(true);
    if (_maskBg != nullptr) _maskBg->setVisible(false);
}
