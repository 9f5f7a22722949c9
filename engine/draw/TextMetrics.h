#pragma once
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {

/// The text layout of a TrueType label, the same on every machine: an
/// ASCII character advances 0.5 × the font size, any other character
/// 1.0 × the size; a line is 1.25 × the size high; "\n" breaks a line;
/// with a wrap width above 0, a character that would cross it starts a new
/// line (a character wider than the width stands alone on its line).
/// Plain value.
struct TextMetrics {
    std::vector<std::string> lines;
    /// Widest line × number of lines.
    Size size;

    static constexpr float kAsciiAdvance = 0.5f;
    static constexpr float kOtherAdvance = 1.0f;
    static constexpr float kLineHeight = 1.25f;

    static TextMetrics measure(const std::string& utf8, float fontSize, float wrapWidth = 0);
    /// Width of one line without wrapping.
    static float lineWidth(const std::string& utf8, float fontSize);
};

}  // namespace eng
