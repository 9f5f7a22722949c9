#pragma once
#include <string>

/// What an answer 1000 (a deposit) said, read once for every screen that
/// shows it. Plain value.
struct DepositAnswer {
    /// False when the body was cut before its fields ended.
    bool whole = false;
    bool credited = false;
    int gold = 0;
    int vipLevel = 0;
    int totalBuyGold = 0;
    /// The refusal's reason ("0" and "-1" are told to the player).
    std::string reason;
    /// The product of the store receipt this answer is for; empty when it
    /// answers no receipt (a channel, web or prepaid deposit, or a push).
    std::string receiptProduct;
};
