/*
 * Decides which alert box an offer opens and sends the purchase once it is confirmed. A shop item
 * id is mapped to a draw box, and the box's timer and free draws in the shop model choose between
 * the free-draw alert and the buy text. The alert's delegate is the caller's, so a confirmed offer
 * comes back here only when that delegate calls buy.
 */
#include "View/Shop/DrawOffer.h"

#include <string>

#include "models/MainGameModel.h"
#include "models/Shop/ShopItemData.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"

namespace {
constexpr int kTwoButtons = 2;

// Pointers to the shop model's getters, so that one check serves the four boxes. Entry 0 belongs
// to box 1, and the table must keep the order of the item ids.
struct FreeDraws {
    int (ShopModel::*time)() const;
    int (ShopModel::*draws)() const;
};
constexpr FreeDraws kBoxes[] = {{&ShopModel::getFreeTime1, &ShopModel::getFreebuy1},
                                {&ShopModel::getFreeTime2, &ShopModel::getFreebuy2},
                                {&ShopModel::getFreeTime3, &ShopModel::getFreebuy3},
                                {&ShopModel::getFreeTime4, &ShopModel::getFreebuy4}};
}  // namespace

int DrawOffer::boxOf(int item)
{
    // Item 100 gives box 1 and item 103 box 4; 99 or 104 gives 0, which freeDrawReady takes as not
    // ready.
    return item >= kFirstBox && item <= kLastBox ? item - kFirstBox + 1 : 0;
}

bool DrawOffer::freeDrawReady(int box)
{
    // Keeps the index box - 1 within 0 to 3, whatever the caller passes.
    if (box < 1 || box > kLastBox - kFirstBox + 1) return false;
    ShopModel* shop = ShopModel::sharedShopModel();
    const FreeDraws& fields = kBoxes[box - 1];
    // A free time equal to the server time already counts as run out.
    return (shop->*fields.time)() <= MainGameModel::sharedMainGameModel()->getServerTime() &&
           (shop->*fields.draws)() > 0;
}

void DrawOffer::ask(ShopItemData* item, AlertBoxDelegate* delegate)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    if (item == nullptr || main == nullptr) return;
    if (freeDrawReady(boxOf(item->getShopItemSeqId()))) {
        main->showAlertBox(ScreenText::text(kTextInfo193).c_str(), kTwoButtons, delegate);
        return;
    }
    askToBuy(item, delegate);
}

void DrawOffer::askToBuy(ShopItemData* item, AlertBoxDelegate* delegate)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    if (item == nullptr || main == nullptr) return;
    // An offer that cannot be bought now only says so: an OK that bought it
    // would ask the server for what it must refuse.
    if (item->getActualPrice() <= 0) {
        main->showAlertBox(item->getBuyText().c_str(), nullptr);
        return;
    }
    main->showAlertBox(item->getBuyText().c_str(), kTwoButtons, delegate);
}

void DrawOffer::buy(int item)
{
    // The answer names no item: DrawPurchaseAnswer::store reads this id back to pick the box to
    // update, so it has to be set before the request goes out.
    ShopModel::sharedShopModel()->setShopItemSeqId(item);
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, item);
    SocketClient::shareSocketClient()->sendData(kCmdShopBuy, body);
}
