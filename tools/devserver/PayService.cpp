/*
 * Turns payments into gold on a role and answers the client's buying commands. answer() picks a
 * handler by command; the handler returns the frames to send, with flags that tell the caller
 * whether the role or its assets changed, since nothing is saved here. A store receipt ends in
 * credit(), which the channel notify calls directly, so both ways of paying share one rule for
 * gold, doubling and VIP level.
 */
#include "PayService.h"

#include <json/json.h>

#include <memory>
#include <sstream>

#include "HomeService.h"
#include "Records.h"
#include "engine/core/Log.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {
namespace {

constexpr int kCredited = 1;
constexpr int kRefused = 0;
constexpr const char* kSeenBefore = "-1";
constexpr const char* kUnknownProduct = "0";

WireFrame refusal(const char* reason)
{
    return WireFrame{kCmdDeposit, BodyWriter().u8(kRefused).str(reason).bytes()};
}

// Matches the text anywhere in the id and minds case, so "gold_month_1" counts and "Month" does
// not.
bool isMonthProduct(const std::string& productId)
{
    return productId.find("month") != std::string::npos || productId.find("membership") != std::string::npos;
}

// The dev store's receipt: {"product": "...", "receipt": "..."}.
bool readReceipt(const std::string& json, std::string& product, std::string& number)
{
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string error;
    // The root must be an object before its members are looked up by name. A missing member reads
    // as null and fails the string tests below.
    if (!reader->parse(json.data(), json.data() + json.size(), &root, &error) || !root.isObject()) return false;
    if (!root["product"].isString() || !root["receipt"].isString()) return false;
    product = root["product"].asString();
    number = root["receipt"].asString();
    return !number.empty();
}

}  // namespace

// The third read runs to the end of the line rather than to a comma, so "1,p7,gold,x" gives player
// "p7" and product "gold,x". A server that is not a number still parses and becomes 0.
std::optional<PayService::Extra> PayService::parseExtra(const std::string& extra)
{
    std::istringstream fields(extra);
    std::string server;
    Extra out;
    if (!std::getline(fields, server, ',') || !std::getline(fields, out.playerId, ',') ||
        !std::getline(fields, out.productId))
        return std::nullopt;
    if (server.empty() || out.playerId.empty() || out.productId.empty()) return std::nullopt;
    out.serverId = std::atoi(server.c_str());
    return out;
}

bool PayService::handles(short command)
{
    return command == kCmdStoreReceipt || command == kCmdTopUpCodes || command == kCmdTopUpPage ||
           command == kCmdSuperItemBuy || command == kCmdStoreOrder;
}

SideOutcome PayService::answer(short command, Role& role, eng::Text& body) const
{
    switch (command) {
        case kCmdStoreReceipt:
            return receipt(role, body);
        case kCmdTopUpCodes:
            return codes(body);
        case kCmdTopUpPage:
            return topUpPage(body);
        case kCmdSuperItemBuy:
            return superItem(role, body);
        case kCmdStoreOrder:
            return order(role);
        default:
            return SideOutcome{};
    }
}

// `count` is the gold before doubling: a first purchase of 100 adds 200 to both the gold and the
// total bought, a second one adds 100.
WireFrame PayService::credit(Role& role, const std::string& productId, int count) const
{
    PayState& pay = role.pay;
    int gold = count;
    if (isMonthProduct(productId)) {
        // Sets the days rather than adding to them: 10 days left become 30, not 40. This branch
        // leaves firstPayDone alone, so a role that starts with the month product still gets its
        // next ordinary purchase doubled.
        pay.monthCardDays = kMonthCardDays;
    } else if (!pay.firstPayDone) {
        gold = count * 2;
        pay.firstPayDone = true;
    }
    role.assets.gold += gold;
    role.vip.totalBought += gold;
    // Looked up after the total is raised, so this purchase already counts towards the level sent
    // in the answer.
    pay.vipLevel = data_.vipLevelForTotal(role.vip.totalBought);
    eng::log("devserver: role %s bought %d gold (%s); VIP %d", role.playerId.c_str(), gold, productId.c_str(),
             pay.vipLevel);
    return WireFrame{kCmdDeposit,
                     BodyWriter().u8(kCredited).str("").i32(gold).i32(pay.vipLevel).i32(role.vip.totalBought).bytes()};
}

// The gold follows the product named inside the receipt; the product id in the body must be
// readable but decides nothing. A refusal leaves both change flags false.
SideOutcome PayService::receipt(Role& role, eng::Text& body) const
{
    SideOutcome outcome;
    std::string json;
    std::string productId;
    if (!ParseUtil::readString(body, json) || !ParseUtil::readString(body, productId)) {
        outcome.unreadable = true;
        return outcome;
    }
    std::string product;
    std::string number;
    // A receipt that cannot be read and a product without a gold amount both end as none, and so
    // share the unknown product answer.
    const std::optional<int> gold = readReceipt(json, product, number) ? data_.goldOfProduct(product) : std::nullopt;
    if (!gold) {
        outcome.frames.push_back(refusal(kUnknownProduct));
    } else if (role.pay.receipts.count(number) != 0) {
        outcome.frames.push_back(refusal(kSeenBefore));
    } else {
        // The number is recorded only when gold is credited, so a receipt refused for its product
        // is not used up and can be sent again.
        role.pay.receipts.insert(number);
        outcome.frames.push_back(credit(role, product, *gold));
        outcome.changed = true;
        outcome.assetsChanged = true;
    }
    // The client's wait for the receipt ends on its own id.
    outcome.frames.push_back(WireFrame{kCmdStoreReceipt, std::string()});
    return outcome;
}

SideOutcome PayService::codes(eng::Text& body) const
{
    SideOutcome outcome;
    std::string first;
    std::string second;
    if (!ParseUtil::readString(body, first) || !ParseUtil::readString(body, second)) {
        outcome.unreadable = true;
        return outcome;
    }
    // Both codes must match, each in its own place; swapped codes are refused. The role is not
    // touched either way.
    const bool accepted = first == kCodeA && second == kCodeB;
    outcome.frames.push_back(WireFrame{kCmdTopUpCodes, BodyWriter().u8(accepted ? 1 : 0).bytes()});
    return outcome;
}

SideOutcome PayService::topUpPage(eng::Text& body) const
{
    SideOutcome outcome;
    int amount = 0;
    if (!ParseUtil::readInt(body, amount)) {
        outcome.unreadable = true;
        return outcome;
    }
    const std::string page = kTopUpPage + std::to_string(amount);
    eng::log("devserver: top-up page asked for %d: %s", amount, page.c_str());
    outcome.frames.push_back(WireFrame{kCmdTopUpPage, BodyWriter().u8(1).str(page).bytes()});
    return outcome;
}

SideOutcome PayService::superItem(Role& role, eng::Text& body) const
{
    SideOutcome outcome;
    int itemId = 0;
    if (!ParseUtil::readInt(body, itemId)) {
        outcome.unreadable = true;
        return outcome;
    }
    // Requiring the full price here keeps the subtraction below from taking the gold under zero. A
    // wrong item id and too little gold get the same answer, 0.
    const bool sold = itemId == HomeService::kSuperItemId && role.assets.gold >= HomeService::kSuperItemPrice;
    outcome.frames.push_back(WireFrame{kCmdSuperItemBuy, BodyWriter().u8(sold ? 1 : 0).bytes()});
    if (!sold) return outcome;
    role.assets.gold -= HomeService::kSuperItemPrice;
    role.assets.silver += HomeService::kSuperItemSilver;
    outcome.changed = true;
    outcome.assetsChanged = true;
    // The buy screen shows what the chest held from the reward push.
    const RewardItem chest{RewardItem::kSilver, 0, HomeService::kSuperItemSilver};
    outcome.frames.push_back(WireFrame{kCmdRewardList, Records::rewardList({chest}, 0)});
    return outcome;
}

SideOutcome PayService::order(Role& role) const
{
    SideOutcome outcome;
    // Numbered one past the receipts credited so far: with two credited, the order ends in 3.
    // Asking again before another credit gives the same text, and nothing is stored on the role.
    const std::string order = "DEV-ORDER-" + role.playerId + "-" + std::to_string(role.pay.receipts.size() + 1);
    outcome.frames.push_back(WireFrame{kCmdStoreOrder, BodyWriter().str(order).bytes()});
    return outcome;
}

}  // namespace devserver
