#pragma once
#include <string>
#include <vector>

#include "BattleTurnRecord.h"
#include "RoleBattle.h"

namespace devserver {

/// The battle records the server writes, in the field order the client
/// reads them. Static operations only.
class BattleRecords {
public:
    /// Battle record (the body of push 500): str battleId | str "" | u8 the
    /// own side's battle type | the own participant and card group | the
    /// opponent's.
    static std::string battle(const RoleBattle& battle);
    /// Participant: u8 playerType | str id | str name | i32 level | i32 hp.
    static std::string participant(const BattleSide& side);
    /// Card group battle form: i32 group id | list of cards | list of
    /// reinforcement cards, each in the card battle form.
    static std::string group(const BattleSide& side);
    /// Card battle form: str playerCardId | i32 cardId | i32 level |
    /// i32 exp | i32 attack | i32 hp | skills | i16 0 equipment | u8 0.
    static std::string card(const BattleFighter& card);
    /// Resume record (answer 504): the battle record | i32 turn | both
    /// sides' lists (i32 hp | table cards: str id, i32 attack, i32 hp, i16 0
    /// buffs | hand cards: str id, i32 turns still to wait | tomb cards: str
    /// id) | u8 mode | i32 × 3 context: mode 1 (chapter, level, 1) for a
    /// campaign level, mode 5 (the round's monster, 0, 0) for a Nanban
    /// defence, mode 0 (0, 0, 0) for a lesson and any other fight.
    static std::string resume(const RoleBattle& battle);
    static constexpr int kResumeLesson = 0;
    static constexpr int kResumeLevel = 1;
    static constexpr int kResumeNanban = 5;
    /// Turn: i32 turn | list of str placed | list of technologies | list of
    /// actions | u8 result.
    static std::string turn(const TurnRecord& turn);
    /// Turn chunk (answer 501 and its kin): list of turns | the rewards
    /// (bytes of a list of reward groups, written by the caller).
    static std::string turns(const std::vector<TurnRecord>& turns, const std::string& rewards);
};

}  // namespace devserver
