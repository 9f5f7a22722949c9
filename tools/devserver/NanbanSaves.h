#pragma once
#include <json/json.h>

#include <string>

#include "NanbanState.h"

namespace devserver {

/// The Nanban part of a role in the state file: its run, group and props,
/// under the member "nanban". Stateless.
class NanbanSaves {
public:
    /// Adds the member "nanban" to the role object `out`.
    static void encode(const RoleNanban& nanban, Json::Value& out);
    /// Reads the member "nanban" of the role object `in` into `nanban`:
    /// nothing to do when absent (a file saved before it), and each key
    /// absent keeps its default; false with `error` saying what is malformed.
    [[nodiscard]] static bool decode(const Json::Value& in, RoleNanban& nanban, std::string& error);
};

}  // namespace devserver
