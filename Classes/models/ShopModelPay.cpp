// The shop model's part in buying gold: the channel payment's arguments,
// the store receipt that waits sealed until the server credits it, and the
// one reading of each deposit answer.
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/ChannelSdk.h"
#include "engine/storage/SecretStore.h"
#include "engine/storage/Settings.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Product.h"
#include "models/Server.h"
#include "models/Shop/ReceiptInfo.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "util/GameConstants.h"
#include "util/LJPayCallBackImpl.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"

namespace {

constexpr const char* kNotifyPath = "/robot/sdk/ZV/payLengJing";
constexpr const char* kGoldItemName = "元宝";
constexpr int kFenPerYuan = 100;
constexpr unsigned char kCredited = 1;

// Lets a missing text count as an empty string, so the request and payment builders below need no
// null checks of their own.
std::string textOf(eng::Text* text)
{
    return text != nullptr ? text->str() : std::string();
}

std::string playerId()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    return role != nullptr ? textOf(role->getPlayerId()) : std::string();
}

// Gives 0 when no server has been chosen, so the payment text still has its first field.
int serverId()
{
    Server* server = MainGameModel::sharedMainGameModel()->getServer();
    return server != nullptr ? server->getServerId() : 0;
}

// Layout is `u8 result | str | i32 gold | i32 vipLevel | i32 totalBuyGold` when credited,
// otherwise `u8 result | str reason`. A body that is no text, or is empty, returns the answer with
// its default values.
DepositAnswer readDeposit(eng::Object* body)
{
    DepositAnswer answer;
    auto* text = dynamic_cast<eng::Text*>(body);
    if (text == nullptr) return answer;
    // Reading works on a clone, so the shared body stays intact for whoever else reads it.
    eng::Ref<eng::Text> copy(text->clone());
    unsigned char result = 0;
    if (!ParseUtil::readByte(*copy, result)) return answer;
    std::string unused;
    if (result == kCredited) {
        answer.credited = true;
        // The chain stops at the first failed read, so a body ending after gold leaves gold filled
        // but `whole` false. Callers must test `whole` before using the numbers.
        answer.whole = ParseUtil::readString(*copy, unused) && ParseUtil::readInt(*copy, answer.gold) &&
                       ParseUtil::readInt(*copy, answer.vipLevel) && ParseUtil::readInt(*copy, answer.totalBuyGold);
    } else {
        answer.whole = ParseUtil::readString(*copy, answer.reason);
    }
    return answer;
}

}  // namespace

std::string ShopModel::payNotifyUrl()
{
    const std::string host = eng::Settings::shared().getString(kPayCallbackHostKey);
    if (host.empty()) return std::string();
    // The setting holds the bare host, with no scheme and no trailing slash, since both are
    // supplied here.
    return "https://" + host + kNotifyPath;
}

bool ShopModel::isMonthlyCard(const std::string& productId)
{
    // A case-sensitive search anywhere in the id: "gold_month_1" matches, "gold_Month_1" does not.
    return productId.find("month") != std::string::npos || productId.find("membership") != std::string::npos;
}

bool ShopModel::payThroughChannel(Product* product)
{
    if (product == nullptr) return false;
    eng::ChannelPayment payment;
    payment.notifyUrl = payNotifyUrl();
    if (payment.notifyUrl.empty()) {
        eng::log("ShopModel: no payment callback host set, payment not started");
        return false;
    }
    // Yuan to fen: a price of 6 becomes 600.
    payment.amount = static_cast<int>(product->getPrice() * kFenPerYuan);
    payment.itemName = kGoldItemName;
    payment.count = product->getCount();
    char extra[256];
    // Server 3, player 1001 and product gold_60 give "3,1001,gold_60"; without a server or role it
    // is "0,,gold_60".
    std::snprintf(extra, sizeof extra, "%d,%s,%s", serverId(), playerId().c_str(),
                  textOf(product->getProductIdentifier()).c_str());
    payment.extra = extra;
    eng::ChannelSdk::shared().pay(payment, LJPayCallBackImpl::sharedLJPayCallBackImpl());
    return true;
}

void ShopModel::sendStoreReceipt(ReceiptInfo* receipt)
{
    if (receipt == nullptr) return;
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, textOf(receipt->getJson()));
    ParseUtil::writeString(body, textOf(receipt->getProductId()));
    // Marks the next whole deposit answer as belonging to this receipt. There is one slot, so a
    // second send before the answer replaces the first product.
    pay_.awaitingReceipt = textOf(receipt->getProductId());
    SocketClient::shareSocketClient()->sendData(kCmdStoreReceipt, body);
}

bool ShopModel::resendPendingReceipt()
{
    eng::SecretStore& secrets = eng::SecretStore::shared();
    const std::optional<std::string> productId = secrets.get(kStoreRecepit);
    // The product id alone decides whether a receipt is pending; a missing json is sent as empty
    // text.
    if (!productId || productId->empty()) return false;
    const std::optional<std::string> json = secrets.get(kStoreRecepitBase64);
    ReceiptInfo* receipt = ReceiptInfo::create();
    receipt->setProductId(eng::Text::create(*productId));
    receipt->setJson(eng::Text::create(json.value_or(std::string())));
    sendStoreReceipt(receipt);
    return true;
}

const DepositAnswer& ShopModel::takeDeposit(eng::Object* body)
{
    // Several listeners may pass the same body, and the effects below must happen once. Holding a
    // reference to the last body keeps its address from being reused, so comparing pointers is
    // enough. A null body is read anew each time.
    if (body != nullptr && body == pay_.lastDepositBody.get()) return pay_.lastDeposit;
    pay_.lastDepositBody = body;
    pay_.lastDeposit = readDeposit(body);
    DepositAnswer& answer = pay_.lastDeposit;
    if (!answer.whole) {
        eng::log("ShopModel: deposit answer cut short, nothing changed");
        // Returning here leaves the awaited receipt in place, so a later whole answer can still
        // settle it.
        return answer;
    }
    if (answer.credited) {
        if (Player* role = MainGameModel::sharedMainGameModel()->getPlayer()) {
            role->setVipLevel(answer.vipLevel);
            role->setTotalBuyGold(answer.totalBuyGold);
        }
    }
    if (pay_.awaitingReceipt.empty()) return answer;
    // Copied before the clear, so callers can still tell from the answer which product it settled.
    answer.receiptProduct = pay_.awaitingReceipt;
    pay_.awaitingReceipt.clear();
    // A refused receipt stays in the secret store, where resendPendingReceipt() finds it again.
    if (answer.credited) {
        eng::SecretStore& secrets = eng::SecretStore::shared();
        secrets.erase(kStoreRecepit);
        secrets.erase(kStoreRecepitBase64);
        if (!secrets.flush()) eng::log("ShopModel: credited store receipt not cleared");
    }
    return answer;
}
