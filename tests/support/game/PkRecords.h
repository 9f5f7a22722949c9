#pragma once
// Wire bodies of the PK records for scripted answers in tests. Header-only.
#include <string>
#include <vector>

#include "support/game/Body.h"

namespace eng::test {

/// A PK opponent row `str id | str name | i32 pic | u8 evolve | i32 level |
/// i32 rank | i32 wins | i32 losses`, named "Name <id>".
inline std::string pkOpponentRow(const std::string& id, int rank)
{
    return Body().str(id).str("Name " + id).i32(7).u8(1).i32(30).i32(rank).i32(4).i32(2);
}

/// A rob target row: the opponent row, then coin and chip.
inline std::string robTargetRow(const std::string& id, int coin, int chip)
{
    return Body().raw(pkOpponentRow(id, 1)).i32(coin).i32(chip);
}

/// A LuckyRank row `str id | str name | i32 rank | str glod`.
inline std::string luckyRankRow(int rank, const std::string& prize)
{
    return Body().str("l-" + std::to_string(rank)).str("Lucky " + std::to_string(rank)).i32(rank).str(prize);
}

/// An arena report row of stage `stage` against `id`.
inline std::string arenaReportRow(const std::string& id, int stage)
{
    return Body()
        .str("rep-" + id)
        .u8(1)
        .str(id)
        .str("Foe " + id)
        .i32(33)
        .i32(1700000100)
        .i32(2)
        .i32(stage)
        .i32(150)
        .i32(11)
        .i32(8)
        .i32(0);
}

/// `i16 n` and the rows as given.
inline std::string listOf(const std::vector<std::string>& rows)
{
    Body body;
    body.i16(static_cast<short>(rows.size()));
    for (const std::string& row : rows) body.raw(row);
    return body;
}

}  // namespace eng::test
