// Picture bytes into the PNG header reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/draw/PngHeader.h"

// Passes the whole input, even an empty one, to the header reader and checks only a size it
// reports.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<eng::PixelSize> pixels =
        eng::readPngSize(std::string_view(reinterpret_cast<const char*>(data), size));
    // No size is an accepted result, but a reported 0 by 5 traps.
    if (pixels && (pixels->width <= 0 || pixels->height <= 0)) __builtin_trap();
    return 0;
}
