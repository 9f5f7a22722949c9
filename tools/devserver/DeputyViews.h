#pragma once
#include <optional>

#include "engine/core/Text.h"
#include "net/WireFrame.h"

namespace devserver {

/// The deputy and fetter commands as a development role meets them: no
/// card has deputies, every card shows the same two fetters, no card group
/// has an active fetter, and choosing deputies is refused. Static
/// operations only; the connection's thread.
class DeputyViews {
public:
    /// Whether `command` is one of the deputy commands (3002 to 3005).
    static bool handles(short command);
    /// The answer to `command` whose body after the player id is `body`;
    /// nullopt when that body cannot be read.
    static std::optional<WireFrame> answer(short command, eng::Text& body);
};

}  // namespace devserver
