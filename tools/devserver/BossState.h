#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace devserver {

/// One role's part in the world boss fight (saved in the state file).
/// Plain value.
struct BossStanding {
    /// The HP the role has taken off the boss, its ranking score.
    int damage = 0;
    /// Server time at which the role may attack again.
    std::int64_t coolDownEnd = 0;
    /// The role's enhance level (0: never enhanced).
    int enhance = 0;
    /// Silver attempts made at the current enhance level, modulo 2: the
    /// second one succeeds.
    int silverTries = 0;
};

/// The world boss every role fights: its HP is shared, each role keeps its
/// own standing (saved in the state file). Plain value.
struct BossState {
    static constexpr int kFullHp = 1000000;

    int hp = kFullHp;
    /// Player id -> standing; a role that never took part is missing.
    std::map<std::string, BossStanding> roles;
};

}  // namespace devserver
