/*
 * Shows the configured VIP levels as table rows and passes the touched one on. onNodeLoaded
 * gathers the rows to show in vipList_, which the table methods then index directly. A touch
 * stores the row's level in the shop model and switches to VipInfoLayer, which reads it there on
 * loading. The daily reward button just sends a request; its rewards return through the shared
 * reward notification.
 */
#include "View/Shop/VipLayer.h"

#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Shop/VipNode.h"
#include "View/TitleLayer.h"
#include "engine/core/Notifications.h"
#include "engine/ui/TableCell.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/Shop/VipData.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"

namespace {

int playerVipLevel()
{
    // A missing player counts as level 0, below the levels shown, so no row is marked.
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    return me != nullptr ? me->getVipLevel() : 0;
}

}  // namespace

VipLayer::~VipLayer()
{
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(tableView_.get());
}

void VipLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchEnabled(true);
    const bool fromHome = MainGameModel::sharedMainGameModel()->getIsFromHome();
    ScreenTitle::setUp(this, ScreenText::text(kTitleVip), fromHome ? "HomeLayer" : "ShopLayer",
                       fromHome ? "homeLayer.ccbi" : "shopLayer.ccbi");
    // Filled before the table is added, as the table asks this list for its rows. Table row 0 is
    // configuration row 1.
    vipList_ = eng::List::create();
    if (eng::List* rows = ConfigDataModel::shareConfigDataModel()->getVipArr()) {
        // The table's first row is level 0, which is no level to show.
        for (std::size_t i = 1; i < rows->size(); ++i) vipList_->push(rows->at(i));
    }
    tableView_ = ScreenList::addTo(this, this, this);
    loadLayerWithAction();
    eng::Notifications::shared().observe(this, &VipLayer::doGotReward, kPostRewardList);
}

eng::MenuSelector VipLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickReward", &VipLayer::onClickReward}});
}

int VipLayer::numberOfCellsInTableView(eng::TableView*)
{
    // The list is null until the layout has loaded; the table then has no rows.
    return static_cast<int>(vipList_ != nullptr ? vipList_->size() : 0);
}

eng::Size VipLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* VipLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "vipNode.ccbi");
    auto* row = dynamic_cast<VipNode*>(cell->childByTag(ScreenList::kRowTag));
    // The player's level is read again for each row, so a reload picks up a new VIP level.
    if (row != nullptr && idx >= 0) row->initWithVipData(vipList_->at<VipData>(idx), playerVipLevel());
    return cell;
}

void VipLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    auto* row = vipList_->at<VipData>(cell->index());
    if (row == nullptr) return;
    // Must come before the change of screen, because the new screen takes its level from here.
    ShopModel::sharedShopModel()->setChooseVipLevel(row->getVipLevel());
    changeLayerWithAction("VipInfoLayer", "vipInfoLayer.ccbi");
}

void VipLayer::onClickReward(eng::Object*)
{
    SocketClient::shareSocketClient()->sendData(kCmdVipDailyReward, RequestBody::withPlayerId());
}

void VipLayer::doGotReward(eng::Object* rewards)
{
    if (TitleLayer* bar = ScreenTitle::bar()) bar->setSwordEnable(true, false);
    ShopModel* shop = ShopModel::sharedShopModel();
    // The flags are cleared even when there is no main scene to show the rewards.
    shop->setHaveReward1(false);
    shop->setHaveReward2(false);
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->showVipReward(dynamic_cast<eng::List*>(rewards));
    }
}
