#pragma once
#include <cstdint>
#include <vector>

namespace devserver {

/// One entry of a role's DLD list: a monster fight offered for musou points. Plain value.
struct DldEntry {
    int id = 0;
    int monsterId = 0;
    int star = 1;
};

/// A role's tower progress, the position it holds and its DLD list (saved
/// in the state file by TowerSaves). Plain value.
struct RoleTower {
    /// The last pass cleared, 0 for none; pass ids run on across towers.
    int lastPass = 0;
    /// The tower and position (1 to 3) the role holds; 0 and 0 for none.
    int heldTower = 0;
    int heldPos = 0;
    /// The DLD list in the order offered; empty until first asked for.
    std::vector<DldEntry> dld;
    /// The server time from which a new DLD list is free.
    std::int64_t dldRefreshTime = 0;
    /// The id the next DLD entry gets.
    int nextDldId = 1;
};

/// What a tower battle is fought for, settled when it is won (kind 0:
/// not a tower battle). Plain value.
struct TowerFight {
    static constexpr int kNone = 0;
    static constexpr int kPass = 1;
    static constexpr int kOccupy = 2;
    static constexpr int kDld = 3;
    int kind = kNone;
    /// The pass fought (kPass).
    int passId = 0;
    /// The tower and position attacked (kOccupy).
    int towerId = 0;
    int position = 0;
    /// The DLD entry fought (kDld).
    int dldId = 0;
};

}  // namespace devserver
