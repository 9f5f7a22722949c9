#pragma once
#include <string>
#include <typeinfo>

namespace eng {

/// The readable name of a type, without the engine's namespace
/// ("MoveTo", "Layer", "AlertBoxLayer"). For dumps and descriptions.
std::string typeName(const std::type_info& type);

}  // namespace eng
