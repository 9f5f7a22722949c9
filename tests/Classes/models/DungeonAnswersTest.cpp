// The dungeon answers the stage model reads, posted as the session posts
// them: the sync of the current dungeon (223), the activity dungeons (225),
// the sweeps left (229) and the dungeon rewards granted ("got15").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Dungeon/StageActiveLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/scene/SceneRunner.h"
#include "models/Dungeon/Block.h"
#include "models/Dungeon/Enemy.h"
#include "models/Dungeon/Floor.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "scenes/MainGameController.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/GameTestEnv.h"

namespace {

using eng::test::Body;

// ActivityDungeons steps this many frames after starting the main controller, before any of its
// tests posts an answer.
constexpr int kHubEntryFrames = 19;

// Hands an answer body straight to the observers of the command's notification name, with no
// server involved. The tests read the model on the next line, so the handling has to finish inside
// the post.
void post(short command, const std::string& body)
{
    eng::Notifications::shared().post(commandName(command), eng::Text::create(body));
}

/// Counts the posts of one name. Forgets its observation when destroyed.
class PostCount : public eng::Object {
public:
    explicit PostCount(const char* name) { eng::Notifications::shared().observe(this, &PostCount::seen, name); }
    // The tests keep their counter on the stack, so an observation left behind would refer to an
    // object that no longer exists.
    ~PostCount() override { eng::Notifications::shared().forgetAll(this); }
    void seen(eng::Object*) { ++count; }
    int count = 0;
};

/// `{id, place, face, floor}` of every enemy, floor by floor.
std::vector<std::vector<int>> enemiesOf(NightmareStage* dungeon)
{
    // The floors are flattened into one list, so a floor without enemies leaves no trace here.
    // Tests that care about such floors check the size of the floor list as well.
    std::vector<std::vector<int>> out;
    for (eng::Object* f : *dungeon->getFloorList()) {
        for (eng::Object* e : *static_cast<Floor*>(f)->getEnemyList()) {
            auto* enemy = static_cast<Enemy*>(e);
            out.push_back({enemy->getEnemyId(), enemy->getEnemyPlace(), enemy->getEnemyFace(), enemy->getEnemyFloor()});
        }
    }
    return out;
}

/// A dungeon record of dungeon `id` with one floor of one enemy.
std::string dungeonRecord(int id)
{
    // The record stops before the dungeon's time window. The activity answer carries the two times
    // after each record, so its callers append two more i32 values per dungeon.
    return Body().i32(id).u8(1).u8(1).i32(0).i16(1).i32(1).i16(1).i32(5).i32(301).i32(1).i32(2).u8(1);
}

class DungeonAnswers : public ::testing::Test {
protected:
    void SetUp() override
    {
        MainGameModel::sharedMainGameModel()->getPlayer()->setPlayerId(eng::Text::create("p-1"));
        model = StageModel::sharedStageModel();
        dungeon = NightmareStage::create();
        dungeon->setStageId(2);
        dungeon->setStageStatus(NightmareStage::kStatusNew);
        // One floor is in place beforehand, so a sync that replaces the list can be told from one
        // that leaves it alone, where the size stays 1.
        dungeon->getFloorList()->push(Floor::create());
        model->setCurNightmareStage(dungeon.get());
        // An explored state the sync must drop.
        model->setIsNewFb(false);
        // Each value set here differs from its fresh value, for instance floor 3 against 1 and 4
        // monsters against 0, so expectFreshStart notices a single reset that was left out.
        model->setFloor(3);
        model->setXmoved(1);
        model->setYMoved(2);
        model->setMonsterCount(4);
        model->getAllBlocks()->push(Block::create());
    }

    // Floors count from 1, while both page moves and the monster count start at 0. The checks are
    // non-fatal, so one run reports every field that was not reset.
    void expectFreshStart() const
    {
        EXPECT_TRUE(model->getIsNewFb());
        EXPECT_EQ(model->getFloor(), 1);
        EXPECT_EQ(model->getXmoved(), 0);
        EXPECT_EQ(model->getYMoved(), 0);
        EXPECT_EQ(model->getMonsterCount(), 0);
        EXPECT_TRUE(model->getAllBlocks()->empty());
    }

    // Declared before the dungeon reference, so the session is built first and is still there when
    // that reference is released.
    eng::test::GameSession game;
    StageModel* model = nullptr;
    eng::Ref<NightmareStage> dungeon;
};

TEST_F(DungeonAnswers, ASyncReadsTheIdBeforeThePlaceAndTheFaceAfterThem)
{
    PostCount synced(kPostFbSynced);
    Body answer;
    answer.i16(2);
    // Each floor is its number, an i16 enemy count and then three i32 values per enemy. The ids
    // (301) and places (11) lie in different ranges, so a swapped read shows. The floor number
    // ends up in each of its enemies: 303 under floor 2 becomes {303, 21, 1, 2}.
    answer.i32(1).i16(2).i32(301).i32(11).i32(1).i32(302).i32(12).i32(2);
    answer.i32(2).i16(1).i32(303).i32(21).i32(1);
    post(kCmdSyncDungeon, answer);
    EXPECT_EQ(synced.count, 1);
    expectFreshStart();
    EXPECT_TRUE(dungeon->getIsSyned());
    EXPECT_EQ(dungeon->getStageStatus(), NightmareStage::kStatusEntered);
    EXPECT_EQ(enemiesOf(dungeon.get()),
              (std::vector<std::vector<int>>{{301, 11, 1, 1}, {302, 12, 2, 1}, {303, 21, 1, 2}}));
}

TEST_F(DungeonAnswers, ASyncWithFloorsButNoEnemyMarksTheDungeonCleared)
{
    PostCount synced(kPostFbSynced);
    // Both floors arrive with an enemy count of 0. The floors are still stored, and the status
    // becomes cleared because no enemy is left on any of them, not because the list is empty.
    post(kCmdSyncDungeon, Body().i16(2).i32(1).i16(0).i32(2).i16(0));
    EXPECT_EQ(synced.count, 1);
    EXPECT_EQ(dungeon->getFloorList()->size(), 2u);
    EXPECT_EQ(dungeon->getStageStatus(), NightmareStage::kStatusCleared);
}

TEST_F(DungeonAnswers, ASyncCutInsideAFloorKeepsTheFloorsBeforeIt)
{
    PostCount synced(kPostFbSynced);
    // The count promises three floors; the second ends inside its enemy.
    post(kCmdSyncDungeon, Body().i16(3).i32(1).i16(1).i32(301).i32(11).i32(1).i32(2).i16(1).i32(302));
    // A cut answer still counts as a sync and is announced once. Floor 2 is dropped whole, since
    // its enemy has the id 302 but neither place nor face.
    EXPECT_EQ(synced.count, 1);
    EXPECT_EQ(enemiesOf(dungeon.get()), (std::vector<std::vector<int>>{{301, 11, 1, 1}}));
    EXPECT_EQ(dungeon->getStageStatus(), NightmareStage::kStatusEntered);
}

TEST_F(DungeonAnswers, ASyncWithoutItsCountChangesNothingAndPostsNothing)
{
    PostCount synced(kPostFbSynced);
    // The floor count takes two bytes and only one is sent, so reading fails before anything is
    // touched: the explored floor stays 3 and the list keeps its single floor.
    post(kCmdSyncDungeon, std::string(1, '\x02'));
    EXPECT_EQ(synced.count, 0);
    EXPECT_FALSE(dungeon->getIsSyned());
    EXPECT_EQ(dungeon->getStageStatus(), NightmareStage::kStatusNew);
    EXPECT_EQ(dungeon->getFloorList()->size(), 1u);
    EXPECT_EQ(model->getFloor(), 3);
}

TEST_F(DungeonAnswers, TheSweepCountIsPushed)
{
    post(kCmdSweepCount, Body().i32(5));
    EXPECT_EQ(model->getWipeCnt(), 5);
    // Two bytes arrive where the count needs four, so the 5 from the push before has to survive.
    post(kCmdSweepCount, Body().i16(1));
    EXPECT_EQ(model->getWipeCnt(), 5) << "a cut push changes nothing";
}

TEST_F(DungeonAnswers, TheGrantedDungeonRewardsAreKeptAndAnnounced)
{
    PostCount kept(kPostFbReward);
    eng::Ref<eng::List> rewards = eng::List::create();
    eng::Notifications::shared().post(kPostDungeonRewardList, rewards.get());
    // This compares pointers: the model holds the very list that was posted, not a copy of it.
    EXPECT_EQ(model->getFbRewardList(), rewards.get());
    EXPECT_EQ(kept.count, 1);
    // The payload is a text instead of a list. It must neither replace the rewards already kept
    // nor cause a second announcement.
    eng::Notifications::shared().post(kPostDungeonRewardList, eng::Text::create("no list"));
    EXPECT_EQ(model->getFbRewardList(), rewards.get());
    EXPECT_EQ(kept.count, 1);
}

// Adds a running main controller to the dungeon fixture, because the activity answer also opens a
// layer, which the test looks up through that controller.
class ActivityDungeons : public DungeonAnswers {
protected:
    void SetUp() override
    {
        DungeonAnswers::SetUp();
        main = MainGameController::create();
        eng::SceneRunner::shared().start(main);
        game.harness().step(kHubEntryFrames);
    }

    // As a member of the derived fixture it is built after the base's session and destroyed before
    // it.
    eng::test::GameTestEnv screens;
    MainGameController* main = nullptr;
};

TEST_F(ActivityDungeons, EveryAnswerReplacesTheListWithItsWindowsAndOpensTheirScreen)
{
    // A leftover entry: if the answer were appended instead of replacing the list, the size would
    // be 3.
    model->getStageActiveList()->push(NightmareStage::create());
    Body answer;
    // Dungeon 3 is sent ahead of dungeon 2, so the checks below also show that the list keeps the
    // order of the answer and does not sort by id.
    answer.i16(2).raw(dungeonRecord(3)).i32(1000).i32(2000).raw(dungeonRecord(2)).i32(3000).i32(4000);
    post(kCmdActivityDungeons, answer);
    game.harness().advance(1.0);
    EXPECT_NE(dynamic_cast<StageActiveLayer*>(main->getCurLayer()), nullptr);
    eng::List* list = model->getStageActiveList();
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(list->at<NightmareStage>(0)->getStageId(), 3);
    EXPECT_EQ(list->at<NightmareStage>(0)->getStartTime(), 1000);
    EXPECT_EQ(list->at<NightmareStage>(0)->getEndTime(), 2000);
    EXPECT_EQ(list->at<NightmareStage>(1)->getStartTime(), 3000);
    EXPECT_EQ(list->at<NightmareStage>(1)->getEndTime(), 4000);
    // The record carries no text, so the name has to be looked up from the dungeon's id.
    EXPECT_EQ(list->at<NightmareStage>(1)->getStageName()->str(), "Dong Zhuo's Vault");
}

TEST_F(ActivityDungeons, ACutInsideTheListKeepsTheDungeonsBeforeIt)
{
    // The second dungeon's window ends early.
    post(kCmdActivityDungeons, Body().i16(2).raw(dungeonRecord(3)).i32(1000).i32(2000).raw(dungeonRecord(2)).i32(1));
    // Only four of the window's eight bytes arrive for dungeon 2. A dungeon joins the list once
    // its window has been read too, so dungeon 3 stands alone.
    ASSERT_EQ(model->getStageActiveList()->size(), 1u);
    EXPECT_EQ(model->getStageActiveList()->at<NightmareStage>(0)->getStageId(), 3);
}

}  // namespace
