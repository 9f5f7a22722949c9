#pragma once
// Writers of the battle start's records (push 500 and its kin), shared by
// the battle model's and the battle screen's tests.
#include <string>
#include <vector>

#include "support/game/Body.h"

namespace eng::test {

/// One card of a battle group: id, card id, level 3, no experience,
/// attack 120, HP 400, no skills or buffs.
inline std::string battleCard(const std::string& id, int cardId = 1001)
{
    return Body().str(id).i32(cardId).i32(3).i32(0).i32(120).i32(400).i16(0).i16(0).u8(0);
}

/// A participant of level 12 with `hp` hit points.
inline std::string battleParticipant(const std::string& id, const std::string& name, int hp = 2000)
{
    return Body().u8(1).str(id).str(name).i32(12).i32(hp);
}

/// A battle group: its fighting cards, then its reinforcements.
inline std::string battleCardGroup(int groupId, const std::vector<std::string>& cards,
                                   const std::vector<std::string>& reinforce = {})
{
    Body b;
    b.i32(groupId).i16(static_cast<short>(cards.size()));
    for (const std::string& id : cards) b.raw(battleCard(id));
    b.i16(static_cast<short>(reinforce.size()));
    for (const std::string& id : reinforce) b.raw(battleCard(id));
    return b;
}

/// A campaign battle's start: the local player "p-1" (cards a1 to a3)
/// below against a rebel (b1, b2) above.
inline std::string campaignBattleStart()
{
    Body b;
    b.str("battle-1").str("dropped").u8(1);
    b.raw(battleParticipant("p-1", "Liu Bei", 1250)).raw(battleCardGroup(1, {"a1", "a2", "a3"}));
    b.raw(battleParticipant("rebel", "Zhang Jiao", 900)).raw(battleCardGroup(2, {"b1", "b2"}));
    return b;
}

}  // namespace eng::test
