#pragma once
#include <cstdint>

#include "GameData.h"
#include "Role.h"
#include "SideOutcome.h"
#include "engine/core/Text.h"

namespace devserver {

/// The silver trade as a development role meets it, by the trade tables of
/// its level and VIP level (0: every role here): the counts and prices
/// (285); one free trade in each window of the day (0-12, 12-18, 18-24
/// o'clock, local time of the server clock; 292 kind 1); gold trades
/// within the VIP level's count of the day at its price group's price
/// (292 kind 2 one, 287 ten at once with multipliers 1.0, 1.5 and 2.0 in
/// turn). A trade pays gain + gain × levyPlus / 10000 silver, truncated (a
/// gold trade of the ten times its multiplier), then the role's assets
/// follow. Refusals answer 0. A plain value over the tables and the time
/// of one request; the server's network thread.
class TradeService {
public:
    static constexpr int kFreeTrade = 1;
    static constexpr int kGoldTrade = 2;
    static constexpr int kTenTrades = 10;
    /// The VIP level of every role of this server.
    static constexpr int kVipLevel = 0;

    TradeService(const GameData& data, std::int64_t now) : data_(data), now_(now) {}

    /// Whether `command` is one of the trade commands above.
    static bool handles(short command);
    /// The outcome of `command` whose body after the player id is `body`.
    SideOutcome answer(short command, Role& role, eng::Text& body) const;

    /// The silver one trade pays the role.
    int silverPerTrade(const Role& role) const;
    /// Whether the role's free trade of the current window is still to be had.
    bool isFreeTradeOpen(const Role& role) const;

private:
    /// The gold trades used today (a new local day starts at 0).
    int usedToday(Role& role) const;
    /// The gold price of the role's next `count` trades.
    int priceOfNext(const Role& role, int count) const;
    SideOutcome counts(Role& role) const;
    SideOutcome trade(Role& role, int kind) const;
    SideOutcome tenTrades(Role& role) const;

    const GameData& data_;
    std::int64_t now_;
};

}  // namespace devserver
