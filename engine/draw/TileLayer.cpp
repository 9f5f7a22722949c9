/*
 * Holds a grid of gids in one row-major vector and answers lookups by column and row. Rows count
 * from the top, while positions are measured from the bottom, so tilePosition flips the row.
 */
#include "engine/draw/TileLayer.h"

#include "engine/core/Log.h"

namespace eng {

bool TileLayer::init(std::string name, int columns, int rows, Size tileSize, std::vector<std::uint32_t> gids)
{
    // Negative sizes are refused first, since the casts would turn them into huge counts.
    if (columns < 0 || rows < 0 || gids.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {
        log("tile layer %s: %zu tiles do not fill %d x %d cells", name.c_str(), gids.size(), columns, rows);
        return false;
    }
    name_ = std::move(name);
    columns_ = columns;
    rows_ = rows;
    tileSize_ = tileSize;
    gids_ = std::move(gids);
    setContentSize(Size(tileSize.width * static_cast<float>(columns), tileSize.height * static_cast<float>(rows)));
    return true;
}

std::uint32_t TileLayer::gidAt(int column, int row) const
{
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return 0;
    // With 10 columns, column 3 of row 2 is element 23.
    return gids_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
}

Point TileLayer::tilePosition(int column, int row) const
{
    // In float: a far-off row must not overflow the subtraction.
    const float fromBottom = static_cast<float>(rows_ - 1) - static_cast<float>(row);
    // With 5 rows, row 0 lies 4 tile heights up, and row 5 lies one below the origin.
    return Point(static_cast<float>(column) * tileSize_.width, fromBottom * tileSize_.height);
}

std::string TileLayer::describe() const
{
    std::string out = Node::describe() + " layer=" + name_;
    if (alias_) out += " alias";
    return out;
}

}  // namespace eng
