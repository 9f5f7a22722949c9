#pragma once

namespace eng {

/// The easing curves the game uses.
enum class EaseKind { SineIn, SineOut, SineInOut, BackOut, ElasticInOut };

/// The curve's value at t in [0, 1]; exactly 0 at 0 and 1 at 1. Back-out
/// and elastic curves overshoot in between.
float easeValue(EaseKind kind, float t);
/// "sineIn", "sineOut", ...
const char* toString(EaseKind kind);

}  // namespace eng
