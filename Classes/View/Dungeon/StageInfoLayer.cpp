/*
 * Shows the current dungeon's detail and handles entering, sweeping, syncing and resetting it. The
 * dungeon is not stored here: methods read it from StageModel through current(), and updateInfo
 * redraws from there. Sweep, sync and paid reset first go through confirm, which records
 * alertMode_ so that onClickAlertOK can send the matching command; a free reset is sent at once.
 * Answers arrive through the observers set in onNodeLoaded. A tab switches to another difficulty
 * of the same group.
 */
#include "View/Dungeon/StageInfoLayer.h"

#include "View/Dungeon/DungeonResets.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/MenuItem.h"
#include "models/BattleModel.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/ModelPosts.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/PictureUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

using ScreenText::text;

/// Entering takes a helper at once only with more strangers than these.
constexpr std::size_t kFewStrangers = 2;
/// The tabs answer touches only between these screen x.
constexpr float kTabsLeft = 15;
constexpr float kTabsRight = 305;
/// The tabs' bands, as heights above `_contentNode`: tab k lies above
/// kTabBands[k] and up to kTabBands[k - 1].
constexpr float kTabBands[StageInfoLayer::kTabs + 1] = {107, 43, -21, -85};

std::string alertText(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
}

void alert(const std::string& message)
{
    if (BaseController* scene = BaseController::running()) scene->showAlertBox(message.c_str(), nullptr);
}

void setLabel(eng::TextLabel* label, const std::string& value)
{
    if (label != nullptr) label->setText(value);
}

void showHead(eng::Sprite* head, eng::TextLabel* name, int picture)
{
    // The picture number doubles as the card id: 12 shows "12_head.png" and the name of card 12.
    // Without such a card the name label keeps its text.
    if (head != nullptr) (void)PictureUtil::showImageOrFrame(head, eng::formatString("%d_head.png", picture));
    CardData* card = ConfigDataModel::shareConfigDataModel()->getCardData(picture);
    if (card != nullptr) setLabel(name, TextValue::of(card->getName()));
}

NightmareStage* current()
{
    return StageModel::sharedStageModel()->getCurNightmareStage();
}

// Anything but a text body, an unreadable byte or a zero byte counts as a refusal, and the callers
// then leave the dungeon untouched.
bool resultGranted(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    unsigned char result = 0;
    return body != nullptr && ParseUtil::readByte(*body, result) && result != 0;
}

/// The first dungeon of `list` in `group` with difficulty `type`, or null.
NightmareStage* dungeonOf(eng::List* list, int group, int type)
{
    for (eng::Object* object : *list) {
        auto* dungeon = static_cast<NightmareStage*>(object);
        if (dungeon->getStageFbGroup() == group && dungeon->getStageFbType() == type) return dungeon;
    }
    return nullptr;
}
}  // namespace

StageInfoLayer::~StageInfoLayer()
{
    // The observers point at this object, so they must go with it; a later post would otherwise
    // reach a destroyed screen.
    eng::Notifications::shared().forgetAll(this);
}

eng::MenuSelector StageInfoLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickSyn", &StageInfoLayer::onClickSyn},
                             {"onClickWipe1", &StageInfoLayer::onClickWipe},
                             {"onClickWipe2", &StageInfoLayer::onClickWipe},
                             {"onClickWipe3", &StageInfoLayer::onClickWipe}});
}

bool StageInfoLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_nameLabel", _nameLabel) || bind("_levelLabel", _levelLabel) || bind("_tipLabel", _tipLabel) ||
           bind("_infoLabel", _infoLabel) || bind("_proLabel", _proLabel) || bind("_leftHead", _leftHead) ||
           bind("_rightHead", _rightHead) || bind("_leftNameLabel", _leftNameLabel) ||
           bind("_rightNameLabel", _rightNameLabel) || bind("_menu1Node", _menu1Node) ||
           bind("_wipeMenu1", _wipeMenu1) || bind("_wipeMenu2", _wipeMenu2) || bind("_wipeMenu3", _wipeMenu3) ||
           bind("_btnNode1", _btnNode1) || bind("_btnNode2", _btnNode2) || bind("_btnNode3", _btnNode3) ||
           bind("_yes1", _yes1) || bind("_yes2", _yes2) || bind("_yes3", _yes3) || bind("_contentNode", _contentNode) ||
           bind("_wipeLabel1", _wipeLabel1) || bind("_wipeLabel2", _wipeLabel2) || bind("_wipeLabel3", _wipeLabel3) ||
           bind("_rewardPos1", _rewardPos1) || bind("_rewardPos2", _rewardPos2) || bind("_rewardPos3", _rewardPos3);
}

void StageInfoLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    // The bar is filled first because showDungeon ends in refreshButtons, which sets the enter
    // button on that bar.
    setUpTitle();
    showDungeon(current());
    SlideInLayer::onNodeLoaded(node, loader);
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &StageInfoLayer::doGotSynFb, kPostFbSynced);
    centre.observe(this, &StageInfoLayer::doHaveReward, kPostDungeonRewardList);
    observeCommand(this, kCmdResetDungeon, &StageInfoLayer::doReset);
    observeCommand(this, kCmdSweepDungeon, &StageInfoLayer::doWipeDone);
}

void StageInfoLayer::setUpTitle()
{
    const bool nightmare = StageModel::sharedStageModel()->getStageType() == StageModel::kStageTypeNightmare;
    ScreenTitle::setUp(this, text(kTitleNightmare), nightmare ? "NightmareStageLayer" : "StageActiveLayer",
                       nightmare ? "nightmareStageLayer.ccbi" : "stageActiveLayer.ccbi");
}

// Null is ignored, so a failed lookup leaves the shown dungeon in place. openFb has to run before
// updateInfo, which takes the dungeon and the floor from the model.
void StageInfoLayer::showDungeon(NightmareStage* dungeon)
{
    if (dungeon == nullptr) return;
    StageModel::sharedStageModel()->openFb(dungeon);
    updateInfo();
}

void StageInfoLayer::refreshButtons()
{
    TitleLayer* bar = ScreenTitle::bar();
    if (bar == nullptr) return;
    // The refresh enables the enter button; a cleared dungeon keeps it off
    // until it is reset, whichever answer refreshed the bar.
    bar->updateSwordMenu();
    NightmareStage* dungeon = current();
    if (dungeon != nullptr && dungeon->getStageStatus() == NightmareStage::kStatusCleared) bar->setSwordEnable(false);
}

void StageInfoLayer::updateInfo()
{
    NightmareStage* dungeon = current();
    if (dungeon == nullptr) return;
    StageModel* stages = StageModel::sharedStageModel();
    setLabel(_nameLabel, TextValue::of(dungeon->getStageName()));
    const bool cleared = dungeon->getStageStatus() == NightmareStage::kStatusCleared;
    if (cleared) {
        setLabel(_tipLabel, alertText(kAlertInfo20));
    } else {
        setLabel(_tipLabel, alertText(kAlertInfo69));
        setLabel(_levelLabel,
                 eng::formatString("%d/%d", stages->getFloor(), static_cast<int>(dungeon->getFloorList()->size())));
    }
    // For a cleared dungeon the label is only hidden and keeps its old text; it gets fresh text
    // above before it is shown again.
    if (_levelLabel != nullptr) _levelLabel->setVisible(!cleared);
    setLabel(_infoLabel, eng::text::replaceFirst(TextValue::of(dungeon->getFbDesc()), "\\n", "\n"));
    showHead(_leftHead, _leftNameLabel, dungeon->getPicA());
    showHead(_rightHead, _rightNameLabel, dungeon->getPicB());

    // The caption depends on this flag alone, while the buttons also need the dungeon not to be
    // cleared, so a cleared one can show its sweep count on disabled buttons.
    const bool sweepable = dungeon->getIsStageIsWipeAble();
    const std::string sweeps =
        sweepable ? eng::text::replaceFirst(text(kTextInfo198), "<cnt>", std::to_string(stages->getWipeCnt()))
                  : text(kTextInfo199);
    for (eng::TextLabel* label : {_wipeLabel1, _wipeLabel2, _wipeLabel3}) setLabel(label, sweeps);
    for (eng::MenuItem* button : {_wipeMenu1, _wipeMenu2, _wipeMenu3}) {
        if (button != nullptr) button->setEnabled(sweepable && !cleared);
    }
    refreshButtons();
}

const char* StageInfoLayer::textRightMenuItemLabel()
{
    // The caption is kept in a member because the returned pointer must outlive this call; it
    // holds until the next call or the screen's end.
    rightCaption_ = text(kMenu14);
    return rightCaption_.c_str();
}

const char* StageInfoLayer::textLeftMenuItemLabel()
{
    NightmareStage* dungeon = current();
    leftCaption_ = text(dungeon != nullptr && dungeon->getIsResetAble() ? kMenu15 : kMenu13);
    return leftCaption_.c_str();
}

const char* StageInfoLayer::textAlertLeftMenuItemLabel()
{
    // Only the reset-limit alert gets its own caption here, as confirming it opens the VIP screen
    // instead of sending a command.
    if (alertMode_ != kAlertResetLimit) return nullptr;
    alertLeftCaption_ = text(kMenu18);
    return alertLeftCaption_.c_str();
}

void StageInfoLayer::confirm(int mode, const std::string& message)
{
    // The mode is stored before the box is shown, because the box gets this screen as its delegate
    // and both the button caption and onClickAlertOK depend on it.
    alertMode_ = mode;
    if (BaseController* scene = BaseController::running()) scene->showAlertBox(message.c_str(), 2, this);
}

void StageInfoLayer::sendForDungeon(short command)
{
    std::string body = RequestBody::withPlayerId();
    NightmareStage* dungeon = current();
    // Sync, reset and sweep share this body: the player id, then the dungeon id as an int, which
    // is 0 without a current dungeon.
    ParseUtil::writeInt(body, dungeon != nullptr ? dungeon->getStageId() : 0);
    SocketClient::shareSocketClient()->sendData(command, body);
}

bool StageInfoLayer::needsSync() const
{
    NightmareStage* dungeon = current();
    // True when the dungeon is past the new status, is not marked synced and the model holds no
    // monsters. Entering and sweeping then ask for a sync first; doReset and doWipeDone set the
    // synced mark, which ends this state.
    return dungeon != nullptr && StageModel::sharedStageModel()->getMonsterCount() == 0 && !dungeon->getIsSyned() &&
           dungeon->getStageStatus() != NightmareStage::kStatusNew;
}

void StageInfoLayer::onClickLeft()
{
    NightmareStage* dungeon = current();
    if (dungeon == nullptr) return;
    // A reached limit offers the VIP screen, a free reset is sent without asking, and otherwise
    // the player is asked to accept the price. usedUp is false while a free reset exists, so
    // testing it first does not block one.
    if (DungeonResets::usedUp(*dungeon)) {
        confirm(kAlertResetLimit, alertText(kAlertInfo30));
        return;
    }
    if (dungeon->getIsResetAble()) {
        sendForDungeon(kCmdResetDungeon);
        return;
    }
    confirm(kAlertPaidReset, eng::text::replaceFirst(alertText(kAlertInfo22), "<price>",
                                                     std::to_string(DungeonResets::nextPrice(*dungeon))));
}

void StageInfoLayer::onClickRight()
{
    if (needsSync()) {
        confirm(kAlertSync, alertText(kAlertInfo80));
        return;
    }
    StageModel* stages = StageModel::sharedStageModel();
    const bool nightmare = stages->getStageType() == StageModel::kStageTypeNightmare;
    // Any type other than nightmare is written back as activity, so the stage type and the battle
    // type set below agree.
    stages->setStageType(nightmare ? StageModel::kStageTypeNightmare : StageModel::kStageTypeActivity);
    BattleModel::shareBattleModel()->setBattleType(nightmare ? BattleModel::kBattleTypeNightmare
                                                             : BattleModel::kBattleTypeActivity);
    // With 3 or more strangers the helper choice opens directly; with 0 to 2 the helper list is
    // requested from the server instead.
    if (stages->getStrangerList()->size() > kFewStrangers) {
        changeLayerWithAction("ChooseFriendLayer", "chooseFriendLayer.ccbi");
        return;
    }
    stages->setIsFirstInfo(false);
    SocketClient::shareSocketClient()->sendData(kCmdHelperList, RequestBody::withPlayerId());
}

void StageInfoLayer::onClickWipe(eng::Object*)
{
    const int sweeps = StageModel::sharedStageModel()->getWipeCnt();
    // The count is checked before the sync question, so a player without sweeps is not asked to
    // sync for nothing.
    if (sweeps < 1) {
        alert(alertText(kAlertInfo126));
        return;
    }
    if (needsSync()) {
        confirm(kAlertSync, alertText(kAlertInfo80));
        return;
    }
    confirm(kAlertSweep, eng::text::replaceFirst(text(kTextInfo196), "<cnt>", std::to_string(sweeps)));
}

void StageInfoLayer::onClickSyn(eng::Object*)
{
    confirm(kAlertSync, text(kTextInfo67));
}

void StageInfoLayer::onClickAlertOK()
{
    // alertMode_ tells which question was confirmed. Modes without a case here, such as the reset
    // limit, lead to the VIP screen.
    switch (alertMode_) {
        case kAlertSweep:
            // Checked again because the count in the model may have changed while the box was
            // open.
            if (StageModel::sharedStageModel()->getWipeCnt() > 0) {
                sendForDungeon(kCmdSweepDungeon);
            } else {
                alert(text(kTextInfo197));
            }
            break;
        case kAlertSync:
            sendForDungeon(kCmdSyncDungeon);
            break;
        case kAlertPaidReset:
            sendForDungeon(kCmdResetDungeon);
            break;
        default:
            changeLayerWithAction("VipLayer", "vipLayer.ccbi");
            break;
    }
}

void StageInfoLayer::doReset(eng::Object* body)
{
    NightmareStage* dungeon = current();
    if (dungeon == nullptr || !resultGranted(body)) return;
    // A free reset does not count against the VIP level's limit.
    if (!dungeon->getIsResetAble()) dungeon->setResetCount(dungeon->getResetCount() + 1);
    // Cleared only after the test above, which needs the old value to tell free from paid: a count
    // of 1 becomes 2 after a paid reset and stays 1 after a free one.
    dungeon->setIsResetAble(false);
    dungeon->setIsSyned(true);
    StageModel::sharedStageModel()->resetFb();
    // The status must leave cleared before refreshButtons runs, or the enter button would be
    // switched off again.
    dungeon->setStageStatus(NightmareStage::kStatusEntered);
    refreshButtons();
    alert(alertText(kAlertInfo19));
    updateInfo();
}

void StageInfoLayer::doWipeDone(eng::Object* body)
{
    NightmareStage* dungeon = current();
    if (dungeon == nullptr || !resultGranted(body)) return;
    StageModel* stages = StageModel::sharedStageModel();
    // The count does not drop below 0, even if an answer arrives when the model already holds
    // none.
    if (stages->getWipeCnt() > 0) stages->setWipeCnt(stages->getWipeCnt() - 1);
    dungeon->setIsSyned(true);
    dungeon->setStageStatus(NightmareStage::kStatusCleared);
    updateInfo();
}

void StageInfoLayer::doGotSynFb(eng::Object*)
{
    alert(alertText(kAlertInfo78));
    updateInfo();
}

void StageInfoLayer::doHaveReward(eng::Object* rewards)
{
    auto* list = dynamic_cast<eng::List*>(rewards);
    MainGameController* main = MainGameController::sharedMainGameController();
    NightmareStage* dungeon = current();
    // The reward's title is the current dungeon's name, so without a dungeon nothing is shown,
    // just as without a list or a main scene.
    if (list == nullptr || main == nullptr || dungeon == nullptr) return;
    main->showDIYNameReward(list, dungeon->getStageName());
}

// Returns 1 to kTabs, or 0 outside the tabs. Heights are relative to _contentNode, and a band
// includes its top edge but not its bottom: 50 is tab 1, exactly 43 is tab 2, -30 is tab 3, and
// 110 or -85 is none.
int StageInfoLayer::tabAt(eng::Point location) const
{
    if (_contentNode == nullptr || location.x < kTabsLeft || location.x > kTabsRight) return 0;
    const float dy = location.y - _contentNode->position().y;
    for (int tab = 1; tab <= kTabs; ++tab) {
        if (dy > kTabBands[tab] && dy <= kTabBands[tab - 1]) return tab;
    }
    return 0;
}

void StageInfoLayer::ccTouchesEnded(const eng::TouchSet& touches)
{
    if (touches.empty()) return;
    const int tab = tabAt(touches.front()->location());
    if (tab != 0) chooseTab(tab);
}

void StageInfoLayer::chooseTab(int tab)
{
    eng::Node* const marks[kTabs] = {_yes1, _yes2, _yes3};
    eng::Node* const pictures[kTabs] = {_btnNode1, _btnNode2, _btnNode3};
    for (int k = 0; k < kTabs; ++k) {
        if (marks[k] != nullptr) marks[k]->setVisible(k + 1 == tab);
        if (pictures[k] != nullptr) pictures[k]->setVisible(k + 1 == tab);
    }
    StageModel* stages = StageModel::sharedStageModel();
    if (current() == nullptr) return;
    // The tab number is the difficulty looked up within the group. Both lists are tried because
    // the group may be in either: a miss gives null and changes nothing, and with a match in both,
    // the activity dungeon is current at the end.
    showDungeon(dungeonOf(stages->getNightmareStageList(), current()->getStageFbGroup(), tab));
    showDungeon(dungeonOf(stages->getStageActiveList(), current()->getStageFbGroup(), tab));
}
