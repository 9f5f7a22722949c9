#pragma once
#include <optional>
#include <string>

#include "Role.h"

namespace devserver {

/// One login account: the login form and account id the client logs in
/// with, the server's own account id, and its role (at most one). Login
/// tokens are never kept. Plain value owned by the World.
struct Account {
    int loginType = 0;
    std::string uid;
    std::string userId;
    std::optional<Role> role;
};

}  // namespace devserver
