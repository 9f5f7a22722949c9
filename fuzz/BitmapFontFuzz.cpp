// Bitmap-font text (".fnt", which patches may replace) into the parser and
// the line measure.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/draw/BitmapFont.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<eng::BitmapFont> font = eng::BitmapFont::parse(bytes);
    if (font) (void)font->lineWidth(bytes.substr(0, 64));
    (void)eng::decodeUtf8(bytes);
    return 0;
}
