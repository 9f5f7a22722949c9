#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"

namespace eng {

/// One tileset of a tile map as the file names it: its gids start at
/// `firstGid`; `image` is the picture file as written (relative to the map
/// file). Plain value.
struct TileSet {
    std::string name;
    std::uint32_t firstGid = 1;
    Size tileSize;
    std::string image;
};

}  // namespace eng
