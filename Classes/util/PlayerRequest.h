#pragma once
#include <string>

/// Bodies of the requests the screens send: nearly every one starts with
/// the logged-in role's id. Static operations only; main thread.
class PlayerRequest {
public:
    /// The role's id as a `str` field (empty without a role).
    static std::string playerIdBody();
    /// Sends `body` as command `command` on the game connection.
    static void send(short command, const std::string& body);
};
