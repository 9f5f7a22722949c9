#pragma once
// Writers of the battle start's records (push 500 and its kin), shared by
// the battle model's and the battle screen's tests.
#include <optional>
#include <string>
#include <utility>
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

/// A card as it takes part in an action or a technology: its move code
/// (9 to 12 move it), its attack and hit-point change, the skills that show
/// an effect and its buffs afterwards. Unchanged by default.
struct BattleCardRow {
    std::string id;
    int move = 0;
    int addAttack = 0;
    int addHp = 0;
    int remainAttack = 120;
    int remainHp = 400;
    std::vector<int> skills;
    std::vector<int> buffs;

    BattleCardRow& hp(int add, int remain)
    {
        addHp = add;
        remainHp = remain;
        return *this;
    }
    BattleCardRow& attack(int add, int remain)
    {
        addAttack = add;
        remainAttack = remain;
        return *this;
    }
    BattleCardRow& moves(int code)
    {
        move = code;
        return *this;
    }
    BattleCardRow& showing(std::vector<int> ids)
    {
        skills = std::move(ids);
        return *this;
    }
    BattleCardRow& buffed(std::vector<int> ids)
    {
        buffs = std::move(ids);
        return *this;
    }
};

/// One action: kind, skill, the acting card (none: no attacker), the cards
/// acted upon and the participants' hit-point changes.
struct BattleActionRow {
    int type = 0;
    int skillId = 0;
    std::optional<BattleCardRow> attacker;
    std::vector<BattleCardRow> defenders;
    int addPlayerHp = 0;
    int addOppHp = 0;
};

/// One technology (face combo): its kind and the cards it changes.
struct BattleTechRow {
    int techTypeId = 0;
    std::vector<BattleCardRow> cards;
};

/// One turn of one side.
struct BattleTurnRow {
    int turn = 1;
    std::vector<std::string> putCards;
    std::vector<BattleTechRow> techs;
    std::vector<BattleActionRow> actions;
    int result = 0;
};

inline std::string battleIds(const std::vector<int>& ids)
{
    Body b;
    b.i16(static_cast<short>(ids.size()));
    for (int id : ids) b.i32(id);
    return b;
}

/// The card-in-action form (its state travels as move, add attack, add hp,
/// remaining attack, remaining hp).
inline std::string battleCardInAction(const BattleCardRow& c)
{
    Body b;
    b.str(c.id)
        .u8(static_cast<unsigned char>(c.move))
        .i32(c.addAttack)
        .i32(c.addHp)
        .i32(c.remainAttack)
        .i32(c.remainHp);
    return b.raw(battleIds(c.skills)).raw(battleIds(c.buffs));
}

inline std::string battleCardsInAction(const std::vector<BattleCardRow>& cards)
{
    Body b;
    b.i16(static_cast<short>(cards.size()));
    for (const BattleCardRow& card : cards) b.raw(battleCardInAction(card));
    return b;
}

inline std::string battleAction(const BattleActionRow& a)
{
    Body b;
    b.u8(static_cast<unsigned char>(a.type)).i32(a.skillId).u8(a.attacker ? 1 : 0);
    if (a.attacker) b.raw(battleCardInAction(*a.attacker));
    return b.raw(battleCardsInAction(a.defenders)).i32(a.addPlayerHp).i32(a.addOppHp);
}

inline std::string battleTurn(const BattleTurnRow& t)
{
    Body b;
    b.i32(t.turn).i16(static_cast<short>(t.putCards.size()));
    for (const std::string& id : t.putCards) b.str(id);
    b.i16(static_cast<short>(t.techs.size()));
    for (const BattleTechRow& tech : t.techs) b.i32(tech.techTypeId).raw(battleCardsInAction(tech.cards));
    b.i16(static_cast<short>(t.actions.size()));
    for (const BattleActionRow& action : t.actions) b.raw(battleAction(action));
    return b.u8(static_cast<unsigned char>(t.result));
}

/// The turns of push 502: `i16 n | n × turn`.
inline std::string battleTurns(const std::vector<BattleTurnRow>& turns)
{
    Body b;
    b.i16(static_cast<short>(turns.size()));
    for (const BattleTurnRow& turn : turns) b.raw(battleTurn(turn));
    return b;
}

/// The answer to a turn request (501), also one chunk of push 503: the
/// turns, then no rewards.
inline std::string battleTurnAnswer(const std::vector<BattleTurnRow>& turns)
{
    return Body().raw(battleTurns(turns)).i16(0);
}

/// Answer 501 of a battle the own first turn wins: `attackerId` takes the
/// opponent's last `damage` hit points.
inline std::string firstTurnWin(const char* attackerId, int damage)
{
    BattleTurnRow own;
    own.turn = 1;
    BattleCardRow attacker;
    attacker.id = attackerId;
    own.actions = {BattleActionRow{0, 0, attacker, {}, 0, -damage}};
    own.result = 1;
    return battleTurnAnswer({own});
}

/// A turn of the given number without actions, ending the battle with
/// `result` (0: it goes on, 1: the own side won).
inline BattleTurnRow battleTurnOf(int number, int result = 0)
{
    BattleTurnRow turn;
    turn.turn = number;
    turn.result = result;
    return turn;
}

/// Push 503: the battle of campaignBattleStart played to its end by the
/// server: a turn pair that goes on, then the own second turn wins.
inline std::string serverPlayedBattle()
{
    return Body()
        .raw(campaignBattleStart())
        .i16(0)
        .raw(battleTurnAnswer({battleTurnOf(1), battleTurnOf(1)}))
        .raw(battleTurnAnswer({battleTurnOf(2, 1)}));
}

/// The answer to a skip (506): a dropped byte, the result, no rewards.
inline std::string battleSkipAnswer(int result)
{
    return Body().u8(0).u8(static_cast<unsigned char>(result)).i16(0);
}

/// One side of a resumed battle (504): its hit points, its table cards
/// (120 attack, 400 hp, no buffs), its hand cards (no cool-down) and its
/// tomb.
inline std::string battleResumeSide(int hp, const std::vector<std::string>& table, const std::vector<std::string>& hand,
                                    const std::vector<std::string>& tomb)
{
    Body b;
    b.i32(hp).i16(static_cast<short>(table.size()));
    for (const std::string& id : table) b.str(id).i32(120).i32(400).i16(0);
    b.i16(static_cast<short>(hand.size()));
    for (const std::string& id : hand) b.str(id).i32(0);
    b.i16(static_cast<short>(tomb.size()));
    for (const std::string& id : tomb) b.str(id);
    return b;
}

/// The turn request (501) of "p-1" in the battle of campaignBattleStart,
/// with the own row's cards in table order.
inline std::string campaignTurnRequest(const std::vector<std::string>& row)
{
    Body b;
    b.str("p-1").str("battle-1").i16(static_cast<short>(row.size()));
    for (const std::string& id : row) b.str(id);
    return b;
}

/// The skip request (506) of "p-1" in the battle of campaignBattleStart.
inline std::string campaignSkipRequest()
{
    return Body().str("p-1").str("battle-1");
}

}  // namespace eng::test
