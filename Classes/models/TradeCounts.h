#pragma once
#include "engine/core/Text.h"

/// The trade counts the server answers to command 285 (`i32 freeTradeTime |
/// i32 unused | i32 vipTrade | i32 price1Trade | i32 price10Trade`), read
/// once for every screen that asks for them. Static operations only; main
/// thread.
class TradeCounts {
public:
    /// Reads the answer and stores each whole field where the trade screen
    /// reads it: the free-trade time and both gold prices in the shop model,
    /// the gold trades used today on the role. False (one log line) when
    /// the body ends inside a field: the fields before it are kept, the rest
    /// stay as they were, and the caller should not open the trade screen.
    [[nodiscard]] static bool store(eng::Text& body);
};
