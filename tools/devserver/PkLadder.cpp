/*
 * Keeps a ladder whose ranks are held by roles or by the rivals of PkRivals. Rival n stands at
 * rank n unless a role holds it or the world's movedRivals puts another rival there. roles_
 * indexes the roles by rank and is built from the world at construction, so enter() and swap()
 * must keep it, each role's own rank and movedRivals in step.
 */
#include "PkLadder.h"

#include <algorithm>

#include "PkRivals.h"
#include "engine/core/Log.h"

namespace devserver {

PkLadder::PkLadder(World& world) : world_(world)
{
    for (const Account& account : world_.accounts()) {
        if (!account.role || account.role->pk.rank == 0) continue;
        // accounts() hands out const accounts; the role is the world's to change.
        Account* own = world_.findByUserId(account.userId);
        // Points into the world's accounts, so the ladder is usable only while those roles stay in
        // place.
        roles_[own->role->pk.rank] = &*own->role;
    }
}

bool PkLadder::enter(Role& role)
{
    // Each role already on the ladder moves the wanted rank one up, but not past rank 1. If it is
    // taken, the search goes on to the worse ranks first, then to the better ones.
    const int wanted = std::max(1, kEntryRank - static_cast<int>(roles_.size()));
    int rank = 0;
    for (int r = wanted; r <= PkRivals::kLadderSize && rank == 0; ++r) {
        if (roles_.count(r) == 0) rank = r;
    }
    for (int r = wanted - 1; r >= 1 && rank == 0; --r) {
        if (roles_.count(r) == 0) rank = r;
    }
    if (rank == 0) {
        eng::log("devserver: role %s finds every PK rank held by a role", role.playerId.c_str());
        return false;
    }
    world_.pkLadder().movedRivals.erase(rank);
    role.pk.rank = rank;
    roles_[rank] = &role;
    eng::log("devserver: role %s enters the PK ladder at rank %d", role.playerId.c_str(), rank);
    return true;
}

Role* PkLadder::roleAt(int rank) const
{
    auto held = roles_.find(rank);
    return held == roles_.end() ? nullptr : held->second;
}

PkPlayer PkLadder::at(int rank) const
{
    if (const Role* role = roleAt(rank)) return shown(*role);
    const std::map<int, int>& moved = world_.pkLadder().movedRivals;
    auto rival = moved.find(rank);
    return PkRivals::player(rival == moved.end() ? rank : rival->second, rank);
}

// Gives 0 for an id that holds no rank.
int PkLadder::rankOf(const std::string& playerId) const
{
    for (const auto& [rank, role] : roles_) {
        if (role->playerId == playerId) return rank;
    }
    const int number = PkRivals::numberOf(playerId);
    if (number == 0) return 0;
    for (const auto& [rank, rival] : world_.pkLadder().movedRivals) {
        if (rival == number) return rank;
    }
    // At its own rank unless someone else holds it (it was moved or left).
    return at(number).id == playerId ? number : 0;
}

// The winner must already hold a rank, which the loser takes over. When a role at rank 8 beats
// rival 5 at rank 5, movedRivals gets 8 -> 5 and the role takes rank 5.
void PkLadder::swap(Role& winner, int rank)
{
    const int from = winner.pk.rank;
    std::map<int, int>& moved = world_.pkLadder().movedRivals;
    if (Role* loser = roleAt(rank)) {
        loser->pk.rank = from;
        roles_[from] = loser;
    } else {
        // Read before the erase below, since at() needs the moved entry to tell who stands here.
        const int rival = PkRivals::numberOf(at(rank).id);
        moved.erase(rank);
        roles_.erase(from);
        // A rival back at its own rank needs no entry.
        if (rival == from) {
            moved.erase(from);
        } else {
            moved[from] = rival;
        }
    }
    winner.pk.rank = rank;
    roles_[rank] = &winner;
}

PkPlayer PkLadder::shown(const Role& role)
{
    const OwnedCard* leader = nullptr;
    auto group = role.groups.find(role.currentGroupId);
    // A group card that is not found leaves this null, and the first owned card stands in.
    if (group != role.groups.end() && !group->second.empty()) leader = role.findCard(group->second.front());
    if (leader == nullptr && !role.cards.empty()) leader = &role.cards.front();
    PkPlayer p;
    p.id = role.playerId;
    p.name = role.name;
    p.level = role.level;
    p.pic = leader ? leader->cardId : 0;
    p.evolveStatus = leader ? leader->evolveStatus : 0;
    p.rank = role.pk.rank;
    p.wins = role.pk.wins;
    p.losses = role.pk.losses;
    return p;
}

}  // namespace devserver
