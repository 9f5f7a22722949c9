/*
 * Lists the towers that aren't locked, in reverse order of the model's list, and handles a touch
 * by the tower's status. An open tower leads straight to the ready screen. A passed one requests
 * its occupy data first, and the next screen opens once the model has parsed the answer. The
 * chosen tower is handed on through the model, not through the layer change.
 */
#include "View/Musou/MusouListLayer.h"

#include "View/Musou/MusouNpcNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/ui/TableCell.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Musou/Tower.h"
#include "models/MusouModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/BodyWriter.h"
#include "util/GameConstants.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"

namespace {
MusouModel* model()
{
    return MusouModel::sharedMusouModel();
}

int musouPoints()
{
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    PlayerAsset* assets = me != nullptr ? me->getPlayerAsset() : nullptr;
    return assets != nullptr ? assets->getMusouPoint() : 0;
}
}  // namespace

MusouListLayer::~MusouListLayer()
{
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(table_);
}

void MusouListLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    ScreenTitle::setUp(this, ScreenText::text(kTitleMusou), "MusouIndexLayer", "musouIndexLayer.ccbi");
    // Row numbers are indexes into this filtered list, not into the model's, for drawing and for
    // touches alike. It is filled once here, so a later status change doesn't add or drop rows.
    towerList = eng::List::create();
    eng::List* towers = model()->getTowerInfoList();
    // The index is unsigned, so the loop counts down to 1 and reads i - 1: three towers are
    // visited as 2, 1, 0, and an empty list runs no round.
    for (std::size_t i = towers->size(); i > 0; --i) {
        auto* tower = towers->at<Tower>(i - 1);
        if (tower != nullptr && tower->getTowerStatus() != Tower::kLocked) towerList->push(tower);
    }
    // Added after the list is filled, because the table takes its row count and contents from it.
    table_ = ScreenList::addTo(this, this, this);
    SlideInLayer::onNodeLoaded(node, loader);
    observeCommand(this, kCmdTowerOccupyInfo, &MusouListLayer::doTowerOccupyInfo);
    observeCommand(this, kCmdTowerOccupyPush, &MusouListLayer::doTowerOccupyInfo);
    eng::Notifications::shared().observe(this, &MusouListLayer::doGotDldList, kPostDldList);
}

int MusouListLayer::numberOfCellsInTableView(eng::TableView*)
{
    // The list is null until the layout has loaded, and the table is then told of no rows.
    return static_cast<int>(towerList ? towerList->size() : 0);
}

eng::Size MusouListLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* MusouListLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "musouNpcNode.ccbi");
    if (auto* row = dynamic_cast<MusouNpcNode*>(cell->childByTag(ScreenList::kRowTag)))
        row->initWithTower(towerList->at<Tower>(static_cast<std::size_t>(idx)));
    return cell;
}

void MusouListLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr || !towerList) return;
    Tower* tower = towerList->at<Tower>(static_cast<std::size_t>(cell->index()));
    if (tower == nullptr) return;
    if (tower->getTowerStatus() == Tower::kPassed) {
        // The body is the player's part followed by the tower id. The screen stays until
        // doTowerOccupyInfo has the answer.
        SocketClient::shareSocketClient()->sendData(
            kCmdTowerOccupyInfo, BodyWriter().raw(RequestBody::withPlayerId()).i32(tower->getTowerId()));
        // Set without waiting for the answer, so the choice is in place when the next screen
        // opens.
        model()->setChooseTower(tower);
        model()->setFightTower(tower->getTowerData());
    } else if (tower->getTowerStatus() == Tower::kOpen) {
        // MusouLayer takes a non-zero position as occupy mode, so one left from an earlier attack
        // would bring up the wrong kind of fight.
        model()->setFightOccupyPos(0);
        model()->setChooseTower(tower);
        model()->setFightTower(tower->getTowerData());
        changeLayerWithAction("MusouReadyLayer", "musouReadyLayer.ccbi");
    }
}

void MusouListLayer::onClickLeftInfo()
{
    model()->setBuyPointType(2);
    model()->setNeedBFCnt(0);
    changeLayerWithAction("DLDPointLayer", "dLDPointLayer.ccbi");
}

const char* MusouListLayer::textLeftInfoLabel()
{
    // The caption is kept in a member because the caller gets a bare pointer into it. The pointer
    // holds until the next call rebuilds the text; a local string would be gone on return.
    leftCaption_ = eng::formatString("%s%d", ScreenText::text(kTextInfo51).c_str(), musouPoints());
    return leftCaption_.c_str();
}

void MusouListLayer::menuDelegate(int tag)
{
    if (tag != kDldEntry) return;
    // A true result means the list has been asked for and isn't there yet; doGotDldList changes
    // the layer when it comes.
    if (!model()->lazyDldList()) changeLayerWithAction("DLDLayer", "dLDLayer.ccbi");
}

void MusouListLayer::doTowerOccupyInfo(eng::Object* body)
{
    auto* answer = dynamic_cast<eng::Text*>(body);
    if (answer == nullptr) return;
    // The model may read the same answer after a won position.
    eng::Ref<eng::Text> copy = answer->clone();
    // A cut body would show held positions as free.
    if (!model()->processMusouPlayer(copy.get())) return;
    changeLayerWithAction("MusouPlayerLayer", "musouPlayerLayer.ccbi");
}

void MusouListLayer::doGotDldList(eng::Object*)
{
    changeLayerWithAction("DLDLayer", "dLDLayer.ccbi");
}
