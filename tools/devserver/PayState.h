#pragma once
#include <set>
#include <string>

namespace devserver {

/// What a role has bought with money (PayService). Plain value.
struct PayState {
    /// Gold bought in all, the VIP table's measure.
    int totalBought = 0;
    int vipLevel = 0;
    /// The first purchase (double gold) is used.
    bool firstPayDone = false;
    /// Days left on the month card.
    int monthCardDays = 0;
    /// The store receipt numbers credited, each once.
    std::set<std::string> receipts;
};

}  // namespace devserver
