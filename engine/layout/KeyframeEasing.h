#pragma once
#include <optional>
#include <string>

#include "engine/actions/Easing.h"

namespace eng {

/// How a timeline goes from one keyframe to the next: straight, along an
/// easing curve, or not at all until the next keyframe's time (a jump).
struct KeyframeEasing {
    enum class Mode { Linear, Curve, Instant };
    Mode mode = Mode::Linear;
    EaseKind curve = EaseKind::SineOut;
};

/// "linear", "instant", or a curve name ("sineOut", "sineInOut", "backOut",
/// "elasticInOut", "sineIn"); nullopt for anything else.
std::optional<KeyframeEasing> parseKeyframeEasing(const std::string& name);
/// The accepted names, for messages.
std::string keyframeEasingNames();

}  // namespace eng
