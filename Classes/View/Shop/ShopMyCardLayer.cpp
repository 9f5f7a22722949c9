/*
 * Shows a two-row list of payment choices and reports how the deposit ended. Loading the layout
 * sets the title, attaches the table and subscribes to the deposit answer. The table then asks
 * back for row count, size and cells, and a touch hands the row's index to AndroidUtils. The
 * result does not return through that call but arrives later in doGameDeposit, which turns it into
 * an alert.
 */
#include "View/Shop/ShopMyCardLayer.h"

#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Shop/ShopNode.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/ui/TableCell.h"
#include "models/ConfigDataModel.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "scenes/BaseController.h"
#include "util/AndroidUtils.h"
#include "util/GameConstants.h"

namespace {

constexpr const char* kTitle = "MyCard購買元寶";
constexpr const char* kRowLabels[ShopMyCardLayer::kRows] = {"MYCARD點數卡", "MYCARD線上購點"};
constexpr const char* kRowIcon = "shop_1.png";

void tell(const std::string& message)
{
    // The message is dropped when no scene is running.
    if (auto* scene = BaseController::running()) scene->showAlertBox(message.c_str(), nullptr);
}

}  // namespace

ShopMyCardLayer::~ShopMyCardLayer()
{
    // The subscription made in onNodeLoaded must end here, or a later answer would call a
    // destroyed screen.
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(tableView_.get());
}

void ShopMyCardLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    ScreenTitle::setUp(this, kTitle, "ShopLayer", "shopLayer.ccbi");
    tableView_ = ScreenList::addTo(this, this, this);
    SlideInLayer::onNodeLoaded(node, loader);
    observeCommand(this, kCmdDeposit, &ShopMyCardLayer::doGameDeposit);
}

int ShopMyCardLayer::numberOfCellsInTableView(eng::TableView*)
{
    return kRows;
}

eng::Size ShopMyCardLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* ShopMyCardLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "shopNode.ccbi");
    auto* row = dynamic_cast<ShopNode*>(cell->childByTag(ScreenList::kRowTag));
    // The index check guards kRowLabels; a cell without a ShopNode is returned unfilled.
    if (row != nullptr && idx >= 0 && idx < kRows)
        row->initWithText(eng::SpriteFrames::shared().find(kRowIcon), kRowLabels[idx]);
    return cell;
}

void ShopMyCardLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    AndroidUtils::sharedAndroidUtils()->openMyCard(cell->index());
}

void ShopMyCardLayer::doGameDeposit(eng::Object* body)
{
    const DepositAnswer& answer = ShopModel::sharedShopModel()->takeDeposit(body);
    if (!answer.whole) return;
    if (answer.credited) {
        // With 300 gold credited, "<count>" in the alert text becomes "300".
        tell(eng::text::replaceFirst(ConfigDataModel::shareConfigDataModel()->getAlertInfo(kAlertInfo11), "<count>",
                                     std::to_string(answer.gold)));
    } else if (answer.reason == "0" || answer.reason == "-1") {
        tell(ConfigDataModel::shareConfigDataModel()->getAlertInfo(kAlertInfo12));
    }
}
