/*
 * Shows the friend model's events as a table and hands a tapped one to the platform side. Loading
 * sets up the title bar, counts the list once and builds the table, which then calls back for the
 * number, size and content of its rows. A cell and its event are linked by the row index alone,
 * looked up in the model's list at each use. The right button just sends a request; the switch of
 * screens waits for the posted arrival.
 */
#include "View/Home/EventLayer.h"

#include "View/Home/EventNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/ui/TableCell.h"
#include "models/FriendModel.h"
#include "models/ModelPosts.h"
#include "models/Social/ActiveReward.h"
#include "util/AndroidUtils.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {

eng::List* events()
{
    return FriendModel::sharedFriendModel()->getEventList();
}

}  // namespace

EventLayer::~EventLayer()
{
    // The notification centre and the table both refer back to this object, so both ties are cut
    // before it goes.
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(tableView_.get());
}

void EventLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    ScreenTitle::setUp(this, ScreenText::text(kTitleEvent), "HomeLayer", "homeLayer.ccbi");
    if (TitleLayer* bar = ScreenTitle::bar()) {
        bar->setVisible(true);
        bar->setIsLayerVisible(true);
    }
    eng::List* list = events();
    // Counted before the table is added, because numberOfCellsInTableView answers from this field
    // alone; a null list gives 0 rows.
    rowCount_ = list != nullptr ? static_cast<int>(list->size()) : 0;
    tableView_ = ScreenList::addTo(this, this, this);
    setTouchEnabled(false);
    loadLayerWithAction();
    eng::Notifications::shared().observe(this, &EventLayer::doGetList, kPostEventRewardList);
}

int EventLayer::numberOfCellsInTableView(eng::TableView*)
{
    return rowCount_;
}

eng::Size EventLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* EventLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "eventNode.ccbi");
    auto* row = dynamic_cast<EventNode*>(cell->childByTag(ScreenList::kRowTag));
    eng::List* list = events();
    if (row != nullptr && list != nullptr && idx >= 0) row->showEvent(list->at<ActiveReward>(idx));
    return cell;
}

void EventLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    eng::List* list = events();
    auto* event = list != nullptr ? list->at<ActiveReward>(cell->index()) : nullptr;
    if (event != nullptr) AndroidUtils::sharedAndroidUtils()->openWebbox(event->getTrophyId());
}

void EventLayer::doGetList(eng::Object*)
{
    changeLayerWithAction("EventRewardLayer", "eventRewardLayer.ccbi");
}

const char* EventLayer::textRightMenuItemLabel()
{
    // Held in a member because the returned pointer has to outlive this call; the next call may
    // invalidate it.
    rightCaption_ = ScreenText::text(kTitleEventReward);
    return rightCaption_.c_str();
}

void EventLayer::onClickRight()
{
    FriendModel::sharedFriendModel()->eventRewardList();
}
