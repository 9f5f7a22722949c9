/*
 * Shows a short list of daily events and turns touches on its rows into server requests. Loading
 * the layout builds the table, with this layer as its data source and delegate, and registers for
 * three view posts. A touch never changes the screen here: it only sends a request, and the arena,
 * Nanban and five-monster screens open when their post arrives. The registrations hold for the
 * layer's whole life and end in its destructor.
 */
#include "View/WorldBoss/EventListLayer.h"

#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Stage/StageUnitNode.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/ui/TableCell.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/NanbanModel.h"
#include "models/WorldBoss/BossWindow.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"

namespace {
constexpr long kSecondsPerHour = 3600;
constexpr long kSecondsPerMinute = 60;
}  // namespace

EventListLayer::~EventListLayer()
{
    // The observers are registered with this layer's address, so they must go before it does; a
    // later post would otherwise call into a destroyed object.
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(tableView_.get());
}

std::string EventListLayer::bossRowDesc(long start, long end, long now)
{
    if (BossWindow::isOpen(start, end, now)) return ScreenText::text(kTextInfo133);
    // Both divisions drop the remainder. With 7800 s ahead the row says 2 hours; with 3540 s ahead
    // the hours come to 0, so it says 59 minutes; in the last minute it says 0.
    const long ahead = start - now;
    const long hours = ahead / kSecondsPerHour;
    if (hours < 1) {
        return eng::text::replaceFirst(ScreenText::text(kTextInfo143), "<min>",
                                       std::to_string(ahead / kSecondsPerMinute));
    }
    return eng::text::replaceFirst(ScreenText::text(kTextInfo89), "<hour>", std::to_string(hours));
}

void EventListLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    // The hub has no title buttons of its own.
    ScreenTitle::setUp(nullptr, ScreenText::text(kTitleDailyEvent), "HomeLayer", "homeLayer.ccbi");
    // Set before the table is made: the count starts at 0, and the table asks this layer for it.
    rowCount_ = kRowCount;
    tableView_ = ScreenList::addTo(this, this, this, 0, -1);
    loadLayerWithAction();
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &EventListLayer::doGotArenaView, kPostArenaView);
    centre.observe(this, &EventListLayer::doGotNanbanView, kPostNanbanView);
    // The Nanban model hears the view's answer only once it exists, and no
    // screen before this one makes it: made here, a view pushed while the
    // hub is shown opens the mode. It asks the server nothing.
    (void)NanbanModel::sharedNanbanModel();
    centre.observe(this, &EventListLayer::doGotFiveView, kPostFiveView);
}

int EventListLayer::numberOfCellsInTableView(eng::TableView*)
{
    return rowCount_;
}

eng::Size EventListLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* EventListLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "stageUnitNode.ccbi");
    // The row's content is found by its tag inside the cell. If it is missing or of another type,
    // the cell is returned as it is, since the table needs a cell in any case.
    auto* row = dynamic_cast<StageUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    if (row == nullptr) return cell;
    if (idx == kBossRow) {
        FriendModel* friends = FriendModel::sharedFriendModel();
        // Name and description are both written on each request for the cell, so a cell used
        // before for the other row keeps none of its text.
        row->initWithNameAndDesc(ScreenText::text(kTextInfo129),
                                 bossRowDesc(friends->getBossStartTime(), friends->getBossEndTime(),
                                             MainGameModel::sharedMainGameModel()->getServerTime()));
    } else if (idx == kStagesRow) {
        row->initWithNameAndDesc(ScreenText::text(kTextInfo130), ScreenText::text(kTextInfo132));
    }
    return cell;
}

void EventListLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    // A touch during the slide is dropped, so no request goes out from a screen that is still
    // coming or going.
    if (getIsMoving() || cell == nullptr) return;
    if (cell->index() == kBossRow) {
        // Outside the window the server has no boss to show.
        if (BossWindow::isOpenNow()) FriendModel::sharedFriendModel()->bossInfo();
    } else if (cell->index() == kStagesRow) {
        // The campaign model's answer opens the event stages.
        SocketClient::shareSocketClient()->sendData(kCmdActivityDungeons, RequestBody::withPlayerId());
    }
}

void EventListLayer::doGotArenaView(eng::Object*)
{
    // The post itself is the signal; the object that comes with it is not used, here or in the two
    // handlers below.
    changeLayerWithAction("ArenaLayer", "arenaLayer.ccbi");
}

void EventListLayer::doGotNanbanView(eng::Object*)
{
    changeLayerWithAction("NanbanLayer", "nanbanLayer.ccbi");
}

void EventListLayer::doGotFiveView(eng::Object*)
{
    changeLayerWithAction("FiveMonsterMainLayer", "fiveMonsterMainLayer.ccbi");
}
