#pragma once
#include <optional>

#include "engine/core/Text.h"
#include "util/ParseUtil.h"

/// The i16 count at the front of `body`, without reading it; none when the
/// body is too short for it. The arena's answers tell a body cut before a
/// list (nothing to post) from one cut inside it (the rows before the cut
/// are posted), and the team keeps the count the server announced.
/// Main thread.
inline std::optional<int> peekListCount(const eng::Text& body)
{
    eng::Ref<eng::Text> copy = body.clone();
    short count = 0;
    if (!ParseUtil::readShort(*copy, count)) return std::nullopt;
    return count;
}
