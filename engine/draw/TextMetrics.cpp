/*
 * Lays out UTF-8 text by fixed advances instead of real glyphs. Both functions walk the text one
 * sequence at a time and choose the advance from the lead byte alone; measure also collects the
 * lines.
 */
#include "engine/draw/TextMetrics.h"

#include <algorithm>

#include "engine/core/TextUtil.h"

namespace eng {

namespace {

float advanceOf(unsigned char lead, float fontSize)
{
    return (lead < 0x80 ? TextMetrics::kAsciiAdvance : TextMetrics::kOtherAdvance) * fontSize;
}

}  // namespace

float TextMetrics::lineWidth(const std::string& utf8, float fontSize)
{
    float width = 0;
    for (std::size_t i = 0; i < utf8.size(); i += text::utf8SequenceLength(static_cast<unsigned char>(utf8[i]))) {
        width += advanceOf(static_cast<unsigned char>(utf8[i]), fontSize);
    }
    return width;
}

TextMetrics TextMetrics::measure(const std::string& utf8, float fontSize, float wrapWidth)
{
    TextMetrics m;
    // Empty text has no lines and no size, unlike "\n", which gives two empty lines.
    if (utf8.empty()) return m;
    std::string line;
    float width = 0;
    float widest = 0;
    auto finish = [&] {
        widest = std::max(widest, width);
        m.lines.push_back(line);
        line.clear();
        width = 0;
    };
    std::size_t i = 0;
    while (i < utf8.size()) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        std::size_t n = std::min(text::utf8SequenceLength(lead), utf8.size() - i);
        if (lead == '\n') {
            finish();
            i += 1;
            continue;
        }
        float advance = advanceOf(lead, fontSize);
        // At size 10 and wrap width 12, "abc" reaches 5, then 10; "c" would make 15, so it starts
        // the second line.
        if (wrapWidth > 0 && !line.empty() && width + advance > wrapWidth) finish();
        line.append(utf8, i, n);
        width += advance;
        i += n;
    }
    // Closes the last line even when it is empty, so "a\n" counts two lines.
    finish();
    m.size = Size(widest, static_cast<float>(m.lines.size()) * kLineHeight * fontSize);
    return m;
}

}  // namespace eng
