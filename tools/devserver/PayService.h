#pragma once
#include <optional>
#include <string>

#include "GameData.h"
#include "Role.h"
#include "SideOutcome.h"
#include "engine/core/Text.h"
#include "net/WireFrame.h"

namespace devserver {

/// Buying gold as a development role meets it. A credit brings the
/// product's gold, doubled on the role's first purchase (the month product
/// brings its gold and 30 days of the month card instead), raises the total
/// bought and with it the VIP level by the VIP table, and answers 1000. The
/// payment service's notify (HTTP, PayService::credit) names the role in
/// its extra data; a store receipt (1007, a JSON text with "product" and
/// "receipt") is credited once by its number, a number seen before is
/// refused with reason "-1", and either is followed by an empty 1007.
/// Prepaid codes (9911) "DEV-A" with "DEV-B" are accepted; the top-up page
/// (9913) is an address that is never served. The super item of push 1015
/// is bought with gold (64) or ordered for the store (1005). A plain value
/// over the tables; the server's network thread.
class PayService {
public:
    static constexpr int kMonthCardDays = 30;
    static constexpr const char* kTopUpPage = "https://pay.invalid/topup?amount=";
    static constexpr const char* kCodeA = "DEV-A";
    static constexpr const char* kCodeB = "DEV-B";

    /// "server,player,product" of the channel's extra data.
    struct Extra {
        int serverId = 0;
        std::string playerId;
        std::string productId;
    };
    /// None when `extra` is not three comma-separated fields.
    static std::optional<Extra> parseExtra(const std::string& extra);

    explicit PayService(const GameData& data) : data_(data) {}

    /// Whether `command` is one of the commands above.
    static bool handles(short command);
    /// The outcome of `command` whose body after the player id is `body`.
    SideOutcome answer(short command, Role& role, eng::Text& body) const;
    /// Credits `count` gold of `productId` to `role`; the answer 1000.
    WireFrame credit(Role& role, const std::string& productId, int count) const;

private:
    SideOutcome receipt(Role& role, eng::Text& body) const;
    SideOutcome codes(eng::Text& body) const;
    SideOutcome topUpPage(eng::Text& body) const;
    SideOutcome superItem(Role& role, eng::Text& body) const;
    SideOutcome order(Role& role) const;

    const GameData& data_;
};

}  // namespace devserver
