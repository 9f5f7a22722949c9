/*
 * Lists the rewards held by FriendModel in a table and turns touches into take requests. No copy
 * of the list is kept: the row count, the row contents and the touched entry are read from the
 * model each time, so a reload after a take is enough to bring the page up to date. What was taken
 * comes back through three observed posts, two redrawing the list and one showing what was
 * granted. The claimed entry ties these together: set by a row touch and cleared by take-all, it
 * tells the grant handler which message to show.
 */
#include "View/Social/RewardListLayer.h"

#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Social/SocialFriendUnitNode.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableCell.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/SocialReward.h"
#include "scenes/MainGameController.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/TextValue.h"

namespace {

// Both bounds are inclusive: types 1 and 10 have a text of their own, 0 and 11 do not.
constexpr int kFirstTypedText = 1;
constexpr int kLastTypedText = 10;

// Fetched anew at each use; callers dereference the result unchecked, so the model must hold a
// list, even an empty one.
eng::List* mailbox()
{
    return FriendModel::sharedFriendModel()->getRewardList();
}

/// Where Return leads: the all-rewards page that opened the mailbox (the
/// mark is spent), the hub the role came from, or the social page.
void setUpTitle(RewardListLayer* screen)
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    FriendModel* model = FriendModel::sharedFriendModel();
    const std::string title = config->getText(kTitleReward);
    // Tested before the home flag, so the page that opened the mailbox wins when both are set.
    // Clearing the mark here keeps it from deciding where Return leads on the next visit.
    if (model->getIsFromAllRewardList()) {
        model->setIsFromAllRewardList(false);
        ScreenTitle::setUp(screen, title, "AllRewardLayer", "allRewardLayer.ccbi");
    } else if (MainGameModel::sharedMainGameModel()->getIsFromHome()) {
        ScreenTitle::setUp(screen, title, "HomeLayer", "homeLayer.ccbi");
    } else {
        ScreenTitle::setUp(screen, title, "SocialLayer", "socialLayer.ccbi");
    }
}

}  // namespace

RewardListLayer::~RewardListLayer()
{
    // The posts are dropped first, so that none can reach a screen being destroyed.
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(tableView_.get());
}

std::string RewardListLayer::describe(const SocialReward* entry)
{
    if (entry == nullptr) return std::string();
    const std::string desc = TextValue::of(entry->getRewardDesc());
    const int type = entry->getType();
    // Type 3 goes on to look up "text_info_21_3", while type 11 returns the bare description.
    if (type < kFirstTypedText || type > kLastTypedText) return desc;
    const std::string typed =
        ConfigDataModel::shareConfigDataModel()->getText(eng::formatString("text_info_21_%d", type));
    // Only the first "<coin>" is filled in; a second one in the text would stay visible.
    return eng::text::replaceFirst(typed, "<coin>", desc);
}

void RewardListLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    // Stored in a member because textRightMenuItemLabel() hands out a pointer into this string,
    // which must outlive the call. It is set before the title so that the caption is ready if the
    // bar asks for it there.
    rightCaption_ = ConfigDataModel::shareConfigDataModel()->getText(kMenu17);
    setUpTitle(this);
    enableTakeAll();
    tableView_ = ScreenList::addTo(this, this, this);
    // Opening the page counts as having seen the rewards, so the flag behind the social page's
    // mailbox badge goes out even if nothing is taken.
    if (Player* me = MainGameModel::sharedMainGameModel()->getPlayer()) me->setHasReward(false);
    FriendModel::sharedFriendModel()->clearNew();
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &RewardListLayer::reloadAfterTake, kPostMailRewardTaken);
    centre.observe(this, &RewardListLayer::reloadAfterTakeAll, kPostMailRewardsAllTaken);
    centre.observe(this, &RewardListLayer::showGranted, kPostRewardList);
    SlideInLayer::onNodeLoaded(node, loader);
}

void RewardListLayer::enableTakeAll()
{
    if (TitleLayer* bar = ScreenTitle::bar()) bar->setSwordEnable(!mailbox()->empty());
}

int RewardListLayer::numberOfCellsInTableView(eng::TableView*)
{
    return static_cast<int>(mailbox()->size());
}

eng::Size RewardListLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* RewardListLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "socialFriendUnitNode.ccbi");
    auto* row = dynamic_cast<SocialFriendUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    auto* entry = mailbox()->at<SocialReward>(static_cast<std::size_t>(idx));
    // The cell is returned even when it cannot be filled, since the table needs one for the index.
    if (row == nullptr || entry == nullptr) return cell;
    if (row->_nameLabel != nullptr) row->_nameLabel->setText(TextValue::of(entry->getRewardName()));
    if (row->_timeLabel != nullptr) row->_timeLabel->setText(describe(entry));
    // The zero is literal text, not padding: picture 3 gives "jiangli_03.png" and 12 gives
    // "jiangli_012.png".
    if (row->_avatar != nullptr) {
        (void)PictureUtil::showFrame(row->_avatar, eng::formatString("jiangli_0%d.png", entry->getRewardPic()));
    }
    if (row->_bg != nullptr) (void)PictureUtil::showFrame(row->_bg, "changhengtiao.png");
    return cell;
}

void RewardListLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    // A negative index has to stop here, as the cast to size_t below would make it a huge
    // position.
    if (getIsMoving() || cell == nullptr || cell->index() < 0) return;
    auto* entry = mailbox()->at<SocialReward>(static_cast<std::size_t>(cell->index()));
    if (entry == nullptr) return;
    // Recorded before the request goes out, so that showGranted() finds the entry whenever the
    // grant arrives.
    claimed_ = entry;
    FriendModel::sharedFriendModel()->takeReward(entry);
}

const char* RewardListLayer::textRightMenuItemLabel()
{
    return rightCaption_.c_str();
}

void RewardListLayer::onClickRight()
{
    // With no entry claimed, showGranted() takes its alert branch for the coming grant.
    claimed_ = nullptr;
    FriendModel::sharedFriendModel()->takeAllRewards();
}

void RewardListLayer::reloadAfterTake(eng::Object*)
{
    if (eng::TableView* table = tableView_.get()) table->reload();
    // Recomputed from what is left: taking the last entry empties the list and disables the
    // button.
    enableTakeAll();
}

void RewardListLayer::reloadAfterTakeAll(eng::Object*)
{
    if (eng::TableView* table = tableView_.get()) table->reload();
    if (TitleLayer* bar = ScreenTitle::bar()) bar->setSwordEnable(false);
}

void RewardListLayer::showGranted(eng::Object* rewards)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main == nullptr) return;
    // A post of another type gives a null list, which is passed on as it is.
    auto* list = dynamic_cast<eng::List*>(rewards);
    if (claimed_) {
        // The screen's own reference: answer 33 has already taken the
        // entry out of the mailbox.
        eng::Ref<SocialReward> entry = claimed_;
        // Cleared before the popup, so the next grant is not credited to this entry; the local
        // reference keeps the name readable.
        claimed_ = nullptr;
        main->showDIYNameReward(list, entry->getRewardName());
        return;
    }
    main->showAlertBox(kAlertInfo27, nullptr);
}
