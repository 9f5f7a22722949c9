// The dungeon scene's head-up screen over a map written by the test: its
// name and counters, and leaving for the nightmare or the activity list
// after the map has saved.
#include <gtest/gtest.h>

#include <utility>

#include "Classes/View/Dungeon/DungeonMapFixture.h"
#include "View/Dungeon/DungeonLayer.h"
#include "View/Dungeon/TMXLayer.h"
#include "engine/draw/TextLabel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/StageModel.h"
#include "support/TableTest.h"

namespace {

class HeadUp : public ::testing::Test, public DungeonMapFixture {
protected:
    void SetUp() override { freshStart(); }
};

TEST_F(HeadUp, TheHeadUpScreenCountsTheFloorPointsAndWhatIsLeftOnTheFloor)
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    role->getPlayerAsset()->setActionPoint(7);
    StageModel::sharedStageModel()->getCurNightmareStage()->setStageName(eng::Text::create("Yellow Sky"));
    // Dungeon 1 of the sample tables: floor 1 has two enemies and one chest.
    dungeonId = 1;
    floors({{{21, 1, 1}, {23, 3, 2}}, {}});
    TMXLayer* map = open({"########", "#1f....#", "#......#", "#......#", "#......#", "#......#", "#......#",
                          "#f.....#", "#......#", "########"});
    h().step();
    ASSERT_NE(map->getMapNode(), nullptr);
    DungeonLayer* hud = headUp();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->zOrder(), DungeonLayer::kZ);
    EXPECT_EQ(hud->_nameLabel->text(), "Yellow Sky");
    EXPECT_EQ(hud->_levelLabel->text(), "1/2");
    EXPECT_EQ(hud->_monsterLabel->text(), "1/2");
    EXPECT_EQ(hud->_treasureLabel->text(), "0/1");
    EXPECT_EQ(hud->_actionPointLabel->text().substr(0, 2), "7/");
    EXPECT_TRUE(hud->isTouchEnabled());
}

// Columns: the stage type and the main-scene page that leaving opens.
struct LeaveRow {
    const char* name;
    int stageType;
    int page;
};

class Leaving : public HeadUp, public ::testing::WithParamInterface<LeaveRow> {};

TEST_P(Leaving, SavesTheMapAndOpensTheList)
{
    const LeaveRow& row = GetParam();
    StageModel* stages = StageModel::sharedStageModel();
    stages->setStageType(row.stageType);
    TMXLayer* map = open(eng::test::onePageDungeon());
    h().step();
    h().step(h().tap(touchOf(2, 1)));
    h().advance(0.5);
    stages->setXmoved(9);
    headUp()->onClickBack(nullptr);
    EXPECT_EQ(stages->getXmoved(), 0);
    EXPECT_EQ(std::make_pair(stages->getHeroPosX(), stages->getHeroPosY()),
              std::make_pair(map->getLastCol(), map->getLastRow()));
    EXPECT_EQ(mainPageAfterFade(), row.page);
}

INSTANTIATE_TEST_SUITE_P(Dungeons, Leaving,
                         ::testing::Values(LeaveRow{"nightmare", 1, 7}, LeaveRow{"activity", 10, 18}),
                         eng::test::RowName());

}  // namespace
