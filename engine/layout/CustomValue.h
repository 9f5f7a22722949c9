#pragma once
#include <string>
#include <variant>

namespace eng {

/// A typed value of a layout node's "custom" map, handed to
/// MemberAssigner::onAssignCCBCustomProperty. Plain value.
using CustomValue = std::variant<int, float, bool, std::string>;

}  // namespace eng
