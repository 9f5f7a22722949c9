// The dungeon map over map files written by the test: where the first
// floor starts and how the view stands, the enemies drawn onto their slots
// and popping in, a resumed dungeon (and a save that points off the map),
// the alerts and where their OK leads, maps that cannot be used, touches
// turned into cells, the walk with a re-plan and a wall touched meanwhile,
// and the page change on a stair (and a stair that leads off the map).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Classes/View/Dungeon/DungeonMapFixture.h"
#include "View/AlertBoxLayer.h"
#include "View/Dungeon/DungeonLayer.h"
#include "View/Dungeon/TMXLayer.h"
#include "engine/draw/TextLabel.h"
#include "engine/draw/TileLayer.h"
#include "engine/draw/TileMap.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/DeviceModel.h"
#include "models/Dungeon/Block.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/StageModel.h"
#include "scenes/DungeonController.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

// Two pages down: 8 columns, 18 rows.
std::vector<std::string> twoPagesDown(char startRow1, char startRow10)
{
    // Each page shows 6 by 8 cells and the map keeps a one-cell border, so 18 rows are 2 * 8 + 2.
    // Rows 1 to 8 belong to page 0 and rows 9 to 16 to page 1, which puts row 10 on the second
    // page. No wall divides the two.
    std::vector<std::string> rows(18, "#......#");
    rows.front() = rows.back() = "########";
    rows[1][1] = startRow1;
    rows[10][1] = startRow10;
    return rows;
}

// Rows are strings indexed as row then column, while cells and slots are named as column then row,
// so the tests swap the order whenever they look up a character of the map.
class DungeonMap : public ::testing::Test, public DungeonMapFixture {
protected:
    void SetUp() override { freshStart(); }
    static Cells cellsOf(const std::vector<Block*>& blocks)
    {
        // Keeps the order of the blocks, because the walk test reads the result as a path.
        Cells out;
        for (Block* cell : blocks) out.emplace_back(cell->getX(), cell->getY());
        return out;
    }
};

// --- set-up ------------------------------------------------------------------

// Columns: the map, floor 1's start, the page it lies on and the view there.
struct StartRow {
    const char* name;
    std::vector<std::string> map;
    // Column first, then row, counted over the whole map rather than within the page.
    std::pair<int, int> start;
    std::pair<int, int> page;
    // The map layer's position in points. It grows more negative the further the page lies to the
    // right, and less negative the further down it lies, as the origin is at the bottom.
    eng::Point view;
};

class FloorOneStart : public DungeonMap, public ::testing::WithParamInterface<StartRow> {};

// Opens a map as a new dungeon and checks in one go what the set-up derives from the floor 1
// marker: page, layer positions, hero cell and sprite, layer flags and the dungeon's status.
TEST_P(FloorOneStart, GivesThePageTheViewAndTheHerosCell)
{
    const StartRow& row = GetParam();
    // Set to new by hand so that the entered status checked at the end can only come from opening
    // the map.
    StageModel::sharedStageModel()->getCurNightmareStage()->setStageStatus(NightmareStage::kStatusNew);
    TMXLayer* map = open(row.map);
    h().step();
    ASSERT_NE(map->getMapNode(), nullptr);
    EXPECT_EQ(std::make_pair(map->getPageX(), map->getPageY()), row.page);
    EXPECT_EQ(std::make_pair(map->getHeroCol(), map->getHeroRow()), row.start);
    EXPECT_EQ(map->position(), row.view);
    EXPECT_EQ(map->getMarkLayer()->position(), row.view);
    // The mark layer is a child of the scene and not of the map, so it does not follow the map by
    // itself. Its position has to be set alongside the map's, here to the same view.
    EXPECT_EQ(map->getMarkLayer()->parent(), scene);
    EXPECT_EQ(map->getMarkLayer()->zOrder(), TMXLayer::kMarkLayerZ);
    // The hero stands on its cell's bottom-left corner, over the page's marks.
    eng::TileLayer* floor = map->getMapNode()->layer("floor");
    EXPECT_EQ(map->getHeroSprite()->position(), floor->tilePosition(row.start.first, row.start.second));
    // The order is 1 even for the start on row 10, so a fresh start does not use the map row as
    // the sprite's order.
    EXPECT_EQ(map->getHeroSprite()->zOrder(), 1);
    EXPECT_EQ(map->getCurFloor(), 1);
    // Only the walls show; every layer is drawn with nearest-neighbour filtering.
    for (const char* name : {"back", "monster", "stair", "floor"}) {
        eng::TileLayer* layer = map->getMapNode()->layer(name);
        EXPECT_TRUE(layer->aliasFiltered()) << name;
        // The monster, stair and floor layers hold markers for the set-up to read, so they must
        // stay hidden from the player.
        EXPECT_EQ(layer->isVisible(), std::string(name) == "back") << name;
    }
    EXPECT_TRUE(map->isTouchEnabled());
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(StageModel::sharedStageModel()->getCurNightmareStage()->getStageStatus(), NightmareStage::kStatusEntered);
    EXPECT_FALSE(StageModel::sharedStageModel()->getIsNeedToResetPlace());
}

// The window's top edge is at 410 points. Eighteen rows of 50 make 900 points, so row 1 ends at
// 850 and needs a shift of -440 to reach 410. For the second page down, row 9 ends at 450 and
// needs only -40.
INSTANTIATE_TEST_SUITE_P(
    Maps, FloorOneStart,
    ::testing::Values(StartRow{"firstRowOfTwoPagesDown", twoPagesDown('1', '2'), {1, 1}, {0, 0}, {-40, -440}},
                      StartRow{"secondPageDown", twoPagesDown('2', '1'), {1, 10}, {0, 1}, {-40, -40}},
                      StartRow{
                          "secondPageAcross",
                          {"##############", "#......#.....1#", "#............#", "#............#", "#............#",
                           "#............#", "#............#", "#............#", "#............#", "##############"},
                          {13, 1},
                          {2, 0},
                          {-640, -40}}),
    eng::test::RowName());

// The draw is random, so the test replays the generator to know which enemies take the fixed
// slots, and checks the random slots only by count and by kind.
TEST_F(DungeonMap, FiveEnemiesTakeTheTwoFixedSlotsInMapOrderThenThreeOfTheTenRandomOnes)
{
    NightmareStage* dungeon = StageModel::sharedStageModel()->getCurNightmareStage();
    dungeon->setStageStatus(NightmareStage::kStatusNew);
    // Each row is an enemy's id, its place and its face. The ids run on from 31 without a gap,
    // which the lookup further down relies on. Face 2 is a chest.
    const std::vector<EnemyRow> enemies = {{31, 1, 1}, {32, 2, 1}, {33, 3, 1}, {34, 4, 2}, {35, 5, 1}};
    floors({enemies});
    const std::vector<std::string> rows = {"########", "#1.f...#", "#rrrrr.#", "#rrrrr.#", "#......#",
                                           "#......#", "#f.....#", "#......#", "#......#", "########"};
    TMXLayer* map = open(rows);
    h().step();
    // The first two enemies drawn go to the fixed slots (3, 1) then (1, 6).
    eng::random::srand(kSeed);
    std::vector<int> left = {31, 32, 33, 34, 35};
    std::vector<int> drawn;
    for (int k = 0; k < 2; ++k) {
        // The remainder picks from the enemies still left: a draw of 7 gives 7 % 5 = 2, which is
        // enemy 33, and the next draw is then taken modulo 4.
        const auto pick = static_cast<std::size_t>(eng::random::rand()) % left.size();
        drawn.push_back(left[pick]);
        // Erasing closes the gap and keeps the order, so the next index means the same enemy here
        // as in the map's list.
        left.erase(left.begin() + static_cast<long>(pick));
    }
    EXPECT_EQ(map->cellAt(3, 1)->getEnemyID(), drawn[0]);
    EXPECT_EQ(map->cellAt(1, 6)->getEnemyID(), drawn[1]);
    const Cells placed = enemyCells(map);
    ASSERT_EQ(placed.size(), 5U);
    int onRandomSlots = 0;
    std::vector<int> ids;
    for (const auto& [column, row] : placed) {
        Block* cell = map->cellAt(column, row);
        ids.push_back(cell->getEnemyID());
        // Counted from the map's text, so an enemy put on a plain floor cell would leave the count
        // short of three.
        if (rows[row][column] == 'r') ++onRandomSlots;
        // The cell takes the enemy's place, floor and face.
        const EnemyRow& enemy = enemies[static_cast<std::size_t>(cell->getEnemyID() - 31)];
        EXPECT_EQ(cell->getEnemyPos(), enemy.place);
        EXPECT_EQ(cell->getEnemyFloor(), 1);
        EXPECT_EQ(cell->getEnemyFace(), enemy.face);
    }
    EXPECT_EQ(onRandomSlots, 3);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{31, 32, 33, 34, 35}));
    // A slot leaves its list once it is taken, which keeps two enemies off one cell. Both fixed
    // slots are gone, and of the ten random ones 10 - 3 = 7 remain.
    EXPECT_TRUE(map->getFixedSlots(1).empty());
    EXPECT_EQ(map->getRandomSlots(1).size(), 7U);
    // The set-up saved them: the model counts five.
    EXPECT_EQ(StageModel::sharedStageModel()->getMonsterCount(), 5);
    EXPECT_EQ(dungeon->getStageStatus(), NightmareStage::kStatusEntered);

    // The same seed draws the same map again.
    TMXLayer* again = open(rows);
    h().step();
    EXPECT_EQ(enemyCells(again), placed);
}

// The order comes from scanning the cells row by row, not from the order in which the enemies were
// drawn, so the test checks positions and leaves open which enemy stands where.
TEST_F(DungeonMap, ThePagesEnemiesAndChestsPopInOneAfterAnotherInCellOrder)
{
    floors({{{21, 1, 1}, {22, 2, 2}, {23, 3, 1}, {24, 4, 1}}});
    TMXLayer* map = open({"########", "#1f....#", "#...f..#", "#......#", "#f.....#", "#......#", "#....f.#",
                          "#......#", "#......#", "########"});
    h().step();
    EXPECT_EQ(map->getPageEnemyCount() + map->getPageChestCount(), 4);
    // Enemy 22 has face 2 and counts as a chest. The other three are counted as enemies, and the
    // two counters together cover every sprite on the page.
    EXPECT_EQ(map->getPageChestCount(), 1);
    eng::List* nodes = map->getPageNodes();
    ASSERT_EQ(nodes->size(), 4U);
    const Cells order = {{2, 1}, {4, 2}, {1, 4}, {5, 6}};
    eng::TileLayer* monsters = map->getMapNode()->layer("monster");
    for (std::size_t k = 0; k < order.size(); ++k) {
        auto* sprite = nodes->at<eng::Node>(k);
        EXPECT_EQ(sprite->position(), monsters->tilePosition(order[k].first, order[k].second)) << k;
        // The order is the cell's row, so a sprite lower on the screen is drawn over the one
        // behind it.
        EXPECT_EQ(sprite->zOrder(), order[k].second) << k;
        EXPECT_EQ(sprite->anchorPoint(), eng::Point(0, 0)) << k;
    }
    // Each starts 0.2 s after the one before and is grown 0.2 s later.
    const auto scales = [&] {
        // A sprite that has not begun has scale 0, so any scale above 0 means that its turn has
        // come, whether or not it is fully grown.
        std::vector<bool> grown;
        for (std::size_t k = 0; k < 4; ++k) grown.push_back(nodes->at<eng::Node>(k)->scale() > 0);
        return grown;
    };
    // The starts fall at 0, 0.2, 0.4 and 0.6 s, and the checks at about 0.1, 0.3, 0.5 and 0.7 s.
    // Looking half-way between two starts keeps a small drift in frame time from changing the
    // result.
    h().advance(0.1);
    EXPECT_EQ(scales(), (std::vector<bool>{true, false, false, false}));
    h().advance(0.2);
    EXPECT_EQ(scales(), (std::vector<bool>{true, true, false, false}));
    h().advance(0.2);
    EXPECT_EQ(scales(), (std::vector<bool>{true, true, true, false}));
    h().advance(0.2);
    EXPECT_EQ(scales(), (std::vector<bool>{true, true, true, true}));
    // The last sprite starts at 0.6 s and is grown at 0.8 s, so by 1.2 s all four must have
    // settled at exactly full size.
    h().advance(0.5);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(nodes->at<eng::Node>(k)->scale(), 1) << k;
}

// One stair adds two nodes to the page's list, the door first and the ring second. Neither counts
// as an enemy or a chest, so the list's size can exceed the sum of the two counters.
TEST_F(DungeonMap, AStairCellGetsADoorAndATurningRingAtItsMiddle)
{
    TMXLayer* map = open({"########", "#1.....#", "#......#", "#......#", "#......#", "#......#", "#......#",
                          "#......#", "#.....>#", "########"});
    h().step();
    ASSERT_EQ(map->getPageNodes()->size(), 2U);
    // A tile's position is its bottom-left corner, and half of a 50-point cell is 25, which gives
    // the middle.
    const eng::Point middle = map->getMapNode()->layer("monster")->tilePosition(6, 8) + eng::Point(25, 25);
    auto* door = map->getPageNodes()->at<eng::Node>(0);
    auto* ring = map->getPageNodes()->at<eng::Node>(1);
    EXPECT_EQ(door->position(), middle);
    EXPECT_FLOAT_EQ(door->scale(), 0.75f);
    EXPECT_EQ(ring->position(), middle);
    EXPECT_FLOAT_EQ(ring->scaleY(), 0.9f);
    EXPECT_EQ(door->parent(), map->getMarkLayer());
    EXPECT_EQ(map->getPageEnemyCount() + map->getPageChestCount(), 0);
}

// --- a resumed dungeon ---------------------------------------------------------

TEST_F(DungeonMap, AResumedDungeonPutsTheSavedEnemiesBackAndTheHeroOnItsSavedCell)
{
    // With this flag false the map is rebuilt from the stored save instead of being drawn anew.
    StageModel::sharedStageModel()->getCurNightmareStage()->setIsSyned(false);
    // Floor 1, page 0/0, hero at 3/4, two enemy cells (one a chest).
    eng::test::DungeonMapFolder::storeSave(kDungeonId, "1 0 0 3 4 2 2 2 41 1 1 1 5 6 42 2 1 2 ");
    // The save reads as floor, page column, page row, hero column, hero row and the number of
    // enemy cells. Each enemy follows as column, row, id, place, floor and face, so "5 6 42 2 1 2"
    // is enemy 42 on cell 5/6 with place 2, floor 1 and face 2.
    TMXLayer* map = open(eng::test::onePageDungeon());
    h().step();
    EXPECT_EQ(std::make_pair(map->getHeroCol(), map->getHeroRow()), std::make_pair(3, 4));
    // Unlike a fresh start, a resumed hero gets its row as the sprite's order, here 4.
    EXPECT_EQ(map->getHeroSprite()->zOrder(), 4);
    EXPECT_EQ(enemyCells(map), (Cells{{2, 2}, {5, 6}}));
    EXPECT_EQ(map->cellAt(5, 6)->getEnemyFace(), 2);
    EXPECT_EQ(map->getPageChestCount(), 1);
    EXPECT_EQ(map->getPageEnemyCount(), 1);
    EXPECT_FALSE(StageModel::sharedStageModel()->getIsNewFb());
    // The model's count takes in the chest as well, while the page keeps enemies and chests apart.
    EXPECT_EQ(StageModel::sharedStageModel()->getMonsterCount(), 2);
    EXPECT_TRUE(map->isTouchEnabled());
}

// Columns: the save line, whether the battle-ready screen was passed, and
// the hero's cell.
struct ResumeRow {
    const char* name;
    const char* save;
    // When true, the saved hero cell is passed over in favour of the marker of the saved floor,
    // even if the saved cell is valid.
    bool throughBattleReady;
    std::pair<int, int> hero;
};

class ResumedHero : public DungeonMap, public ::testing::WithParamInterface<ResumeRow> {};

// Whatever the save says, the hero must end on a cell that exists, and the set-up must write that
// cell back, so that a bad save is not kept for the next resume.
TEST_P(ResumedHero, StandsOnAPlaceOfTheMap)
{
    const ResumeRow& row = GetParam();
    StageModel* stages = StageModel::sharedStageModel();
    stages->getCurNightmareStage()->setIsSyned(false);
    // A one-time request: opening the map acts on it and clears it, as the check below shows for
    // both values.
    stages->setIsNeedToResetPlace(row.throughBattleReady);
    eng::test::DungeonMapFolder::storeSave(kDungeonId, row.save);
    // Page (0, 1) holds a floor-2 marker at 4/12; floor 1 starts at 1/1.
    std::vector<std::string> rows = twoPagesDown('1', '.');
    rows[12][4] = '2';
    TMXLayer* map = open(rows);
    h().step();
    ASSERT_NE(map->getMapNode(), nullptr);
    EXPECT_EQ(std::make_pair(map->getHeroCol(), map->getHeroRow()), row.hero);
    EXPECT_NE(map->cellAt(map->getHeroCol(), map->getHeroRow()), nullptr);
    EXPECT_FALSE(stages->getIsNeedToResetPlace());
    // The set-up's save, before any step, keeps the cell the hero stands on.
    EXPECT_EQ(std::make_pair(stages->getHeroPosX(), stages->getHeroPosY()), row.hero);
}

// "2 0 1 5 14 0" is floor 2, page 0/1, hero at 5/14 and no enemies. A hero cell off the map, 40/99
// or -3/-1, falls back to the floor 2 marker at 4/12. The map has only pages 0/0 and 0/1, so page
// 3/7 drops the saved place altogether and starts at floor 1's marker, although 5/14 itself is on
// the map.
INSTANTIATE_TEST_SUITE_P(
    Saves, ResumedHero,
    ::testing::Values(ResumeRow{"savedCell", "2 0 1 5 14 0 ", false, {5, 14}},
                      ResumeRow{"battleReadyGoesToThePagesMarker", "2 0 1 5 14 0 ", true, {4, 12}},
                      ResumeRow{"cellOffTheMapGoesToThePagesMarker", "2 0 1 40 99 0 ", false, {4, 12}},
                      ResumeRow{"negativeCellGoesToThePagesMarker", "2 0 1 -3 -1 0 ", false, {4, 12}},
                      ResumeRow{"pageOffTheMapStartsFloorOne", "2 3 7 5 14 0 ", false, {1, 1}},
                      // An enemy saved off the map is left out; nothing reads past the cells.
                      ResumeRow{"enemyOffTheMapLeftOut", "2 0 1 5 14 1 90 90 41 1 1 1 ", false, {5, 14}}),
    eng::test::RowName());

// --- alerts ----------------------------------------------------------------------

TEST_F(DungeonMap, WithoutAHelperTheMapOpensWithAnAlertWhoseOKGoesHome)
{
    // Has to be set before the map opens, because the check for a helper is part of the set-up.
    // The map itself is still built behind the alert.
    withHelper = false;
    TMXLayer* map = open(eng::test::onePageDungeon());
    h().step();
    ASSERT_NE(map->getMapNode(), nullptr);
    EXPECT_EQ(map->getAlertState(), TMXLayer::kAlertNoHelper);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->_infoLabel->text(), "Choose a helper before you enter the dungeon.");
    // Presses the box's own button, which also proves that the box is wired to the map; the table
    // below calls the map's handler directly.
    alert()->onClickOK(nullptr);
    EXPECT_EQ(mainPageAfterFade(), 0);
}

// Columns: the alert state and the main-scene page its OK opens.
struct AlertRow {
    const char* name;
    int state;
    // Matters only for the bad-map state, where type 1 returns to page 7 and type 10 to page 18.
    int stageType;
    int page;
};

class AlertOK : public DungeonMap, public ::testing::WithParamInterface<AlertRow> {};

// The handler decides by the alert state alone, so the test sets the state by hand on a healthy
// map and needs no real alert for each case.
TEST_P(AlertOK, OpensItsPage)
{
    const AlertRow& row = GetParam();
    StageModel::sharedStageModel()->setStageType(row.stageType);
    TMXLayer* map = open(eng::test::onePageDungeon());
    h().step();
    map->setAlertState(row.state);
    map->onClickAlertOK();
    EXPECT_EQ(mainPageAfterFade(), row.page);
}

INSTANTIATE_TEST_SUITE_P(States, AlertOK,
                         ::testing::Values(AlertRow{"clearedToTheReward", TMXLayer::kAlertCleared, 1, 9},
                                           AlertRow{"noHelperHome", TMXLayer::kAlertNoHelper, 1, 0},
                                           AlertRow{"refusedPurchaseToTheShop", TMXLayer::kAlertOpenShop, 1, 3},
                                           AlertRow{"badMapToTheNightmareList", TMXLayer::kAlertBadMap, 1, 7},
                                           AlertRow{"badMapToTheActivityList", TMXLayer::kAlertBadMap, 10, 18}),
                         eng::test::RowName());

// State 0 matches none of the alerts, so OK must leave the scene as it is. The 1.5 s give a scene
// change time to show itself if one had been started.
TEST_F(DungeonMap, AnUnknownAlertStateOpensNothing)
{
    TMXLayer* map = open(eng::test::onePageDungeon());
    h().step();
    map->setAlertState(0);
    map->onClickAlertOK();
    h().advance(1.5);
    EXPECT_EQ(h().runningScene(), scene);
}

// --- maps that cannot be used ------------------------------------------------------

// Columns: the map file written (empty: none), and the stage type.
struct BadMapRow {
    const char* name;
    // Written as it stands, so it may be broken XML.
    std::string xml;
    int stageType;
    int page;
};

class BadMap : public DungeonMap, public ::testing::WithParamInterface<BadMapRow> {};

// The stored save is a good one. The test therefore shows two things: an unusable map is reported
// and not opened, and the player's progress survives every way of touching or leaving it.
TEST_P(BadMap, ShowsAnAlertWhoseOKReturnsToTheListAndStoresNothing)
{
    const BadMapRow& row = GetParam();
    StageModel* stages = StageModel::sharedStageModel();
    stages->setStageType(row.stageType);
    stages->getCurNightmareStage()->setIsSyned(false);
    const std::string saved = "1 0 0 3 4 1 2 2 41 1 1 1 ";
    eng::test::DungeonMapFolder::storeSave(kDungeonId, saved);
    // With no text nothing is written, so the lookup finds no file for this dungeon.
    if (!row.xml.empty()) maps.write(kDungeonId, row.xml);
    TMXLayer* map = openWritten();
    h().step();
    EXPECT_EQ(map->getMapNode(), nullptr);
    EXPECT_EQ(map->getAlertState(), TMXLayer::kAlertBadMap);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->_infoLabel->text(), "This dungeon's map cannot be opened.");
    EXPECT_FALSE(map->isTouchEnabled());
    // Leaving (or touching) saves nothing over the stored dungeon.
    map->saveToModel();
    h().step(h().tap(35, 385));
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    // Reads the stored line directly from the settings, under the dungeon's id and the player's
    // id, so that the comparison does not pass through the model.
    EXPECT_EQ(eng::Settings::shared().getString(eng::formatString(
                  "Fb_%d_%s", kDungeonId, role->getPlayerId() ? role->getPlayerId()->str().c_str() : "")),
              saved);
    map->onClickAlertOK();
    EXPECT_EQ(mainPageAfterFade(), row.page);
}

// Each row breaks one condition of a usable map: a readable file, all four layers, cells of 50
// points, whole pages and a floor 1 marker. Widths must be 6 * n + 2, so 8 and 14 fit while 9
// leaves a column over. The last map has a marker, but only for floor 2, which gives the hero no
// start.
INSTANTIATE_TEST_SUITE_P(
    Maps, BadMap,
    ::testing::Values(
        BadMapRow{"missingFile", "", 1, 7}, BadMapRow{"missingFileOfAnActivity", "", 10, 18},
        BadMapRow{"notAMap", "<map", 1, 7},
        BadMapRow{"noBack", eng::test::dungeonMapXml(eng::test::onePageDungeon(), 50, eng::test::DungeonLayerOut::Back),
                  1, 7},
        BadMapRow{"noMonster",
                  eng::test::dungeonMapXml(eng::test::onePageDungeon(), 50, eng::test::DungeonLayerOut::Monster), 1, 7},
        BadMapRow{"noStair",
                  eng::test::dungeonMapXml(eng::test::onePageDungeon(), 50, eng::test::DungeonLayerOut::Stair), 1, 7},
        BadMapRow{"noFloor",
                  eng::test::dungeonMapXml(eng::test::onePageDungeon(), 50, eng::test::DungeonLayerOut::Floor), 1, 7},
        BadMapRow{"cellsOf40", eng::test::dungeonMapXml(eng::test::onePageDungeon(), 40), 1, 7},
        BadMapRow{"notWholePages",
                  eng::test::dungeonMapXml({"#########", "#1......#", "#.......#", "#.......#", "#.......#",
                                            "#.......#", "#.......#", "#.......#", "#.......#", "#########"}),
                  1, 7},
        BadMapRow{"smallerThanAPage", eng::test::dungeonMapXml({"####", "#1.#", "####"}), 1, 7},
        BadMapRow{"noStartOfFloorOne",
                  eng::test::dungeonMapXml({"########", "#2.....#", "#......#", "#......#", "#......#", "#......#",
                                            "#......#", "#......#", "#......#", "########"}),
                  1, 7}),
    eng::test::RowName());

// Only the group's map, number 7, is written. The map node can therefore come from nowhere but the
// fallback, and a map found that way must raise no alert.
TEST_F(DungeonMap, AMissingMapOfTheDungeonFallsBackToItsGroupsMap)
{
    StageModel::sharedStageModel()->getCurNightmareStage()->setStageFbGroup(7);
    maps.write(7, eng::test::dungeonMapXml(eng::test::onePageDungeon()));
    TMXLayer* map = openWritten();
    h().step();
    EXPECT_NE(map->getMapNode(), nullptr);
    EXPECT_EQ(alert(), nullptr);
}

// Columns: the shipped dungeon whose map opens.
struct ShippedRow {
    const char* name;
    int dungeon;
};

class ShippedMap : public DungeonMap, public ::testing::WithParamInterface<ShippedRow> {};

// Nothing is written here, so the real map of the dungeon is read. Its layout is not repeated in
// the test, which checks only what holds for any shipped map.
TEST_P(ShippedMap, OpensWithTheHeroOnFloorOnesStartAndTheDungeonsFrames)
{
    dungeonId = GetParam().dungeon;
    // The avatar number goes into the frame's name, so 2 must lead to "fb_2.png".
    MainGameModel::sharedMainGameModel()->getPlayer()->setAvatarId(2);
    TMXLayer* map = openWritten();
    h().step();
    ASSERT_NE(map->getMapNode(), nullptr);
    EXPECT_EQ(alert(), nullptr);
    const eng::TileLayer* floor = map->getMapNode()->layer("floor");
    // A gid of 0 is an empty tile, so any other value shows that the hero stands on a marker of
    // the floor layer.
    EXPECT_NE(floor->gidAt(map->getHeroCol(), map->getHeroRow()), 0U);
    EXPECT_FALSE(map->getIsWalking());
    // The hero's frame comes from the dungeon's sheet.
    EXPECT_EQ(map->getHeroSprite()->frameName(), "fb_2.png");
}

INSTANTIATE_TEST_SUITE_P(Dungeons, ShippedMap, ::testing::Values(ShippedRow{"fb1", 1}, ShippedRow{"fb3", 3}),
                         eng::test::RowName());

// --- touches to cells ----------------------------------------------------------------

// Columns: the device, the touch, and the cell targeted ({-1, -1}: ignored).
struct TouchRow {
    const char* name;
    int device;
    // In screen points with the origin at the bottom left, so a larger y means a higher row on the
    // screen and a smaller row number.
    eng::Point touch;
    std::pair<int, int> cell;
};

class TouchToCell : public DungeonMap, public ::testing::WithParamInterface<TouchRow> {};

TEST_P(TouchToCell, TargetsTheCellUnderTheTouch)
{
    const TouchRow& row = GetParam();
    // Set before the map opens, so that the layer's place and the reading of touches both follow
    // the same screen.
    DeviceModel::sharedDeviceModel()->setDeviceId(row.device);
    TMXLayer* map = open(eng::test::onePageDungeon());
    h().step();
    h().step(h().tap(row.touch));
    const eng::Point target = map->getTargetCell();
    if (row.cell.first < 0) {
        // An ignored touch leaves the target at its starting value. Cell 0/0 is a corner of the
        // border and touches give cells from 1 up, so it cannot be mistaken for a real target.
        EXPECT_EQ(target, eng::Point(0, 0));
        EXPECT_FALSE(map->getIsWalking());
    } else {
        EXPECT_EQ(std::make_pair(static_cast<int>(target.x), static_cast<int>(target.y)), row.cell);
    }
}

// The window runs from 10 to 310 across and from 10 to 410 up, edges excluded. A touch at 160/210
// gives column (160 - 10) / 50 + 1 = 4 and row (410 - 210) / 50 + 1 = 5. On device 2 the window is
// 44 higher: y 60 gives (454 - 60) / 50 = 7 whole cells and so row 8, while y 30 lies below the
// lower edge at 54.
INSTANTIATE_TEST_SUITE_P(Touches, TouchToCell,
                         ::testing::Values(TouchRow{"leftOfTheWindow", 1, {5, 200}, {-1, -1}},
                                           TouchRow{"rightOfTheWindow", 1, {320, 200}, {-1, -1}},
                                           TouchRow{"onTheLeftEdge", 1, {10, 200}, {-1, -1}},
                                           TouchRow{"onTheTopEdge", 1, {100, 410}, {-1, -1}},
                                           TouchRow{"firstCell", 1, {35, 385}, {1, 1}},
                                           TouchRow{"justInsideTopLeft", 1, {10.5f, 409.5f}, {1, 1}},
                                           TouchRow{"justInsideBottomRight", 1, {309.5f, 10.5f}, {6, 8}},
                                           TouchRow{"middle", 1, {160, 210}, {4, 5}},
                                           TouchRow{"tallFirstCell", 2, {35, 429}, {1, 1}},
                                           TouchRow{"tallBelowTheWindow", 2, {35, 30}, {-1, -1}},
                                           TouchRow{"tallLastRow", 2, {35, 60}, {1, 8}}),
                         eng::test::RowName());

TEST_F(DungeonMap, OnTheTallScreenTheMapAndHeadUpStand44PointsHigher)
{
    DeviceModel::sharedDeviceModel()->setDeviceId(2);
    TMXLayer* map = open(eng::test::onePageDungeon());
    h().step();
    EXPECT_EQ(map->position(), eng::Point(-40, -40 + 44));
    // The mark layer has an offset of its own on this screen, 40 and not 44, so the two layers'
    // positions are equal only on the other device.
    EXPECT_EQ(map->getMarkLayer()->position(), eng::Point(-40, -40 + 40));
    ASSERT_NE(headUp(), nullptr);
    EXPECT_EQ(headUp()->position(), eng::Point(0, 44));
}

// --- the walk -------------------------------------------------------------------------

// The hero at 1/1 of one page with a wall column between columns 2 and 4.
const std::vector<std::string> kWalled = {"########", "#1.#...#", "#..#...#", "#..#...#", "#......#",
                                          "#......#", "#......#", "#......#", "#......#", "########"};

// Checks the path by its rules and not against a fixed list, so another route round the wall would
// pass as long as it moves one cell at a time and stays off the walls.
TEST_F(DungeonMap, ATouchWalksTheHeroRoundTheWallsCellByCell)
{
    TMXLayer* map = open(kWalled);
    h().step();
    h().step(h().tap(touchOf(4, 1)));
    EXPECT_TRUE(map->getIsWalking());
    // Down the left side, under the wall, up the right: seven steps, 0.3 s each.
    // The hero is on its first step; the rest leads round the wall, one cell at a time.
    Cells walk = cellsOf(map->getWalkList());
    // The walk list holds only the cells still to come, and the hero's cell already names the step
    // under way. Putting that cell in front restores the full path from the first step.
    walk.insert(walk.begin(), {map->getHeroCol(), map->getHeroRow()});
    ASSERT_GE(walk.size(), 2U);
    EXPECT_EQ(walk.back(), std::make_pair(4, 1));
    std::pair<int, int> from{1, 1};
    for (const auto& cell : walk) {
        // The distances in column and row must add up to 1, which rules out diagonal steps, jumps
        // and standing still.
        EXPECT_EQ(std::abs(cell.first - from.first) + std::abs(cell.second - from.second), 1);
        EXPECT_NE(kWalled[static_cast<std::size_t>(cell.second)][static_cast<std::size_t>(cell.first)], '#');
        from = cell;
    }
    // The wait follows from the path's own length. The wall fills column 3 down to row 3, so the
    // shortest way is three down, three across and three up: 9 * 0.3 + 0.1 = 2.8 s.
    h().advance(0.3 * static_cast<double>(walk.size()) + 0.1);
    EXPECT_FALSE(map->getIsWalking());
    EXPECT_EQ(std::make_pair(map->getHeroCol(), map->getHeroRow()), std::make_pair(4, 1));
    EXPECT_EQ(map->getHeroSprite()->position(), map->getMapNode()->layer("back")->tilePosition(4, 1));
    EXPECT_EQ(map->getHeroSprite()->zOrder(), 1);
    // The cell before the last one. It shows that the hero came up from below and not across the
    // wall.
    EXPECT_EQ(std::make_pair(map->getLastCol(), map->getLastRow()), std::make_pair(4, 2));
}

// The touched cell is recorded as the target even though it is a wall, but no new plan is asked
// for. The walk list is what moves the hero, so the seven steps down to 1/8 go on and end within
// the 3 s.
TEST_F(DungeonMap, AWallTouchedDuringAWalkLeavesTheWalkToItsOldTarget)
{
    TMXLayer* map = open(kWalled);
    h().step();
    h().step(h().tap(touchOf(1, 8)));
    ASSERT_TRUE(map->getIsWalking());
    h().step(h().tap(touchOf(3, 2)));  // a wall
    EXPECT_EQ(map->getTargetCell(), eng::Point(3, 2));
    EXPECT_FALSE(map->getReplanPending());
    h().advance(3);
    EXPECT_EQ(std::make_pair(map->getHeroCol(), map->getHeroRow()), std::make_pair(1, 8));
}

// A new target must not pull the hero off in the middle of a step. The touch only marks a re-plan
// as pending; the step under way is finished first, and the new path starts from the cell it
// reaches.
TEST_F(DungeonMap, ATouchMidWalkRePlansFromTheCellJustReached)
{
    TMXLayer* map = open(eng::test::onePageDungeon());
    h().step();
    h().step(h().tap(touchOf(1, 8)));
    ASSERT_TRUE(map->getIsWalking());
    h().advance(0.35);  // one step down, the second under way
    h().step(h().tap(touchOf(6, 2)));
    EXPECT_TRUE(map->getReplanPending());
    // Long enough for the rest of the current step and the whole new walk: from 1/3, for instance,
    // 6/2 is six steps away, or 1.8 s.
    h().advance(3);
    EXPECT_FALSE(map->getReplanPending());
    EXPECT_FALSE(map->getIsWalking());
    EXPECT_EQ(std::make_pair(map->getHeroCol(), map->getHeroRow()), std::make_pair(6, 2));
    EXPECT_EQ(map->getHeroSprite()->position(), map->getMapNode()->layer("back")->tilePosition(6, 2));
}

// Cell 4/3 is free itself, but its four neighbours are walls. The cells diagonal to it are open,
// so the test also fails if the search ever allows diagonal steps. No path means an empty list and
// no walk, with touches left on.
TEST_F(DungeonMap, AnEnclosedTargetLeavesTheHeroWhereItStands)
{
    TMXLayer* map = open({"########", "#1.....#", "#...#..#", "#..#.#.#", "#...#..#", "#......#", "#......#",
                          "#......#", "#......#", "########"});
    h().step();
    h().step(h().tap(touchOf(4, 3)));
    EXPECT_FALSE(map->getIsWalking());
    EXPECT_TRUE(map->getWalkList().empty());
    h().advance(1);
    EXPECT_EQ(std::make_pair(map->getHeroCol(), map->getHeroRow()), std::make_pair(1, 1));
    EXPECT_TRUE(map->isTouchEnabled());
}

// --- page changes ------------------------------------------------------------------------

TEST_F(DungeonMap, AWalkEndingOnARightStairScrollsOnePageRightThenTheHeroStepsOn)
{
    // Floor 1 has no enemies and floor 2 has one, so any enemy counted after the scroll belongs to
    // the new page.
    floors({{}, {{51, 1, 1}}});
    // Page (1, 0) holds floor 2's marker and an enemy slot of floor 2.
    TMXLayer* map = open({"##############", "#1....>......#", "#...........2#", "#............#", "#............#",
                          "#.......g....#", "#............#", "#............#", "#............#", "##############"});
    h().step();
    const eng::Point view = map->position();
    const eng::Point marks = map->getMarkLayer()->position();
    h().step(h().tap(touchOf(6, 1)));
    // Five steps from column 1 to column 6, plus a moment for the page change to begin but not to
    // end.
    h().advance(0.3 * 5 + 0.05);
    // On the stair: touches off while the view moves 300 to the left in 0.3 s.
    EXPECT_EQ(map->getPageDir(), TMXLayer::kPageRight);
    EXPECT_FALSE(map->isTouchEnabled());
    // The page number changes at the start of the scroll and the old page's nodes are already
    // gone, while the view is still moving. Touches stay off in this stretch because page and view
    // do not agree.
    EXPECT_EQ(map->getPageX(), 1);
    EXPECT_TRUE(map->getPageNodes()->empty());
    h().advance(0.35);
    // One page is six cells of 50 points, and the mark layer has to move by the same 300 to stay
    // in line with the map.
    EXPECT_EQ(map->position(), view + eng::Point(-300, 0));
    EXPECT_EQ(map->getMarkLayer()->position(), marks + eng::Point(-300, 0));
    EXPECT_TRUE(map->isTouchEnabled());
    // The hero's column is already the first one of the new page, while the sprite still needs its
    // own step to get there; its position is therefore checked only after the next wait.
    EXPECT_EQ(map->getHeroCol(), 7);
    // Taken from the marker on the new page, not from counting page changes.
    EXPECT_EQ(map->getCurFloor(), 2);
    EXPECT_EQ(map->getPageEnemyCount(), 1);
    h().advance(0.35);
    EXPECT_EQ(map->getHeroSprite()->position(), map->getMapNode()->layer("back")->tilePosition(7, 1));
    ASSERT_NE(headUp(), nullptr);
    EXPECT_EQ(headUp()->_levelLabel->text(), "2/2");
}

// The stair on page 0 points to a page -1 that does not exist. The direction is still noted, but
// page, view and hero stay as they are, and touches must come back on or the player would be
// stuck.
TEST_F(DungeonMap, AStairLeadingOffTheMapChangesNoPageAndGivesTouchesBack)
{
    TMXLayer* map = open({"########", "#1.....#", "#<.....#", "#......#", "#......#", "#......#", "#......#",
                          "#......#", "#......#", "########"});
    h().step();
    const eng::Point view = map->position();
    h().step(h().tap(touchOf(1, 2)));
    h().advance(1);
    EXPECT_EQ(map->getPageDir(), TMXLayer::kPageLeft);
    EXPECT_EQ(map->getPageX(), 0);
    EXPECT_EQ(map->position(), view);
    EXPECT_TRUE(map->isTouchEnabled());
    // The door and the ring are still there, so the page's nodes are not lost when the page change
    // is turned down.
    EXPECT_EQ(map->getPageNodes()->size(), 2U);
    EXPECT_EQ(std::make_pair(map->getHeroCol(), map->getHeroRow()), std::make_pair(1, 2));
}

}  // namespace
