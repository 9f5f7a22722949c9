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
    /// The fight on entry goes out after the answer to the main scene's
    /// first request (the technology list, 250): the scene that fights
    /// must be the one the road into the game ended on.
    bool entryFightDue = false;
};

}  // namespace devserver
