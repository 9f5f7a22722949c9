/*
 * Carries a purchase from a touched row to its granted goods. A touch stores the row in curItem_
 * and opens the alert, OK sends that row's id, and the purchase and reward answers are both
 * handled through the same curItem_, so it stays set after the purchase. Subclasses supply the
 * list, the command and the question, and can react to a finished purchase in bought. openShop
 * creates the table and registers the observers, so nothing is listed or answered before it runs.
 */
#include "View/Shop/GoodsShopLayer.h"

#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Shop/ShopNode.h"
#include "View/TitleLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/ui/TableCell.h"
#include "models/ModelPosts.h"
#include "models/Reward.h"
#include "models/Shop/MysteryShopItem.h"
#include "models/ShopModel.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/AnswerBody.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {
constexpr int kTwoButtons = 2;
// What a goods row grants.
constexpr int kGrantsItems = 1;
constexpr int kGrantsCard = 2;
}  // namespace

GoodsShopLayer::~GoodsShopLayer()
{
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(table_);
}

void GoodsShopLayer::setCurMysteryShopItem(MysteryShopItem* item)
{
    // curItem_ is a counted reference, so the row survives a new list arriving between the touch
    // and the answers.
    curItem_ = item;
}

void GoodsShopLayer::openShop(float heightLess, const char* listPost)
{
    setCurMysteryShopItem(nullptr);
    pendingAction_ = kActionNone;
    table_ = ScreenList::addTo(this, this, this, heightLess);
    loadLayerWithAction();
    eng::Notifications& posts = eng::Notifications::shared();
    observeCommand(this, buyCommand(), &GoodsShopLayer::doBuyDone);
    posts.observe(this, &GoodsShopLayer::doGotRewardList, kPostRewardList);
    observeCommand(this, kCmdGoodsRefresh, &GoodsShopLayer::doGotReflash);
    posts.observe(this, &GoodsShopLayer::doReload, listPost);
}

int GoodsShopLayer::numberOfCellsInTableView(eng::TableView*)
{
    return static_cast<int>(goods()->size());
}

eng::Size GoodsShopLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* GoodsShopLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "shopNode.ccbi");
    if (auto* row = dynamic_cast<ShopNode*>(cell->childByTag(ScreenList::kRowTag)))
        row->initWithMysteryShopItem(goods()->at<MysteryShopItem>(static_cast<std::size_t>(idx)));
    return cell;
}

void GoodsShopLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    // Rows answer while the screen slides too: the player may buy at once.
    if (cell == nullptr) return;
    MysteryShopItem* item = goods()->at<MysteryShopItem>(static_cast<std::size_t>(cell->index()));
    if (item == nullptr) return;
    setCurMysteryShopItem(item);
    // The price goes in first, so a "<cnt>" inside an item's name stays as it is instead of taking
    // the price.
    std::string text = eng::text::replaceFirst(question(*item), "<cnt>", std::to_string(item->getPrice()));
    text = eng::text::replaceFirst(std::move(text), "<name>", TextValue::of(item->getName()));
    // Set before the alert opens, because onClickAlertOK sends nothing unless it finds this action
    // and a current row.
    pendingAction_ = kActionBuy;
    if (auto* main = MainGameController::sharedMainGameController())
        main->showAlertBox(text.c_str(), kTwoButtons, this);
}

void GoodsShopLayer::onClickAlertOK()
{
    if (pendingAction_ != kActionBuy || curItem_ == nullptr) return;
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, curItem_->getId());
    SocketClient::shareSocketClient()->sendData(buyCommand(), body);
}

void GoodsShopLayer::doBuyDone(eng::Object* answer)
{
    const std::optional<unsigned char> done = AnswerBody::resultOf(answer);
    if (!done) {
        eng::log("GoodsShopLayer: a purchase answer without its result; nothing changes");
        return;
    }
    if (*done == 0 || curItem_ == nullptr) return;
    // A count of 3 becomes 2; a count of 0 is left alone, so it is not pushed below zero here. The
    // offset is saved around the reload so that the list does not jump.
    if (curItem_->getCnt() > 0) {
        curItem_->setCnt(curItem_->getCnt() - 1);
        if (table_ != nullptr) {
            const eng::Point offset = table_->offset();
            table_->reload();
            table_->setOffset(offset, false);
        }
    }
    // Runs before the bar update, because the bar may show a value that bought changes, such as
    // the mystery shop's score.
    bought(*curItem_);
    if (TitleLayer* bar = ScreenTitle::bar()) bar->updateSwordMenu();
}

void GoodsShopLayer::doGotRewardList(eng::Object* rewards)
{
    auto* granted = dynamic_cast<eng::List*>(rewards);
    MainGameController* main = MainGameController::sharedMainGameController();
    if (curItem_ == nullptr || granted == nullptr || main == nullptr) return;
    switch (curItem_->getType()) {
        case kGrantsItems:
            main->showMysteryReward(granted);
            break;
        case kGrantsCard: {
            auto* card = granted->at<Reward>(0);
            if (card == nullptr) return;
            ShopModel* shop = ShopModel::sharedShopModel();
            // The card id and the source marker go into the model before the screen opens, as
            // showRewardCard takes no arguments.
            shop->setRewardCardDataId(card->getItemId());
            shop->setShopItemSeqId(kCardSourceMarker);
            main->showRewardCard();
            break;
        }
        default:
            break;
    }
}

void GoodsShopLayer::doGotReflash(eng::Object* answer)
{
    // No control sends the paid refresh; its answer is only read.
    (void)AnswerBody::resultOf(answer);
}

void GoodsShopLayer::doReload(eng::Object*)
{
    // The table gets its size and rows from goods(), so it has to be reloaded once that list
    // changes. curItem_ is untouched, so a question still open buys the row it named.
    if (table_ != nullptr) table_->reload();
    if (auto* main = MainGameController::sharedMainGameController())
        main->showAlertBox(ScreenText::text(kTextInfo1043).c_str(), nullptr);
}
