#pragma once
#include <json/json.h>

#include <string>

#include "ShopState.h"

namespace devserver {

/// The shop part of a role in the state file, under the member "shop":
/// treasures, fragments, goods limits, mystery points, draws and the single
/// items bought. Stateless.
class ShopSaves {
public:
    /// Adds the member "shop" to the role object `out`.
    static void encode(const RoleShop& shop, Json::Value& out);
    /// Reads the member "shop" of the role object `in` into `shop`: nothing
    /// to do when absent (a file saved before it: the role is stocked at its
    /// next shop command), and each key absent keeps its default; false with
    /// `error` saying what is malformed.
    [[nodiscard]] static bool decode(const Json::Value& in, RoleShop& shop, std::string& error);
};

}  // namespace devserver
