#pragma once
#include <map>

namespace devserver {

/// What donations, scale-ups and technology upgrades made of one guild
/// (GuildGrowth keeps it; the state file saves it). Plain value.
struct GuildGrowthState {
    int level = 1;
    int exp = 0;
    /// The guild funds.
    int money = 0;
    /// The scale level.
    int mode = 1;
    int memberLimit = 0;
    /// The guild's level of each technology raised, by technology id; one
    /// never raised is at GuildService::kGuildTechLevel.
    std::map<int, int> techLevels;
};

}  // namespace devserver
