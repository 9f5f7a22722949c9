#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Role.h"

namespace devserver {

/// One generated arena player. Plain value.
struct ArenaPlayer {
    std::string id;
    std::string name;
    int pic = 0;
    int evolveStatus = 0;
    int level = 0;
    int score = 0;
    /// Its four technology levels.
    int techLevels[4] = {0, 0, 0, 0};
};

/// The generated players of the arena: kPlayers a kind, ranked by score,
/// the first kBracket of them in the knockout. Static operations only.
class ArenaPlayers {
public:
    static constexpr int kPlayers = 100;
    static constexpr int kBracket = 16;
    /// The first player's score; each further one has kScoreStep less.
    static constexpr int kTopScore = 5000;
    static constexpr int kScoreStep = 40;

    /// Player `rank` (1 … kPlayers) of `kind` (1 famous, 2 gold): id
    /// "arena<kind>-<rank>", name "Famous <rank>" or "Gold <rank>".
    static ArenaPlayer player(int kind, int rank);
    /// The player of `id`; none for an id no player has.
    static std::optional<ArenaPlayer> find(const std::string& id);
    /// The kTeamCards cards `player` fights with: the starter cards in turn
    /// at half its level, ids "<player id>-card<n>".
    static std::vector<OwnedCard> team(const ArenaPlayer& player);

    static constexpr int kTeamCards = 5;
};

}  // namespace devserver
