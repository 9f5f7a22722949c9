#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "CardService.h"
#include "GameData.h"
#include "Role.h"
#include "engine/core/Text.h"

namespace devserver {

/// The skill commands of a role: the book stacks (130), learning or
/// replacing a skill (132), raising one with its own books (134) or with
/// general books (178, refused: no role holds any), the luck points (138),
/// extraction (136) and the book screen's two bulk actions (182, 184, which
/// do nothing). An attempt that is accepted spends its books; it succeeds
/// when its chance is at least kSureChance, else on every second attempt
/// for that card and skill. Plain value made for one request; the server's
/// network thread.
class SkillService {
public:
    /// Whether `command` is one of the skill commands above.
    static bool handles(short command);
    /// The skills `card` of `role` holds: its own once changed, else the card table's.
    static std::vector<CardSkillRow> heldSkills(const Role& role, const OwnedCard& card, const GameData& data);
    /// Skill slots of a card of evolve status `evolveStatus`.
    static int slots(int evolveStatus) { return evolveStatus == 0 ? 3 : 4; }
    /// What a veteran role holds for the skill screens: card kVeteranCard
    /// (id `playerCardId`, made at `now`) and the book stacks kVeteranBooks.
    static void veteranStart(Role& role, const std::string& playerCardId, std::int64_t now);

    explicit SkillService(const GameData& data) : data_(data) {}

    /// The outcome of `command` whose body after the player id is `body`.
    CardOutcome answer(short command, Role& role, eng::Text& body);

    /// Chances (in 1/10000) from which an attempt always succeeds.
    static constexpr int kSureChance = 5000;
    /// The open level every learned skill carries.
    static constexpr int kLearnedOpenLevel = 15;
    /// The veteran's card for the skill screens: table id, level, status.
    static constexpr int kVeteranCard = 1002;
    static constexpr int kVeteranCardLevel = 15;
    static constexpr int kVeteranCardStatus = 1;
    /// The veteran's book stacks: book id, copies.
    static constexpr int kVeteranBooks[][2] = {{4, 4}, {5, 2}, {6, 1}};

    /// Alert texts of the refusals.
    static constexpr const char* kNoSuchBooks = "You do not hold those skill books.";
    static constexpr const char* kTooFewBooks = "You do not hold enough of those skill books.";
    static constexpr const char* kNotYourCard = "That card is not yours.";
    static constexpr const char* kNotEvolved = "Only an evolved card can learn skills.";
    static constexpr const char* kNoSlot = "That card has no such skill slot.";
    static constexpr const char* kTopLevel = "That skill is at its highest level.";
    static constexpr const char* kPhaseTooLow = "Evolve the card further to raise that skill.";
    static constexpr const char* kNoGeneralBooks = "You hold no general skill books.";
    static constexpr const char* kCardLocked = "Cards in a card group or lent as reinforcement cannot be extracted.";
    static constexpr const char* kSkillNotOpen = "That skill has not opened on the card yet.";

private:
    CardOutcome bookList(const Role& role) const;
    CardOutcome learn(Role& role, eng::Text& body) const;
    CardOutcome upgrade(Role& role, eng::Text& body) const;
    CardOutcome luck(const Role& role, eng::Text& body) const;
    CardOutcome extract(Role& role, eng::Text& body) const;

    /// Spends `row`'s books from `stack` and decides the attempt at `row`;
    /// on success the card's entry `slot` (its end: a new entry) becomes
    /// (`openLev`, row's skill). The answer 1 and the outcome.
    CardOutcome attempt(short command, Role& role, OwnedCard& card, SkillBookStack& stack, const SkillRow& row,
                        std::size_t slot, int openLev) const;
    /// The role's last stack of `bookId` holding at least `cnt`, else its last of `bookId`, else null.
    static SkillBookStack* stackOf(Role& role, int bookId, int cnt);

    const GameData& data_;
};

}  // namespace devserver
