/*
 * Sells the tournament's goods for charm. A touched row becomes the current goods and raises a
 * question; the alert's OK sends the purchase, and the server's answer then lowers the charm and
 * the stock held in the model. The granted rewards arrive separately as a post and are shown
 * according to the type of the current goods. The current goods thus link the question, the
 * request, the answer and the rewards, and have to stay set through all of them.
 */
#include "View/FiveMonster/FiveMonsterShopLayer.h"

#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Shop/ShopNode.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/ui/TableCell.h"
#include "models/FiveMonsterModel.h"
#include "models/ModelPosts.h"
#include "models/Reward.h"
#include "models/Shop/MysteryShopItem.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/AnswerBody.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

constexpr int kTwoButtons = 2;
// What goods grant.
constexpr int kGrantsItems = 1;
constexpr int kGrantsCard = 2;
// The table sits behind the screen's other children.
constexpr int kTableZ = -1;

FiveMonsterModel* model()
{
    return FiveMonsterModel::sharedFiveMonsterModel();
}

// The shop list may be null, which gives no goods. A negative index is refused before the cast,
// where it would become a huge one.
MysteryShopItem* goodsAt(int idx)
{
    eng::List* goods = model()->getShopList();
    if (goods == nullptr || idx < 0) return nullptr;
    return goods->at<MysteryShopItem>(static_cast<std::size_t>(idx));
}

}  // namespace

FiveMonsterShopLayer::~FiveMonsterShopLayer()
{
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(table_);
}

MysteryShopItem* FiveMonsterShopLayer::getCurShopItem() const
{
    // The cast is unchecked; it holds because curItem_ is filled only through setCurShopItem,
    // which takes a MysteryShopItem.
    return static_cast<MysteryShopItem*>(curItem_.get());
}

void FiveMonsterShopLayer::setCurShopItem(MysteryShopItem* item)
{
    // curItem_ is a counted reference, so the goods outlive a change of the model's shop list
    // while an answer is awaited.
    curItem_ = item;
}

void FiveMonsterShopLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    // Return leads to the screen recorded by the main scene, so the shop can be opened from
    // several places. Both names are kept in local strings because setUp takes bare character
    // pointers.
    const std::string backName = main != nullptr ? TextValue::of(main->getPreLayerName()) : std::string();
    const std::string backCcbi = main != nullptr ? TextValue::of(main->getPreCbbiName()) : std::string();
    ScreenTitle::setUp(this, ScreenText::text("title_five_2"), backName.c_str(), backCcbi.c_str());
    eng::List* goods = model()->getShopList();
    // Taken once, before the table is added, since the table gets its row count from here. A null
    // list counts as an empty shop.
    shopCount_ = goods != nullptr ? static_cast<int>(goods->size()) : 0;
    table_ = ScreenList::addTo(this, this, this, 0, kTableZ);
    SlideInLayer::onNodeLoaded(node, loader);
    observeCommand(this, kCmdFiveShopBuy, &FiveMonsterShopLayer::doBuyDone);
    eng::Notifications::shared().observe(this, &FiveMonsterShopLayer::doGotRewardList, kPostRewardList);
}

int FiveMonsterShopLayer::numberOfCellsInTableView(eng::TableView*)
{
    return shopCount_;
}

eng::Size FiveMonsterShopLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* FiveMonsterShopLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "shopNode.ccbi");
    auto* row = dynamic_cast<ShopNode*>(cell->childByTag(ScreenList::kRowTag));
    if (MysteryShopItem* goods = goodsAt(idx); row != nullptr && goods != nullptr) row->initWithMysteryShopItem(goods);
    return cell;
}

// Nothing is sent here: the touched goods become the current ones and the alert gets this screen
// as its delegate, so its OK comes back through onClickAlertOK.
void FiveMonsterShopLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    MysteryShopItem* goods = goodsAt(cell->index());
    if (goods == nullptr) return;
    setCurShopItem(goods);
    // No check of charm or stock here: the server decides.
    std::string question =
        eng::text::replaceFirst(ScreenText::text("alert_info_121"), "<cnt>", std::to_string(goods->getPrice()));
    // The name is filled in after the price, so a name that happened to contain "<cnt>" would be
    // left as it is.
    question = eng::text::replaceFirst(std::move(question), "<name>", TextValue::of(goods->getName()));
    if (auto* main = MainGameController::sharedMainGameController())
        main->showAlertBox(question.c_str(), kTwoButtons, this);
}

// Only the id goes out after the player's id, not the price. Charm and stock stay unchanged until
// doBuyDone sees the answer.
void FiveMonsterShopLayer::onClickAlertOK()
{
    MysteryShopItem* goods = getCurShopItem();
    if (goods == nullptr) return;
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, goods->getId());
    SocketClient::shareSocketClient()->sendData(kCmdFiveShopBuy, body);
}

// Applies a purchase to the model without asking for a new list. With charm 100, price 30 and
// count 3, a nonzero result leaves charm 70 and count 2; with count -1 the charm drops the same
// way and the count stays -1.
void FiveMonsterShopLayer::doBuyDone(eng::Object* answer)
{
    const std::optional<unsigned char> done = AnswerBody::resultOf(answer);
    if (!done) {
        eng::log("FiveMonsterShopLayer: a purchase answer without its result; nothing changes");
        return;
    }
    MysteryShopItem* goods = getCurShopItem();
    if (*done == 0 || goods == nullptr) return;
    model()->setCharm(model()->getCharm() - goods->getPrice());
    // A count of 0 or less (-1: unlimited) stays as it is.
    if (goods->getCnt() > 0) {
        goods->setCnt(goods->getCnt() - 1);
        if (table_ != nullptr) {
            // The offset is saved before the reload and put back after it, so the list stays where
            // the player had scrolled to while the new count is drawn.
            const eng::Point offset = table_->offset();
            table_->reload();
            table_->setOffset(offset, false);
        }
    }
    // The bar shows the charm through textLeftInfoLabel, so it is refreshed after the charm has
    // changed, for unlimited goods too.
    if (TitleLayer* bar = ScreenTitle::bar()) bar->updateSwordMenu();
}

void FiveMonsterShopLayer::doGotRewardList(eng::Object* rewards)
{
    auto* granted = dynamic_cast<eng::List*>(rewards);
    MainGameController* main = MainGameController::sharedMainGameController();
    MysteryShopItem* goods = getCurShopItem();
    // The post carries only the rewards; without current goods there is no type to choose a
    // display by, so nothing is shown.
    if (goods == nullptr || granted == nullptr || main == nullptr) return;
    switch (goods->getType()) {
        case kGrantsItems:
            main->showMysteryReward(granted);
            break;
        case kGrantsCard: {
            // The card screen shows one card, so only the first reward is used; an empty list ends
            // here.
            auto* card = granted->at<Reward>(0);
            if (card == nullptr) return;
            ShopModel* shop = ShopModel::sharedShopModel();
            // showRewardCard takes no arguments, so the card and its source marker are put into
            // ShopModel before the call.
            shop->setRewardCardDataId(card->getItemId());
            shop->setShopItemSeqId(kCardSourceMarker);
            main->showRewardCard();
            break;
        }
        default:
            break;
    }
}

const char* FiveMonsterShopLayer::textLeftInfoLabel()
{
    // The text is kept in a member because the caller gets a bare pointer; it stays valid until
    // the next call or the end of the screen.
    leftInfo_ = eng::formatString("%s%d", ScreenText::text("text_info_168").c_str(), model()->getCharm());
    return leftInfo_.c_str();
}
