// The shipped dungeon maps (Resources/HD/fb*.tmx, written by
// tools/make-dungeon-maps.py) against the sample dungeon tables: each
// dungeon's map opens by its id or else by its group, and holds whole
// pages, the four layers, a start for every floor, enough enemy slots and
// stairs that lead to open cells of pages inside the map.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Map.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/TileMap.h"
#include "engine/files/Files.h"
#include "models/ConfigDataModel.h"
#include "models/Dungeon/FbData.h"
#include "models/Dungeon/FbMonsterData.h"
#include "support/ConfigTestData.h"
#include "support/Harness.h"
#include "support/SearchPaths.h"
#include "support/TableTest.h"
#include "support/TempDir.h"

namespace {

// A page is 6 by 8 cells, and a map adds a border one cell wide on each side. A map of two pages
// across therefore has 2 * 6 + 2 = 14 columns, and an inner column c lies on page (c - 1) / 6.
constexpr int kPageColumns = 6;
constexpr int kPageRows = 8;

// Columns: name; the dungeon id; the map file it must open.
struct DungeonRow {
    std::string name;
    int fbId;
    std::string mapFile;
};

// Each test runs once per DungeonRow and opens the map anew through openMap, so no map state
// passes from one test to the next.
class DungeonMapFiles : public ::testing::TestWithParam<DungeonRow> {
protected:
    void SetUp() override
    {
        config = eng::test::loadSampleConfig();
        paths = std::make_unique<eng::test::ScopedSearchPaths>(std::vector<std::string>{"HD"});
        fb = config->getFbData(GetParam().fbId);
        // A fatal failure in SetUp keeps the test body from running, so the bodies and helpers use
        // fb without checking it again.
        ASSERT_NE(fb, nullptr);
    }

    /// The dungeon's own map, else its group's, as the dungeon scene opens it.
    eng::TileMap* openMap(std::string& opened) const
    {
        // The caller gets back the last name tried, even if the map then fails to open. Dungeon 2
        // finds no fb2.tmx and ends with its group's fb1.tmx, which the test compares with the
        // row's mapFile.
        opened = "fb" + std::to_string(fb->getFbId()) + ".tmx";
        if (eng::Files::shared().exists(opened)) return eng::TileMap::create(opened);
        opened = "fb" + std::to_string(fb->getStageFbGroup()) + ".tmx";
        return eng::TileMap::create(opened);
    }

    /// The table's enemies of one floor of this dungeon.
    int enemiesOn(int floor) const
    {
        int count = 0;
        for (const eng::Map::Entry& entry : *config->getFbMonsterDict()) {
            // Entries of another type give null here and are left out of the count.
            auto* row = dynamic_cast<FbMonsterData*>(entry.value);
            if (row != nullptr && row->getFbId() == fb->getFbId() && row->getFloor() == floor) ++count;
        }
        return count;
    }

    // Members are destroyed in reverse order, so the harness is built first and outlives the
    // writable path and the search paths.
    eng::test::Harness h;
    eng::test::ScopedWritablePath writable;
    std::unique_ptr<eng::test::ScopedSearchPaths> paths;
    ConfigDataModel* config = nullptr;
    FbData* fb = nullptr;
};

// Zero stands for a tile without properties as well as for a missing name, so callers read 0 as
// "nothing here". A property written as 0 looks the same to them.
int property(const eng::TileMap& map, const eng::TileLayer& layer, int column, int row, const std::string& name)
{
    const eng::TileProperties* properties = map.tileProperties(layer.gidAt(column, row));
    if (properties == nullptr) return 0;
    auto found = properties->find(name);
    return found == properties->end() ? 0 : eng::text::toInt(found->second);
}

TEST_P(DungeonMapFiles, HoldWholePagesAndTheFourLayers)
{
    std::string opened;
    eng::TileMap* map = openMap(opened);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(opened, GetParam().mapFile);
    EXPECT_EQ(map->tileSize(), eng::Size(50, 50));
    // More than 2 is needed because a map of nothing but border, 2 columns wide, would pass the
    // remainder check below with 0 % 6.
    EXPECT_GT(map->columns(), 2);
    EXPECT_GT(map->rows(), 2);
    EXPECT_EQ((map->columns() - 2) % kPageColumns, 0) << map->columns() << " columns";
    EXPECT_EQ((map->rows() - 2) % kPageRows, 0) << map->rows() << " rows";
    for (const char* name : {"back", "monster", "stair", "floor"}) {
        eng::TileLayer* layer = map->layer(name);
        ASSERT_NE(layer, nullptr) << name;
        EXPECT_EQ(layer->columns(), map->columns()) << name;
        EXPECT_EQ(layer->rows(), map->rows()) << name;
    }
    // The border is wall all round.
    const eng::TileLayer& back = *map->layer("back");
    for (int column = 0; column < map->columns(); ++column) {
        EXPECT_NE(back.gidAt(column, 0), 0u) << column;
        EXPECT_NE(back.gidAt(column, map->rows() - 1), 0u) << column;
    }
    for (int row = 0; row < map->rows(); ++row) {
        EXPECT_NE(back.gidAt(0, row), 0u) << row;
        EXPECT_NE(back.gidAt(map->columns() - 1, row), 0u) << row;
    }
}

TEST_P(DungeonMapFiles, EveryFloorHasAStartAndEnoughEnemySlots)
{
    std::string opened;
    eng::TileMap* map = openMap(opened);
    ASSERT_NE(map, nullptr);
    const eng::TileLayer& back = *map->layer("back");
    const eng::TileLayer& monster = *map->layer("monster");
    const eng::TileLayer& floor = *map->layer("floor");
    // Looking up a floor that was never counted yields zero, so a floor without a start or slots
    // fails the checks below instead of being passed over.
    std::map<int, int> starts;
    std::map<int, std::pair<int, int>> slots;  // floor → fixed, random
    std::pair<int, int> firstStart{-1, -1};
    for (int row = 0; row < map->rows(); ++row) {
        for (int column = 0; column < map->columns(); ++column) {
            const int startOf = property(*map, floor, column, row, "floor");
            if (startOf != 0) {
                ++starts[startOf];
                // Keeps the first start of floor 1 in row order. If there is none, the -1 stays
                // and stops the test before the remainder below is taken.
                if (startOf == 1 && firstStart.first < 0) firstStart = {column, row};
                EXPECT_EQ(back.gidAt(column, row), 0u) << "a start in a wall at " << column << "," << row;
            }
            const int kind = property(*map, monster, column, row, "monster");
            if (kind == 0) continue;
            EXPECT_EQ(back.gidAt(column, row), 0u) << "an enemy slot in a wall at " << column << "," << row;
            const int slotFloor = property(*map, monster, column, row, "floor");
            ASSERT_GE(slotFloor, 1);
            ASSERT_LE(slotFloor, 5);
            (kind == 1 ? slots[slotFloor].first : slots[slotFloor].second) += 1;
        }
    }
    // Floor 1 starts near the top of its page.
    ASSERT_GE(firstStart.second, 1);
    // Counted from the page's first row, the start may be on row 0 or 1: map rows 1 and 2 on the
    // top page, 9 and 10 on the next.
    EXPECT_LE((firstStart.second - 1) % kPageRows, 1);
    // Only this dungeon's own floors are checked. Slots for higher floors, up to 5, may be in the
    // map without failing.
    for (int f = 1; f <= fb->getFbFloors(); ++f) {
        EXPECT_EQ(starts[f], 1) << "floor " << f;
        const auto [fixed, random] = slots[f];
        EXPECT_GE(fixed + random, enemiesOn(f)) << "floor " << f;
        EXPECT_GE(fixed, 1) << "floor " << f;
        // Together with at least one fixed slot, this means three slots or more on each floor: one
        // fixed and two random.
        EXPECT_GT(random, fixed) << "floor " << f;
    }
}

TEST_P(DungeonMapFiles, EveryStairLeadsToAnOpenCellOfAPageInsideTheMap)
{
    std::string opened;
    eng::TileMap* map = openMap(opened);
    ASSERT_NE(map, nullptr);
    const eng::TileLayer& back = *map->layer("back");
    const eng::TileLayer& stair = *map->layer("stair");
    const int pagesAcross = (map->columns() - 2) / kPageColumns;
    const int pagesDown = (map->rows() - 2) / kPageRows;
    int stairs = 0;
    for (int row = 0; row < map->rows(); ++row) {
        for (int column = 0; column < map->columns(); ++column) {
            if (stair.gidAt(column, row) == 0) continue;
            ++stairs;
            // A stair tile without the property reads as 0 and stops the test at the lower bound,
            // so the switch below sees only 1 to 4 and its default means down.
            const int direction = property(*map, stair, column, row, "stair");
            ASSERT_GE(direction, 1) << column << "," << row;
            ASSERT_LE(direction, 4) << column << "," << row;
            EXPECT_EQ(back.gidAt(column, row), 0u) << "a stair in a wall at " << column << "," << row;
            // The page change moves the view one page and the hero one cell on.
            int pageX = (column - 1) / kPageColumns;
            int pageY = (row - 1) / kPageRows;
            int toColumn = column;
            int toRow = row;
            switch (direction) {
                case 1:
                    --pageX, --toColumn;
                    break;
                case 2:
                    ++pageX, ++toColumn;
                    break;
                case 3:
                    --pageY, --toRow;
                    break;
                default:
                    ++pageY, ++toRow;
                    break;
            }
            EXPECT_TRUE(pageX >= 0 && pageX < pagesAcross && pageY >= 0 && pageY < pagesDown)
                << "the stair at " << column << "," << row << " leads off the map";
            // Page and cell move separately, so they agree only when the stair is on the page edge
            // it leads over. From column 6 going right, the page becomes 1 and the cell 7, and (7
            // - 1) / 6 = 1. From column 4 the cell would be 5, still on page 0, and the check
            // fails.
            EXPECT_EQ((toColumn - 1) / kPageColumns, pageX) << column << "," << row;
            EXPECT_EQ((toRow - 1) / kPageRows, pageY) << column << "," << row;
            EXPECT_EQ(back.gidAt(toColumn, toRow), 0u)
                << "the stair at " << column << "," << row << " leads into a wall";
        }
    }
    // A map of several pages has a way onto each of them.
    EXPECT_GE(stairs, 2 * (pagesAcross * pagesDown - 1));
}

// The rows cover both branches of openMap: ids 1 and 3 open their own file, id 2 falls back to its
// group. Adding an fb2.tmx to the search path would make the second row fail.
INSTANTIATE_TEST_SUITE_P(SampleDungeons, DungeonMapFiles,
                         ::testing::Values(DungeonRow{"FirstOfGroupOne", 1, "fb1.tmx"},
                                           DungeonRow{"SecondOfGroupOneSharesItsMap", 2, "fb1.tmx"},
                                           DungeonRow{"ActivityDungeonHasItsOwn", 3, "fb3.tmx"}),
                         eng::test::RowName());

}  // namespace
