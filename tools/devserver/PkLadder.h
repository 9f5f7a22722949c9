#pragma once
#include <map>
#include <string>

#include "PkStanding.h"
#include "World.h"

namespace devserver {

/// The PK ladder of 1,000 ranks: each rank is held by a role (its
/// PkStanding keeps the rank) or by one of the generated rivals (PkRivals;
/// World::pkLadder keeps those moved from their own rank). Plain value made
/// for one request over the world; the server's network thread.
class PkLadder {
public:
    /// A role's first PK request puts it at kEntryRank less the number of
    /// roles ranked before it.
    static constexpr int kEntryRank = 950;

    explicit PkLadder(World& world);

    /// Puts a role not ranked yet at its entry rank, or the first rank below
    /// it that no role holds (else the nearest above); the rival there
    /// leaves the ladder.
    /// False (one log line) when every rank is a role's; nothing changes then.
    [[nodiscard]] bool enter(Role& role);
    /// The holder of `rank` (1 to the ladder size) as its row shows it.
    PkPlayer at(int rank) const;
    /// The role holding `rank`, or null for a rival's rank.
    Role* roleAt(int rank) const;
    /// The rank of a role's or a rival's id, 0 for one not on the ladder.
    int rankOf(const std::string& playerId) const;
    /// `winner` takes `rank`, which it has beaten; the holder there takes
    /// the winner's rank.
    void swap(Role& winner, int rank);
    /// A ranked role as its row shows it: its leader card (the first of its
    /// current group, else its first card) as picture and evolve status.
    static PkPlayer shown(const Role& role);

private:
    World& world_;
    /// Rank -> the ranked role holding it.
    std::map<int, Role*> roles_;
};

}  // namespace devserver
