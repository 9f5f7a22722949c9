/*
 * Lists the event rewards with their progress and runs the claim of one of them. A claim takes
 * three steps: claim() remembers the reward and sends the request, doGetReward drops the memory on
 * a refusal, and doHaveReward, on the pushed reward, removes the remembered entry and reloads the
 * table. The rows come from the friend model's list, while the row count is a copy that has to be
 * renewed whenever this screen shortens that list. Where the screen was opened from is settled
 * once at loading and steers both title bar buttons.
 */
#include "View/Home/EventRewardLayer.h"

#include <algorithm>

#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Social/SocialFriendUnitNode.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableCell.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/Social/ActiveReward.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/PictureUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"

namespace {

using ScreenText::show;

constexpr eng::Rgb kClaimableText{99, 65, 33};
constexpr eng::Rgb kClaimableTime{144, 111, 65};
constexpr eng::Rgb kGrey{121, 121, 121};
constexpr float kMarkScale = 0.8f;
// The answer byte that keeps a claim open; doGetReward treats every other value as a refusal.
constexpr int kGranted = 1;

eng::List* rewards()
{
    return FriendModel::sharedFriendModel()->getEventRewardList();
}

// An absent text becomes an empty string, so the row texts can be built without a null check at
// each use.
std::string str(const eng::Text* text)
{
    return text != nullptr ? text->str() : std::string();
}

void paintLabel(eng::TextLabel* label, eng::Rgb colour)
{
    if (label != nullptr) label->setColor(colour);
}

}  // namespace

EventRewardLayer::~EventRewardLayer()
{
    // Observers and the table's links to this object end here; the claimed reward and the captions
    // are released by their own members.
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(tableView_.get());
}

void EventRewardLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    FriendModel* friends = FriendModel::sharedFriendModel();
    // The model's flag works as a one-time message: it is copied into the member and cleared, so a
    // later opening from another screen is not taken for one from the all-rewards page. This has
    // to come before the title bar is set up, since textRightMenuItemLabel depends on the member.
    isFromAllReward_ = false;
    if (friends->getIsFromAllRewardList()) {
        isFromAllReward_ = true;
        friends->setIsFromAllRewardList(false);
    }
    // The event list is the default target of Return. The all-rewards origin is tested first, so
    // if the from-home flag is set as well, Return still leads to AllRewardLayer.
    const char* backName = "EventLayer";
    const char* backCcbi = "eventLayer.ccbi";
    if (isFromAllReward_) {
        backName = "AllRewardLayer";
        backCcbi = "allRewardLayer.ccbi";
    } else if (MainGameModel::sharedMainGameModel()->getIsFromHome()) {
        backName = "HomeLayer";
        backCcbi = "homeLayer.ccbi";
    }
    ScreenTitle::setUp(this, ScreenText::text(kTitleEventReward), backName, backCcbi);
    if (TitleLayer* bar = ScreenTitle::bar()) {
        bar->setVisible(true);
        bar->setIsLayerVisible(true);
    }
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    // Opening the screen counts as having seen the news, so this flag, the reward flag below and
    // the model's own marks are reset without waiting for a claim.
    if (me != nullptr) me->setHasNewEvent(false);
    eng::List* list = rewards();
    rowCount_ = list != nullptr ? static_cast<int>(list->size()) : 0;
    tableView_ = ScreenList::addTo(this, this, this);
    if (me != nullptr) me->setHasEventReward(false);
    friends->clearNew();
    setTouchEnabled(false);
    loadLayerWithAction();
    // A claim is answered on two ways: the command's own answer goes to doGetReward, the reward
    // itself arrives as a post for doHaveReward.
    observeCommand(this, kCmdClaimEventReward, &EventRewardLayer::doGetReward);
    eng::Notifications::shared().observe(this, &EventRewardLayer::doHaveReward, kPostRewardList);
}

int EventRewardLayer::numberOfCellsInTableView(eng::TableView*)
{
    return rowCount_;
}

eng::Size EventRewardLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* EventRewardLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "socialFriendUnitNode.ccbi");
    auto* row = dynamic_cast<SocialFriendUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    eng::List* list = rewards();
    // The list is read only with a valid pointer and a non-negative index; without a row node or a
    // reward the cell goes back unfilled.
    auto* reward = list != nullptr && idx >= 0 ? list->at<ActiveReward>(idx) : nullptr;
    if (row == nullptr || reward == nullptr) return cell;
    const bool claimable = reward->getIsGetAble();
    if (row->_bg != nullptr) {
        (void)PictureUtil::showImageOrFrame(row->_bg, claimable ? "changhengtiao.png" : "changhengtiaohui.png");
    }
    paintLabel(row->_nameLabel, claimable ? kClaimableText : kGrey);
    paintLabel(row->_proLabel, claimable ? kClaimableText : kGrey);
    paintLabel(row->_timeLabel, claimable ? kClaimableTime : kGrey);
    // The shown progress is capped at the goal: progress 7 of goal 5 reads "5/5", progress 3 reads
    // "3/5".
    const int goal = reward->getValueY();
    ScreenText::setText(row->_proLabel, eng::formatString("%s %d/%d", str(reward->getDesc2()).c_str(),
                                                          std::min(reward->getProgress(), goal), goal));
    show(row->_proLabel, true);
    ScreenText::setText(row->_nameLabel, str(reward->getActiveName()));
    ScreenText::setText(row->_timeLabel, str(reward->getDesc()));
    show(row->_lvLabel, false);
    // Visibility is written in both cases, so a row node filled again with an unclaimable reward
    // loses the mark of the earlier one.
    if (row->_status != nullptr) {
        if (claimable) {
            (void)PictureUtil::showImageOrFrame(row->_status, "kelingqu.png");
            row->_status->setScale(kMarkScale);
        }
        row->_status->setVisible(claimable);
    }
    if (row->_avatar != nullptr) {
        (void)PictureUtil::showImageOrFrame(row->_avatar, eng::formatString("jiangli_0%d.png", reward->getPic()));
    }
    return cell;
}

void EventRewardLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    eng::List* list = rewards();
    claim(list != nullptr ? list->at<ActiveReward>(cell->index()) : nullptr);
}

void EventRewardLayer::claim(ActiveReward* reward)
{
    // Only a claim that goes out is remembered: the reward push that follows
    // it is the one that takes the reward out of the list.
    if (reward == nullptr || !reward->getIsGetAble()) return;
    claimed_ = reward;
    // The order of the body matters: the player id first, then the trophy id of the reward.
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, reward->getTrophyId());
    SocketClient::shareSocketClient()->sendData(kCmdClaimEventReward, body);
}

void EventRewardLayer::doGetReward(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    unsigned char result = 0;
    // A missing or empty answer is not a refusal: claimed_ stays set, so a reward push that comes
    // later can still take the entry out.
    if (body == nullptr) return;
    if (!ParseUtil::readByte(*body, result)) {
        eng::log("EventRewardLayer: the claim's answer is empty; the claim stays open");
        return;
    }
    // On a grant nothing happens yet; the entry leaves the list in doHaveReward.
    if (result != kGranted) claimed_ = nullptr;
}

void EventRewardLayer::doHaveReward(eng::Object* object)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    // The reward is shown whether or not a claim is open here; the list below changes only for an
    // open claim.
    if (main != nullptr) {
        main->showDIYNameReward(dynamic_cast<eng::List*>(object),
                                eng::Text::create(ScreenText::text(kTitleEventReward)));
    }
    if (claimed_ == nullptr) return;
    eng::List* list = rewards();
    // The entry is found through claimed_, so the reference is cleared only afterwards. The count
    // must be renewed before the reload, because the table asks for it again: five rewards with
    // one claimed leave 4 rows.
    if (list != nullptr) (void)list->removeFirst(claimed_.get());
    claimed_ = nullptr;
    rowCount_ = list != nullptr ? static_cast<int>(list->size()) : 0;
    if (eng::TableView* table = tableView_.get()) table->reload();
}

const char* EventRewardLayer::textRightMenuItemLabel()
{
    // The same test guards onClickRight, so a button without a caption also does nothing when
    // pressed.
    if (isFromAllReward_) return nullptr;
    rightCaption_ = ScreenText::text(kTitleEvent);
    return rightCaption_.c_str();
}

void EventRewardLayer::onClickRight()
{
    if (isFromAllReward_) return;
    changeLayerWithAction("EventLayer", "eventLayer.ccbi");
}
