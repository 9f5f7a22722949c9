#pragma once
#include <set>
#include <string>

namespace devserver {

/// What a role has bought with money (PayService). Plain value.
struct PayState {
    /// The VIP level the gold bought in all (RoleVip::totalBought) reached
    /// at the last credit, for the login record.
    int vipLevel = 0;
    /// The first purchase (double gold) is used.
    bool firstPayDone = false;
    /// Days left on the month card.
    int monthCardDays = 0;
    /// The store receipt numbers credited, each once.
    std::set<std::string> receipts;
};

}  // namespace devserver
