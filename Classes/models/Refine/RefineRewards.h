#pragma once
#include "engine/core/List.h"
#include "engine/core/Text.h"

/// The reward list at the front of the refine answers 168 and 169: `i16 n |
/// n × reward record | i16` (the last number is read and not used). The
/// rewards are what an action would grant, so reading them grants nothing.
/// Static operations only; main thread.
class RefineRewards {
public:
    /// Appends the rewards read whole to `into`; false (logged once) when
    /// the body ends inside the list or before the trailing number.
    [[nodiscard]] static bool read(eng::Text& body, eng::List& into);
};
