/*
 * Looks up players for the social commands among two sources, a fixed table of NPCs and the roles
 * in a World's accounts, and builds their wire rows. Both row builders and leader() go through one
 * helper, which asks the NPC table first and then scans the accounts, so an NPC wins if a role has
 * the same id. The NPC table is built once and the rest is worked out from the World at each call.
 */
#include "SocialWorld.h"

#include <algorithm>

#include "Records.h"
#include "engine/core/Log.h"
#include "util/BodyWriter.h"

namespace devserver {

namespace {

/// What a row tells of a player, a role's or an NPC's.
struct Shown {
    std::string playerId;
    std::string name;
    int level = 1;
    std::string searchId;
    OwnedCard card;
};

// The card id is the player id with another "n" in front, so NPC "n1" holds card "nn1". Fields not
// set here keep their OwnedCard defaults.
OwnedCard npcCard(const Npc& npc)
{
    OwnedCard card;
    card.playerCardId = "n" + npc.playerId;
    card.cardId = npc.cardId;
    card.level = npc.cardLevel;
    return card;
}

// A role without cards still fills `out`, with an empty card, and yet returns false, so callers
// must test the result before they read `out`.
bool shown(const World& world, const std::string& playerId, Shown& out)
{
    if (const Npc* npc = SocialWorld::npc(playerId)) {
        out = Shown{npc->playerId, npc->name, npc->level, npc->searchId, npcCard(*npc)};
        return true;
    }
    for (const Account& account : world.accounts()) {
        if (!account.role || account.role->playerId != playerId) continue;
        const Role& role = *account.role;
        // The role's leader: its reinforcement card, else its first card.
        const OwnedCard* leader = role.findCard(role.reinforceCardId);
        if (leader == nullptr && !role.cards.empty()) leader = &role.cards.front();
        out = Shown{role.playerId, role.name, role.level, Records::searchId(role), leader ? *leader : OwnedCard{}};
        return leader != nullptr;
    }
    return false;
}

}  // namespace

// Works on a local Shown and copies at the end, so a false return leaves the caller's three
// outputs as they were.
bool SocialWorld::leader(const World& world, const std::string& playerId, std::string& name, int& level,
                         OwnedCard& card)
{
    Shown player;
    if (!shown(world, playerId, player)) return false;
    name = player.name;
    level = player.level;
    card = player.card;
    return true;
}

// The table is a function static, so pointers and references into it stay valid for the rest of
// the run. veteranStart picks entries by position: keep at least three and mind their order.
const std::vector<Npc>& SocialWorld::npcs()
{
    static const std::vector<Npc> all = {
        {"n1", "Village Elder", 15, "800001", 1003, 5},
        {"n2", "Travelling Merchant", 18, "800002", 1006, 6},
        {"n3", "Retired General", 22, "800003", 1007, 8},
    };
    return all;
}

const Npc* SocialWorld::npc(const std::string& playerId)
{
    for (const Npc& n : npcs()) {
        if (n.playerId == playerId) return &n;
    }
    return nullptr;
}

const Npc* SocialWorld::npcBySearchId(const std::string& searchId)
{
    for (const Npc& n : npcs()) {
        if (n.searchId == searchId) return &n;
    }
    return nullptr;
}

// A role's search id is computed by Records::searchId, so the scan derives it for one account
// after another. The result points into `world`.
const Role* SocialWorld::roleBySearchId(const World& world, const std::string& searchId)
{
    for (const Account& account : world.accounts()) {
        if (account.role && Records::searchId(*account.role) == searchId) return &*account.role;
    }
    return nullptr;
}

bool SocialWorld::checkData(const GameData& data)
{
    for (const Npc& n : npcs()) {
        if (data.card(n.cardId) == nullptr) {
            eng::log("devserver: the card table has no card %d for the player %s", n.cardId, n.playerId.c_str());
            return false;
        }
    }
    return true;
}

// Assigns both lists outright, dropping what the role had: friends become "n1", requests "n2" and
// "n3".
void SocialWorld::veteranStart(Role& role)
{
    role.friendIds = {npcs()[0].playerId};
    role.friendRequestIds = {npcs()[1].playerId, npcs()[2].playerId};
}

// The calls run in the order of the fields on the wire, so moving one changes the format. An empty
// string also comes back for a role that owns no card.
std::string SocialWorld::friendRow(const World& world, const GameData& data, const std::string& playerId,
                                   std::int64_t now)
{
    Shown player;
    if (!shown(world, playerId, player)) return std::string();
    return BodyWriter()
        .str(player.playerId)
        .str(player.name)
        .i32(player.level)
        .i32(0)  // friend points
        .i32(0)  // help count
        .i32(Records::wireTime(now))
        .str(player.searchId)
        .u8(1)  // usable
        .raw(Records::card(player.card, false, data));
}

// Same lookup as friendRow but a shorter row, without points, help count, search id or usable
// flag.
std::string SocialWorld::requestRow(const World& world, const GameData& data, const std::string& playerId,
                                    std::int64_t now)
{
    Shown player;
    if (!shown(world, playerId, player)) return std::string();
    return BodyWriter()
        .str(player.playerId)
        .str(player.name)
        .i32(player.level)
        .i32(Records::wireTime(now))
        .raw(Records::card(player.card, false, data));
}

}  // namespace devserver
