#pragma once
#include <string>

/// The start of nearly every request body: the session role's id as a
/// `str`. Static operations only; main thread.
class RequestBody {
public:
    /// `str playerId` of the session's role (empty without a role).
    static std::string withPlayerId();
};
