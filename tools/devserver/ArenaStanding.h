#pragma once
#include <string>
#include <vector>

namespace devserver {

/// A role's part in the arena: the kind it signed up for with its team, and
/// the points it has turned into charm. Plain value kept with the role.
struct ArenaStanding {
    /// 1 famous, 2 gold; 0 not signed up.
    int kind = 0;
    /// The signed-up team's player card ids, in slot order.
    std::vector<std::string> team;
    /// The role's charm (the charm shop's currency).
    int charm = 0;
    /// Arena points already turned into charm.
    int converted = 0;
};

}  // namespace devserver
