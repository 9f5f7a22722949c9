#pragma once
#include <json/json.h>

#include <string>

#include "Role.h"

namespace devserver {

/// The skill part of a role in the state file: the book stacks, the failed
/// attempts and the skills of the cards whose skills changed, under the
/// member "skills". Stateless.
class SkillSaves {
public:
    /// Adds the member "skills" to the role object `out`.
    static void encode(const Role& role, Json::Value& out);
    /// Reads the member "skills" of the role object `in` into `role` (whose
    /// cards are read): nothing to do when absent (a file saved before it);
    /// false with `error` saying what is malformed.
    [[nodiscard]] static bool decode(const Json::Value& in, Role& role, std::string& error);
};

}  // namespace devserver
