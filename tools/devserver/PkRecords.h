#pragma once
#include <string>

#include "PkStanding.h"

namespace devserver {

/// A lucky rank of the PK ladder, or a winner of one. Plain value.
struct PkLuckyRank {
    std::string id;
    std::string name;
    int rank = 0;
    /// The prize, as display text.
    std::string prize;
};

/// The PK records the server writes, in the field order the client reads
/// them. Static operations only.
class PkRecords {
public:
    /// PK opponent row: str id | str name | i32 pic | u8 evolveStatus |
    /// i32 level | i32 rank | i32 wins | i32 losses.
    static std::string player(const PkPlayer& player);
    /// Rob target row: the opponent row | i32 coin | i32 chip.
    static std::string robTarget(const PkPlayer& player, int coin, int chip);
    /// Report row: str reportId | u8 battleResult | str id | str name |
    /// i32 level | i32 pic | u8 evolveStatus | i32 time, then for a solo
    /// report i32 rank change, for a rob report i32 coin | i32 chip.
    static std::string report(const PkReport& report);
    /// Lucky rank row: str id | str name | i32 rank | str prize.
    static std::string luckyRank(const PkLuckyRank& lucky);
};

}  // namespace devserver
