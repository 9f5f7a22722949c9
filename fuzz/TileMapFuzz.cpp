// Map-file bytes into the tile-map reader: whatever it accepts must answer
// every cell and tile query of every layer, inside and just outside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/draw/TileMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool quiet = [] {
        eng::Log::shared().setEcho(false);
        return true;
    }();
    (void)quiet;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (eng::TileMap* map = eng::TileMap::createFromXml(bytes, "fuzz")) {
        for (const eng::Ref<eng::TileLayer>& layer : map->layers()) {
            for (int row = -1; row <= layer->rows(); ++row) {
                for (int column = -1; column <= layer->columns(); ++column) {
                    const std::uint32_t gid = layer->gidAt(column, row);
                    // An empty cell or one outside has no tile; flag bits never reach a caller.
                    if ((gid & 0xF0000000u) != 0) std::abort();
                    (void)map->tileProperties(gid);
                    (void)layer->tilePosition(column, row);
                }
            }
        }
        if (map->contentSize().width != map->tileSize().width * static_cast<float>(map->columns())) std::abort();
    }
    eng::AutoreleasePool::shared().drain();
    eng::Log::shared().clear();
    return 0;
}
