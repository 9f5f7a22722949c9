#include "BattleRecords.h"

#include "Records.h"
#include "util/BodyWriter.h"

namespace devserver {

std::string BattleRecords::battle(const RoleBattle& battle)
{
    return BodyWriter()
        .str(battle.battleId)
        .str("")  // not read by the client
        .u8(0)    // not read by the client
        .raw(participant(battle.own))
        .raw(group(battle.own))
        .raw(participant(battle.opponent))
        .raw(group(battle.opponent));
}

std::string BattleRecords::participant(const BattleSide& side)
{
    return BodyWriter().u8(side.playerType).str(side.id).str(side.name).i32(side.level).i32(side.hp);
}

std::string BattleRecords::group(const BattleSide& side)
{
    BodyWriter body;
    body.i32(side.cardGroupId).i16(static_cast<short>(side.cards.size()));
    for (const BattleCardSpec& spec : side.cards) body.raw(card(spec));
    body.i16(static_cast<short>(side.reinforcements.size()));
    for (const BattleCardSpec& spec : side.reinforcements) body.raw(card(spec));
    return body;
}

std::string BattleRecords::card(const BattleCardSpec& card)
{
    return BodyWriter()
        .str(card.playerCardId)
        .i32(card.cardId)
        .i32(card.level)
        .i32(card.exp)
        .i32(card.attack)
        .i32(card.hp)
        .raw(Records::skills(card.skills))
        .i16(0)  // equipment
        .u8(0);  // evolveStatus
}

}  // namespace devserver
