#pragma once
#include <json/json.h>

#include <string>

#include "FiveState.h"

namespace devserver {

/// The tournament part of a role in the state file: worship counters, team,
/// line-up and rounds, under the member "five". Stateless.
class FiveSaves {
public:
    /// Adds the member "five" to the role object `out`.
    static void encode(const RoleFive& five, Json::Value& out);
    /// Reads the member "five" of the role object `in` into `five`: nothing
    /// to do when absent (a file saved before it), and each key absent keeps
    /// its default; false with `error` saying what is malformed.
    [[nodiscard]] static bool decode(const Json::Value& in, RoleFive& five, std::string& error);
};

}  // namespace devserver
