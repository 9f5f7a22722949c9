// The explored dungeon's save on the device: the line the stage model
// writes, reading it back after a restart of the settings store, the reset,
// the fresh start after a sync, damaged lines and the won fight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "engine/storage/Settings.h"
#include "models/Dungeon/Block.h"
#include "models/Dungeon/FbSaveLine.h"
#include "models/Dungeon/Floor.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/StageModel.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"

namespace {

// Dungeon 2 of the sample tables: three floors.
constexpr int kDungeonId = 2;
// The number of floors a rebuild from the tables yields. The tests compare against it to tell a
// rebuilt list from one that was left alone.
constexpr int kConfiguredFloors = 3;
// The key contains the dungeon id and the player id. Both must match what SetUp sets, or stored()
// looks at a key the model never writes.
const char* const kKey = "Fb_2_p-1";

// The parameters up to the id follow the order of the saved line, but place, floor and face are
// defaulted because a cell with enemy id 0 has no enemy to describe.
Block* cell(int column, int row, int enemyId, int place = 0, int floor = 1, int face = 1)
{
    Block* b = Block::create();
    b->setX(column);
    b->setY(row);
    b->setEnemyID(enemyId);
    b->setEnemyPos(place);
    b->setEnemyFloor(floor);
    b->setEnemyFace(face);
    return b;
}

std::vector<std::vector<int>> cellsOf(eng::List* blocks)
{
    std::vector<std::vector<int>> out;
    for (eng::Object* o : *blocks) {
        auto* b = static_cast<Block*>(o);
        // The same order as the six numbers per cell in the saved line, so an expected row can be
        // read off the line directly.
        out.push_back({b->getX(), b->getY(), b->getEnemyID(), b->getEnemyPos(), b->getEnemyFloor(), b->getEnemyFace()});
    }
    return out;
}

class DungeonSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        MainGameModel::sharedMainGameModel()->getPlayer()->setPlayerId(eng::Text::create("p-1"));
        model = StageModel::sharedStageModel();
        dungeon = NightmareStage::create();
        dungeon->setStageId(kDungeonId);
        model->setCurNightmareStage(dungeon.get());
    }

    /// The explored state of the Part's example: floor 1, page 0/0, hero on
    /// column 3, row 4, two enemy cells among cells without one.
    void exploreExample()
    {
        model->setFloor(1);
        model->setXmoved(0);
        model->setYMoved(0);
        model->setHeroPosX(3);
        model->setHeroPosY(4);
        // Deliberately unequal to the two enemy cells below: a save that wrote this number instead
        // of counting the cells would store 7.
        model->setMonsterCount(7);
        eng::List* blocks = model->getAllBlocks();
        // Cells without an enemy stand before and between the others, so a save has to skip them
        // wherever they occur and keep the order of the rest.
        blocks->push(cell(1, 1, 0));
        blocks->push(cell(2, 5, 301, 4, 1, 1));
        blocks->push(cell(3, 3, 0));
        blocks->push(cell(5, 7, 302, 6, 1, 2));
    }

    // The fallback tells a key that was never written from one holding the empty line that a reset
    // stores.
    static std::string stored() { return eng::Settings::shared().getString(kKey, "<none>"); }
    static void store(const std::string& line)
    {
        eng::Settings::shared().setString(kKey, line);
        // A failed assertion leaves only this helper, not the calling test.
        ASSERT_TRUE(eng::Settings::shared().flush());
    }

    eng::test::GameSession game;
    StageModel* model = nullptr;
    eng::Ref<NightmareStage> dungeon;
};

TEST_F(DungeonSave, TheLineHoldsTheHeadThenSixNumbersPerEnemyCellEachFollowedByOneBlank)
{
    exploreExample();
    model->saveFb();
    // The head is floor 1, page 0 0, hero 3 4 and the count 2. Then come 2 5 301 4 1 1 and 5 7 302
    // 6 1 2, with the blank after the last number belonging to the format.
    EXPECT_EQ(stored(), "1 0 0 3 4 2 2 5 301 4 1 1 5 7 302 6 1 2 ");
    EXPECT_EQ(model->getMonsterCount(), 2) << "recounted from the cells";
}

TEST_F(DungeonSave, ASavedDungeonReadsBackAfterTheStoreIsReadAgainFromItsFile)
{
    exploreExample();
    // Floor and page moves get values that differ from each other and from a fresh start, so
    // swapped or defaulted fields show after loading.
    model->setFloor(2);
    model->setXmoved(1);
    model->setYMoved(3);
    model->saveFb();
    // Nothing flushes the store between the save and this reload, so saveFb itself has to bring
    // the line into the file.
    eng::Settings::shared().reload();
    // A purged model forgets its explored state, so whatever loadFb restores can only come from
    // the line. The old pointer is dead after this, and the new model must be given the dungeon
    // again before it loads.
    StageModel::purgeStageModel();
    model = StageModel::sharedStageModel();
    model->setCurNightmareStage(dungeon.get());
    model->loadFb();
    EXPECT_FALSE(model->getIsNewFb());
    EXPECT_EQ(model->getFloor(), 2);
    EXPECT_EQ(model->getXmoved(), 1);
    EXPECT_EQ(model->getYMoved(), 3);
    EXPECT_EQ(model->getHeroPosX(), 3);
    EXPECT_EQ(model->getHeroPosY(), 4);
    EXPECT_EQ(model->getMonsterCount(), 2);
    // Four cells were explored, but only the two with enemies come back, since the line holds no
    // others.
    EXPECT_EQ(cellsOf(model->getAllBlocks()),
              (std::vector<std::vector<int>>{{2, 5, 301, 4, 1, 1}, {5, 7, 302, 6, 1, 2}}));
}

TEST_F(DungeonSave, AResetStoresTheEmptyLineAndRebuildsTheFloorsFromTheTables)
{
    exploreExample();
    model->saveFb();
    model->resetFb();
    eng::Settings::shared().reload();
    EXPECT_EQ(stored(), "") << "written to the file";
    EXPECT_TRUE(model->getIsNewFb());
    EXPECT_EQ(model->getFloor(), 1);
    EXPECT_EQ(model->getMonsterCount(), 0);
    EXPECT_TRUE(model->getAllBlocks()->empty());
    EXPECT_EQ(dungeon->getFloorList()->size(), static_cast<std::size_t>(kConfiguredFloors));

    // Moves the model off the fresh state, so the load has to put the floor back to 1 itself.
    model->setFloor(3);
    model->loadFb();
    EXPECT_TRUE(model->getIsNewFb()) << "the empty line is no save";
    EXPECT_EQ(model->getFloor(), 1);
    EXPECT_EQ(stored(), "");
}

TEST_F(DungeonSave, TheFreshStartAfterASyncKeepsTheSyncedFloorsAndTheStoredLine)
{
    exploreExample();
    model->saveFb();
    // One floor against the three in the tables: a rebuild, as resetFb does it, would change the
    // size.
    dungeon->getFloorList()->push(Floor::create());
    model->setXmoved(2);
    model->loadSyncFb();
    EXPECT_TRUE(model->getIsNewFb());
    EXPECT_EQ(model->getFloor(), 1);
    EXPECT_EQ(model->getXmoved(), 0);
    EXPECT_EQ(model->getMonsterCount(), 0);
    EXPECT_TRUE(model->getAllBlocks()->empty());
    EXPECT_EQ(dungeon->getFloorList()->size(), 1u);
    // Only the state in memory starts afresh. The line from the earlier save stays until something
    // writes over it.
    EXPECT_EQ(stored(), "1 0 0 3 4 2 2 5 301 4 1 1 5 7 302 6 1 2 ");
}

TEST_F(DungeonSave, AWonFightTakesTheFoughtCellOutAndSaves)
{
    exploreExample();
    model->saveFb();
    // The next position names the fought cell: column 2, row 5 holds enemy 301. With it gone the
    // count falls from 2 to 1 and the line keeps only the cell of enemy 302.
    model->setNextPosX(2);
    model->setNextPosY(5);
    model->winFbBattle();
    EXPECT_EQ(model->getMonsterCount(), 1);
    EXPECT_EQ(stored(), "1 0 0 3 4 1 5 7 302 6 1 2 ");
}

TEST_F(DungeonSave, AWonFightOnACellNoSaveHoldsChangesNothing)
{
    exploreExample();
    model->saveFb();
    model->setMonsterCount(2);
    // Column 5 belongs to one enemy cell and row 5 to the other, but no cell lies at 5/5. A match
    // on one coordinate alone would wrongly remove an enemy.
    model->setNextPosX(5);
    model->setNextPosY(5);
    model->setHeroPosX(6);  // a save would write this
    model->winFbBattle();
    EXPECT_EQ(model->getMonsterCount(), 2);
    EXPECT_EQ(model->getAllBlocks()->size(), 4u);
    EXPECT_EQ(stored(), "1 0 0 3 4 2 2 5 301 4 1 1 5 7 302 6 1 2 ");
}

// Columns: the stored line; every one is damaged and reads as no save.
struct BadLineRow {
    // Becomes part of the test's name through RowName, so it may hold only letters, digits and
    // underscores.
    std::string name;
    std::string line;
};

class DamagedSaves : public DungeonSave, public ::testing::WithParamInterface<BadLineRow> {};

TEST_P(DamagedSaves, ReadAsNoSave)
{
    store(GetParam().line);
    // The model is left on floor 4 with a cell explored, so a failed read has to clear the old
    // state and not merely refuse the line.
    model->setFloor(4);
    model->getAllBlocks()->push(cell(1, 1, 9));
    model->loadFb();
    EXPECT_TRUE(model->getIsNewFb());
    EXPECT_EQ(model->getFloor(), 1);
    EXPECT_EQ(model->getMonsterCount(), 0);
    EXPECT_TRUE(model->getAllBlocks()->empty());
    EXPECT_EQ(dungeon->getFloorList()->size(), static_cast<std::size_t>(kConfiguredFloors));
    EXPECT_EQ(stored(), "") << "the damaged line is replaced";
}

// The head is valid up to the count, so a row built on it is damaged only in its count or in the
// cells that follow.
std::string countOf(int count)
{
    return "1 0 0 3 4 " + std::to_string(count) + " ";
}

// The first three rows break a single number; 99999999999 is above the int maximum of 2147483647.
// The others break the count or its match with the cells: with a count of 1 exactly six numbers
// must follow, so both seven and three are refused.
INSTANTIATE_TEST_SUITE_P(Lines, DamagedSaves,
                         ::testing::Values(BadLineRow{"aWord", "1 0 zero 3 4 0 "},
                                           BadLineRow{"aNumberWithATail", "1 0 0 3x 4 0 "},
                                           BadLineRow{"beyondAnInt", "1 0 0 3 99999999999 0 "},
                                           BadLineRow{"noCount", "1 0 0 3 4 "},
                                           BadLineRow{"negativeCount", countOf(-1)},
                                           BadLineRow{"moreCellsThanAMapHolds", countOf(FbSaveLine::kMaxCells + 1)},
                                           BadLineRow{"fewerCellsThanCounted", countOf(2) + "2 5 301 4 1 1 "},
                                           BadLineRow{"moreNumbersThanCounted", countOf(1) + "2 5 301 4 1 1 7 "},
                                           BadLineRow{"aCutCell", countOf(1) + "2 5 301 "}),
                         eng::test::RowName());

// The limit is inclusive: kMaxCells cells are accepted, while the damaged rows refuse one more.
// Writing the parsed state out again must give the same line, down to the last blank.
TEST(FbSaveLineBound, ALineWithAsManyCellsAsTheLargestMapHoldsIsRead)
{
    std::string line = countOf(FbSaveLine::kMaxCells);
    for (int k = 0; k < FbSaveLine::kMaxCells; ++k) line += "1 2 3 4 5 1 ";
    const std::optional<FbSaveLine> state = FbSaveLine::parse(line);
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->cells.size(), static_cast<std::size_t>(FbSaveLine::kMaxCells));
    EXPECT_EQ(state->text(), line);
}

}  // namespace
