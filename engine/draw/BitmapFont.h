#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

/// The metrics of a bitmap font (".fnt", text form): line height, the page
/// picture, and per character its advance; kerning pairs. Values are
/// pixels as written in the file. Plain value.
struct BitmapFont {
    float lineHeight = 0;
    /// The picture of page 0, as named in the file.
    std::string page;
    std::map<char32_t, float> advances;
    std::map<std::pair<char32_t, char32_t>, float> kernings;

    /// Parses the text form; nullopt when it has no "common" line with a
    /// positive line height or no character.
    static std::optional<BitmapFont> parse(std::string_view text);
    /// The file `name` resolves to through the search paths; nullopt (and
    /// one log line) when it is missing or unreadable as a font.
    static std::optional<BitmapFont> load(const std::string& name);

    /// Width (pixels) of one line of UTF-8 text: advances plus kerning;
    /// characters the font lacks take no room.
    float lineWidth(std::string_view utf8) const;
};

/// The code points of UTF-8 text (an invalid byte counts as itself).
std::u32string decodeUtf8(std::string_view utf8);

}  // namespace eng
