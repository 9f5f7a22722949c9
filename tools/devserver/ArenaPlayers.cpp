/*
 * Computes arena opponents from a kind and a rank instead of storing them, so the same pair gives
 * the same player on each call. The id carries both numbers: find parses them back out and
 * rebuilds the player, and team derives the cards from the player's id and level.
 */
#include "ArenaPlayers.h"

#include <cstdlib>

#include "GameService.h"

namespace devserver {

ArenaPlayer ArenaPlayers::player(int kind, int rank)
{
    ArenaPlayer p;
    p.id = "arena" + std::to_string(kind) + "-" + std::to_string(rank);
    p.name = std::string(kind == 1 ? "Famous " : "Gold ") + std::to_string(rank);
    p.pic = 1 + (rank - 1) % 10;
    p.evolveStatus = (rank - 1) % 3;
    p.level = 60 - (rank - 1) / 4;
    // Runs from 5000 at rank 1 down to 1040 at rank 100.
    p.score = kTopScore - kScoreStep * (rank - 1);
    for (int k = 0; k < 4; ++k) p.techLevels[k] = 1 + (rank + k) % 5;
    return p;
}

std::optional<ArenaPlayer> ArenaPlayers::find(const std::string& id)
{
    // "arena<kind>-<rank>", nothing around it.
    const std::string prefix = "arena";
    // At least three characters must follow the prefix, as in "1-1", which keeps the indexed reads
    // below in bounds.
    if (id.size() < prefix.size() + 3 || id.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const char kind = id[prefix.size()];
    if ((kind != '1' && kind != '2') || id[prefix.size() + 1] != '-') return std::nullopt;
    const std::string digits = id.substr(prefix.size() + 2);
    // Refusing a leading zero leaves each player a single spelling of its id.
    if (digits.empty() || digits.size() > 3 || digits[0] == '0') return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    const int rank = std::atoi(digits.c_str());
    if (rank < 1 || rank > kPlayers) return std::nullopt;
    return player(kind - '0', rank);
}

std::vector<OwnedCard> ArenaPlayers::team(const ArenaPlayer& player)
{
    const std::vector<int>& cardIds = GameService::starterCards();
    std::vector<OwnedCard> cards;
    for (int k = 0; k < kTeamCards; ++k) {
        OwnedCard card;
        card.playerCardId = player.id + "-card" + std::to_string(k + 1);
        card.cardId = cardIds[static_cast<std::size_t>(k) % cardIds.size()];
        card.level = player.level / 2;
        cards.push_back(card);
    }
    return cards;
}

}  // namespace devserver
