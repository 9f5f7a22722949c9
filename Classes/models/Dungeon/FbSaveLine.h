#pragma once
#include <optional>
#include <string>
#include <vector>

/// The explored dungeon's state as the device keeps it between visits: one
/// line of decimal integers, each followed by one blank — floor, the map
/// view's two page indexes, the hero's cell, the count K of enemy cells,
/// then K groups of six (column, row, enemy id, place, floor, face). Plain
/// value; any thread.
class FbSaveLine {
public:
    /// The most enemy cells a line may name: every cell of a map of 64 × 64
    /// cells, the largest dungeon map the game takes. A count above it is a
    /// damaged line. Whether a cell lies on the map is the map's to check.
    static constexpr int kMaxCells = 64 * 64;

    /// One saved cell holding an enemy or a chest.
    struct Cell {
        int column = 0;
        int row = 0;
        int enemyId = 0;
        int place = 0;
        int floor = 0;
        int face = 0;
    };

    int floor = 0;
    int xmoved = 0;
    int yMoved = 0;
    int heroPosX = 0;
    int heroPosY = 0;
    std::vector<Cell> cells;

    /// The line as stored, no line end.
    std::string text() const;
    /// The state a stored line holds; none for a damaged line (a word that
    /// is no decimal integer in range, a negative count or one above
    /// kMaxCells, fewer or more numbers than the count announces), with one
    /// log line. The empty line is no state too, without a log line.
    [[nodiscard]] static std::optional<FbSaveLine> parse(const std::string& line);
};
