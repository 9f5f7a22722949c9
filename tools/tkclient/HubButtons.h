#pragma once
#include <vector>

namespace tkclient {

/// A button the hub shows: on the hub screen or its bottom bar, by the
/// selector its layout binds, with the campaign level up to which it stays
/// locked.
struct HubButton {
    const char* selector;
    /// Its short name ("dungeons"), and what a press opens ("the dungeons").
    const char* name;
    const char* opens;
    bool onBottomBar;
    /// The highest `maxLevelId` at which it is still locked; -1: never locked.
    int lastLocked;
};

/// The hub's buttons, the hub screen's first, in the order a player looks
/// at them.
const std::vector<HubButton>& hubButtons();

}  // namespace tkclient
