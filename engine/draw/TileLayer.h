#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace eng {

/// One layer of a tile map: a grid of tile ids (gids, 0 = no tile) read
/// from the map file, row 0 being the top row as the file writes it.
/// Nothing is drawn headless; the layer is a child of its TileMap, whose
/// space its cell positions use. Reference-counted; owned by its map.
class TileLayer : public Node {
public:
    /// A layer of `columns` × `rows` cells of `tileSize`; `gids` holds them
    /// row by row from the top, flip bits already masked. Null when the
    /// sizes do not match.
    static TileLayer* create(std::string name, int columns, int rows, Size tileSize, std::vector<std::uint32_t> gids)
    {
        return make<TileLayer>(std::move(name), columns, rows, tileSize, std::move(gids));
    }
    bool init(std::string name, int columns, int rows, Size tileSize, std::vector<std::uint32_t> gids);

    const std::string& layerName() const { return name_; }
    /// The layer's size in cells.
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    /// The tile of a cell (row 0 = top); 0 when the cell is empty or
    /// outside the layer.
    std::uint32_t gidAt(int column, int row) const;
    /// Bottom-left corner of a cell in the map node's space:
    /// (column · tile width, (rows − 1 − row) · tile height), also for a
    /// cell outside the layer.
    Point tilePosition(int column, int row) const;

    /// Nearest-neighbour filtering of the layer's tiles (a record only).
    void setAliasTexParameters() { alias_ = true; }
    bool aliasFiltered() const { return alias_; }

    std::string describe() const override;

private:
    std::string name_;
    int columns_ = 0;
    int rows_ = 0;
    Size tileSize_;
    std::vector<std::uint32_t> gids_;
    bool alias_ = false;
};

}  // namespace eng
