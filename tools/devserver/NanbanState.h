#pragma once
#include <map>
#include <string>
#include <vector>

namespace devserver {

/// A role's Nanban defence run: its rounds, role HP, coins, defence group
/// and props (saved in the state file by NanbanSaves). Plain value.
struct RoleNanban {
    /// The role's HP at the start of a run, and the coins a new role holds.
    static constexpr int kFullHp = 1000;
    static constexpr int kStartCoins = 200;

    /// The round to defend next, and the best round won so far.
    int round = 1;
    int record = 0;
    /// Resets made so far (the first one is free).
    int resets = 0;
    /// What the last defence came to: 0 none yet, 1 won, 2 the run is over.
    int lastResult = 0;
    int hp = kFullHp;
    int coins = kStartCoins;
    /// The group's player card ids, battle cards first, then the alternates.
    std::vector<std::string> group;
    int battleCount = 0;
    /// The group's cards that fell in a lost defence of this run.
    std::vector<std::string> dead;
    /// Props owned and props bought so far, by props id.
    std::map<int, int> props;
    std::map<int, int> bought;
    /// The props used on the coming defence, in the order used.
    std::vector<int> buffs;
};

/// The round a Nanban battle defends (0: not a Nanban battle), settled at
/// its end. Plain value.
struct NanbanFight {
    int round = 0;
    /// The round's monster, which a resumed defence names to the client.
    int monsterId = 0;
};

}  // namespace devserver
