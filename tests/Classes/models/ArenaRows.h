#pragma once
// Body writers of the arena's records, shared by its model tests.
#include <string>

#include "support/game/Body.h"

namespace eng::test {

/// An ArenaRank row of `id`.
inline std::string arenaRankRow(const std::string& id, int rank, int score)
{
    return Body().str(id).str("Name " + id).i32(30 + rank).i32(rank % 5 + 1).i32(rank).i32(score);
}

/// An ArenaBattleInfo match.
inline std::string arenaMatchRow(int level, const std::string& att, int attScore, const std::string& def, int defScore,
                                 const std::string& winner)
{
    return Body()
        .i32(level)
        .str(att)
        .i32(3)
        .i32(1)
        .i32(40)
        .i32(attScore)
        .str(def)
        .i32(4)
        .i32(2)
        .i32(41)
        .i32(defScore)
        .str(winner);
}

/// An ArenaReport row.
inline std::string arenaRowOf(int round, int score)
{
    return Body().i32(round).i32(score).i32(7).i32(35).i32(1).i32(1700000000).i32(1700000600);
}

/// The 940 and 930 answer.
inline std::string arenaPoints(int current, int total, int convertible, int charm)
{
    return Body().i32(current).i32(total).i32(convertible).i32(charm);
}

}  // namespace eng::test
