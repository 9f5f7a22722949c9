#pragma once
#include <vector>

class Block;

/// Plans the dungeon hero's walk over the map's cells: a step-by-step
/// choice among the four neighbours (left, right, up, down), each scored by
/// a best-first search towards the target that weighs a cell with an enemy
/// 100 more. Iterative, with the same choices and tie order as the map's
/// recursive planner. The cells are borrowed from the map layer, which
/// outlives the planner. A plain value; main thread only.
class WalkPlanner {
public:
    /// The cost of a direction that has no way to the target.
    static constexpr int kNoWay = 999999;
    /// What a cell with an enemy or chest adds to a way through it.
    static constexpr int kEnemyWeight = 100;

    WalkPlanner() = default;
    /// `cells` and `walls` row by row (column c, row r at c + r × columns);
    /// a wall cell is never walked on.
    WalkPlanner(std::vector<Block*> cells, std::vector<bool> walls, int columns, int rows);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    /// The cell at (column, row), or null outside the map.
    Block* cellAt(int column, int row) const;
    /// False outside the map too.
    bool isWall(int column, int row) const;

    /// The cell the walk and the searches head for (it may lie outside the
    /// map: then no way is found).
    void setTarget(int column, int row);
    int targetColumn() const { return targetColumn_; }
    int targetRow() const { return targetRow_; }

    /// Search reset: a way counts as found again, the open and path lists
    /// empty, every cell G 0, H 0 and open.
    void resetBlocks();
    /// |column − target column| + |row − target row|.
    int distance(int column, int row) const;
    /// Best-first search from the cell towards the target; afterwards
    /// path() holds the target first and a chain of neighbouring cells back
    /// towards the start (not the start itself), or pathFound() is false.
    void searchFrom(int column, int row);
    /// Appends the cell and each chosen next cell to walk() until the target
    /// is reached or no direction has a way. The walk is cut at one entry
    /// per cell of the map so a plan that keeps turning back cannot run on.
    void planFrom(int column, int row);

    bool pathFound() const { return pathFound_; }
    /// The cells of the open list, the found path and the planned walk.
    std::vector<Block*> openCells() const { return blocksOf(open_); }
    std::vector<Block*> path() const { return blocksOf(path_); }
    std::vector<Block*> walk() const { return blocksOf(walk_); }
    /// The walk still to go; the map layer takes cells off its front.
    bool walkEmpty() const { return walk_.empty(); }
    Block* walkFront() const;
    void popWalkFront();
    void clearWalk() { walk_.clear(); }

private:
    // Per-cell search state, kept apart from the Blocks so the searches run
    // over plain integers; copied to the Blocks after each public search.
    struct CellState {
        int g = 0;
        int h = 0;
        bool open = true;
        bool enemy = false;
    };

    int indexOf(int column, int row) const;
    int neighbour(int index, int direction) const;
    bool adjacent(int a, int b) const;
    int sum(int index) const { return state_[index].g + state_[index].h; }
    void search(int start);
    void expand(int current);
    void orderOpenList();
    int directionCost(int current, int next);
    void copyStateToBlocks() const;
    std::vector<Block*> blocksOf(const std::vector<int>& indexes) const;

    std::vector<Block*> cells_;
    std::vector<bool> walls_;
    std::vector<CellState> state_;
    std::vector<bool> listed_;
    int columns_ = 0;
    int rows_ = 0;
    int targetColumn_ = -1;
    int targetRow_ = -1;
    int target_ = -1;
    bool pathFound_ = true;
    std::vector<int> open_;
    std::vector<int> path_;
    std::vector<int> walk_;
};
