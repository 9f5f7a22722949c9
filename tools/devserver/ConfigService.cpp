/*
 * Answers the two commands from the role alone and reports through CardOutcome whether the role
 * changed. The catalogue is a set on the role that rememberCards only adds to, so cards given away
 * stay listed.
 */
#include "ConfigService.h"

#include <string>

#include "engine/core/Log.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {

bool ConfigService::handles(short command)
{
    // Callers ask this first: answer() treats whatever is not the catalogue command as a choice of
    // reinforcement card.
    return command == kCmdSetAid || command == kCmdCardBook;
}

bool ConfigService::rememberCards(Role& role, const std::vector<OwnedCard>& cards)
{
    // Comparing sizes shows growth without checking each insert: a catalogue of {3, 7} given cards
    // 7, 7 and 9 goes from 2 to 3 entries, so the result is true.
    const std::size_t before = role.bookCardIds.size();
    for (const OwnedCard& card : cards) role.bookCardIds.insert(card.cardId);
    return role.bookCardIds.size() != before;
}

CardOutcome ConfigService::answer(short command, Role& role, eng::Text& body)
{
    CardOutcome outcome;
    if (command == kCmdCardBook) {
        outcome.changed = rememberCards(role, role.cards);
        BodyWriter list;
        list.i16(static_cast<short>(role.bookCardIds.size()));
        for (int cardId : role.bookCardIds) list.i32(cardId);
        outcome.answer = WireFrame{kCmdCardBook, list};
        return outcome;
    }
    std::string playerCardId;
    if (!ParseUtil::readString(body, playerCardId)) {
        outcome.unreadable = true;
        return outcome;
    }
    if (role.findCard(playerCardId) == nullptr) {
        eng::log("devserver: role %s cannot lend card %s: not its own", role.playerId.c_str(), playerCardId.c_str());
        outcome.answer = WireFrame{kCmdSetAid, BodyWriter().u8(0)};
        return outcome;
    }
    // Choosing the same card again still answers 1 but leaves the role unchanged.
    outcome.changed = role.reinforceCardId != playerCardId;
    role.reinforceCardId = playerCardId;
    outcome.answer = WireFrame{kCmdSetAid, BodyWriter().u8(1)};
    return outcome;
}

}  // namespace devserver
