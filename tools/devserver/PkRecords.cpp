/*
 * Turns PK values into byte strings by chaining BodyWriter calls, so the order of the calls is the
 * order of the fields. robTarget() begins with the bytes of player(), so a change to the opponent
 * row changes the rob row too.
 */
#include "PkRecords.h"

#include "Records.h"
#include "util/BodyWriter.h"

namespace devserver {

std::string PkRecords::player(const PkPlayer& player)
{
    return BodyWriter()
        .str(player.id)
        .str(player.name)
        .i32(player.pic)
        .u8(player.evolveStatus)
        .i32(player.level)
        .i32(player.rank)
        .i32(player.wins)
        .i32(player.losses);
}

std::string PkRecords::robTarget(const PkPlayer& player, int coin, int chip)
{
    return BodyWriter().raw(PkRecords::player(player)).i32(coin).i32(chip);
}

std::string PkRecords::report(const PkReport& report)
{
    BodyWriter body;
    body.str(report.reportId)
        .u8(report.battleResult)
        .str(report.opponent.id)
        .str(report.opponent.name)
        .i32(report.opponent.level)
        .i32(report.opponent.pic)
        .u8(report.opponent.evolveStatus)
        .i32(Records::wireTime(report.time));
    // Nothing in the row says which tail follows; PkService::reports() writes the type once, ahead
    // of the rows.
    if (report.type == PkReport::kSolo) body.i32(report.rankChange);
    if (report.type == PkReport::kRob) body.i32(report.coin).i32(report.chip);
    return body;
}

std::string PkRecords::luckyRank(const PkLuckyRank& lucky)
{
    return BodyWriter().str(lucky.id).str(lucky.name).i32(lucky.rank).str(lucky.prize);
}

}  // namespace devserver
