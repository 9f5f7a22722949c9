// Planning the dungeon hero's walk between opposite corners of a map of
// 2 × 2 pages (14 × 18 cells with the border) with walls across it: every
// step of the walk scores its four neighbours with a full best-first search.
// Goal: at most 4.2 ms per plan (release build).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "View/Dungeon/WalkPlanner.h"
#include "engine/core/List.h"
#include "models/Dungeon/Block.h"

namespace {

// Two pages across and two down: walls with gaps make the walk wind.
const std::vector<std::string> kMap = {
    "##############",  //
    "#S...........#",  //
    "#............#",  //
    "#.##########.#",  //
    "#............#",  //
    "#............#",  //
    "#.......E....#",  //
    "#............#",  //
    "#............#",  //
    "#######.######",  //
    "#............#",  //
    "#..#......#..#",  //
    "#..#......#..#",  //
    "#..#..E...#..#",  //
    "#..########..#",  //
    "#............#",  //
    "#...........T#",  //
    "##############",  //
};

void planAcrossTheMap(benchmark::State& state)
{
    const int columns = static_cast<int>(kMap.front().size());
    const int rows = static_cast<int>(kMap.size());
    eng::Ref<eng::List> blocks = eng::List::create();
    std::vector<Block*> cells;
    std::vector<bool> walls;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            Block* cell = Block::create();
            cell->setX(column);
            cell->setY(row);
            if (kMap[row][column] == 'E') cell->setEnemyID(1);
            blocks->push(cell);
            cells.push_back(cell);
            walls.push_back(kMap[row][column] == '#');
        }
    }
    WalkPlanner planner(cells, walls, columns, rows);
    planner.setTarget(columns - 2, rows - 2);
    std::size_t steps = 0;
    for (auto _ : state) {
        planner.clearWalk();
        planner.resetBlocks();
        planner.planFrom(1, 1);
        steps = planner.walk().size();
        benchmark::DoNotOptimize(steps);
    }
    state.counters["walk_cells"] = static_cast<double>(steps);
}
BENCHMARK(planAcrossTheMap)->Unit(benchmark::kMillisecond);

}  // namespace
