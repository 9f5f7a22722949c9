/*
 * Lists and sets which of a role's cards serve others as deputies, and answers the two fetter
 * queries with fixed content. The choices live in role.deputies, a map from the holder's card id
 * to the ids serving it. setDeputies edits that map, while deputyView filters it against the cards
 * still owned instead of cleaning it up. An outcome without an answer means the body could not be
 * read or the command is not handled.
 */
#include "DeputyViews.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GameData.h"
#include "Role.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {
namespace {

// The two fetters every card shows: the server decides what they are worth,
// here they are texts only.
constexpr const char* kFetterNames[] = {"Peach Garden", "Five Tigers"};
// Paired with kFetterNames by index; the loop in answer() writes two pairs, so both arrays and
// that bound change together.
constexpr const char* kFetterTexts[] = {"Fights better beside his sworn brothers.",
                                        "Fights better beside the other tiger generals."};
// Answer 3003's results.
constexpr int kRefused = 0;
constexpr int kTaken = 1;

WireFrame frame(short command, const BodyWriter& body)
{
    return WireFrame{command, body.bytes()};
}

// The star comes from the growth table by card id. A card without a row there holds no deputies.
bool holdsDeputies(const OwnedCard& card, const GameData& data)
{
    const CardGrowthRow* row = data.cardGrowth(card.cardId);
    return row != nullptr && row->star == DeputyViews::kDeputyHolderStar;
}

}  // namespace

bool DeputyViews::handles(short command)
{
    return command == kCmdDeputyList || command == kCmdSetDeputies || command == kCmdCardGroupFetters ||
           command == kCmdOneCardDeputy;
}

// Lists every holder, even one without deputies, which gets a count of 0. Holders are collected
// first because their number goes ahead of them in the body.
WireFrame DeputyViews::deputyView(const Role& role, const GameData& data)
{
    std::vector<const OwnedCard*> holders;
    for (const OwnedCard& card : role.cards) {
        if (holdsDeputies(card, data)) holders.push_back(&card);
    }
    BodyWriter body;
    body.i16(static_cast<short>(holders.size()));
    for (const OwnedCard* card : holders) {
        // A deputy sold or fed since it was chosen serves no more.
        std::vector<const std::string*> held;
        if (auto chosen = role.deputies.find(card->playerCardId); chosen != role.deputies.end()) {
            for (const std::string& id : chosen->second) {
                if (role.findCard(id) != nullptr) held.push_back(&id);
            }
        }
        body.str(card->playerCardId).i16(static_cast<short>(held.size()));
        for (const std::string* id : held) body.str(*id);
    }
    return frame(kCmdDeputyList, body);
}

// Works in three steps: read the whole body, check the choice, then edit the role. Nothing is
// changed before the last check has passed, so a refused or unreadable request leaves the role as
// it was. A count of 0 is valid and clears the holder's deputies.
DeputyOutcome DeputyViews::setDeputies(Role& role, const GameData& data, eng::Text& body)
{
    std::string holderId;
    short count = 0;
    if (!ParseUtil::readString(body, holderId) || !ParseUtil::readShort(body, count)) return {};
    if (count < 0) return {};
    std::vector<std::string> chosen;
    for (short k = 0; k < count; ++k) {
        std::string id;
        if (!ParseUtil::readString(body, id)) return {};
        chosen.push_back(id);
    }
    const DeputyOutcome refused{frame(kCmdSetDeputies, BodyWriter().u8(kRefused)), false};
    const OwnedCard* holder = role.findCard(holderId);
    if (holder == nullptr || !holdsDeputies(*holder, data) || chosen.size() > kMaxDeputies) return refused;
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        const std::string& id = chosen[k];
        // Searches only the entries before k, so an id does not match itself: for {a, a}, k = 0
        // searches nothing and k = 1 finds the first a, which refuses the request.
        const bool repeated = std::find(chosen.begin(), chosen.begin() + static_cast<long>(k), id) !=
                              chosen.begin() + static_cast<long>(k);
        if (id == holderId || repeated || role.findCard(id) == nullptr || role.isLocked(id)) return refused;
    }
    // A card serves one card: the new choice takes it from any other.
    for (auto& [id, served] : role.deputies) {
        // The holder's own list is replaced as a whole below. For the others, if X has {a, b} and
        // Y now chooses {b}, X keeps {a}.
        if (id == holderId) continue;
        served.erase(std::remove_if(served.begin(), served.end(),
                                    [&chosen](const std::string& one) {
                                        return std::find(chosen.begin(), chosen.end(), one) != chosen.end();
                                    }),
                     served.end());
    }
    role.deputies[holderId] = chosen;
    return {frame(kCmdSetDeputies, BodyWriter().u8(kTaken)), true};
}

DeputyOutcome DeputyViews::answer(short command, Role& role, const GameData& data, eng::Text& body)
{
    switch (command) {
        case kCmdDeputyList:
            return {deputyView(role, data), false};
        case kCmdSetDeputies:
            return setDeputies(role, data, body);
        case kCmdCardGroupFetters: {
            int groupId = 0;
            // The group id is read only to tell a readable body from a broken one; the answer is
            // the same for each group.
            if (!ParseUtil::readInt(body, groupId)) return {};
            return {frame(command, BodyWriter().i16(0)), false};
        }
        case kCmdOneCardDeputy: {
            std::string playerCardId;
            if (!ParseUtil::readString(body, playerCardId)) return {};
            BodyWriter answer;
            answer.i16(0);
            for (int i = 0; i < 2; ++i) answer.str(kFetterNames[i]).str(kFetterTexts[i]);
            return {frame(command, answer), false};
        }
        default:
            return {};
    }
}

}  // namespace devserver
