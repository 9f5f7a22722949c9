/*
 * Runs the hub screen: it binds the layout's many nodes and buttons, starts the light animations,
 * opens the tutorial where a step belongs here, and offers to resume an unfinished battle. Loading
 * registers the observers before it sends any request, so an answer finds its handler. Button
 * presses and tutorial steps end in the same onClick methods, while posts and command answers go
 * to the doGot methods. Work that must wait for the screen to be on stage is put off with addOnce,
 * and the destructor cancels whatever is still pending.
 */
#include "View/Home/HomeLayer.h"

#include "View/TitleLayer.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Forever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/FriendModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/AndroidUtils.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"

namespace {

// The tutorial steps that open on the hub, for each tutorial variant.
constexpr int kHubSteps[] = {14, 1, 32, 18, 43, 36, 61, 53, 70, 66, 85, 76, 92, 86, 94, 93, 96, 95, 97};
// Steps 14 and 1 stand in both lists; step 33 opens the guide only with this list, step 32 only
// with the one above.
constexpr int kSecondVariantHubSteps[] = {14, 1, 33, 22, 38};

// The time of half a cycle: a light takes one second down and one second back, two seconds in all.
constexpr float kLightSeconds = 1.0f;
constexpr float kLightShrink = 0.2f;
constexpr std::uint8_t kEventLightDim = 30;
constexpr std::uint8_t kEventLightFull = 255;
constexpr float kShareCheckDelay = 1.0f;
// The daily button's menu draws over its neighbours (the boss particle).
constexpr int kDailyMenuZ = 1;

// The length is deduced from the array, so a step list can grow without a separate count to keep
// in step.
template <std::size_t N>
bool contains(const int (&steps)[N], int step)
{
    for (int s : steps) {
        if (s == step) return true;
    }
    return false;
}

// May be null, so callers test the result before they use it.
Player* me()
{
    return MainGameModel::sharedMainGameModel()->getPlayer();
}

// Gives an empty string when the player or the id is missing, which lets the request bodies below
// be built without further tests.
std::string playerId()
{
    Player* player = me();
    return player != nullptr && player->getPlayerId() != nullptr ? player->getPlayerId()->str() : std::string();
}

}  // namespace

HomeLayer::~HomeLayer()
{
    // Both calls are needed: the first stops posts and command answers, the second the delayed
    // calls, such as the share check when the hub is left within its first second.
    eng::Notifications::shared().forgetAll(this);
    eng::Scheduler::shared().removeAllFor(this);
}

void HomeLayer::setCurMII(eng::SpriteItem* item)
{
    curMII_ = item;
}

bool HomeLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // Each bind call tells whether it took the name, so the chain ends at the first match. A node
    // added to the layout needs its entry here, or its member stays null.
    if (bind("_tradeRedNode", _tradeRedNode) || bind("_musouRedNode", _musouRedNode) ||
        bind("_talkRedNode", _talkRedNode) || bind("_allRewardNode", _allRewardNode) ||
        bind("_monthCardNode", _monthCardNode) || bind("_techMenuItem", _techMenuItem) ||
        bind("_upgradeMenuItem", _upgradeMenuItem) || bind("_tradeMenuItem", _tradeMenuItem) ||
        bind("_fbMenuItem", _fbMenuItem) || bind("_vipMenuItem", _vipMenuItem) || bind("_guildItem", _guildItem) ||
        bind("_pkItem", _pkItem) || bind("_musouItem", _musouItem) || bind("_reportItem", _reportItem) ||
        bind("_dailyItem", _dailyItem) || bind("_evolveMenuItem", _evolveMenuItem) ||
        bind("_talkMenuItem", _talkMenuItem) || bind("_luckydrawMenuItem", _luckydrawMenuItem) ||
        bind("_equipMenuItem", _equipMenuItem) || bind("_eventLight", _eventLight) ||
        bind("_luckdrawLabel", _luckdrawLabel) || bind("_monthLabel", _monthLabel) || bind("_techLabel", _techLabel) ||
        bind("_upgradeLabel", _upgradeLabel) || bind("_tradeLabel", _tradeLabel) || bind("_fbLabel", _fbLabel) ||
        bind("_guildLabel", _guildLabel) || bind("_pkLabel", _pkLabel) || bind("_musouLabel", _musouLabel) ||
        bind("_lightNode", _lightNode) || bind("_qxHomeBtnNode", _qxHomeBtnNode) ||
        bind("_qxSuperItemLabel", _qxSuperItemLabel) || bind("_qxSuperGoldLabel", _qxSuperGoldLabel) ||
        bind("_qxGoldBigLabel", _qxGoldBigLabel)) {
        return true;
    }
    // The lights are numbered from 0 in the layout, so "_light0" fills _light[0].
    for (int i = 0; i < kLightCount; ++i) {
        if (bind(("_light" + std::to_string(i)).c_str(), _light[i])) return true;
    }
    // The offer buttons are numbered from 1 in the layout but stored from 0: "_qxHomeBtn1" fills
    // _qxHomeBtn[0].
    for (int i = 0; i < kOfferCount; ++i) {
        if (bind(("_qxHomeBtn" + std::to_string(i + 1)).c_str(), _qxHomeBtn[i])) return true;
    }
    return false;
}

eng::MenuSelector HomeLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    // The strings must match the handler names in the layout exactly, as they are the only link
    // between a button there and its method here.
    return eng::selectorFor(this, target, name,
                            {{"onClickFb", &HomeLayer::onClickFb},
                             {"onClickTrade", &HomeLayer::onClickTrade},
                             {"onClickTech", &HomeLayer::onClickTech},
                             {"onClickDaily", &HomeLayer::onClickDaily},
                             {"onClickGuild", &HomeLayer::onClickGuild},
                             {"onClickPk", &HomeLayer::onClickPk},
                             {"onClickReport", &HomeLayer::onClickReport},
                             {"onClickMusou", &HomeLayer::onClickMusou},
                             {"onClickEvolve", &HomeLayer::onClickEvolve},
                             {"onClickUpgrade", &HomeLayer::onClickUpgrade},
                             {"onClickEvent", &HomeLayer::onClickEvent},
                             {"onClickVip", &HomeLayer::onClickVip},
                             {"onClickMonthCard", &HomeLayer::onClickMonthCard},
                             {"onClickAllReward", &HomeLayer::onClickAllReward},
                             {"onClickAnnounce", &HomeLayer::onClickAnnounce},
                             {"onClickLuckydraw", &HomeLayer::onClickLuckydraw},
                             {"onClickTalk", &HomeLayer::onClickTalk},
                             {"onClickBtn1", &HomeLayer::onClickBtn1},
                             {"onClickBtn2", &HomeLayer::onClickBtn2},
                             {"onClickBtn3", &HomeLayer::onClickBtn3},
                             {"onClickBtn4", &HomeLayer::onClickBtn4},
                             {"onClickBtn5", &HomeLayer::onClickBtn5},
                             {"onClickBtn6", &HomeLayer::onClickBtn6},
                             {"onClickBtn7", &HomeLayer::onClickBtn7},
                             {"onClickBtn8", &HomeLayer::onClickBtn8},
                             {"onClickBtn9", &HomeLayer::onClickBtn9},
                             {"onClickBtn10", &HomeLayer::onClickBtn10},
                             {"onClickBtn11", &HomeLayer::onClickBtn11}});
}

void HomeLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    MainGameController* main = MainGameController::sharedMainGameController();
    // The bar takes its menu from this screen and is then hidden along with its layer flag;
    // EventLayer and EventRewardLayer turn both on again when they load.
    if (TitleLayer* bar = main != nullptr ? main->getTitleLayer() : nullptr) {
        bar->setSwordMenuDelegate(this);
        bar->updateSwordMenu();
        bar->setVisible(false);
        bar->setIsLayerVisible(false);
    }
    // The lucky draw button and its label start hidden.
    if (_luckdrawLabel != nullptr) _luckdrawLabel->setVisible(false);
    if (_luckydrawMenuItem != nullptr) _luckydrawMenuItem->setVisible(false);
    // A screen switch closes the alerts of the screen it leaves after it has
    // read this one: the offer waits for the hub's first frame on stage.
    addOnce(&HomeLayer::offerResume, 0);
    // The order is set on the item's parent because draw order is decided among siblings: on the
    // item itself it would only sort the button within its own menu.
    if (_dailyItem != nullptr && _dailyItem->parent() != nullptr) _dailyItem->parent()->setZOrder(kDailyMenuZ);
    // Comes before the sign call and the home info request below, so that their answers meet
    // registered handlers.
    observeAll();
    loadLayerWithShow();
    showTutorial();
    (void)FriendModel::sharedFriendModel()->lazySign(false);
    btnStatus();
    // Called directly for the first state; afterwards the same method runs on each
    // kPostOffersChanged.
    doQxHomeBtn();
    // The home info is requested only while the model does not have it yet, so coming back to the
    // hub does not ask again once it is marked as loaded. The answer goes to doGotLoad.
    if (!MainGameModel::sharedMainGameModel()->getIsGetLoadInfo()) {
        std::string body;
        ParseUtil::writeString(body, playerId());
        SocketClient::shareSocketClient()->sendData(kCmdHomeInfo, body);
    }
    startLights();
    Player* player = me();
    // The review box needs both a player and the player's flag; without either the hub just opens.
    if (player != nullptr && player->getQuindleSuperIO()) AndroidUtils::sharedAndroidUtils()->showReviewBox();
    // Put off by one second after loading; leaving the hub earlier cancels it through the
    // destructor.
    addOnce(&HomeLayer::checkShareReward, kShareCheckDelay);
}

void HomeLayer::showTutorial()
{
    GuideModel* guide = GuideModel::sharedGuideModel();
    const int step = guide->getGuideTag();
    // A guild value of 0 selects the first list and any other value the second. With step 22, for
    // example, the guide opens for value 1 but not for value 0.
    const bool hubStep =
        guide->getSuperIOGuild() == 0 ? contains(kHubSteps, step) : contains(kSecondVariantHubSteps, step);
    MainGameController* main = MainGameController::sharedMainGameController();
    // The look-up by tag keeps a second guide layer from being put over one that is already open.
    if (hubStep && main != nullptr && main->childByTag(BaseController::kGuideTag) == nullptr) main->showGuideLayer();
}

void HomeLayer::startLights()
{
    for (eng::Sprite* light : _light) {
        if (light == nullptr) continue;
        // The layout's own scale is read before the animation starts and is the end point of each
        // cycle, so differently sized lights keep their size and do not drift.
        const float scale = light->scale();
        light->run(eng::Forever::create(eng::Sequence::create(
            {eng::ScaleTo::create(kLightSeconds, scale - kLightShrink), eng::ScaleTo::create(kLightSeconds, scale)})));
    }
    // This light changes its opacity rather than its size, between 30 and 255, in the same
    // two-second rhythm.
    if (_eventLight != nullptr) {
        _eventLight->run(
            eng::Forever::create(eng::Sequence::create({eng::FadeTo::create(kLightSeconds, kEventLightDim),
                                                        eng::FadeTo::create(kLightSeconds, kEventLightFull)})));
    }
}

// Registers every post and command the hub reacts to; the destructor's forgetAll is the
// counterpart. Entries with a shared handler are intended: the handler runs for either post.
void HomeLayer::observeAll()
{
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &HomeLayer::doGotMyGuild, kPostMyGuild);
    centre.observe(this, &HomeLayer::doGotGuildList, kPostGuildList);
    centre.observe(this, &HomeLayer::doGotSoloList, kPostSoloList);
    centre.observe(this, &HomeLayer::doGotRobList, kPostRobList);
    // Both rank lists, the player's own and the first places, lead to the same handler.
    centre.observe(this, &HomeLayer::doGotPkRank, kPostRankListMine);
    centre.observe(this, &HomeLayer::doGotPkRank, kPostRankListFirst);
    centre.observe(this, &HomeLayer::doGotPkReports, kPostSoloReports);
    centre.observe(this, &HomeLayer::doGotBattleResult, kPostBattleDecided);
    centre.observe(this, &HomeLayer::doGotMusouLose, kPostMusouLost);
    // The general and the daily trophy list are likewise handled alike.
    centre.observe(this, &HomeLayer::doGotTrophyList, kPostTrophyList);
    centre.observe(this, &HomeLayer::doGotTrophyList, kPostDailyTrophyList);
    centre.observe(this, &HomeLayer::doGotRewardList, kPostRewardMailbox);
    centre.observe(this, &HomeLayer::doGotEventList, kPostEventList);
    centre.observe(this, &HomeLayer::doGotEventRewardList, kPostEventRewardList);
    centre.observe(this, &HomeLayer::doGotVip, kPostVipInfo);
    centre.observe(this, &HomeLayer::doGotTreasureList, kPostTreasureList);
    centre.observe(this, &HomeLayer::doGotDldList, kPostDldList);
    centre.observe(this, &HomeLayer::doGotFiveView, kPostFiveView);
    centre.observe(this, &HomeLayer::doGotBossTime, kPostBossTime);
    centre.observe(this, &HomeLayer::doGotWorldBoss, kPostWorldBossInfo);
    centre.observe(this, &HomeLayer::doGotGoldPlans, kPostGoldPlans);
    centre.observe(this, &HomeLayer::doGotGoldBigOffer, kPostGoldBigOffer);
    centre.observe(this, &HomeLayer::doQxHomeBtn, kPostOffersChanged);
    observeTalk();
    // These three are answers to commands, registered by command number through observeCommand
    // instead of by a post's name.
    observeCommand(this, kCmdHomeInfo, &HomeLayer::doGotLoad);
    observeCommand(this, kCmdTowerList, &HomeLayer::doTowerList);
    observeCommand(this, kCmdSysReward, &HomeLayer::doGotShareReward);
    // From here on tutorial steps press the hub's buttons: a step's post calls the method a tap
    // would call. Several steps may share a button, as 21 and 1006 do for upgrade, and 49, 1007
    // and 1008 for musou.
    centre.observe(this, &HomeLayer::onClickTech, guideStepName(17));
    centre.observe(this, &HomeLayer::onClickUpgrade, guideStepName(21));
    centre.observe(this, &HomeLayer::onClickUpgrade, guideStepName(1006));
    centre.observe(this, &HomeLayer::onClickTrade, guideStepName(42));
    centre.observe(this, &HomeLayer::onClickGuild, guideStepName(46));
    centre.observe(this, &HomeLayer::onClickPk, guideStepName(47));
    centre.observe(this, &HomeLayer::onClickMusou, guideStepName(49));
    centre.observe(this, &HomeLayer::onClickMusou, guideStepName(1007));
    centre.observe(this, &HomeLayer::onClickMusou, guideStepName(1008));
}

void HomeLayer::offerResume(float)
{
    Player* player = me();
    // No player, no battle id and an empty id all mean that there is nothing to resume, so no
    // alert appears.
    if (player == nullptr || player->getLastBattleId() == nullptr || player->getLastBattleId()->str().empty()) return;
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        // This screen is passed along as the alert's receiver, which is how the OK press reaches
        // onClickAlertOK.
        main->showAlertBox(kAlertInfo15, 2, this);
    }
}

void HomeLayer::onClickAlertOK()
{
    Player* player = me();
    // Player and battle id are read afresh and tested again, because the model may have changed
    // while the alert was open.
    if (player == nullptr || player->getLastBattleId() == nullptr) return;
    std::string body;
    // The two strings go out in a fixed order, player id before battle id.
    ParseUtil::writeString(body, playerId());
    ParseUtil::writeString(body, player->getLastBattleId()->str());
    SocketClient::shareSocketClient()->sendData(kCmdBattleResume, body);
}
