/*
 * Works on the friend and request lists that roles hold as player ids, and turns ids into rows
 * through SocialWorld when a reply is built. Requests arrive in answer, which reads the body and
 * passes on to the method for that command; the reply goes into the caller's frames. A friendship
 * between two roles is stored on both sides, so accepting and removing also edit the other role
 * and leave a push for it in the shared outbox. The changed flag is set wherever a list is
 * altered, so that the world gets saved.
 */
#include "SocialService.h"

#include <algorithm>

#include "BattleSides.h"
#include "SocialWorld.h"
#include "engine/core/Text.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {

namespace {

constexpr int kAccept = 1;

bool holds(const std::vector<std::string>& ids, const std::string& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Removes the first match and tells whether there was one, which decide and remove use as their
// check that the id was really in the list. One match is enough, as ids are added here only after
// a check that they are absent.
bool drop(std::vector<std::string>& ids, const std::string& id)
{
    auto at = std::find(ids.begin(), ids.end(), id);
    if (at == ids.end()) return false;
    ids.erase(at);
    return true;
}

}  // namespace

// The set is not the same as the cases of answer: kCmdFriendPk is claimed here but gets false
// there, and kCmdFriendRequest is answered there but not claimed here.
bool SocialService::handles(short command)
{
    switch (command) {
        case kCmdMyFriendList:
        case kCmdFriendRequestList:
        case kCmdSearchFriend:
        case kCmdFriendReqAnswer:
        case kCmdRemoveFriend:
        case kCmdFriendPk:
            return true;
        default:
            return false;
    }
}

std::optional<BattleSide> SocialService::friendlyOpponent(const Role& role, const std::string& opponentId) const
{
    if (!holds(role.friendIds, opponentId)) return std::nullopt;
    BattleSide side;
    OwnedCard card;
    // Fills in the name, level and card together, so it must come before the level row is looked
    // up for the hit points.
    if (!SocialWorld::leader(world_, opponentId, side.name, side.level, card)) return std::nullopt;
    side.playerType = BattleSide::kRole;
    side.id = opponentId;
    const LevelRow* level = data_.level(side.level);
    side.hp = level != nullptr ? level->hp : 0;
    side.battleType = kFriendlyPkBattle;
    // The opponent's card takes a battle id of its own: a role's card ids
    // may be the same as the other role's.
    BattleFighter fighter = BattleSides::fighter(card, data_);
    fighter.playerCardId = "o1";
    side.cards.push_back(std::move(fighter));
    return side;
}

std::string SocialService::friendlyTechnology(const std::string& opponentId) const
{
    const Account* account = world_.findByPlayerId(opponentId);
    BodyWriter body;
    // An id without an account, or an account without a role, gives a body with a count of 0
    // rather than an empty one.
    if (account == nullptr || !account->role) return body.i16(0);
    const std::map<int, int>& levels = account->role->techLevels;
    body.i16(static_cast<short>(levels.size()));
    for (const auto& [techId, level] : levels) body.i32(techId).i32(level);
    return body;
}

// The pointer leads into the account itself, so changes made through it change the world.
Role* SocialService::roleOf(const std::string& playerId)
{
    Account* account = world_.findByPlayerId(playerId);
    return account != nullptr && account->role ? &*account->role : nullptr;
}

bool SocialService::answer(Role& role, short command, eng::Text& body, std::vector<WireFrame>& frames, bool& changed)
{
    changed = false;
    std::string id;
    switch (command) {
        case kCmdMyFriendList:
            frames.push_back({command, friendList(role.friendIds)});
            return true;
        case kCmdFriendRequestList: {
            // The rows are gathered apart because their count goes first and is known only at the
            // end: a requester that yields no row is left out of both.
            BodyWriter rows;
            short n = 0;
            for (const std::string& requester : role.friendRequestIds) {
                const std::string row = SocialWorld::requestRow(world_, data_, requester, now_);
                if (row.empty()) continue;
                rows.raw(row);
                ++n;
            }
            frames.push_back({command, BodyWriter().i16(n).raw(rows.bytes())});
            return true;
        }
        case kCmdSearchFriend:
            if (!ParseUtil::readString(body, id)) return false;
            frames.push_back({command, search(role, id)});
            return true;
        case kCmdFriendRequest:
            if (!ParseUtil::readString(body, id)) return false;
            ask(role, id, frames, changed);
            return true;
        case kCmdFriendReqAnswer: {
            unsigned char op = 0;
            short n = 0;
            // The whole list is read before decide runs, so a body that breaks off halfway changes
            // nothing.
            if (!ParseUtil::readByte(body, op) || !ParseUtil::readShort(body, n) || n < 0) return false;
            std::vector<std::string> ids;
            for (short k = 0; k < n; ++k) {
                if (!ParseUtil::readString(body, id)) return false;
                ids.push_back(id);
            }
            frames.push_back({command, decide(role, op, ids, changed)});
            return true;
        }
        case kCmdRemoveFriend:
            if (!ParseUtil::readString(body, id)) return false;
            frames.push_back({command, remove(role, id, changed)});
            return true;
        default:
            return false;
    }
}

std::string SocialService::friendList(const std::vector<std::string>& ids) const
{
    BodyWriter rows;
    short n = 0;
    for (const std::string& id : ids) {
        const std::string row = SocialWorld::friendRow(world_, data_, id, now_);
        if (row.empty()) continue;
        rows.raw(row);
        ++n;
    }
    return BodyWriter().i16(n).raw(rows.bytes());
}

// NPCs are looked up before roles. A role that searches for its own id gets the same 0 as for an
// id that is not found.
std::string SocialService::search(const Role& role, const std::string& searchId) const
{
    std::string found;
    if (const Npc* npc = SocialWorld::npcBySearchId(searchId)) {
        found = npc->playerId;
    } else if (const Role* other = SocialWorld::roleBySearchId(world_, searchId)) {
        if (other->playerId != role.playerId) found = other->playerId;
    }
    const std::string row = found.empty() ? std::string() : SocialWorld::friendRow(world_, data_, found, now_);
    if (row.empty()) return BodyWriter().u8(0);
    return BodyWriter().u8(1).raw(row);
}

void SocialService::ask(Role& role, const std::string& targetId, std::vector<WireFrame>& frames, bool& changed)
{
    // The friend box reads 0 as sent; a request nobody can take is refused
    // with 1 (the box then says it could not be sent).
    constexpr int kSent = 0;
    constexpr int kNotSent = 1;
    if (targetId == role.playerId || holds(role.friendIds, targetId)) {
        frames.push_back({kCmdFriendRequest, BodyWriter().u8(kNotSent)});
        return;
    }
    if (SocialWorld::npc(targetId) != nullptr) {
        // An NPC accepts at once.
        role.friendIds.push_back(targetId);
        // A request from the same id may still be waiting; it is settled by the new friendship and
        // must not stay in the list.
        drop(role.friendRequestIds, targetId);
        changed = true;
        frames.push_back({kCmdFriendRequest, BodyWriter().u8(kSent)});
        frames.push_back({kCmdFriendAccepted, SocialWorld::friendRow(world_, data_, targetId, now_)});
        return;
    }
    Role* target = roleOf(targetId);
    if (target == nullptr) {
        // A helper of the campaign or a player unknown here: answered as sent, as ever.
        frames.push_back({kCmdFriendRequest, BodyWriter().u8(kSent)});
        return;
    }
    // A repeated request is answered as sent again, but it adds no second entry, push or save.
    if (!holds(target->friendRequestIds, role.playerId)) {
        target->friendRequestIds.push_back(role.playerId);
        changed = true;
        outbox_[target->playerId].push_back(
            {kCmdNewFriendRequest, SocialWorld::requestRow(world_, data_, role.playerId, now_)});
    }
    frames.push_back({kCmdFriendRequest, BodyWriter().u8(kSent)});
}

// An op other than 1 drops the requests without making friends, and the reply still lists their
// rows. With requests from A and B, an accept of A, C, A handles A once: C was never asked for,
// and the second A is already gone. If A has a row, the reply is 1, op 1, count 1 and that row.
std::string SocialService::decide(Role& role, int op, const std::vector<std::string>& ids, bool& changed)
{
    BodyWriter rows;
    short n = 0;
    for (const std::string& id : ids) {
        // Only a request the role holds is answered; the rest are skipped.
        if (!drop(role.friendRequestIds, id)) continue;
        // Set as soon as the request is dropped, since an id that yields no row has still left the
        // list.
        changed = true;
        const std::string row = SocialWorld::friendRow(world_, data_, id, now_);
        if (row.empty()) continue;
        if (op == kAccept && !holds(role.friendIds, id)) {
            role.friendIds.push_back(id);
            if (Role* other = roleOf(id)) {
                // The other role may already have this one as a friend, so its list is checked on
                // its own. A request this role had sent the other way is dropped as well, since it
                // is settled too.
                if (!holds(other->friendIds, role.playerId)) other->friendIds.push_back(role.playerId);
                drop(other->friendRequestIds, role.playerId);
                outbox_[id].push_back({kCmdFriendAccepted, SocialWorld::friendRow(world_, data_, role.playerId, now_)});
            }
        }
        rows.raw(row);
        ++n;
    }
    if (n == 0) return BodyWriter().u8(0);
    return BodyWriter().u8(1).u8(op).i16(n).raw(rows.bytes());
}

std::string SocialService::remove(Role& role, const std::string& friendId, bool& changed)
{
    if (!drop(role.friendIds, friendId)) return BodyWriter().u8(0);
    changed = true;
    // When the friend is not a role in the world, only this role's list changes and no push is
    // left.
    if (Role* other = roleOf(friendId)) {
        drop(other->friendIds, role.playerId);
        outbox_[friendId].push_back({kCmdFriendRemovedMe, BodyWriter().str(role.playerId)});
    }
    return BodyWriter().u8(1).str(friendId);
}

}  // namespace devserver
