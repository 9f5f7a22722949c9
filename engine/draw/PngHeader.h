#pragma once
#include <optional>
#include <string_view>

namespace eng {

/// Width and height of a picture in pixels. Plain value.
struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(PixelSize o) const { return width == o.width && height == o.height; }
};

/// The pixel size a PNG file declares in its IHDR chunk, read from the
/// first bytes of the file (the signature and the first chunk are enough).
/// nullopt when the bytes are no PNG, the first chunk is no well-formed
/// IHDR, or a side is 0 or beyond 2^31 − 1.
std::optional<PixelSize> readPngSize(std::string_view bytes);

/// Bytes readPngSize needs from the start of a file.
inline constexpr std::size_t kPngHeaderBytes = 24;

}  // namespace eng
