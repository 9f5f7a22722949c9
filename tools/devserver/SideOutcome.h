#pragma once
#include <vector>

#include "net/WireFrame.h"

namespace devserver {

/// What one command of the hub's side screens (events, trades) comes to;
/// GameService sends it. Plain value.
struct SideOutcome {
    /// The frames to send, in order (the asset push excepted).
    std::vector<WireFrame> frames;
    /// The body after the player id cannot be read.
    bool unreadable = false;
    /// The role changed and must be saved.
    bool changed = false;
    /// The role's silver or gold changed: push 9003 after the frames.
    bool assetsChanged = false;
};

}  // namespace devserver
