/*
 * Encodes battles for the client from the inside out: cards make up groups, groups and
 * participants a battle record, and that record with the state of both camps a resume record. Turn
 * records are encoded on their own path. The order of the writes is the format, and the lists
 * built here carry a 16-bit count ahead of their elements, so a field added or moved shifts
 * whatever follows it.
 */
#include "BattleRecords.h"

#include <algorithm>

#include "Records.h"
#include "util/BodyWriter.h"

namespace devserver {

std::string BattleRecords::battle(const RoleBattle& battle)
{
    return BodyWriter()
        .str(battle.battleId)
        .str("")  // not read by the client
        // The record's type: on a resume the client reads the participants
        // before the resume kind, so this byte tells it a defence's extra HP.
        .u8(static_cast<unsigned char>(battle.own.battleType))
        .raw(participant(battle.own))
        .raw(group(battle.own))
        .raw(participant(battle.opponent))
        .raw(group(battle.opponent));
}

std::string BattleRecords::participant(const BattleSide& side)
{
    BodyWriter body;
    body.u8(side.playerType).str(side.id).str(side.name).i32(side.level);
    // A kNanbanBattle side takes one integer more, the full hit points ahead of the current ones.
    // When fullHp is 0, hp fills both places: 80 is sent as 80 and 80.
    if (side.battleType != BattleSide::kNanbanBattle) return body.i32(side.hp);
    return body.i32(side.fullHp != 0 ? side.fullHp : side.hp).i32(side.hp);
}

std::string BattleRecords::group(const BattleSide& side)
{
    BodyWriter body;
    body.i32(side.cardGroupId).i16(static_cast<short>(side.cards.size()));
    for (const BattleFighter& fighter : side.cards) body.raw(card(fighter));
    // Written even when there are no reinforcements, since the reader needs the count to know
    // where the group ends.
    body.i16(static_cast<short>(side.reinforcements.size()));
    for (const BattleFighter& fighter : side.reinforcements) body.raw(card(fighter));
    return body;
}

std::string BattleRecords::card(const BattleFighter& card)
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

namespace {

std::string cardInAction(const CardInAction& card)
{
    BodyWriter body;
    body.str(card.playerCardId)
        .u8(card.state)
        .i32(card.addAttack)
        .i32(card.addHp)
        .i32(card.remainAttack)
        .i32(card.remainHp)
        .i16(static_cast<short>(card.skillIds.size()));
    for (int skill : card.skillIds) body.i32(skill);
    body.i16(0);  // buffs
    return body;
}

std::string cardsInAction(const std::vector<CardInAction>& cards)
{
    BodyWriter body;
    body.i16(static_cast<short>(cards.size()));
    for (const CardInAction& card : cards) body.raw(cardInAction(card));
    return body;
}

// One side's lists of a resume record at `turn`.
std::string camp(const BattleCamp& camp, int turn)
{
    // Sorted into three lists first, because each count goes ahead of its rows. A card still in
    // reserve enters none of them; it appears only among the reinforcements of the battle record.
    std::vector<const Fighter*> table;
    std::vector<const Fighter*> hand;
    std::vector<const Fighter*> tomb;
    for (const Fighter& fighter : camp.fighters) {
        if (fighter.place == Fighter::Place::Table) table.push_back(&fighter);
        if (fighter.place == Fighter::Place::Hand) hand.push_back(&fighter);
        if (fighter.place == Fighter::Place::Tomb) tomb.push_back(&fighter);
    }
    BodyWriter body;
    body.i32(camp.hp).i16(static_cast<short>(table.size()));
    for (const Fighter* fighter : table) body.str(fighter->id).i32(fighter->attack).i32(fighter->hp).i16(0);
    body.i16(static_cast<short>(hand.size()));
    // The wait left before the next turn.
    for (const Fighter* fighter : hand) body.str(fighter->id).i32(std::max(0, fighter->cdTurn - (turn + 1)));
    body.i16(static_cast<short>(tomb.size()));
    for (const Fighter* fighter : tomb) body.str(fighter->id);
    return body;
}

}  // namespace

std::string BattleRecords::resume(const RoleBattle& battle)
{
    BodyWriter body;
    // Qualified because the parameter hides the method of the same name.
    body.raw(BattleRecords::battle(battle))
        .i32(battle.turn)
        .raw(camp(battle.ownCamp, battle.turn))
        .raw(camp(battle.opponentCamp, battle.turn));
    // A campaign level is tested first, then a nanban round; a battle with neither resumes as a
    // lesson. Each branch writes one kind byte and three integers, so the record's tail has the
    // same layout whichever is chosen.
    if (battle.levelId != 0) {
        body.u8(kResumeLevel).i32(battle.stageId).i32(battle.levelId).i32(1);
    } else if (battle.nanban.round != 0) {
        body.u8(kResumeNanban).i32(battle.nanban.monsterId).i32(0).i32(0);
    } else {
        body.u8(kResumeLesson).i32(0).i32(0).i32(0);
    }
    return body;
}

std::string BattleRecords::turn(const TurnRecord& turn)
{
    BodyWriter body;
    body.i32(turn.turn).i16(static_cast<short>(turn.placed.size()));
    for (const std::string& id : turn.placed) body.str(id);
    body.i16(static_cast<short>(turn.techs.size()));
    for (const TechRecord& tech : turn.techs) body.i32(tech.techTypeId).raw(cardsInAction(tech.cards));
    body.i16(static_cast<short>(turn.actions.size()));
    for (const ActionRecord& action : turn.actions) {
        // The last byte tells whether an attacker's record follows. Without one the defenders'
        // list comes next, so the flag and the write below must test the same field.
        body.u8(action.actionType).i32(action.skillId).u8(action.attacker ? 1 : 0);
        if (action.attacker) body.raw(cardInAction(*action.attacker));
        body.raw(cardsInAction(action.defenders)).i32(action.addPlayerHp).i32(action.addOppHp);
    }
    body.u8(turn.result);
    return body;
}

// The rewards are appended as they are, without a count or length, so they must arrive already
// encoded.
std::string BattleRecords::turns(const std::vector<TurnRecord>& turns, const std::string& rewards)
{
    BodyWriter body;
    body.i16(static_cast<short>(turns.size()));
    for (const TurnRecord& record : turns) body.raw(turn(record));
    return body.raw(rewards);
}

}  // namespace devserver
