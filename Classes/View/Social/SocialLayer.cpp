/*
 * Shows the social page as a fixed set of rows and leads from each to its own screen. A row index
 * is first translated into a kind, and title, picture, badge and touch action all follow from that
 * kind, so drawing and touching cannot disagree. Some touches switch screens at once, while others
 * ask the model for data and leave the switch to the post that announces it. The number of owed
 * shares is kept in the screen, read before the table is built and counted again after a share is
 * rewarded.
 */
#include "View/Social/SocialLayer.h"

#include "View/Home/ShareSnsLayer.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Social/SocialUnitNode.h"
#include "engine/core/Log.h"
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
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"

namespace {

// The kinds of rows 1 to 4; row 0 is always the friend requests.
constexpr int kOrder[] = {SocialLayer::kFriends, SocialLayer::kMailbox, SocialLayer::kTrophies, SocialLayer::kCoupon};
// Indexed by kind, not by row, so the order must follow the values of the kinds. Reordering the
// rows is done in kOrder alone.
const char* const kTitles[] = {kTitleFindFriend, kTitleMyFriends, kTitleReward,       kTitleRewardTarget,
                               kTitleSys,        kTitleCoupon,    kTitleInviteFriends};
// The mailbox and the trophy screen open on their second page.
constexpr int kMailboxPage = 2;
constexpr int kTrophyPage = 2;

Player* role()
{
    return MainGameModel::sharedMainGameModel()->getPlayer();
}

/// The role's flag behind the "new" badge of `kind`; false for kinds without one.
bool badgeOn(int kind)
{
    // Without a player no badge is lit.
    Player* me = role();
    if (me == nullptr) return false;
    switch (kind) {
        case SocialLayer::kRequests:
            return me->getHasFriendReq();
        case SocialLayer::kMailbox:
            return me->getHasReward();
        case SocialLayer::kTrophies:
            return me->getHasTrophyReward();
        case SocialLayer::kInvitations:
            return me->getHasApplyTrophyReward();
        default:
            return false;
    }
}

}  // namespace

SocialLayer::~SocialLayer()
{
    // Observers go first, so that no post can open a screen from a page being destroyed.
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(tableView_.get());
}

int SocialLayer::kindAt(int idx)
{
    // Row 0 has no place in kOrder, hence the shift by one: row 1 reads kOrder[0], the friends,
    // and row 4 reads kOrder[3], the coupon. An index of 5 or more, or a negative one, falls back
    // to the requests instead of reading outside the array.
    if (idx <= 0 || idx > static_cast<int>(sizeof kOrder / sizeof kOrder[0])) return kRequests;
    return kOrder[idx - 1];
}

int SocialLayer::countShares()
{
    return ShareSnsLayer::owedShares();
}

void SocialLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    ScreenTitle::setUp(this, ConfigDataModel::shareConfigDataModel()->getText(kTitleSocial), "HomeLayer",
                       "homeLayer.ccbi");
    // Must precede the table, whose cells read the count while they are drawn.
    shareCount_ = countShares();
    tableView_ = ScreenList::addTo(this, this, this);
    setTouchEnabled(false);
    loadLayerWithAction();
    eng::Notifications& centre = eng::Notifications::shared();
    // These posts finish what touchKind() starts: each of the first five opens the screen whose
    // data was asked for, and the last only refreshes the share count.
    centre.observe(this, &SocialLayer::openFriends, kPostFriendList);
    centre.observe(this, &SocialLayer::openRequests, kPostFriendRequestList);
    centre.observe(this, &SocialLayer::openMailbox, kPostRewardMailbox);
    centre.observe(this, &SocialLayer::openTrophies, kPostTrophyList);
    centre.observe(this, &SocialLayer::openInvitations, kPostInvitationList);
    centre.observe(this, &SocialLayer::resetSysCnt, kPostShareRewarded);
}

int SocialLayer::numberOfCellsInTableView(eng::TableView*)
{
    return kRowCount;
}

eng::Size SocialLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* SocialLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "socialUnitNode.ccbi");
    auto* row = dynamic_cast<SocialUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    // A cell without the expected row still goes back to the table, just unfilled.
    if (row == nullptr) return cell;
    const int kind = kindAt(idx);
    if (row->_nameLabel != nullptr) {
        row->_nameLabel->setText(ConfigDataModel::shareConfigDataModel()->getText(kTitles[kind]));
    }
    // Picture names count from 1 and kinds from 0, so kind 2 shows "social_3.png".
    if (row->_avatar != nullptr)
        (void)PictureUtil::showFrame(row->_avatar, eng::formatString("social_%d.png", kind + 1));
    // Only the share kind carries a number; the others pass 0.
    row->showBadges(badgeOn(kind), kind == kShare ? shareCount_ : 0);
    return cell;
}

void SocialLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    // Touches during the slide are dropped, so a second screen change cannot start from a moving
    // page.
    if (getIsMoving() || cell == nullptr) return;
    touchKind(kindAt(cell->index()));
}

void SocialLayer::touchKind(int kind)
{
    FriendModel* model = FriendModel::sharedFriendModel();
    switch (kind) {
        case kRequests:
            // A false result opens the screen right away. On true nothing more happens here, and
            // openRequests() runs when its post arrives. Friends and trophies below work the same
            // way.
            if (!model->lazyRequestList()) openRequests(nullptr);
            break;
        case kFriends:
            if (!model->lazyMyFriendList()) openFriends(nullptr);
            break;
        case kMailbox:
            // The page is set before the request because rewardList() takes no argument. There is
            // no direct opening in this case: the switch waits for the mailbox post.
            model->setRewardType(kMailboxPage);
            model->rewardList();
            break;
        case kTrophies:
            model->setTrophyType(kTrophyPage);
            if (!model->lazyTrophyList()) openTrophies(nullptr);
            break;
        case kShare:
            share();
            break;
        case kCoupon:
            switchTo("CouponLayer", "couponLayer.ccbi");
            break;
        case kInvitations:
            // Here too the screen opens only through the post, in openInvitations().
            model->applyTrophyList();
            break;
        default:
            break;
    }
}

void SocialLayer::share()
{
    ShareSnsLayer::offerOwedShare(shareCount_);
}

void SocialLayer::switchTo(const char* name, const char* ccbi)
{
    // Checked before the change begins, so a name without a built screen leaves the current page
    // in place.
    if (!CcbLoaderUtil::isBuilt(name)) {
        eng::log("SocialLayer: %s is not built yet; the page stays", name);
        return;
    }
    changeLayerWithAction(name, ccbi);
}

// The argument is ignored in all five open methods, which is why touchKind() may pass null.
void SocialLayer::openFriends(eng::Object*)
{
    switchTo("MyFriendsLayer", "myFriendsLayer.ccbi");
}

void SocialLayer::openRequests(eng::Object*)
{
    switchTo("FindFriendLayer", "findFriendLayer.ccbi");
}

void SocialLayer::openMailbox(eng::Object*)
{
    switchTo("RewardListLayer", "rewardListLayer.ccbi");
}

void SocialLayer::openTrophies(eng::Object*)
{
    switchTo("TrophyListLayer", "trophyListLayer.ccbi");
}

void SocialLayer::openInvitations(eng::Object*)
{
    switchTo("MyInvitationLayer", "myInvitationLayer.ccbi");
}

void SocialLayer::resetSysCnt(eng::Object*)
{
    // The member is updated even when no label can be, so a cell drawn later gets the new count
    // from it.
    shareCount_ = countShares();
    eng::TableView* table = tableView_.get();
    // Any link may be missing: the table is held weakly, and the row may have no visible cell at
    // the moment. Writing to the one label avoids reloading the whole table.
    eng::TableCell* cell = table != nullptr ? table->visibleCell(kShareCountRow) : nullptr;
    auto* row = cell != nullptr ? dynamic_cast<SocialUnitNode*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
    if (row != nullptr && row->_buyCountLabel != nullptr) row->_buyCountLabel->setText(std::to_string(shareCount_));
}
