#pragma once
// The arithmetic the rolling-number actions share. Header-only.
#include <cstdint>
#include <string>

#include "engine/core/TextUtil.h"
#include "engine/draw/Label.h"
#include "engine/scene/Node.h"

namespace rollnum {

/// The label interface of an action's target, or null.
inline eng::Label* labelOf(eng::Node* node)
{
    return dynamic_cast<eng::Label*>(node);
}

/// The leading integer of the label's text; 0 without one.
inline int numberOn(eng::Node* node)
{
    eng::Label* label = labelOf(node);
    return label != nullptr ? eng::text::toInt(label->text()) : 0;
}

/// start + delta × t, the product in single precision truncated towards
/// zero, held within the 32-bit range (easings may overshoot t = 1).
inline int rolled(int start, int delta, float t)
{
    const double step = static_cast<double>(static_cast<float>(delta) * t);
    double value = static_cast<double>(start) + static_cast<double>(static_cast<std::int64_t>(step));
    if (value > INT32_MAX) value = INT32_MAX;
    if (value < INT32_MIN) value = INT32_MIN;
    return static_cast<int>(value);
}

/// target − start without overflow.
inline int difference(int target, int start)
{
    const std::int64_t d = static_cast<std::int64_t>(target) - start;
    return d > INT32_MAX ? INT32_MAX : d < INT32_MIN ? INT32_MIN : static_cast<int>(d);
}

}  // namespace rollnum
