#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "GameData.h"
#include "PkService.h"
#include "Role.h"
#include "engine/core/Text.h"

namespace devserver {

/// The arena's battle reports, which go through the PK report commands:
/// the list of type 20 (404) holds two fixed reports, of stages 1 and 2,
/// each against a generated arena player, and a replay of one (406) fights
/// the role's current group against that player's team. Static operations
/// only; the server's network thread.
class ArenaReports {
public:
    static constexpr int kType = 20;

    /// Whether a 404 body after the player id asks for type 20; the body is
    /// left as it was.
    static bool asksForThem(const eng::Text& body);
    /// Whether a 406 body after the player id names one of them; the body
    /// is left as it was.
    static bool namesOne(const eng::Text& body);
    /// The body of 404 of type 20; the reports are dated before `now`.
    static std::string list(std::int64_t now);
    /// The battle a replay of the report named by a 406 body starts; none
    /// for another report.
    static std::optional<PkBattle> replay(eng::Text& body, const Role& role, const GameData& data);
};

}  // namespace devserver
