#pragma once
#include <vector>

#include "CardService.h"
#include "Role.h"
#include "engine/core/Text.h"

namespace devserver {

/// The settings and reinforcement commands of a role: the reinforcement
/// card (105: an owned card becomes it, answer 1; any other, 0) and the
/// card catalogue (108: the config card ids of every card the role has
/// owned, each once, ascending). Static operations; the server's network
/// thread.
class ConfigService {
public:
    /// Whether `command` is 105 or 108.
    static bool handles(short command);
    /// The outcome of `command` whose body after the player id is `body`.
    static CardOutcome answer(short command, Role& role, eng::Text& body);
    /// Adds the card table ids of `cards` (the role's, or those it held
    /// before a command took some away) to its catalogue; true when the
    /// catalogue grew.
    static bool rememberCards(Role& role, const std::vector<OwnedCard>& cards);
};

}  // namespace devserver
