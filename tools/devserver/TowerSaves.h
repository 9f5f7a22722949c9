#pragma once
#include <json/json.h>

#include <string>

#include "TowerState.h"

namespace devserver {

/// The tower part of a role in the state file: its progress, the position
/// it holds and its DLD list, under the member "tower". Stateless.
class TowerSaves {
public:
    /// Adds the member "tower" to the role object `out`.
    static void encode(const RoleTower& tower, Json::Value& out);
    /// Reads the member "tower" of the role object `in` into `tower`:
    /// nothing to do when absent (a file saved before it), and each key
    /// absent keeps its default; false with `error` saying what is malformed.
    [[nodiscard]] static bool decode(const Json::Value& in, RoleTower& tower, std::string& error);
};

}  // namespace devserver
