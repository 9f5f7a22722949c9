/*
 * Fills a small table whose rows lead to two lists, and opens each list when its data is there
 * rather than at the touch itself. Touching the tower row sends a request and stops; the handler
 * of the answer changes the layer, and it serves the server's push as well. The DLD row opens its
 * list directly when the model has one, otherwise the model's notification opens it. The handlers
 * are registered once the layout has loaded.
 */
#include "View/Musou/MusouIndexLayer.h"

#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Stage/StageUnitNode.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/ui/TableCell.h"
#include "models/ModelPosts.h"
#include "models/MusouModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/AudioUtil.h"
#include "util/GameConstants.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"

MusouIndexLayer::~MusouIndexLayer()
{
    // The registrations name this object as the receiver, so they must go before it does; a later
    // post would call into a destroyed layer.
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(table_);
}

void MusouIndexLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    ScreenTitle::setUp(this, ScreenText::text(kTitleMusouMain), "HomeLayer", "homeLayer.ccbi");
    // Set before the table is added, because the table takes its row count from here; until then
    // the count is 0.
    rowCount_ = kRowCount;
    table_ = ScreenList::addTo(this, this, this);
    SlideInLayer::onNodeLoaded(node, loader);
    observeCommand(this, kCmdTowerList, &MusouIndexLayer::doTowerList);
    observeCommand(this, kCmdTowerListPush, &MusouIndexLayer::doTowerList);
    eng::Notifications::shared().observe(this, &MusouIndexLayer::doGotDldList, kPostDldList);
}

int MusouIndexLayer::numberOfCellsInTableView(eng::TableView*)
{
    return rowCount_;
}

eng::Size MusouIndexLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* MusouIndexLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "stageUnitNode.ccbi");
    auto* row = dynamic_cast<StageUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    // A cell without the expected row node goes back unfilled, so the table still gets a cell.
    if (row == nullptr) return cell;
    if (idx == kTowerRow) {
        row->initWithNameAndDesc(ScreenText::text(kTitleMusou), ScreenText::text(kTextInfo200));
    } else if (idx == kDldRow) {
        row->initWithNameAndDesc(ScreenText::text(kTitleDld), ScreenText::text(kTextInfo201));
    }
    return cell;
}

void MusouIndexLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    if (cell->index() == kTowerRow) {
        AudioUtil::sharedAudioUtil()->playTouchSound();
        SocketClient::shareSocketClient()->sendData(kCmdTowerList, RequestBody::withPlayerId());
    } else if (cell->index() == kDldRow) {
        // With no list yet the model asks for one, and "got54" opens it.
        if (!MusouModel::sharedMusouModel()->lazyDldList()) changeLayerWithAction("DLDLayer", "dLDLayer.ccbi");
    }
}

void MusouIndexLayer::doTowerList(eng::Object* body)
{
    auto* answer = dynamic_cast<eng::Text*>(body);
    if (answer == nullptr) return;
    // Other observers read the same answer.
    eng::Ref<eng::Text> copy = answer->clone();
    // The model is filled before the layer changes, because MusouListLayer builds its rows from
    // the model's tower list while its layout loads.
    MusouModel::sharedMusouModel()->processTowerList(copy.get());
    changeLayerWithAction("MusouListLayer", "musouListLayer.ccbi", true);
}

void MusouIndexLayer::doGotDldList(eng::Object*)
{
    changeLayerWithAction("DLDLayer", "dLDLayer.ccbi");
}
