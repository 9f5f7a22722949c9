/*
 * Shows the shop's main list and sends each row where it belongs. Gold and card draw open their
 * screens at once; treasure, fragment, VIP and the mystery shop first ask the server, and the
 * doGot methods change the screen when the matching post arrives. Remaining rows sell a single
 * item through an alert, whose OK sends the purchase that doShopBuy completes. rows_ is a trimmed
 * copy of the configured cells, so code must go by a row's key id, not its position. chosenItem_
 * and awaitingPurchase_ carry the purchase from alert to answer.
 */
#include "View/Shop/ShopLayer.h"

#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Shop/ShopNode.h"
#include "View/TitleLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/ui/TableCell.h"
#include "models/CellInfo.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/Shop/ShopItemData.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/AnswerBody.h"
#include "util/BodyWriter.h"
#include "util/GameConstants.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

// The key ids of the rows of "shop_dict"; a row's shop id is its key id + 1.
constexpr int kGoldRow = 0;
// The treasure, fragment and VIP rows are matched by key id in tableCellTouched, while
// kFragmentRow also serves as a position in the untrimmed list.
constexpr int kCardDrawRow = 1;
constexpr int kTreasureRow = 5;
constexpr int kFragmentRow = 6;
constexpr int kVipRow = 7;
// The single items that raise the role's action points and bag space; any
// other single item raises its friend slots.
constexpr int kActionPointItem = 107;
// Both values are item sequence ids, compared with chosenItem_, and not shop ids.
constexpr int kBagItem = 108;
constexpr int kBought = 1;
constexpr int kOneButton = 1;
constexpr int kTwoButtons = 2;

Player* role()
{
    return MainGameModel::sharedMainGameModel()->getPlayer();
}

// Without a player it counts as closed, so the fragment row and the mystery shop button stay
// hidden.
bool fullEdition()
{
    const Player* me = role();
    return me != nullptr && me->getVersionSuperIO();
}

bool vipScreensOpen()
{
    const Player* me = role();
    return me != nullptr && me->getQuindleSuperIO();
}

void alert(const char* text, int type, AlertBoxDelegate* delegate)
{
    if (MainGameController* main = MainGameController::sharedMainGameController())
        main->showAlertBox(text, type, delegate);
}

}  // namespace

ShopLayer::~ShopLayer()
{
    // The observers registered in onNodeLoaded point at this object and must go before it does.
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(table_);
}

void ShopLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    setTouchEnabled(true);
    ScreenTitle::setUp(this, ScreenText::text(kTitleShop), "HomeLayer", "homeLayer.ccbi");
    eng::List* cells = ConfigDataModel::shareConfigDataModel()->getShopCellDataArr();
    // A snapshot, because the removal below would otherwise shorten the configuration's own list
    // and lose the row for later visits.
    rows_ = cells != nullptr ? cells->snapshot() : eng::List::create();
    // Removes by position, so the cells must still be in key id order here. It also has to come
    // before the table is added, which draws its rows from rows_.
    if (!fullEdition() && rows_->size() > static_cast<std::size_t>(kFragmentRow)) rows_->removeAt(kFragmentRow);
    table_ = ScreenList::addTo(this, this, this);
    SlideInLayer::onNodeLoaded(node, loader);
    // The title button blinks only when the mystery shop is both available to this player and
    // open.
    if (fullEdition() && ShopModel::sharedShopModel()->getMysteryShopOpen()) {
        if (TitleLayer* bar = ScreenTitle::bar()) bar->blinkBtn();
    }
    observeCommand(this, kCmdShopBuy, &ShopLayer::doShopBuy);
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &ShopLayer::guideSelect, guideStepName(29));
    centre.observe(this, &ShopLayer::doGotVip, kPostVipInfo);
    centre.observe(this, &ShopLayer::doGotTreasureList, kPostTreasureList);
    centre.observe(this, &ShopLayer::doGotFragmentList, kPostFragmentList);
    centre.observe(this, &ShopLayer::doGotMysteryShop, kPostMysteryShop);
}

int ShopLayer::numberOfCellsInTableView(eng::TableView*)
{
    const int count = static_cast<int>(rows_ ? rows_->size() : 0);
    // Hides the last row when the VIP screens are closed, which relies on VIP being last in rows_.
    // With 8 rows, 7 are shown; an empty list stays at 0 instead of going to -1.
    return vipScreensOpen() || count == 0 ? count : count - 1;
}

eng::Size ShopLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* ShopLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "shopNode.ccbi");
    auto* row = dynamic_cast<ShopNode*>(cell->childByTag(ScreenList::kRowTag));
    auto* info = rows_->at<CellInfo>(static_cast<std::size_t>(idx));
    if (row == nullptr || info == nullptr) return cell;
    // Key id 5 gives shop id 6, which selects both the frame "shop_6.png" and the item list of
    // shop 6.
    const int shopId = info->getKeyId() + 1;
    eng::Frame* icon = eng::SpriteFrames::shared().find("shop_" + std::to_string(shopId) + ".png");
    eng::List* items = ConfigDataModel::shareConfigDataModel()->getShopItemList(shopId);
    // A shop with exactly one item shows that item in its row; with none or several, the row shows
    // just the cell's name.
    if (items != nullptr && items->size() == 1) {
        row->initWithShopItem(icon, items->at<ShopItemData>(0));
    } else {
        row->initWithText(icon, TextValue::of(info->getCellName()), shopId);
    }
    return cell;
}

void ShopLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr || !rows_) return;
    auto* info = rows_->at<CellInfo>(static_cast<std::size_t>(cell->index()));
    if (info == nullptr) return;
    const int shopId = info->getKeyId() + 1;
    MainGameModel::sharedMainGameModel()->setShopId(shopId);
    ShopModel* shop = ShopModel::sharedShopModel();
    // Goes by key id because positions shift: once the fragment row is removed, position 6 holds
    // the VIP row, whose key id is still 7.
    switch (info->getKeyId()) {
        case kGoldRow:
            // Tells ShopGoldLayer to lead back to this shop and to offer its shop help page.
            MainGameModel::sharedMainGameModel()->setIsFromHome(false);
            changeLayerWithAction("ShopGoldLayer", "shopGoldLayer.ccbi");
            break;
        case kCardDrawRow:
            shop->setShopType(1);
            changeLayerWithAction("ShopCardLayer", "shopCardLayer.ccbi");
            break;
        case kTreasureRow:
            shop->treasureList();
            break;
        case kFragmentRow:
            shop->fragmentList();
            break;
        case kVipRow:
            // Its answer ("got48") opens the VIP screen from here.
            shop->vipInfo();
            break;
        default:
            offerSingleItem(shopId);
            break;
    }
}

void ShopLayer::offerSingleItem(int shopId)
{
    eng::List* items = ConfigDataModel::shareConfigDataModel()->getShopItemList(shopId);
    auto* item = items != nullptr ? items->at<ShopItemData>(0) : nullptr;
    if (item == nullptr) return;
    // Kept for onClickAlertOK, which gets no argument, and for doShopBuy, which chooses the reward
    // by it.
    chosenItem_ = item->getShopItemSeqId();
    const int price = item->getActualPrice();
    const std::string text = item->getBuyText(price);
    // With no positive price there is nothing to buy: the text gets one button and no delegate, so
    // OK sends no request.
    if (price <= 0) {
        alert(text.c_str(), kOneButton, nullptr);
    } else {
        alert(text.c_str(), kTwoButtons, this);
    }
}

void ShopLayer::onClickAlertOK()
{
    // Zero means that no item has been offered yet.
    if (chosenItem_ == 0) return;
    // Set before sending, so that doShopBuy accepts the answer as this screen's own.
    awaitingPurchase_ = true;
    SocketClient::shareSocketClient()->sendData(kCmdShopBuy,
                                                BodyWriter().raw(RequestBody::withPlayerId()).i32(chosenItem_));
}

void ShopLayer::onClickRight()
{
    ShopModel::sharedShopModel()->mysteryShop();
}

const char* ShopLayer::textRightMenuItemLabel()
{
    if (!fullEdition()) return nullptr;
    // The caption is stored in a member because the returned pointer must outlive this call; a
    // local string would leave it dangling.
    rightCaption_ = ScreenText::text(kTitleMysteryShop);
    return rightCaption_.c_str();
}

void ShopLayer::doShopBuy(eng::Object* body)
{
    // Another screen's purchase answered while this one shows: not ours.
    if (!awaitingPurchase_) return;
    // Cleared before the result is read, so a refused or unreadable answer ends the wait as well.
    awaitingPurchase_ = false;
    const auto result = AnswerBody::resultOf(body);
    if (!result) {
        eng::log("ShopLayer: the purchase answer has no result");
        return;
    }
    // Any result other than 1 changes nothing and shows no message.
    if (*result != kBought) return;
    Player* me = role();
    if (me == nullptr) return;
    const char* thanks = "alert_info_10";
    // The player's figures are raised here by one, without waiting for fresh data: buying item 107
    // with 2 extra action points makes 3.
    if (chosenItem_ == kActionPointItem) {
        thanks = "alert_info_8";
        me->setVipActionPoint(me->getVipActionPoint() + 1);
    } else if (chosenItem_ == kBagItem) {
        thanks = "alert_info_9";
        me->setVipBag(me->getVipBag() + 1);
    } else {
        me->setVipFriend(me->getVipFriend() + 1);
    }
    // Comes after the new figures are set, so the rows are filled again from the updated player.
    if (table_ != nullptr) table_->reload();
    alert(ScreenText::text(thanks).c_str(), kOneButton, nullptr);
}

void ShopLayer::guideSelect(eng::Object*)
{
    // The guide step opens the card screen without a row tap, so the shop id that tableCellTouched
    // would set is set here.
    MainGameModel::sharedMainGameModel()->setShopId(kCardDrawShop);
    changeLayerWithAction("ShopCardLayer", "shopCardLayer.ccbi");
}

void ShopLayer::doGotVip(eng::Object*)
{
    // Reached through the post that follows vipInfo, so the screen changes once the data has been
    // announced, not at the tap.
    changeLayerWithAction("VipLayer", "vipLayer.ccbi");
}

void ShopLayer::doGotTreasureList(eng::Object*)
{
    changeLayerWithAction("TreasureLayer", "treasureLayer.ccbi");
}

void ShopLayer::doGotFragmentList(eng::Object*)
{
    changeLayerWithAction("FragmentLayer", "fragmentLayer.ccbi");
}

void ShopLayer::doGotMysteryShop(eng::Object*)
{
    changeLayerWithAction("MysteryShopLayer", "mysteryShopLayer.ccbi");
}
