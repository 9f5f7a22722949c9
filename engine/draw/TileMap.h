#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw/TileLayer.h"
#include "engine/draw/TileSet.h"
#include "engine/scene/Node.h"

namespace eng {

/// A tile's <properties> in a map file: name → value as written.
using TileProperties = std::map<std::string, std::string>;

/// An orthogonal tile map read from a map-editor file (.tmx): its size in
/// cells, its tile size, its tilesets with their tiles' properties and its
/// layers as TileLayer children (file order, z = their index). Object
/// groups, image layers and layer groups are skipped. Nothing is drawn
/// headless. Reference-counted and autoreleased.
class TileMap : public Node {
public:
    /// Most cells a layer may have (and so the most a map may declare).
    static constexpr std::size_t kMaxCells = 1u << 16;
    /// Most layers a map may have.
    static constexpr std::size_t kMaxLayers = 64;

    /// The map file `file`, found through the engine's search paths (a
    /// patch folder put first wins). Null and one log line naming the file
    /// and the reason when it is missing or cannot be read as a map.
    static TileMap* create(const std::string& file);
    /// The map written in `xml`; `nameForLogs` names it in the log line of
    /// a refusal. Null as create().
    static TileMap* createFromXml(std::string_view xml, const std::string& nameForLogs)
    {
        return make<TileMap>(xml, nameForLogs);
    }
    bool init(std::string_view xml, const std::string& nameForLogs);

    /// The first layer named `name`; null when the map has none.
    TileLayer* layer(const std::string& name) const;
    /// Every layer in file order.
    const std::vector<Ref<TileLayer>>& layers() const { return layers_; }
    /// The map's size in cells; its content size is columns · tile width
    /// by rows · tile height.
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    Size tileSize() const { return tileSize_; }
    /// The properties of tile `gid` (flip bits are ignored); null when that
    /// tile has none.
    const TileProperties* tileProperties(std::uint32_t gid) const;
    /// The tilesets in file order.
    const std::vector<TileSet>& tileSets() const { return tileSets_; }

private:
    int columns_ = 0;
    int rows_ = 0;
    Size tileSize_;
    std::vector<TileSet> tileSets_;
    std::map<std::uint32_t, TileProperties> properties_;
    std::vector<Ref<TileLayer>> layers_;
};

}  // namespace eng
