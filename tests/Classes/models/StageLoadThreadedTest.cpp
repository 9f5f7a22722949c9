// The campaign's first load against the fake game server: the chapter
// list (210) asks for the dungeons (220) and the first chapter's levels
// (211), whose answer asks for the helpers (510); the chapter screen opens
// once both 220 and 211 are in, in either order; 510 ends the load; a
// second visit asks nothing. Then the answers the campaign screens lead to
// (211 after the load, 212, 510 later) and the lists cut by their body's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Stage/ChooseLevelLayer.h"
#include "View/Stage/StageLayer.h"
#include "engine/core/List.h"
#include "engine/scene/SceneRunner.h"
#include "models/Dungeon/Floor.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/Social/Friend.h"
#include "models/Stage/Level.h"
#include "models/Stage/Stage.h"
#include "models/Stage/StageReward.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "scenes/MainGameController.h"
#include "support/StepUntil.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/CampaignRecords.h"
#include "support/game/GameSession.h"
#include "support/game/Records.h"

namespace {

using eng::test::Body;

/// The player id as requests carry it: `u16 length | bytes`.
std::string playerIdField()
{
    return Body().str("p-1");
}

/// Answer 210 with chapters 1 (open, 4 stars) and 2 (new).
std::string chapterList()
{
    return Body().i16(2).i32(1).u8(2).u8(0).i32(4).i32(2).u8(1).u8(0).i32(0);
}

/// Answer 211 of chapter 1: its three rewards, levels 102 and 101, 4 stars.
std::string levelList()
{
    return Body()
        .i16(3)
        .i32(300)
        .u8(1)
        .u8(3)
        .i32(301)
        .u8(0)
        .u8(6)
        .i32(302)
        .u8(0)
        .u8(9)
        .i16(2)
        .i32(102)
        .u8(3)
        .i32(101)
        .u8(5)
        .i32(4);
}

/// Answer 220: dungeon 1 with one floor of two enemies.
std::string dungeonList()
{
    return Body().i16(1).i32(1).u8(2).u8(1).i32(0).i16(1).i32(1).i16(2).i32(11).i32(5).i32(12).i32(6).i32(1).i32(1).u8(
        1);
}

/// The friend form of a stranger lending card "c-<id>".
std::string helper(const std::string& id)
{
    return eng::test::strangerRecord(id, "c-" + id);
}

std::string helperList(int n)
{
    Body b;
    b.i16(static_cast<short>(n));
    for (int k = 0; k < n; ++k) b.raw(helper("h" + std::to_string(k)));
    return b;
}

class StageLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        main = MainGameController::sharedMainGameController();
        ASSERT_NE(main, nullptr);
    }

    StageModel* model() const { return StageModel::sharedStageModel(); }
    bool onChapterScreen() const { return dynamic_cast<StageLayer*>(main->getCurLayer()) != nullptr; }

    /// The server pushes one answer; the next frames dispatch it.
    void answer(short command, const std::string& body)
    {
        game.server().push(command, body);
        ASSERT_TRUE(game.deliver());
    }
    /// Lets the screen switch that an answer started finish.
    void settle() { game.harness().advance(1.0); }

    /// The first load up to the two answers the chapter screen waits for.
    void startLoad()
    {
        ASSERT_TRUE(model()->lazyStageList());
        ASSERT_TRUE(game.waitForCommand(kCmdStageList));
        answer(kCmdStageList, chapterList());
        ASSERT_TRUE(game.waitForCommand(kCmdNightmareStageList));
        ASSERT_TRUE(game.waitForCommand(kCmdLevelList));
    }

    eng::test::GameSession game;
    MainGameController* main = nullptr;
};

// Columns: whether the dungeon list comes before the levels.
struct OrderRow {
    std::string name;
    bool dungeonsFirst;
};

class FirstLoadOrder : public StageLoad, public ::testing::WithParamInterface<OrderRow> {};

TEST_P(FirstLoadOrder, TheChapterScreenOpensOnlyWithBothTheDungeonsAndTheLevels)
{
    startLoad();
    const std::vector<std::pair<short, std::string>> answers =
        GetParam().dungeonsFirst ? std::vector<std::pair<short, std::string>>{{kCmdNightmareStageList, dungeonList()},
                                                                              {kCmdLevelList, levelList()}}
                                 : std::vector<std::pair<short, std::string>>{{kCmdLevelList, levelList()},
                                                                              {kCmdNightmareStageList, dungeonList()}};
    answer(answers[0].first, answers[0].second);
    settle();
    EXPECT_FALSE(onChapterScreen());
    answer(answers[1].first, answers[1].second);
    EXPECT_TRUE(eng::test::stepUntil(game.harness(), [&] { return onChapterScreen(); }));

    // The exact requests of the chain.
    ASSERT_TRUE(game.waitForCommand(kCmdHelperList));
    EXPECT_EQ(game.requestsOf(kCmdStageList).at(0).body, playerIdField());
    EXPECT_EQ(game.requestsOf(kCmdNightmareStageList).at(0).body, playerIdField());
    EXPECT_EQ(game.requestsOf(kCmdLevelList).at(0).body, std::string(Body().raw(playerIdField()).i32(1)));
    EXPECT_EQ(game.requestsOf(kCmdHelperList).at(0).body, playerIdField());

    Stage* first = model()->getCurStage();
    ASSERT_EQ(first, model()->getStageList()->at<Stage>(0));
    EXPECT_EQ(first->getStageName()->str(), "Yellow Turban Rebellion");
    EXPECT_EQ(first->getCurStageAllStars(), 9);
    EXPECT_EQ(first->getCurStageStars(), 4);
    EXPECT_EQ(first->getCurStageEarning(), 400);
    ASSERT_EQ(first->getRewardList()->size(), 3u);
    EXPECT_EQ(first->getRewardList()->at<StageReward>(1)->getRewardStars(), 6);
    ASSERT_EQ(first->getLevelList()->size(), 2u);
    Level* rebelCamp = first->getLevelList()->at<Level>(0);
    EXPECT_EQ(rebelCamp->getLevelStar(), 1);
    EXPECT_EQ(rebelCamp->getLevelDesc()->str(), "Tier 2 of Rebel Camp.");
    EXPECT_EQ(first->getLevelList()->at<Level>(1)->getLevelDesc()->str(), "");
    auto* dungeon = model()->getNightmareStageList()->at<NightmareStage>(0);
    ASSERT_NE(dungeon, nullptr);
    EXPECT_EQ(dungeon->getStageName()->str(), "Nightmare of the Yellow Sky");
    ASSERT_EQ(dungeon->getFloorList()->size(), 1u);
    EXPECT_EQ(dungeon->getFloorList()->at<Floor>(0)->getEnemyList()->size(), 2u);
    EXPECT_TRUE(dungeon->getIsStageIsWipeAble());
    EXPECT_TRUE(model()->getIsFirstInfo());

    // 510 ends the load: it only clears the flag.
    answer(kCmdHelperList, helperList(2));
    EXPECT_FALSE(model()->getIsFirstInfo());
    EXPECT_EQ(model()->getStrangerList()->size(), 2u);
    settle();
    EXPECT_TRUE(onChapterScreen());

    // A second visit asks for nothing: a heartbeat is the next request.
    EXPECT_FALSE(model()->lazyStageList());
    EXPECT_FALSE(model()->lazyFbList());
    const std::size_t before = game.server().requests().size();
    ASSERT_TRUE(game.flushRequests());
    const auto requests = game.server().requests();
    ASSERT_EQ(requests.size(), before + 1);
    EXPECT_EQ(requests.back().command, kCmdHeartbeat);
}

INSTANTIATE_TEST_SUITE_P(Orders, FirstLoadOrder,
                         ::testing::Values(OrderRow{"dungeonsFirst", true}, OrderRow{"levelsFirst", false}),
                         eng::test::RowName());

TEST_F(StageLoad, AfterTheLoadTheLevelsOfAChapterOpenTheLevelScreen)
{
    model()->setIsFirstInfo(false);
    Stage* chapter = Stage::create();
    chapter->setStageId(1);
    model()->getStageList()->push(chapter);
    model()->setCurStage(chapter);
    answer(kCmdLevelList, levelList());
    EXPECT_TRUE(eng::test::stepUntil(game.harness(),
                                     [&] { return dynamic_cast<ChooseLevelLayer*>(main->getCurLayer()) != nullptr; }));
    EXPECT_EQ(chapter->getLevelList()->size(), 2u);
    // No helper list is asked for outside the first load.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdHelperList).empty());
}

// Columns: the answer, its cut body, then how many records stay.
struct CutRow {
    std::string name;
    short command;
    std::string body;
    std::size_t kept;
};

class CutLists : public StageLoad, public ::testing::WithParamInterface<CutRow> {};

TEST_P(CutLists, ACountBeyondTheBodyMakesNoEmptyRecords)
{
    const CutRow& row = GetParam();
    model()->setIsFirstInfo(false);
    Stage* chapter = Stage::create();
    model()->setCurStage(chapter);
    answer(row.command, row.body);
    std::size_t kept = 0;
    if (row.command == kCmdStageList) kept = model()->getStageList()->size();
    if (row.command == kCmdLevelList) kept = chapter->getRewardList()->size() + chapter->getLevelList()->size();
    if (row.command == kCmdHelperList) kept = model()->getStrangerList()->size();
    if (row.command == kCmdNightmareStageList) kept = model()->getNightmareStageList()->size();
    EXPECT_EQ(kept, row.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CutLists,
    ::testing::Values(CutRow{"chapters", kCmdStageList, Body().i16(40).i32(1).u8(2).u8(0).i32(4), 1},
                      CutRow{"chapterCutInside", kCmdStageList, Body().i16(3).i32(1).u8(2).u8(0).i32(4).i32(2).u8(1),
                             1},
                      CutRow{"rewards", kCmdLevelList, Body().i16(30).i32(300).u8(1).u8(3), 1},
                      CutRow{"levels", kCmdLevelList, Body().i16(0).i16(50).i32(101).u8(3).i32(102), 1},
                      CutRow{"helpers", kCmdHelperList, Body().i16(60).raw(helper("h1")), 1},
                      CutRow{"dungeons", kCmdNightmareStageList, Body().i16(9).raw(dungeonList().substr(2)), 1}),
    eng::test::RowName());

}  // namespace
