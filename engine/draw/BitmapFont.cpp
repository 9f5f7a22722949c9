/*
 * Reads the text form of a bitmap font into lookup tables and measures lines of text with them.
 * Loading fetches the bytes by name and passes them to the parser, which takes one line at a time:
 * the tag picks the table, and the key=value fields fill it. Measuring decodes the UTF-8 text to
 * code points first, because advances and kerning pairs are keyed by code point.
 */
#include "engine/draw/BitmapFont.h"

#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/files/Files.h"

namespace eng {

namespace {

// The key=value pairs of one line after its tag; values may be quoted.
std::map<std::string, std::string> fieldsOf(std::string_view line)
{
    std::map<std::string, std::string> out;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    while (i < line.size()) {
        skipBlanks();
        std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key(line.substr(keyStart, i - keyStart));
        // The scan stopped at a blank or the end, so the next round starts behind this word.
        if (i >= line.size() || line[i] != '=') continue;  // a bare word: skipped
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            // An unclosed quote runs to the end of the line; i then lands one past the size, which
            // the loop conditions tolerate.
            if (close == std::string_view::npos) close = line.size();
            value = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            std::size_t valueStart = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            value = std::string(line.substr(valueStart, i - valueStart));
        }
        if (!key.empty()) out[key] = value;
    }
    return out;
}

float number(const std::map<std::string, std::string>& fields, const char* key)
{
    auto it = fields.find(key);
    // A missing field reads as 0, the same as one written as 0.
    return it == fields.end() ? 0.0f : static_cast<float>(text::toDouble(it->second));
}

bool codePoint(const std::map<std::string, std::string>& fields, const char* key, char32_t& out)
{
    auto it = fields.find(key);
    if (it == fields.end()) return false;
    long long v = text::toInt64(it->second);
    // Checked while still 64 bits wide, so an id of -1 or one beyond the last Unicode code point
    // is refused instead of wrapping in the cast. The caller then drops the whole entry.
    if (v < 0 || v > 0x10FFFF) return false;
    out = static_cast<char32_t>(v);
    return true;
}

}  // namespace

std::u32string decodeUtf8(std::string_view utf8)
{
    std::u32string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t n = text::utf8SequenceLength(lead);
        // ASCII, stray bytes and a sequence cut off by the end go out as single values, which also
        // keeps the reads below inside the text.
        if (n == 1 || i + n > utf8.size()) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // Masks the length bits off the lead byte, then each following byte adds six bits. For
        // 0xC3 0xA9, n is 2: 0xC3 & 0x1f is 3, and (3 << 6) | 0x29 gives 0xE9, the letter é.
        char32_t cp = lead & (0x7f >> n);
        for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3f);
        out.push_back(cp);
        i += n;
    }
    return out;
}

std::optional<BitmapFont> BitmapFont::parse(std::string_view text)
{
    BitmapFont font;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        std::size_t blank = line.find_first_of(" \t");
        std::string_view tag = line.substr(0, blank);
        // A line without a blank has a tag at most and no fields to read.
        if (blank == std::string_view::npos) continue;
        auto fields = fieldsOf(line.substr(blank));
        if (tag == "common") {
            font.lineHeight = number(fields, "lineHeight");
        } else if (tag == "page") {
            // A page line without an id also passes, since the missing number reads as 0.
            if (number(fields, "id") == 0 && fields.count("file") != 0) font.page = fields["file"];
        } else if (tag == "char") {
            char32_t id = 0;
            if (codePoint(fields, "id", id)) font.advances[id] = number(fields, "xadvance");
        } else if (tag == "kerning") {
            char32_t first = 0;
            char32_t second = 0;
            if (codePoint(fields, "first", first) && codePoint(fields, "second", second)) {
                font.kernings[{first, second}] = number(fields, "amount");
            }
        }
    }
    // Written as a negated comparison so that a NaN line height, which strtod can produce from
    // "nan", is refused too.
    if (!(font.lineHeight > 0) || font.advances.empty()) return std::nullopt;
    return font;
}

std::optional<BitmapFont> BitmapFont::load(const std::string& name)
{
    std::optional<std::string> bytes = Files::shared().readAll(name);
    if (!bytes) {
        log("BitmapFont: cannot find the font %s", name.c_str());
        return std::nullopt;
    }
    std::optional<BitmapFont> font = parse(*bytes);
    if (!font) log("BitmapFont: %s is no readable bitmap font", name.c_str());
    return font;
}

float BitmapFont::lineWidth(std::string_view utf8) const
{
    float width = 0;
    char32_t previous = 0;
    bool first = true;
    for (char32_t c : decodeUtf8(utf8)) {
        auto it = advances.find(c);
        // A character without an advance leaves `previous` alone, so its two neighbours are kerned
        // as if they stood side by side.
        if (it == advances.end()) continue;
        if (!first) {
            // Kerning belongs to the ordered pair and is added before the second character's
            // advance: advances 10 and 8 with an amount of -2 measure 16.
            auto k = kernings.find({previous, c});
            if (k != kernings.end()) width += k->second;
        }
        width += it->second;
        previous = c;
        first = false;
    }
    return width;
}

}  // namespace eng
