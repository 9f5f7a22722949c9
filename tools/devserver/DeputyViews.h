#pragma once
#include <optional>

#include "engine/core/Text.h"
#include "net/WireFrame.h"

namespace devserver {

class GameData;
struct Role;

/// What a deputy command made of the role.
struct DeputyOutcome {
    /// The answer; none when the body after the player id cannot be read.
    std::optional<WireFrame> answer;
    /// The role changed and must be saved.
    bool changed = false;
};

/// The deputy and fetter commands as a development role meets them: the
/// deputy view lists the role's five-star cards with the deputies each
/// holds, a five-star card takes up to two other unlocked cards of the role
/// as its deputies (a card serves one card at a time), every card shows the
/// same two fetters and no card group has an active fetter. Static
/// operations only; the connection's thread.
class DeputyViews {
public:
    /// The star of the cards that may hold deputies.
    static constexpr int kDeputyHolderStar = 5;
    /// The most deputies a card holds.
    static constexpr std::size_t kMaxDeputies = 2;

    /// Whether `command` is one of the deputy commands (3002 to 3005).
    static bool handles(short command);
    /// The answer to `command` whose body after the player id is `body`.
    static DeputyOutcome answer(short command, Role& role, const GameData& data, eng::Text& body);

private:
    static WireFrame deputyView(const Role& role, const GameData& data);
    static DeputyOutcome setDeputies(Role& role, const GameData& data, eng::Text& body);
};

}  // namespace devserver
