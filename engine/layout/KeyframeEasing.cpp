/*
 * Turns an easing name into a mode and curve, and lists the accepted names. Both use one curve
 * table, so a curve added there is parsed and listed alike.
 */
#include "engine/layout/KeyframeEasing.h"

namespace eng {

namespace {
constexpr EaseKind kCurves[] = {EaseKind::SineIn, EaseKind::SineOut, EaseKind::SineInOut, EaseKind::BackOut,
                                EaseKind::ElasticInOut};
}

std::optional<KeyframeEasing> parseKeyframeEasing(const std::string& name)
{
    KeyframeEasing e;
    // A default-constructed easing is already linear.
    if (name == "linear") return e;
    if (name == "instant") {
        e.mode = KeyframeEasing::Mode::Instant;
        return e;
    }
    for (EaseKind kind : kCurves) {
        if (name == toString(kind)) {
            e.mode = KeyframeEasing::Mode::Curve;
            e.curve = kind;
            return e;
        }
    }
    return std::nullopt;
}

std::string keyframeEasingNames()
{
    std::string out = "linear, instant";
    for (EaseKind kind : kCurves) out += std::string(", ") + toString(kind);
    return out;
}

}  // namespace eng
