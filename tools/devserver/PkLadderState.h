#pragma once
#include <map>

namespace devserver {

/// Where the generated rivals of the PK ladder stand when not at their own
/// rank (rival n starts at rank n); roles keep their ranks themselves
/// (PkStanding). Saved in the state file. Plain value.
struct PkLadderState {
    /// Rank -> the number of the rival that holds it, for rivals moved away
    /// from their own rank by a role's win.
    std::map<int, int> movedRivals;
};

}  // namespace devserver
