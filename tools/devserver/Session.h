#pragma once
#include <string>

namespace devserver {

/// What the server knows about one connection: who logged in on it. A new
/// connection starts logged out. Plain value owned by its connection.
struct Session {
    /// Number of the connection in the log (1, 2, ...).
    int connection = 0;
    /// Server account id after a login on this connection; empty before.
    std::string userId;
};

}  // namespace devserver
