#pragma once
#include <string>
#include <typeinfo>

namespace eng {

/// The readable name of a type without its namespaces or enclosing scopes
/// ("MoveTo", "Layer", "AlertBoxLayer"). For dumps and descriptions.
std::string typeName(const std::type_info& type);

}  // namespace eng
