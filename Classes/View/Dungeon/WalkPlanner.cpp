/*
 * Builds a walk greedily: from each cell it runs a trial search through every neighbour that is on
 * the map and no wall, adds up the G values along the path found and steps to the cheapest one.
 * The trials share one set of cell states, open list and path, while the walk so far outlives them
 * and closes its cells to the next trial. Cells are row-major indexes, with -1 for off the map.
 * Set the target first; searchFrom also needs resetBlocks before it, whereas planFrom resets for
 * each trial itself.
 */
#include "View/Dungeon/WalkPlanner.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "models/Dungeon/Block.h"

namespace {
// The order every choice walks the neighbours in; ties go to the earlier.
enum Direction { kLeft, kRight, kUp, kDown, kDirections };
constexpr std::array<int, kDirections> kColumnStep = {-1, 1, 0, 0};
constexpr std::array<int, kDirections> kRowStep = {0, 0, -1, 1};
}  // namespace

WalkPlanner::WalkPlanner(std::vector<Block*> cells, std::vector<bool> walls, int columns, int rows)
    : cells_(std::move(cells)), walls_(std::move(walls)), columns_(columns), rows_(rows)
{
    const std::size_t count = columns > 0 && rows > 0 ? static_cast<std::size_t>(columns) * rows : 0;
    // A short cell or wall list is the caller's fault; pad it so no index runs past the end.
    cells_.resize(count, nullptr);
    // Padded cells count as walls, so no walk enters a cell without wall data; lists that are too
    // long are cut to the map's size.
    walls_.resize(count, true);
    state_.resize(count);
    listed_.resize(count, false);
}

int WalkPlanner::indexOf(int column, int row) const
{
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return -1;
    return column + row * columns_;
}

Block* WalkPlanner::cellAt(int column, int row) const
{
    const int index = indexOf(column, row);
    return index < 0 ? nullptr : cells_[index];
}

bool WalkPlanner::isWall(int column, int row) const
{
    const int index = indexOf(column, row);
    return index >= 0 && walls_[index];
}

void WalkPlanner::setTarget(int column, int row)
{
    targetColumn_ = column;
    targetRow_ = row;
    target_ = indexOf(column, row);
}

int WalkPlanner::neighbour(int index, int direction) const
{
    // Going through column and row stops a step from wrapping: with 6 columns, left of index 6 is
    // column -1, so -1 and not index 5.
    return indexOf(index % columns_ + kColumnStep[direction], index / columns_ + kRowStep[direction]);
}

bool WalkPlanner::adjacent(int a, int b) const
{
    return std::abs(a % columns_ - b % columns_) + std::abs(a / columns_ - b / columns_) == 1;
}

void WalkPlanner::resetBlocks()
{
    pathFound_ = true;
    // listed_ mirrors membership of open_, so its flags must be cleared before the list is
    // emptied.
    for (int index : open_) listed_[index] = false;
    open_.clear();
    path_.clear();
    for (std::size_t k = 0; k < state_.size(); ++k) {
        state_[k] = CellState{};
        // Enemies are read from the Blocks again here, so a changed enemy ID counts only from the
        // next reset.
        state_[k].enemy = cells_[k] != nullptr && cells_[k]->getEnemyID() != 0;
    }
}

int WalkPlanner::distance(int column, int row) const
{
    return std::abs(column - targetColumn_) + std::abs(row - targetRow_);
}

void WalkPlanner::searchFrom(int column, int row)
{
    const int start = indexOf(column, row);
    if (start < 0) return;
    search(start);
    copyStateToBlocks();
}

void WalkPlanner::search(int start)
{
    // Each round is one level of the recursive search: the cell it goes on
    // from is remembered, and the path is built from the deepest level back.
    std::vector<int> continuedFrom;
    for (int current = start; current != target_;) {
        state_[current].open = false;
        const auto at = std::find(open_.begin(), open_.end(), current);
        if (at != open_.end()) {
            open_.erase(at);
            listed_[current] = false;
        }
        expand(current);
        orderOpenList();
        if (open_.empty()) {
            pathFound_ = false;
            break;
        }
        current = open_.front();
        continuedFrom.push_back(current);
    }
    for (auto it = continuedFrom.rbegin(); it != continuedFrom.rend(); ++it) {
        // Going back from the target, a cell that does not touch the last one kept belongs to an
        // abandoned branch and is dropped.
        if (path_.empty() || adjacent(*it, path_.back())) path_.push_back(*it);
    }
}

void WalkPlanner::expand(int current)
{
    for (int direction = 0; direction < kDirections; ++direction) {
        const int next = neighbour(current, direction);
        if (next < 0 || !state_[next].open || walls_[next]) continue;
        CellState& cell = state_[next];
        // G is overwritten even for a cell already listed, so reaching it later from a costlier
        // cell can raise it.
        cell.g = state_[current].g + (cell.enemy ? kEnemyWeight : 1);
        cell.h = distance(next % columns_, next / columns_);
        // With H also 0 the target's sum is 0, below any other cell's, so the search takes it
        // next.
        if (next == target_) cell.g = 0;
        if (!listed_[next]) {
            listed_[next] = true;
            open_.push_back(next);
        }
    }
}

// The swap can reorder ties: cells A, B, C with sums 5, 5, 3 become C, B, A, where a stable sort
// gives C, A, B.
void WalkPlanner::orderOpenList()
{
    // A selection sort that takes the first of the smallest sums: the list's
    // order after it decides later choices, so no other sort may stand in.
    const std::size_t count = open_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t least = i;
        int leastSum = sum(open_[i]);
        for (std::size_t j = i + 1; j < count; ++j) {
            const int candidate = sum(open_[j]);
            if (candidate < leastSum) {
                least = j;
                leastSum = candidate;
            }
        }
        std::swap(open_[i], open_[least]);
    }
}

// Sums the running G of each path cell, so long ways cost more than their length. In a corridor
// with the target three steps beyond next, the path holds G 1, 2 and 0, cost 3; an enemy on next
// makes it 101 + 102 + 0 + 100 = 303.
int WalkPlanner::directionCost(int current, int next)
{
    if (next < 0 || walls_[next]) return kNoWay;
    resetBlocks();
    for (int walked : walk_) state_[walked].open = false;
    if (state_[next].enemy) state_[next].g = kEnemyWeight;
    state_[current].open = false;
    // When next is the target the path stays empty and the cost is 0, even with an enemy there.
    if (next != target_) search(next);
    if (!pathFound_) return kNoWay;
    int cost = 0;
    for (int index : path_) cost += state_[index].g;
    if (state_[next].enemy && next != target_) cost += kEnemyWeight;
    return cost;
}

void WalkPlanner::planFrom(int column, int row)
{
    int current = indexOf(column, row);
    if (current < 0) return;
    const std::size_t longest = state_.size();
    for (;;) {
        // Appends to whatever walk is left, whose cells also count towards the limit; call
        // clearWalk first for a fresh plan.
        walk_.push_back(current);
        if (current == target_ || walk_.size() >= longest) break;
        int chosen = -1;
        int least = kNoWay;
        for (int direction = 0; direction < kDirections; ++direction) {
            const int next = neighbour(current, direction);
            const int cost = directionCost(current, next);
            if (cost < least) {
                least = cost;
                chosen = next;
            }
        }
        if (chosen < 0) break;
        current = chosen;
    }
    // The Blocks receive the state of the last trial run, not necessarily that of the chosen
    // direction.
    copyStateToBlocks();
}

void WalkPlanner::copyStateToBlocks() const
{
    for (std::size_t k = 0; k < cells_.size(); ++k) {
        if (cells_[k] == nullptr) continue;
        cells_[k]->setG(state_[k].g);
        cells_[k]->setH(state_[k].h);
        cells_[k]->setOpen(state_[k].open);
    }
}

Block* WalkPlanner::walkFront() const
{
    return walk_.empty() ? nullptr : cells_[walk_.front()];
}

void WalkPlanner::popWalkFront()
{
    if (!walk_.empty()) walk_.erase(walk_.begin());
}

std::vector<Block*> WalkPlanner::blocksOf(const std::vector<int>& indexes) const
{
    std::vector<Block*> blocks;
    blocks.reserve(indexes.size());
    for (int index : indexes) blocks.push_back(cells_[index]);
    return blocks;
}
