/*
 * Answers the skill requests by reading the body, checking the role's cards and books against the
 * skill tables, and changing the role only once the checks have passed. Learning and upgrading
 * differ in how they choose the target row, the book stack and the slot; both then hand over to
 * attempt, which spends the books and decides the result. The skills of a card come from
 * heldSkills, so a card's table skills count until its first successful attempt writes a list of
 * its own into the role. Extraction gives up the whole card for books.
 */
#include "SkillService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {

namespace {

CardOutcome refused(const char* why)
{
    CardOutcome outcome;
    outcome.refusal = why;
    return outcome;
}

CardOutcome unreadableBody()
{
    CardOutcome outcome;
    outcome.unreadable = true;
    return outcome;
}

}  // namespace

bool SkillService::handles(short command)
{
    switch (command) {
        case kCmdSkillBookList:
        case kCmdSkillLearn:
        case kCmdSkillUpgrade:
        case kCmdExtractSkill:
        case kCmdSkillLuckPoints:
        case kCmdSkillGeneralUp:
        case kCmdSkillBooksLeft:
        case kCmdSkillBooksRight:
            return true;
        default:
            return false;
    }
}

// What counts is whether the role has an entry for the card, not whether that entry holds
// anything: an empty list of its own means no skills. The order of the result matters, since
// callers pass positions in it to attempt.
std::vector<CardSkillRow> SkillService::heldSkills(const Role& role, const OwnedCard& card, const GameData& data)
{
    auto own = role.cardSkills.find(card.playerCardId);
    if (own == role.cardSkills.end()) return data.skills(card.cardId);
    std::vector<CardSkillRow> skills;
    for (const auto& [openLev, skillId] : own->second) skills.push_back(CardSkillRow{openLev, skillId});
    return skills;
}

void SkillService::veteranStart(Role& role, const std::string& playerCardId, std::int64_t now)
{
    OwnedCard card;
    card.playerCardId = playerCardId;
    card.cardId = kVeteranCard;
    card.level = kVeteranCardLevel;
    card.evolveStatus = kVeteranCardStatus;
    card.createTime = now;
    role.cards.push_back(card);
    for (const auto& [bookId, cnt] : kVeteranBooks) {
        // With a count of 0, a stack of this book that has run empty still matches, so a book the
        // role already has a stack of is not given again.
        if (stackOf(role, bookId, 0) != nullptr) continue;
        // The id comes from the number of stacks: a role with none gets b1, b2 and b3. This class
        // never erases a stack, not even an empty one, so the number keeps growing.
        role.skillBooks.push_back(SkillBookStack{"b" + std::to_string(role.skillBooks.size() + 1), bookId, cnt});
    }
}

CardOutcome SkillService::answer(short command, Role& role, eng::Text& body)
{
    switch (command) {
        case kCmdSkillBookList:
            return bookList(role);
        case kCmdSkillLearn:
            return learn(role, body);
        case kCmdSkillUpgrade:
            return upgrade(role, body);
        case kCmdSkillGeneralUp: {
            std::string heroId;
            int openLev = 0;
            // Both fields are read before the refusal, so a body that is too short is reported as
            // unreadable rather than refused.
            if (!ParseUtil::readString(body, heroId) || !ParseUtil::readInt(body, openLev)) return unreadableBody();
            return refused(kNoGeneralBooks);
        }
        case kCmdSkillLuckPoints:
            return luck(role, body);
        case kCmdExtractSkill:
            return extract(role, body);
        case kCmdSkillBooksLeft:
        case kCmdSkillBooksRight:
            // The book screen offers neither action: nothing to answer.
            return CardOutcome{};
        default:
            return unreadableBody();
    }
}

// Writes the number of stacks, then for each its id, book id, name, description and count. A book
// without a table row keeps its place with empty texts, and a stack spent down to 0 is still
// listed.
CardOutcome SkillService::bookList(const Role& role) const
{
    BodyWriter body;
    body.i16(static_cast<short>(role.skillBooks.size()));
    for (const SkillBookStack& stack : role.skillBooks) {
        const SkillBookRow* book = data_.skillTables().book(stack.bookId);
        body.str(stack.id)
            .i32(stack.bookId)
            .str(book ? book->name : std::string())
            .str(book ? book->desc : std::string())
            .i32(stack.cnt);
    }
    CardOutcome outcome;
    outcome.answer = WireFrame{kCmdSkillBookList, body};
    return outcome;
}

// Searches from the back and stops at the first stack that is large enough. The fallback lets the
// caller tell too few books from none: for stacks of 4 and then 1 copies of a book, a need of 3
// gives the first, while a need of 5 gives the second, whose count then fails the caller's check.
SkillBookStack* SkillService::stackOf(Role& role, int bookId, int cnt)
{
    SkillBookStack* last = nullptr;
    for (auto it = role.skillBooks.rbegin(); it != role.skillBooks.rend(); ++it) {
        if (it->bookId != bookId) continue;
        if (it->cnt >= cnt) return &*it;
        if (last == nullptr) last = &*it;
    }
    return last;
}

CardOutcome SkillService::learn(Role& role, eng::Text& body) const
{
    std::string heroId;
    std::string stackId;
    int openLev = 0;
    if (!ParseUtil::readString(body, heroId) || !ParseUtil::readInt(body, openLev) ||
        !ParseUtil::readString(body, stackId)) {
        return unreadableBody();
    }
    auto stack = std::find_if(role.skillBooks.begin(), role.skillBooks.end(),
                              [&](const SkillBookStack& s) { return s.id == stackId; });
    OwnedCard* card = role.findCard(heroId);
    // Learning starts at level 1 of the book's skill. Null covers both a stack id the role lacks
    // and a book without such a row, and the test guards the later uses of the stack.
    const SkillRow* row = stack == role.skillBooks.end() ? nullptr : data_.skillTables().byBook(stack->bookId, 1);
    if (row == nullptr) return refused(kNoSuchBooks);
    if (card == nullptr) return refused(kNotYourCard);
    if (card->evolveStatus < 1) return refused(kNotEvolved);
    const std::vector<CardSkillRow> held = heldSkills(role, *card, data_);
    // The end position means a new entry. A card of evolve status 1 has 4 slots: with 3 skills
    // held and open level 15 the slot stays 3 and the skill is added; with 4 held, the first skill
    // of open level 15 is replaced, or the request is refused if there is none.
    std::size_t slot = held.size();
    // Learning names the open level every learned skill carries; with no
    // slot free the same level can only name a skill to replace.
    if (openLev != kLearnedOpenLevel || static_cast<int>(held.size()) >= slots(card->evolveStatus)) {
        slot = std::find_if(held.begin(), held.end(), [&](const CardSkillRow& s) { return s.openLev == openLev; }) -
               held.begin();
        if (slot == held.size()) return refused(kNoSlot);
    }
    if (stack->cnt < row->needCnt) return refused(kTooFewBooks);
    return attempt(kCmdSkillLearn, role, *card, *stack, *row, slot, openLev);
}

CardOutcome SkillService::upgrade(Role& role, eng::Text& body) const
{
    std::string heroId;
    int openLev = 0;
    if (!ParseUtil::readString(body, heroId) || !ParseUtil::readInt(body, openLev)) return unreadableBody();
    OwnedCard* card = role.findCard(heroId);
    if (card == nullptr) return refused(kNotYourCard);
    if (card->evolveStatus < 1) return refused(kNotEvolved);
    const std::vector<CardSkillRow> held = heldSkills(role, *card, data_);
    auto entry = std::find_if(held.begin(), held.end(), [&](const CardSkillRow& s) { return s.openLev == openLev; });
    const SkillRow* current = entry == held.end() ? nullptr : data_.skillTables().bySkill(entry->skillId);
    if (current == nullptr) return refused(kNoSlot);
    // The next level is looked up under the same book, so a level 2 skill needs the row for level
    // 3; no such row means the top is reached.
    const SkillRow* next = data_.skillTables().byBook(current->bookId, current->level + 1);
    if (next == nullptr) return refused(kTopLevel);
    if (next->skillPhase > card->evolveStatus) return refused(kPhaseTooLow);
    SkillBookStack* stack = stackOf(role, next->bookId, next->needCnt);
    if (stack == nullptr) return refused(kNoSuchBooks);
    if (stack->cnt < next->needCnt) return refused(kTooFewBooks);
    // The position of the entry is passed on, so a success replaces the skill in place and keeps
    // its open level.
    return attempt(kCmdSkillUpgrade, role, *card, *stack, *next, static_cast<std::size_t>(entry - held.begin()),
                   openLev);
}

// The caller must have checked that the stack covers the row's need, as the count is lowered here
// without a test. Books are spent whether or not the attempt succeeds. With a chance of 4999 and
// no earlier failure, the first attempt fails and raises the count to 1; the second finds it odd,
// succeeds and resets it to 0.
CardOutcome SkillService::attempt(short command, Role& role, OwnedCard& card, SkillBookStack& stack,
                                  const SkillRow& row, std::size_t slot, int openLev) const
{
    stack.cnt -= row.needCnt;
    // The count belongs to the skill being aimed at, so in an upgrade it is kept under the next
    // level's skill id, and a missing entry starts at 0.
    int& failures = role.skillFailures[{card.playerCardId, row.skillId}];
    const bool succeeded = row.learnPercent >= kSureChance || failures % 2 == 1;
    if (succeeded) {
        failures = 0;
        std::vector<std::pair<int, int>> skills;
        // The full list is copied before the change, because once stored it replaces the table's
        // skills for this card. Nothing has altered the list since the caller found the slot, so
        // the position still fits.
        for (const CardSkillRow& s : heldSkills(role, card, data_)) skills.emplace_back(s.openLev, s.skillId);
        if (slot < skills.size()) {
            skills[slot] = {openLev, row.skillId};
        } else {
            skills.emplace_back(openLev, row.skillId);
        }
        role.cardSkills[card.playerCardId] = skills;
    } else {
        ++failures;
    }
    eng::log("devserver: role %s %s skill %d on card %s (%d books of %s left)", role.playerId.c_str(),
             succeeded ? "gained" : "failed at", row.skillId, card.playerCardId.c_str(), stack.cnt, stack.id.c_str());
    CardOutcome outcome;
    outcome.answer = WireFrame{command, BodyWriter().u8(1).u8(succeeded ? 1 : 0)};
    outcome.changed = true;
    return outcome;
}

CardOutcome SkillService::luck(const Role& role, eng::Text& body) const
{
    int skillId = 0;
    if (!ParseUtil::readInt(body, skillId)) return unreadableBody();
    // The request names no card: the failures of every card at that skill.
    int failures = 0;
    // Counts of 1 on two cards for the same skill give 2.
    for (const auto& [key, count] : role.skillFailures) {
        if (key.second == skillId) failures += count;
    }
    CardOutcome outcome;
    outcome.answer = WireFrame{kCmdSkillLuckPoints, BodyWriter().i32(failures)};
    return outcome;
}

CardOutcome SkillService::extract(Role& role, eng::Text& body) const
{
    std::string cardId;
    int openLev = 0;
    if (!ParseUtil::readString(body, cardId) || !ParseUtil::readInt(body, openLev)) return unreadableBody();
    const OwnedCard* card = role.findCard(cardId);
    if (card == nullptr) return refused(kNotYourCard);
    if (role.isLocked(cardId)) return refused(kCardLocked);
    const std::vector<CardSkillRow> held = heldSkills(role, *card, data_);
    auto entry = std::find_if(held.begin(), held.end(), [&](const CardSkillRow& s) { return s.openLev == openLev; });
    const SkillRow* row = entry == held.end() ? nullptr : data_.skillTables().bySkill(entry->skillId);
    if (row == nullptr) return refused(kNoSlot);
    if (openLev > card->level) return refused(kSkillNotOpen);
    CardOutcome outcome;
    outcome.changed = true;
    // Extraction has no second chance by count: below 5000 it is answered as failed each time, and
    // the role keeps both card and books.
    if (row->splitPercent < kSureChance) {
        eng::log("devserver: role %s failed to extract skill %d from card %s", role.playerId.c_str(), row->skillId,
                 cardId.c_str());
        outcome.answer = WireFrame{kCmdExtractSkill, BodyWriter().u8(1).u8(0).i32(0).i32(0)};
        outcome.changed = false;
        return outcome;
    }
    SkillBookStack* stack = stackOf(role, row->bookId, 0);
    if (stack == nullptr) {
        role.skillBooks.push_back(SkillBookStack{"b" + std::to_string(role.skillBooks.size() + 1), row->bookId, 0});
        // The pointer is taken after the insertion, since growing the vector can move its
        // elements.
        stack = &role.skillBooks.back();
    }
    stack->cnt += row->splitGainCnt;
    // What the role stores under the card's id goes together with the card, or skills and failure
    // counts would be left for a card it no longer owns; SkillSaves::decode rejects a skill list
    // of that kind.
    role.cardSkills.erase(cardId);
    for (auto it = role.skillFailures.begin(); it != role.skillFailures.end();) {
        it = it->first.first == cardId ? role.skillFailures.erase(it) : std::next(it);
    }
    // After this erase the card pointer from above must not be used; the row lies in the tables
    // and stays valid for the log.
    role.cards.erase(std::find_if(role.cards.begin(), role.cards.end(),
                                  [&](const OwnedCard& c) { return c.playerCardId == cardId; }));
    eng::log("devserver: role %s extracted skill %d from card %s into %s", role.playerId.c_str(), row->skillId,
             cardId.c_str(), stack->id.c_str());
    outcome.answer = WireFrame{kCmdExtractSkill, BodyWriter().u8(1).u8(1).i32(0).i32(0)};
    return outcome;
}

}  // namespace devserver
