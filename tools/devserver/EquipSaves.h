#pragma once
#include <json/json.h>

#include <string>

#include "Role.h"

namespace devserver {

/// The equipment part of a role in the state file: its pieces, its
/// fragments and the count of pieces made, under the member "equipment".
/// Stateless.
class EquipSaves {
public:
    /// Adds the member "equipment" to the role object `out`.
    static void encode(const Role& role, Json::Value& out);
    /// Reads the member "equipment" of the role object `in` into `role`
    /// (whose cards are read): nothing to do when absent (a file saved
    /// before it); false with `error` saying what is malformed.
    [[nodiscard]] static bool decode(const Json::Value& in, Role& role, std::string& error);
};

}  // namespace devserver
