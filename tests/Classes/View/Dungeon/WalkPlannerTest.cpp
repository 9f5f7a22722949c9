// The hero's walk plan over grids of cells: walls are walked round, a cell
// with an enemy weighs 100 more, ties go left before right, up and down,
// an enclosed target leaves the hero where it stands, and the iterative
// planner makes the same choices as the step-by-step recursive planning it
// replaces, on seeded random maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "View/Dungeon/WalkPlanner.h"
#include "engine/core/List.h"
#include "models/Dungeon/Block.h"
#include "support/TableTest.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

/// A map drawn in text: '#' wall, '.' floor, 'E' an enemy, 'S' the hero's
/// cell, 'T' the target, 'X' the target with an enemy on it (and the hero's
/// cell when the map has no 'S').
class Grid {
public:
    explicit Grid(const std::vector<std::string>& lines)
        : columns_(static_cast<int>(lines.front().size())), rows_(static_cast<int>(lines.size()))
    {
        std::vector<Block*> cells;
        std::vector<bool> walls;
        bool hasStart = false;
        for (int row = 0; row < rows_; ++row) {
            for (int column = 0; column < columns_; ++column) {
                const char mark = lines[row][column];
                Block* cell = Block::create();
                cell->setX(column);
                cell->setY(row);
                if (mark == 'E' || mark == 'X') cell->setEnemyID(7);
                if (mark == 'S') {
                    start_ = {column, row};
                    hasStart = true;
                }
                if (mark == 'T' || mark == 'X') target_ = {column, row};
                blocks_->push(cell);
                cells.push_back(cell);
                walls.push_back(mark == '#');
            }
        }
        if (!hasStart) start_ = target_;
        planner_ = WalkPlanner(cells, walls, columns_, rows_);
        planner_.setTarget(target_.first, target_.second);
    }
    WalkPlanner& planner() { return planner_; }
    std::pair<int, int> start() const { return start_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }

    Cells plannedWalk()
    {
        planner_.clearWalk();
        planner_.resetBlocks();
        planner_.planFrom(start_.first, start_.second);
        return cellsOf(planner_.walk());
    }
    static Cells cellsOf(const std::vector<Block*>& blocks)
    {
        Cells out;
        for (Block* cell : blocks) out.emplace_back(cell->getX(), cell->getY());
        return out;
    }

private:
    int columns_;
    int rows_;
    std::pair<int, int> start_{0, 0};
    std::pair<int, int> target_{0, 0};
    eng::Ref<eng::List> blocks_ = eng::List::create();
    WalkPlanner planner_;
};

// Columns: the row's name, the map, the expected walk from S (S first).
struct WalkRow {
    const char* name;
    std::vector<std::string> map;
    Cells walk;
};

class PlannedWalks : public ::testing::TestWithParam<WalkRow> {};

TEST_P(PlannedWalks, FollowTheMap)
{
    Grid grid(GetParam().map);
    EXPECT_EQ(grid.plannedWalk(), GetParam().walk);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, PlannedWalks,
    ::testing::Values(
        WalkRow{"StraightCorridor", {"#####", "#S.T#", "#####"}, {{1, 1}, {2, 1}, {3, 1}}},
        WalkRow{"TargetBesideTheHero", {"####", "#ST#", "####"}, {{1, 1}, {2, 1}}},
        WalkRow{"RoundAWall", {"#####", "#S#T#", "#...#", "#####"}, {{1, 1}, {1, 2}, {2, 2}, {3, 2}, {3, 1}}},
        // Through the enemy costs 100 more than the three steps round it.
        WalkRow{"RoundAnEnemy", {"#####", "#SET#", "#...#", "#####"}, {{1, 1}, {1, 2}, {2, 2}, {3, 2}, {3, 1}}},
        // The only way passes the enemy: the plan walks through it (the walk stops there).
        WalkRow{"OnlyWayPassesAnEnemy", {"######", "#S.ET#", "######"}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        WalkRow{"AnEnemyOnTheTarget", {"#####", "#S.X#", "#####"}, {{1, 1}, {2, 1}, {3, 1}}},
        // Left and down cost the same: left wins.
        WalkRow{"LeftBeforeDown", {"####", "#.S#", "#T.#", "####"}, {{2, 1}, {1, 1}, {1, 2}}},
        WalkRow{"RightBeforeUp", {"####", "#.T#", "#S.#", "####"}, {{1, 2}, {2, 2}, {2, 1}}},
        WalkRow{"EnclosedTarget", {"#######", "#S.#T##", "#..####", "#######"}, {{1, 1}}},
        // A walled-off target in an open field: every direction fails.
        WalkRow{"WalledTargetInTheOpen", {".....", ".S###", "..#T#", "..###"}, {{1, 1}}},
        WalkRow{"TheHeroOnTheTarget", {"###", "#X#", "###"}, {{1, 1}}},
        // The target on the map's edge (no border wall): there is no cell beyond it.
        WalkRow{"ToTheMapsEdge", {"S..T"}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}}),
    eng::test::RowName());

TEST(WalkPlanner, SearchLeavesTheTargetFirstAndAChainBackTowardsTheStart)
{
    Grid grid({"#####", "#S#T#", "#...#", "#####"});
    WalkPlanner& planner = grid.planner();
    planner.resetBlocks();
    planner.searchFrom(1, 1);
    ASSERT_TRUE(planner.pathFound());
    EXPECT_EQ(Grid::cellsOf(planner.path()), (Cells{{3, 1}, {3, 2}, {2, 2}, {1, 2}}));
    EXPECT_EQ(planner.distance(1, 1), 2);
    EXPECT_EQ(planner.distance(3, 2), 1);
    // The search leaves its marks on the cells it closed.
    EXPECT_FALSE(planner.cellAt(1, 1)->getOpen());
    EXPECT_EQ(planner.cellAt(2, 2)->getG(), 2);
    EXPECT_EQ(planner.cellAt(3, 1)->getG(), 0);
}

TEST(WalkPlanner, SearchTowardsAnEnclosedTargetFindsNoWay)
{
    Grid grid({"#####", "#S#T#", "#..##", "#####"});
    WalkPlanner& planner = grid.planner();
    planner.resetBlocks();
    planner.searchFrom(1, 1);
    EXPECT_FALSE(planner.pathFound());
    planner.resetBlocks();
    EXPECT_TRUE(planner.pathFound());
    EXPECT_TRUE(planner.path().empty());
}

TEST(WalkPlanner, CellsOutsideTheMapAreNeitherCellsNorWalls)
{
    Grid grid({"#S", "T."});
    const WalkPlanner& planner = grid.planner();
    EXPECT_EQ(planner.cellAt(-1, 0), nullptr);
    EXPECT_EQ(planner.cellAt(2, 0), nullptr);
    EXPECT_EQ(planner.cellAt(0, 2), nullptr);
    EXPECT_FALSE(planner.isWall(-1, 0));
    EXPECT_TRUE(planner.isWall(0, 0));
    WalkPlanner shortLists({}, {}, 3, 3);
    EXPECT_EQ(shortLists.cellAt(1, 1), nullptr);
    shortLists.setTarget(2, 2);
    shortLists.planFrom(0, 0);
    EXPECT_EQ(shortLists.walk().size(), 1U);
}

// The walk planning in its recursive form: each call plans one step and
// calls itself, each direction scored by a search that calls itself once
// per cell it goes on from.
class RecursivePlanning {
public:
    RecursivePlanning(const std::vector<std::string>& map, std::pair<int, int> target)
        : map_(map),
          columns_(static_cast<int>(map.front().size())),
          rows_(static_cast<int>(map.size())),
          target_(target),
          g_(columns_ * rows_),
          h_(columns_ * rows_),
          open_(columns_ * rows_)
    {
    }
    Cells plan(int column, int row)
    {
        nextStep({column, row});
        return walk_;
    }

private:
    using Cell = std::pair<int, int>;
    bool inside(Cell c) const { return c.first >= 0 && c.second >= 0 && c.first < columns_ && c.second < rows_; }
    int at(Cell c) const { return c.first + c.second * columns_; }
    bool wall(Cell c) const { return map_[c.second][c.first] == '#'; }
    bool enemy(Cell c) const { return map_[c.second][c.first] == 'E' || map_[c.second][c.first] == 'X'; }
    static std::vector<Cell> around(Cell c)
    {
        return {{c.first - 1, c.second}, {c.first + 1, c.second}, {c.first, c.second - 1}, {c.first, c.second + 1}};
    }
    void resetblock()
    {
        found_ = true;
        openList_.clear();
        pathList_.clear();
        std::fill(g_.begin(), g_.end(), 0);
        std::fill(h_.begin(), h_.end(), 0);
        std::fill(open_.begin(), open_.end(), true);
    }
    void wayToEnd(Cell c)
    {
        if (c == target_) return;
        open_[at(c)] = false;
        for (std::size_t k = 0; k < openList_.size(); ++k) {
            if (openList_[k] == c) openList_.erase(openList_.begin() + static_cast<long>(k));
        }
        for (Cell n : around(c)) {
            if (!inside(n) || !open_[at(n)] || wall(n)) continue;
            g_[at(n)] = g_[at(c)] + 1;
            h_[at(n)] = std::abs(n.first - target_.first) + std::abs(n.second - target_.second);
            if (enemy(n)) g_[at(n)] = g_[at(c)] + 100;
            if (n == target_) g_[at(n)] = 0;
            if (std::find(openList_.begin(), openList_.end(), n) == openList_.end()) openList_.push_back(n);
        }
        for (std::size_t i = 0; i < openList_.size(); ++i) {
            std::size_t least = i;
            for (std::size_t j = i; j < openList_.size(); ++j) {
                if (g_[at(openList_[j])] + h_[at(openList_[j])] < g_[at(openList_[least])] + h_[at(openList_[least])])
                    least = j;
            }
            std::swap(openList_[i], openList_[least]);
        }
        if (openList_.empty()) {
            found_ = false;
            return;
        }
        const Cell deeper = openList_.front();
        wayToEnd(deeper);
        if (pathList_.empty() ||
            std::abs(deeper.first - pathList_.back().first) + std::abs(deeper.second - pathList_.back().second) == 1)
            pathList_.push_back(deeper);
    }
    void nextStep(Cell c)
    {
        walk_.push_back(c);
        // The same cut as the planner's, so a walk that keeps turning back ends.
        if (c == target_ || walk_.size() >= g_.size()) return;
        std::vector<int> cost;
        for (Cell n : around(c)) {
            if (!inside(n) || wall(n)) {
                cost.push_back(999999);
                continue;
            }
            resetblock();
            for (Cell w : walk_) open_[at(w)] = false;
            if (enemy(n)) g_[at(n)] = 100;
            open_[at(c)] = false;
            wayToEnd(n);
            int sum = 0;
            for (Cell p : pathList_) sum += g_[at(p)];
            if (enemy(n) && n != target_) sum += 100;
            cost.push_back(found_ ? sum : 999999);
        }
        if (cost[0] == 999999 && cost[1] == 999999 && cost[2] == 999999 && cost[3] == 999999) return;
        const int l = cost[0], r = cost[1], u = cost[2], d = cost[3];
        std::size_t chosen = 3;
        if (l <= u && l <= r && l <= d)
            chosen = 0;
        else if (r <= u && r <= l && r <= d)
            chosen = 1;
        else if (u <= r && u <= l && u <= d)
            chosen = 2;
        nextStep(around(c)[chosen]);
    }

    std::vector<std::string> map_;
    int columns_;
    int rows_;
    Cell target_;
    std::vector<int> g_;
    std::vector<int> h_;
    std::vector<bool> open_;
    std::vector<Cell> openList_;
    std::vector<Cell> pathList_;
    Cells walk_;
    bool found_ = true;
};

TEST(WalkPlanner, ChoosesAsTheRecursivePlanningDoesOnRandomMaps)
{
    std::mt19937 random(20261227);
    int walked = 0;
    for (int map = 0; map < 300; ++map) {
        // A page of 6 × 8 cells in its border, a fifth walls, some enemies.
        std::vector<std::string> lines(10, std::string(8, '.'));
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 8; ++column) {
                const bool border = row == 0 || row == 9 || column == 0 || column == 7;
                const unsigned roll = random() % 20;
                lines[row][column] = border || roll < 4 ? '#' : roll < 6 ? 'E' : '.';
            }
        }
        const std::pair<int, int> start{1 + static_cast<int>(random() % 6), 1 + static_cast<int>(random() % 8)};
        const std::pair<int, int> target{1 + static_cast<int>(random() % 6), 1 + static_cast<int>(random() % 8)};
        lines[start.second][start.first] = 'S';
        if (lines[target.second][target.first] == '#') lines[target.second][target.first] = '.';
        if (target != start) lines[target.second][target.first] = 'T';
        Grid grid(lines);
        grid.planner().setTarget(target.first, target.second);
        RecursivePlanning reference(lines, target);
        ASSERT_EQ(grid.plannedWalk(), reference.plan(start.first, start.second)) << "map " << map;
        if (grid.planner().walk().size() > 2U) ++walked;
    }
    // Most maps make a real walk, not one cut short at the start.
    EXPECT_GT(walked, 150);
}

}  // namespace
