// The result screen's level goal and what it tells the models: the stage
// model's helper bookkeeping, the DLD list after a won DLD fight, the defence
// mode's report to the fake game server; and the restraint help picture.
#include <gtest/gtest.h>

#include <string>

#include "View/Battle/RestrainShowLayer.h"
#include "View/Battle/ResultLayer.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Frame.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/BattleModel.h"
#include "models/Dungeon/Block.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Musou/DldInfo.h"
#include "models/MusouModel.h"
#include "models/Player.h"
#include "models/Social/Friend.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "scenes/BattleController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

// Runs the result layer inside a started battle scene and checks what `showResult` leaves behind
// in the models, the saved settings and the requests sent. Tests that use the layer first call
// `enterBattle`, then set the model state the result depends on, and then show result 1 for a win
// or 2 for a loss. The order matters: the battle type and current level must be in place before
// the scene starts, and the fought entry, cell or helper before the result is shown. The last test
// needs no battle and builds a plain scene to follow touches through the restraint picture.
class ResultServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The battle sheets are art the tests do not ship: the goal's
        // pictures stand in as frames of one small picture.
        for (const char* name : {"star.png", "yes.png", "no.png"})
            eng::SpriteFrames::shared().add(eng::Frame::create("flyNumber.png"), name);
    }
    /// The battle scene of a battle of `type` whose level sits at `status`.
    ResultLayer* enterBattle(int type, int status = 2)
    {
        // Type and level go into the shared models before the controller is created, because the
        // scene reads them while it is being set up.
        BattleModel* model = BattleModel::shareBattleModel();
        model->setBattleType(type);
        Level* level = Level::create();
        // The opponent view writes the level's goal into the battle model.
        level->setLevelDesc(eng::Text::create("Win in five turns"));
        level->setLevelStatus(status);
        StageModel::sharedStageModel()->setCurLevel(level);
        eng::SceneRunner::shared().start(BattleController::create());
        game.harness().step();
        BattleController* scene = BattleController::sharedBattleController();
        // Null when no battle scene came up, so callers assert on the result before using it.
        return scene != nullptr ? scene->getResultLayer() : nullptr;
    }
    // A missing sprite and a sprite without a frame name both give "", which lets a row expect "no
    // mark" without caring which of the two it is.
    static std::string frameOf(eng::Sprite* sprite) { return sprite != nullptr ? sprite->frameName() : ""; }

    eng::test::GameSession game;
};

// Columns: the goal's star and the level's status after the pass; then
// the stars shown and the mark.
struct GoalRow {
    std::string name;
    // Number of stars the level was fought for, 1 to 3; 0 means no goal.
    int goal;
    int status;
    int starsShown;
    std::string mark;
};

class ResultGoal : public ResultServices, public ::testing::WithParamInterface<GoalRow> {};

// A win alone does not reveal the goal, since the level's new status decides between reached and
// missed. The goal stays hidden until the stage list notification arrives.
TEST_P(ResultGoal, AWonLevelShowsItsGoalOnlyOnceTheLevelPassIsIn)
{
    const GoalRow& row = GetParam();
    ResultLayer* result = enterBattle(BattleModel::kBattleTypeStage);
    ASSERT_NE(result, nullptr);
    BattleModel::shareBattleModel()->setFightLevelStar(row.goal);
    BattleModel::shareBattleModel()->getBattle()->setBattleResult(1);
    result->showResult(1);
    game.harness().advance(0.5);
    EXPECT_FALSE(result->_levelDescNode->isVisible());

    // The status has to be set before the post: the layer reacts within the post itself, as the
    // checks below run without another frame.
    StageModel::sharedStageModel()->getCurLevel()->setLevelStatus(row.status);
    eng::Notifications::shared().post(kPostStageList);
    EXPECT_TRUE(result->_levelDescNode->isVisible());
    EXPECT_EQ(result->_levelDescLabel->text(), "Win in five turns");
    eng::Sprite* stars[] = {result->_star1, result->_star2, result->_star3};
    // Compares two truths per star, so a star beyond the goal must not show the picture either.
    // With a goal of 2 the first two must match and the third must not.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(frameOf(stars[k]) == "star.png", k < row.starsShown) << "star " << k + 1;
    EXPECT_EQ(frameOf(result->_markSprite), row.mark);
}

// A goal of n stars counts as reached at status n + 2, so 3, 4 and 5. Each missed row sits exactly
// one below that border.
INSTANTIATE_TEST_SUITE_P(
    Goals, ResultGoal,
    ::testing::Values(GoalRow{"oneStarReached", 1, 3, 1, "yes.png"}, GoalRow{"oneStarMissed", 1, 2, 1, "no.png"},
                      GoalRow{"twoStarsReached", 2, 4, 2, "yes.png"}, GoalRow{"twoStarsMissed", 2, 3, 2, "no.png"},
                      GoalRow{"threeStarsReached", 3, 5, 3, "yes.png"}, GoalRow{"threeStarsMissed", 3, 4, 3, "no.png"},
                      GoalRow{"noGoalChangesNoStar", 0, 5, 0, ""}),
    eng::test::RowName());

TEST_F(ResultServices, ALostLevelShowsItsGoalMissedWhateverTheStatus)
{
    // Status 5 would satisfy even a three-star goal, so the missed mark can come from the loss
    // alone. No notification is posted, because a lost level shows its goal without waiting for
    // one.
    ResultLayer* result = enterBattle(BattleModel::kBattleTypeStage, 5);
    ASSERT_NE(result, nullptr);
    BattleModel::shareBattleModel()->setFightLevelStar(1);
    BattleModel::shareBattleModel()->getBattle()->setBattleResult(2);
    result->showResult(2);
    game.harness().step();
    EXPECT_TRUE(result->_levelDescNode->isVisible());
    EXPECT_EQ(frameOf(result->_star1), "star.png");
    EXPECT_EQ(frameOf(result->_markSprite), "no.png");
}

TEST_F(ResultServices, OtherBattleTypesKeepTheGoalHidden)
{
    ResultLayer* result = enterBattle(5);
    ASSERT_NE(result, nullptr);
    BattleModel::shareBattleModel()->setFightLevelStar(1);
    BattleModel::shareBattleModel()->getBattle()->setBattleResult(2);
    result->showResult(2);
    game.harness().step();
    // Posts the notification that reveals the goal after a won stage battle, to show that it has
    // no such effect for this type.
    eng::Notifications::shared().post(kPostStageList);
    EXPECT_FALSE(result->_levelDescNode->isVisible());
}

// Columns: the result shown and whether the helper was a stranger; then
// whether the stranger list still holds it and whether the won star is kept.
struct HelperRow {
    std::string name;
    int result;
    // False means the helper was never put in the stranger list; showing the result must then
    // leave that list as it was.
    bool stranger;
    bool starKept;
};

class ResultHelper : public ResultServices, public ::testing::WithParamInterface<HelperRow> {};

// The helper leaves the stranger list after a win and a loss alike, while the level whose star was
// played for survives a win only.
TEST_P(ResultHelper, TheStrangerHelperIsNotOfferedAgainAndALossWinsNoStar)
{
    const HelperRow& row = GetParam();
    ResultLayer* result = enterBattle(BattleModel::kBattleTypeStage);
    ASSERT_NE(result, nullptr);
    StageModel* stage = StageModel::sharedStageModel();
    Friend* helper = Friend::create();
    Friend* other = Friend::create();
    // A second stranger makes sure that the helper alone is removed and the list is not simply
    // emptied.
    stage->getStrangerList()->push(other);
    if (row.stranger) stage->getStrangerList()->push(helper);
    stage->setCurFriend(helper);
    // Set to a real level first, so a null afterwards can only mean that the result cleared it.
    stage->setPlayStarLevel(Level::create());
    result->showResult(row.result);
    EXPECT_FALSE(stage->getStrangerList()->contains(helper));
    EXPECT_TRUE(stage->getStrangerList()->contains(other));
    EXPECT_EQ(stage->getPlayStarLevel() != nullptr, row.starKept);
}

INSTANTIATE_TEST_SUITE_P(Results, ResultHelper,
                         ::testing::Values(HelperRow{"wonWithAStranger", 1, true, true},
                                           HelperRow{"lostWithAStranger", 2, true, false},
                                           HelperRow{"wonWithAFriend", 1, false, true},
                                           HelperRow{"lostWithAFriend", 2, false, false}),
                         eng::test::RowName());

// Columns: the result of a DLD fight; then whether the fought entry is
// still listed.
struct DldRow {
    std::string name;
    int result;
    bool stillListed;
};

class ResultDld : public ResultServices, public ::testing::WithParamInterface<DldRow> {};

TEST_P(ResultDld, AWonFightDropsTheFoughtEntry)
{
    ResultLayer* result = enterBattle(BattleModel::kBattleTypeDld);
    ASSERT_NE(result, nullptr);
    MusouModel* musou = MusouModel::sharedMusouModel();
    DldInfo* fought = DldInfo::create();
    // An unrelated entry stands before the fought one, so dropping the first entry or the whole
    // list would fail the checks below.
    musou->getDldList()->push(DldInfo::create());
    musou->getDldList()->push(fought);
    musou->setCurDldInfo(fought);
    result->showResult(GetParam().result);
    EXPECT_EQ(musou->getDldList()->contains(fought), GetParam().stillListed);
    EXPECT_EQ(musou->getDldList()->size(), GetParam().stillListed ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Results, ResultDld, ::testing::Values(DldRow{"won", 1, false}, DldRow{"lost", 2, true}),
                         eng::test::RowName());

// Columns: the dungeon battle's type, its result and the fought cell;
// then the enemy cells left and the save written ("" when none).
struct FbRow {
    std::string name;
    int type;
    int result;
    // The fought cell goes in as the hero's next position, not the current one, which stays at 3,
    // 3 in every row.
    int col;
    int row;
    // Counts the cell without an enemy as well: a win leaves 3 - 1 = 2.
    std::size_t cellsLeft;
    std::string save;
};

class ResultFb : public ResultServices, public ::testing::WithParamInterface<FbRow> {};

// The enemy's position is taken from the last digit of its number, so 501 gives 1 and 502 gives 2.
// These values turn up again in the expected save text.
Block* cell(int col, int row, int enemy)
{
    Block* block = Block::create();
    block->setX(col);
    block->setY(row);
    block->setEnemyID(enemy);
    block->setEnemyPos(enemy % 10);
    block->setEnemyFloor(1);
    return block;
}

TEST_P(ResultFb, AWonDungeonFightDropsTheFoughtCellAndSavesTheDungeon)
{
    const FbRow& row = GetParam();
    // The player's id and the stage's id 12 together form the settings key "Fb_12_p-3" read below,
    // so both must be set before the result is shown.
    MainGameModel::sharedMainGameModel()->getPlayer()->setPlayerId(eng::Text::create("p-3"));
    ResultLayer* result = enterBattle(row.type);
    ASSERT_NE(result, nullptr);
    StageModel* stage = StageModel::sharedStageModel();
    stage->getCurNightmareStage()->setStageId(12);
    stage->getAllBlocks()->push(cell(2, 3, 501));
    stage->getAllBlocks()->push(cell(4, 5, 502));
    // A cell with enemy 0 is kept in the block list but does not appear in the saved text.
    stage->getAllBlocks()->push(cell(6, 1, 0));
    stage->setMonsterCount(2);
    stage->setFloor(1);
    stage->setHeroPosX(3);
    stage->setHeroPosY(3);
    stage->setNextPosX(row.col);
    stage->setNextPosY(row.row);
    result->showResult(row.result);
    EXPECT_EQ(stage->getAllBlocks()->size(), row.cellsLeft);
    // The reload comes before the read, so the expected text has to survive it.
    eng::Settings::shared().reload();
    EXPECT_EQ(eng::Settings::shared().getString("Fb_12_p-3"), row.save);
    // Where a save is expected, one of the two monsters has been beaten; the other rows do not
    // check the count.
    if (!row.save.empty()) EXPECT_EQ(stage->getMonsterCount(), 1);
}

// Types 2 and 10 act as dungeons, type 1 does not, even with the same cell fought. After
// nightmareWon the save holds the hero at 3 3 and the surviving enemy as 2 3 501 1, and the
// trailing space is part of the match. At 9, 9 no cell matches, so a win there removes and saves
// nothing.
INSTANTIATE_TEST_SUITE_P(Fights, ResultFb,
                         ::testing::Values(FbRow{"nightmareWon", 2, 1, 4, 5, 2, "1 0 0 3 3 1 2 3 501 1 1 1 "},
                                           FbRow{"activityWon", 10, 1, 2, 3, 2, "1 0 0 3 3 1 4 5 502 2 1 1 "},
                                           FbRow{"noEnemyThere", 2, 1, 9, 9, 3, ""}, FbRow{"lost", 2, 2, 4, 5, 3, ""},
                                           FbRow{"notADungeon", 1, 1, 4, 5, 3, ""}),
                         eng::test::RowName());

// Columns: battle type and result; then whether 2005 is sent.
struct NanbanRow {
    std::string name;
    int type;
    int result;
    bool sent;
};

class ResultNanban : public ResultServices, public ::testing::WithParamInterface<NanbanRow> {};

TEST_P(ResultNanban, ADefenceBattleReportsItsResult)
{
    const NanbanRow& row = GetParam();
    // Entering the game comes first, as the report carries the player id "p-1" of that session.
    ASSERT_TRUE(game.enterGame());
    ResultLayer* result = enterBattle(row.type);
    ASSERT_NE(result, nullptr);
    result->showResult(row.result);
    // Requests are flushed before they are counted; otherwise an empty list would not prove that
    // nothing was sent.
    ASSERT_TRUE(game.flushRequests());
    const auto sent = game.requestsOf(kCmdNanbanBattleResult);
    if (!row.sent) {
        EXPECT_TRUE(sent.empty());
        return;
    }
    ASSERT_EQ(sent.size(), 1u);
    // Compares the whole body: the player id followed by the result as a 32-bit number, 1 for a
    // win and 2 for a loss. A loss is reported too.
    EXPECT_EQ(sent[0].body, Body().str("p-1").i32(row.result).bytes());
}

INSTANTIATE_TEST_SUITE_P(Types, ResultNanban,
                         ::testing::Values(NanbanRow{"defenceWon", BattleModel::kBattleTypeNanban, 1, true},
                                           NanbanRow{"defenceLost", BattleModel::kBattleTypeNanban, 2, true},
                                           NanbanRow{"campaign", BattleModel::kBattleTypeStage, 1, false}),
                         eng::test::RowName());

// --- the restraint help picture ------------------------------------------------

class Sentinel : public eng::Layer {
public:
    static Sentinel* create() { return eng::make<Sentinel>(); }
    bool init() { return eng::Layer::init(); }
    // Counts the touches that get through to this layer; returning true claims the touch.
    bool ccTouchBegan(eng::Touch*) override
    {
        ++touches;
        return true;
    }
    int touches = 0;
};

TEST_F(ResultServices, TheRestraintPictureClosesOnTheFirstTouchAndPassesNoneOn)
{
    eng::Scene* scene = eng::Scene::create();
    Sentinel* below = Sentinel::create();
    below->setTouchMode(eng::TouchMode::OneByOne);
    below->setTouchPriority(0);
    scene->add(below);
    below->setTouchEnabled(true);
    eng::SceneRunner::shared().start(scene);
    game.harness().step();
    RestrainShowLayer* picture = RestrainShowLayer::create();
    ASSERT_NE(picture, nullptr);
    scene->add(picture);
    picture->setTouchEnabled(true);
    game.harness().step();
    // Holds a reference so that the picture outlives its removal from the scene and its parent can
    // still be read.
    eng::Ref<RestrainShowLayer> held(picture);
    // The first tap does two things: it takes the picture off the scene and stops there, so the
    // layer below counts nothing.
    game.harness().step(game.harness().tap(160, 240));
    EXPECT_EQ(picture->parent(), nullptr);
    EXPECT_EQ(below->touches, 0);
    // The same spot tapped again now reaches the layer below. This proves the earlier zero was the
    // picture's doing and not a layer that gets no touches.
    game.harness().step(game.harness().tap(160, 240));
    EXPECT_EQ(below->touches, 1);
}

}  // namespace
