/*
 * Lists the kinds of reward in a table and leads from a touched row to the screen for it. A touch
 * usually just sends a request through the friend or shop model; the notification posted when the
 * list arrives runs one of the open methods, and these go through switchTo to change the screen.
 * The marks are read from the role's flags whenever a cell is built, while the number of shares
 * owed is kept in sysTotal_ and refreshed by its own notification.
 */
#include "View/Home/AllRewardLayer.h"

#include <string>

#include "View/Home/ShareSnsLayer.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Social/SocialUnitNode.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableCell.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/ShopModel.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"

namespace {

// The fixed look of a row: the key of its title text and the frame of its icon.
struct RowLook {
    const char* title;
    const char* icon;
};

// Indexed directly by the Row enum, so the entries must stay in the enum's order. A new Row value
// needs its entry at the same position, since the array takes its size from kRowCount and an entry
// left out would be null pointers.
constexpr RowLook kRows[AllRewardLayer::kRowCount] = {
    {kTitleRewardSign, "reward_new3.png"},
    {kTitleReward, "social_3.png"},
    {kTitleRewardMessionDaily, "reward_new2.png"},
    {kTitleRewardMession, "social_4.png"},
    {kTitleRewardLevel, "reward_new1.png"},
    {kTitleEventReward, "baox3.png"},
    {kTitleTreasure, "shop_6.png"},
    {kTitleFragment, "shop_7.png"},
    {kTitleSys, "social_5.png"},
};
// The social rewards open on their second page; the missions by kind.
constexpr int kSocialRewardPage = 2;
// The three mission kinds are handed to setTrophyType before the list is opened; daily missions
// have their own request, the other two share one.
constexpr int kDailyMissions = 1;
constexpr int kMissions = 2;
constexpr int kLevelMissions = 3;
// Compared with the friend model's reward type in openRewardList to tell the sign-in list from the
// social rewards.
constexpr int kSignPage = 1;

Player* role()
{
    return MainGameModel::sharedMainGameModel()->getPlayer();
}

}  // namespace

AllRewardLayer::~AllRewardLayer()
{
    eng::Notifications::shared().forgetAll(this);
    // The table was set up with this page in addTo, so it is released through ScreenList while the
    // page still exists.
    ScreenList::release(tableView_.get());
}

bool AllRewardLayer::isMarked(int row)
{
    Player* me = role();
    // Before there is a role, no row is marked.
    if (me == nullptr) return false;
    switch (row) {
        case kSign:
            return me->getHasRewardSign();
        case kSocialReward:
            return me->getHasReward();
        case kDailyMission:
            return me->getHasTrophyDailyReward();
        case kMission:
            return me->getHasTrophyReward();
        case kLevelReward:
            return me->getHasLevelReward();
        case kEventReward:
            return me->getHasEventReward();
        default:
            // Treasures, fragments and shares have no flag here; the share row shows its count
            // from sysTotal_ instead.
            return false;
    }
}

void AllRewardLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    ScreenTitle::setUp(this, ScreenText::text(kTitleRewardAll), "HomeLayer", "homeLayer.ccbi");
    // Taken before the table is added, because tableCellAtIndex reads sysTotal_ for the share row.
    sysTotal_ = ShareSnsLayer::owedShares();
    tableView_ = ScreenList::addTo(this, this, this);
    setTouchEnabled(false);
    loadLayerWithAction();
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &AllRewardLayer::openRewardList, kPostRewardMailbox);
    // Ordinary and daily missions end on the same screen, so both notifications run openTrophies;
    // the type set in touchRow tells the kinds apart.
    centre.observe(this, &AllRewardLayer::openTrophies, kPostTrophyList);
    centre.observe(this, &AllRewardLayer::openTrophies, kPostDailyTrophyList);
    centre.observe(this, &AllRewardLayer::openEventRewards, kPostEventRewardList);
    centre.observe(this, &AllRewardLayer::openTreasures, kPostTreasureList);
    centre.observe(this, &AllRewardLayer::openFragments, kPostFragmentList);
    centre.observe(this, &AllRewardLayer::resetSysCnt, kPostShareRewarded);
    centre.observe(this, &AllRewardLayer::reloadRows, kPostSignedIn);
}

int AllRewardLayer::numberOfCellsInTableView(eng::TableView*)
{
    return kRowCount;
}

eng::Size AllRewardLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* AllRewardLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "socialUnitNode.ccbi");
    auto* row = dynamic_cast<SocialUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    // The cell is returned even when it cannot be filled, so the table still gets one for the
    // index it asked for.
    if (row == nullptr || idx < 0 || idx >= kRowCount) return cell;
    ScreenText::setText(row->_nameLabel, ScreenText::text(kRows[idx].title));
    if (row->_avatar != nullptr) (void)PictureUtil::showFrame(row->_avatar, kRows[idx].icon);
    // Both values are passed for every row, false and 0 included, so a cell taken over from
    // another row does not keep that row's badges.
    row->showBadges(isMarked(idx), idx == kShare ? sysTotal_ : 0);
    return cell;
}

void AllRewardLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    // Touches are dropped while the page is sliding, so a row cannot start a second screen change
    // during the first.
    if (getIsMoving() || cell == nullptr) return;
    touchRow(cell->index());
}

void AllRewardLayer::touchRow(int row)
{
    FriendModel* friends = FriendModel::sharedFriendModel();
    switch (row) {
        case kSign:
            // The friend model opens the sign-in board itself, at once or
            // when its state arrives.
            (void)friends->lazySign(true);
            break;
        case kSocialReward:
            // The type has to be set before the request: openRewardList reads it back when the
            // answer is posted, and 2 leads to RewardListLayer while 1 would lead to the sign-in
            // list.
            friends->setRewardType(kSocialRewardPage);
            friends->rewardList();
            break;
        case kDailyMission:
            friends->setTrophyType(kDailyMissions);
            friends->dailyTrophyList();
            break;
        case kMission:
        case kLevelReward:
            // The two rows differ only in the type: kMission sets 2 and kLevelReward sets 3.
            friends->setTrophyType(row == kMission ? kMissions : kLevelMissions);
            // False means there is no notification to wait for, so the screen opens at once; on
            // true, kPostTrophyList opens it later.
            if (!friends->lazyTrophyList()) openTrophies(nullptr);
            break;
        case kEventReward:
            friends->eventRewardList();
            break;
        case kTreasure:
            ShopModel::sharedShopModel()->treasureList();
            break;
        case kFragment:
            ShopModel::sharedShopModel()->fragmentList();
            break;
        case kShare:
            ShareSnsLayer::offerOwedShare(sysTotal_);
            break;
        default:
            break;
    }
}

void AllRewardLayer::switchTo(const char* name, const char* ccbi)
{
    // Marks the friend model before the change begins, so the mark is in place when the next
    // screen loads.
    FriendModel::sharedFriendModel()->setIsFromAllRewardList(true);
    if (!CcbLoaderUtil::isBuilt(name)) {
        eng::log("AllRewardLayer: %s is not built yet; the page stays", name);
        return;
    }
    MainGameController* main = MainGameController::sharedMainGameController();
    // The change starts from the layer the main scene shows at this moment, as the answer may
    // arrive after the touch by some time. This page does it itself when there is no main scene or
    // its layer is not a BaseLayer.
    auto* current = main != nullptr ? dynamic_cast<BaseLayer*>(main->getCurLayer()) : nullptr;
    (current != nullptr ? current : this)->changeLayerWithAction(name, ccbi);
}

void AllRewardLayer::openRewardList(eng::Object*)
{
    if (FriendModel::sharedFriendModel()->getRewardType() == kSignPage) {
        // Reached when something else has set the reward type to 1; the social row of this page
        // sets 2.
        switchTo("RewardListSignLayer", "rewardListSignLayer.ccbi");
    } else {
        switchTo("RewardListLayer", "rewardListLayer.ccbi");
    }
}

void AllRewardLayer::openTrophies(eng::Object*)
{
    switchTo("TrophyListLayer", "trophyListLayer.ccbi");
}

void AllRewardLayer::openEventRewards(eng::Object*)
{
    switchTo("EventRewardLayer", "eventRewardLayer.ccbi");
}

void AllRewardLayer::openTreasures(eng::Object*)
{
    switchTo("TreasureLayer", "treasureLayer.ccbi");
}

void AllRewardLayer::openFragments(eng::Object*)
{
    switchTo("FragmentLayer", "fragmentLayer.ccbi");
}

void AllRewardLayer::resetSysCnt(eng::Object*)
{
    sysTotal_ = ShareSnsLayer::owedShares();
    eng::TableView* table = tableView_.get();
    // Only a cell now on screen can be written to. A share row that is scrolled out gets the new
    // count from sysTotal_ when tableCellAtIndex builds it again.
    eng::TableCell* cell = table != nullptr ? table->visibleCell(kShare) : nullptr;
    auto* row = cell != nullptr ? dynamic_cast<SocialUnitNode*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
    if (row != nullptr) ScreenText::setText(row->_buyCountLabel, std::to_string(sysTotal_));
}

void AllRewardLayer::reloadRows(eng::Object*)
{
    // The table is held weakly, so it may be gone; reloading asks isMarked again for the rows
    // shown.
    if (eng::TableView* table = tableView_.get()) table->reload();
}
