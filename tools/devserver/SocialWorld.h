#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "GameData.h"
#include "Role.h"
#include "World.h"

namespace devserver {

/// One of the fixed players who live only on the server: found by search
/// id, befriended at once. Plain value.
struct Npc {
    std::string playerId;
    std::string name;
    int level = 1;
    std::string searchId;
    /// Card table id and level of the leader card.
    int cardId = 0;
    int cardLevel = 1;
};

/// The players of the social commands, roles and NPCs alike, and their
/// wire rows. Static operations only.
class SocialWorld {
public:
    /// The three NPCs.
    static const std::vector<Npc>& npcs();
    /// The NPC with this player id or search id, or null.
    static const Npc* npc(const std::string& playerId);
    static const Npc* npcBySearchId(const std::string& searchId);
    /// The role with this search id in `world`, or null.
    static const Role* roleBySearchId(const World& world, const std::string& searchId);
    /// Whether the card table holds every NPC's card (one log line otherwise).
    [[nodiscard]] static bool checkData(const GameData& data);
    /// A veteran's start: the first NPC a friend, the other two asking.
    static void veteranStart(Role& role);

    /// The friend form of player `playerId` (a role of `world` or an NPC),
    /// last online `now`; empty for an unknown player.
    static std::string friendRow(const World& world, const GameData& data, const std::string& playerId,
                                 std::int64_t now);
    /// Name, level and leader card (a role's reinforcement card, else its
    /// first; an NPC's own) of player `playerId`; false for an unknown
    /// player or one without cards.
    [[nodiscard]] static bool leader(const World& world, const std::string& playerId, std::string& name, int& level,
                                     OwnedCard& card);
    /// The request form of player `playerId`; empty for an unknown player.
    static std::string requestRow(const World& world, const GameData& data, const std::string& playerId,
                                  std::int64_t now);
};

}  // namespace devserver
