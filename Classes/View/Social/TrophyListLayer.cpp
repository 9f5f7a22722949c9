/*
 * Lists one page of the friend model's goals, sends a claim for a touched row and rebuilds the
 * list once the claim is granted. A claim has two stages: the touch or the tutorial notes the
 * entry in claimedTask_ or claimedId_ and sends it, then doGetReward() acts on that note, because
 * it reads just a result byte from the answer. The table draws from rows_, so a change in the
 * model's lists becomes visible after refill() and a reload.
 */
#include "View/Social/TrophyListLayer.h"

#include <string>

#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Social/GoalRow.h"
#include "View/Social/SocialFriendUnitNode.h"
#include "View/Social/TrophyInfoLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/ui/TableCell.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/TrophyReward.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"

namespace {

void sendClaim(short command, int trophyId)
{
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, trophyId);
    SocketClient::shareSocketClient()->sendData(command, body);
}

}  // namespace

bool TrophyListLayer::init()
{
    // Made here because refill() clears the list without a null check and runs as soon as the
    // layout has loaded.
    rows_ = eng::List::create();
    return SlideInLayer::init();
}

TrophyListLayer::~TrophyListLayer()
{
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(tableView_.get());
}

bool TrophyListLayer::onDailyPage() const
{
    return FriendModel::sharedFriendModel()->getTrophyType() == kDailyPage;
}

void TrophyListLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    FriendModel* model = FriendModel::sharedFriendModel();
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    const int page = model->getTrophyType();
    const char* titleKey = kTitleRewardMession;
    if (page == kLevelMissionPage) {
        titleKey = kTitleRewardLevel;
        // Entering the page counts as having seen its rewards, so the flag of this page alone is
        // lowered; the other two pages keep theirs.
        if (role != nullptr) role->setHasLevelReward(false);
    } else if (page == kDailyPage) {
        titleKey = kTitleRewardMessionDaily;
        if (role != nullptr) role->setHasTrophyDailyReward(false);
    } else if (role != nullptr) {
        role->setHasTrophyReward(false);
    }
    title_ = ScreenText::text(titleKey);
    const char* backName = "SocialLayer";
    const char* backCcbi = "socialLayer.ccbi";
    // The reward list takes precedence over the home screen when both flags are set. Its flag
    // serves one visit and is lowered here, so that the next entry from elsewhere does not return
    // to the reward list; the home flag is just read.
    if (model->getIsFromAllRewardList()) {
        model->setIsFromAllRewardList(false);
        backName = "AllRewardLayer";
        backCcbi = "allRewardLayer.ccbi";
    } else if (MainGameModel::sharedMainGameModel()->getIsFromHome()) {
        backName = "HomeLayer";
        backCcbi = "homeLayer.ccbi";
    }
    ScreenTitle::setUp(this, title_, backName, backCcbi);
    model->clearNew();
    // Filled before the table is made, so that the table's first row count and cells already
    // belong to this page.
    refill();
    tableView_ = ScreenList::addTo(this, this, this);
    observeCommand(this, kCmdClaimTrophy, &TrophyListLayer::doGetReward);
    observeCommand(this, kCmdClaimDailyTrophy, &TrophyListLayer::doGetReward);
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &TrophyListLayer::showRewards, kPostRewardList);
    centre.observe(this, &TrophyListLayer::guideSelect, guideStepName(53));
    SlideInLayer::onNodeLoaded(node, loader);
}

eng::List* TrophyListLayer::shownList() const
{
    FriendModel* model = FriendModel::sharedFriendModel();
    switch (model->getTrophyType()) {
        case kLevelMissionPage:
            return model->getLevelMessionList();
        case kDailyPage:
            return model->getDailyTrophyList();
        default:
            return model->getTrophyList();
    }
}

// Copies the entries rather than keeping the model's list, so row indexes stay matched to the
// drawn cells while the model's lists change. A page without a list gives an empty table.
void TrophyListLayer::refill()
{
    rows_->clear();
    if (eng::List* shown = shownList()) {
        for (eng::Object* o : *shown) rows_->push(o);
    }
}

int TrophyListLayer::numberOfCellsInTableView(eng::TableView*)
{
    return static_cast<int>(rows_->size());
}

eng::Size TrophyListLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(320, 55);
}

eng::TableCell* TrophyListLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "socialFriendUnitNode.ccbi");
    auto* row = dynamic_cast<SocialFriendUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    eng::Object* entry = rows_->at<eng::Object>(static_cast<std::size_t>(idx));
    // The entry's own type picks the row's look, not the page number. An entry of neither type
    // leaves the row as its layout made it.
    if (auto* task = dynamic_cast<ActiveReward*>(entry)) {
        GoalRow::ofTask(*task).showOn(row);
    } else if (auto* trophy = dynamic_cast<TrophyReward*>(entry)) {
        GoalRow::ofTrophy(*trophy).showOn(row);
    }
    return cell;
}

void TrophyListLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr || cell->index() < 0) return;
    eng::Object* entry = rows_->at<eng::Object>(static_cast<std::size_t>(cell->index()));
    if (auto* task = dynamic_cast<ActiveReward*>(entry)) {
        // Entry type and page must agree, because doGetReward() later chooses between the two
        // claim notes by the page.
        if (!onDailyPage() || !task->getIsGetAble()) return;
        // The reference keeps the task alive until the answer arrives, even if the model drops it
        // from its list meanwhile.
        claimedTask_ = task;
        sendClaim(kCmdClaimDailyTrophy, task->getTrophyId());
    } else if (auto* trophy = dynamic_cast<TrophyReward*>(entry)) {
        if (onDailyPage() || !trophy->getIsGetAble()) return;
        claimTrophy(trophy->getTrophyId());
    }
}

void TrophyListLayer::claimTrophy(int trophyId)
{
    claimedId_ = trophyId;
    sendClaim(kCmdClaimTrophy, trophyId);
}

// Works on the model's list itself, not on rows_, and does not wait for the slide to end as a
// touch does. It shares claimTrophy() with the touch, so the answer is handled in the same way.
void TrophyListLayer::guideSelect(eng::Object*)
{
    // The daily page's tasks are claimed with their own command.
    if (onDailyPage()) return;
    eng::List* shown = shownList();
    if (shown == nullptr || shown->empty()) return;
    auto* first = shown->at<TrophyReward>(0);
    if (first == nullptr || !first->getIsGetAble()) return;
    claimTrophy(first->getTrophyId());
}

void TrophyListLayer::doGetReward(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    unsigned char result = 0;
    // An unreadable answer or a 0 ends here, with the lists and the drawn rows unchanged.
    if (body == nullptr || !ParseUtil::readByte(*body, result) || result == 0) return;
    FriendModel* model = FriendModel::sharedFriendModel();
    if (onDailyPage()) {
        // An answer with no noted claim changes nothing, so a repeated one cannot count a second
        // point.
        if (!claimedTask_) return;
        model->getDailyTrophyList()->removeFirst(claimedTask_.get());
        claimedTask_ = nullptr;
        // The point is added locally, without waiting for a new total. The bar is refreshed
        // afterwards because its left text contains this number.
        model->setDailyTrophyProgress(model->getDailyTrophyProgress() + 1);
        if (TitleLayer* bar = ScreenTitle::bar()) bar->updateSwordMenu();
    } else {
        if (claimedId_ == 0) return;
        eng::List* states = model->getTrophyListData();
        TrophyReward* state = nullptr;
        // For a claim of trophy 7 the loop looks for a state with id 7. If there is none, one is
        // created with that id and added, then marked as claimed below, and claimedId_ goes back
        // to 0.
        for (eng::Object* o : *states) {
            auto* candidate = static_cast<TrophyReward*>(o);
            if (candidate->getTrophyId() == claimedId_) {
                state = candidate;
                break;
            }
        }
        // A trophy claimable through its kind's progress alone has no state of
        // its own yet: without one the merge would offer it again.
        if (state == nullptr) {
            state = TrophyReward::create();
            state->setTrophyId(claimedId_);
            states->push(state);
        }
        state->setIsGot(true);
        claimedId_ = 0;
    }
    // The order matters: the merge rebuilds the model's lists from the changed states, refill()
    // copies the result, and the reload draws it. Reloading earlier would show the claimed row
    // again.
    model->getAllTrophyFromData();
    refill();
    if (eng::TableView* table = tableView_.get()) table->reload();
}

void TrophyListLayer::showRewards(eng::Object* rewards)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    auto* list = dynamic_cast<eng::List*>(rewards);
    if (main == nullptr || list == nullptr) return;
    main->showDIYNameReward(list, eng::Text::create(title_));
}

const char* TrophyListLayer::textLeftInfoLabel()
{
    // The text is kept in a member because the returned pointer must outlive this call; a local
    // string would be gone by then. The right button's caption is held for the same reason.
    leftInfo_ = eng::formatString("%s%d", ScreenText::text(kTextInfo205).c_str(),
                                  FriendModel::sharedFriendModel()->getDailyTrophyProgress());
    return leftInfo_.c_str();
}

const char* TrophyListLayer::textRightMenuItemLabel()
{
    if (!onDailyPage()) return nullptr;
    rightLabel_ = ScreenText::text(kTextInfo204);
    return rightLabel_.c_str();
}

void TrophyListLayer::onClickRight()
{
    if (onDailyPage()) (void)TrophyInfoLayer::open();
}
