// A campaign level's battle talk in the battle scene: once per player and
// kind by the level and kind saved in the real settings file, three lines
// stacking up, the after-battle talk opening the result screen, and the
// tutorial's guide layer after the last line.
#include <gtest/gtest.h>

#include <string>

#include "View/Battle/BattleTalkLayer.h"
#include "View/Battle/BattleTalkNode.h"
#include "View/Battle/ResultLayer.h"
#include "engine/actions/Action.h"
#include "engine/core/Text.h"
#include "engine/draw/TextLabel.h"
#include "engine/files/FileSystem.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/Guide/GuideSceneData.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Stage/TalkData.h"
#include "models/StageModel.h"
#include "scenes/BattleController.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"

namespace {

// Plays a level's dialogue through a real battle scene and checks what is shown and what is saved.
// Lines go into the configuration table and the saved pair into the settings before enterBattle(),
// because the talk decides on opening whether to show. Each tap then adds a line or, after the
// last one, closes the talk and opens what follows it. The saved level and kind together tell
// which talks the player has already seen.
constexpr int kLevel = 103;
// Both keys end in the player id given in SetUp(), so another player's record would be kept apart.
const char* const kLevelKey = "talk_level-p-7";
const char* const kTypeKey = "talk_type-p-7";

class BattleTalk : public ::testing::Test {
protected:
    // The id has to be in place before a scene opens, because the keys are built from it.
    void SetUp() override { MainGameModel::sharedMainGameModel()->getPlayer()->setPlayerId(eng::Text::create("p-7")); }
    /// The level's dialogue: `before` lines of kind 1 (given in reverse
    /// order) and `after` lines of kind 2.
    static void giveLines(int levelId, int before, int after)
    {
        eng::List* lines = eng::List::create();
        for (int k = before; k >= 1; --k) lines->push(line(levelId, 1, k));
        for (int k = 1; k <= after; ++k) lines->push(line(levelId, 2, k));
        // Replaces whatever lines the table held for this level, so a test sees only its own.
        ConfigDataModel::shareConfigDataModel()->getTalkDict()->set(levelId, lines);
    }
    static TalkData* line(int levelId, int type, int order)
    {
        TalkData* row = TalkData::create();
        row->setLevelId(levelId);
        row->setTalkType(type);
        row->setTalkOrder(order);
        row->setSide(order % 2 == 1 ? 1 : 2);
        row->setTalkContent(eng::Text::create("line " + std::to_string(type) + "." + std::to_string(order)));
        return row;
    }
    static void saveSeen(int level, int type)
    {
        eng::Settings::shared().setInt(kLevelKey, level);
        eng::Settings::shared().setInt(kTypeKey, type);
        // Flushed so that the record is in the file too. A failed assertion leaves only this
        // helper, not the calling test.
        ASSERT_TRUE(eng::Settings::shared().flush());
    }
    /// The battle scene of a campaign battle at level `levelId`, `status`.
    BattleTalkLayer* enterBattle(int levelId = kLevel, int status = 2, int type = BattleModel::kBattleTypeStage)
    {
        BattleModel::shareBattleModel()->setBattleType(type);
        Level* level = Level::create();
        level->setLevelId(levelId);
        level->setLevelStatus(status);
        // The current level must be set before the scene starts, as the talk looks up its lines
        // and status while opening.
        StageModel::sharedStageModel()->setCurLevel(level);
        eng::SceneRunner::shared().start(BattleController::create());
        game.harness().step();
        BattleController* scene = BattleController::sharedBattleController();
        return scene != nullptr ? scene->getTalkLayer() : nullptr;
    }
    void tap() { game.harness().step(game.harness().tap(160, 240)); }

    eng::test::GameSession game;
};

// Columns: the saved level and kind, the level played and its status, the
// battle type; then whether the before-battle talk shows and what is saved.
struct OnceRow {
    std::string name;
    // 0 stands for nothing saved; the test then writes no record at all.
    int savedLevel;
    int savedType;
    int level;
    int status;
    int battleType;
    bool shows;
    int levelAfter;
    int typeAfter;
};

class BattleTalkOnce : public BattleTalk, public ::testing::WithParamInterface<OnceRow> {};

TEST_P(BattleTalkOnce, ShowsEachKindOfALevelOncePerPlayer)
{
    const OnceRow& row = GetParam();
    // Lines exist for every row, so a talk that stays away does so because of the record, status
    // or battle type and not for want of text.
    giveLines(row.level, 2, 1);
    if (row.savedLevel != 0) saveSeen(row.savedLevel, row.savedType);
    BattleTalkLayer* talk = enterBattle(row.level, row.status, row.battleType);
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->isVisible(), row.shows);
    EXPECT_EQ(talk->isTouchEnabled(), row.shows);
    // Only the first line is up on opening; the second waits for a tap.
    EXPECT_EQ(talk->getTalkNodeList()->size(), row.shows ? 1u : 0u);
    // The saved pair is read back from the file, as after a restart.
    eng::Settings::shared().reload();
    EXPECT_EQ(eng::Settings::shared().getInt(kLevelKey), row.levelAfter);
    EXPECT_EQ(eng::Settings::shared().getInt(kTypeKey), row.typeAfter);
}

// Saved pairs work as progress. With 102 and kind 2 saved, level 103 is new, so it shows and saves
// 103 and 1. With 104 saved, 103 counts as passed and the record does not move back. A cleared
// level or another battle type shows nothing and saves nothing.
INSTANTIATE_TEST_SUITE_P(Saved, BattleTalkOnce,
                         ::testing::Values(OnceRow{"neverSeen", 0, 0, kLevel, 2, 1, true, kLevel, 1},
                                           OnceRow{"beforeTalkSeen", kLevel, 1, kLevel, 2, 1, false, kLevel, 1},
                                           OnceRow{"afterTalkSeen", kLevel, 2, kLevel, 1, 1, false, kLevel, 2},
                                           OnceRow{"earlierLevelSeen", kLevel - 1, 2, kLevel, 2, 1, true, kLevel, 1},
                                           OnceRow{"laterLevelSeen", kLevel + 1, 1, kLevel, 2, 1, false, kLevel + 1, 1},
                                           OnceRow{"levelCleared", 0, 0, kLevel, 3, 1, false, 0, 0},
                                           OnceRow{"notACampaignBattle", 0, 0, kLevel, 2, 5, false, 0, 0}),
                         eng::test::RowName());

TEST_F(BattleTalk, ALevelWithOnlyAfterLinesSavesKindOneAndShowsNothing)
{
    giveLines(kLevel, 0, 2);
    BattleTalkLayer* talk = enterBattle();
    ASSERT_NE(talk, nullptr);
    EXPECT_FALSE(talk->isVisible());
    // The kind is recorded even though there was no line to show.
    EXPECT_EQ(eng::Settings::shared().getInt(kTypeKey), 1);
    // The keys stand in the settings file itself.
    const std::optional<std::string> file = eng::fs::readFile(eng::Settings::shared().filePath());
    ASSERT_TRUE(file);
    EXPECT_NE(file->find(kLevelKey), std::string::npos);
    EXPECT_NE(file->find(kTypeKey), std::string::npos);
}

TEST_F(BattleTalk, ThreeLinesStackUpAndTheThirdTapCloses)
{
    giveLines(kLevel, 3, 0);
    BattleTalkLayer* talk = enterBattle();
    ASSERT_NE(talk, nullptr);
    ASSERT_TRUE(talk->isVisible());
    // Fetched once and used throughout: the talk adds to this same list, so its size grows with
    // each tap.
    eng::List* nodes = talk->getTalkNodeList();
    auto* first = nodes->at<BattleTalkNode>(0);
    ASSERT_NE(first, nullptr);
    // Sorted by order: the first line is the one ordered first, from the left.
    EXPECT_EQ(first->_playerTalkLabel->text(), "line 1.1");
    EXPECT_TRUE(first->_playerTalkLabel->isVisible());
    EXPECT_FALSE(first->_npcTalkLabel->isVisible());
    // Enough time for the line to finish sliding in to x 160.
    game.harness().advance(0.2);
    EXPECT_FLOAT_EQ(first->positionX(), 160);
    EXPECT_FLOAT_EQ(first->positionY(), 260);
    EXPECT_FALSE(first->_mask->isVisible());

    tap();
    game.harness().advance(0.2);
    ASSERT_EQ(nodes->size(), 2u);
    auto* second = nodes->at<BattleTalkNode>(1);
    EXPECT_EQ(second->_npcTalkLabel->text(), "line 1.2");
    EXPECT_FALSE(second->_playerTalkLabel->isVisible());
    // A new line takes the place at 260 and pushes the earlier ones up one step each. After the
    // third line they stand at two steps, one step and none above 260.
    EXPECT_FLOAT_EQ(first->positionY(), 260 + BattleTalkLayer::kLineStep);
    // The mask dims lines that are no longer the newest.
    EXPECT_TRUE(first->_mask->isVisible());

    tap();
    game.harness().advance(0.2);
    ASSERT_EQ(nodes->size(), 3u);
    EXPECT_FLOAT_EQ(first->positionY(), 260 + 2 * BattleTalkLayer::kLineStep);
    EXPECT_FLOAT_EQ(second->positionY(), 260 + BattleTalkLayer::kLineStep);
    EXPECT_FLOAT_EQ(nodes->at<BattleTalkNode>(2)->positionY(), 260);
    EXPECT_TRUE(talk->isVisible());

    // No line is left, so this tap closes the talk within the same step.
    tap();
    EXPECT_FALSE(talk->isVisible());
    EXPECT_FALSE(talk->isTouchEnabled());
    // The before-battle talk opens no result screen.
    EXPECT_FALSE(BattleController::sharedBattleController()->getResultLayer()->isVisible());
}

// Columns: the line's side; then where it starts sliding in from.
struct SideRow {
    std::string name;
    int side;
    float startX;
};

class BattleTalkSide : public BattleTalk, public ::testing::WithParamInterface<SideRow> {};

TEST_P(BattleTalkSide, ALineSlidesInFromItsSidesEdgeToTheMiddle)
{
    eng::Ref<BattleTalkNode> node = eng::LayoutReader().readAs<BattleTalkNode>("battleTalkNode.ccbi");
    ASSERT_NE(node.get(), nullptr);
    TalkData* row = line(kLevel, 1, 1);
    row->setSide(GetParam().side);
    node->initWithTalkData(row);
    // No time has passed, so this is the starting point of the slide: 320 left or right of the
    // middle at 160, giving -160 or 480.
    EXPECT_FLOAT_EQ(node->positionX(), GetParam().startX);
    EXPECT_FLOAT_EQ(node->positionY(), 260);
    // The player's own name speaks for card 0.
    MainGameModel::sharedMainGameModel()->getPlayer()->setPlayerName(eng::Text::create("Hero"));
    // The name is read when the node is filled, so it must be filled again after the player is
    // renamed.
    node->initWithTalkData(row);
    eng::TextLabel* name = GetParam().side == 1 ? node->_playerNameLabel : node->_npcNameLabel;
    EXPECT_EQ(name->text(), "Hero");
}

INSTANTIATE_TEST_SUITE_P(Sides, BattleTalkSide, ::testing::Values(SideRow{"player", 1, -160}, SideRow{"other", 2, 480}),
                         eng::test::RowName());

TEST_F(BattleTalk, AWonBattlesAfterTalkOpensTheResultScreen)
{
    giveLines(kLevel, 1, 2);
    // The talk before the battle is marked as seen, so the scene opens without it and only the
    // later talk is in play.
    saveSeen(kLevel, 1);
    BattleTalkLayer* talk = enterBattle();
    ASSERT_NE(talk, nullptr);
    ASSERT_FALSE(talk->isVisible());
    // Argument 1 stands for a won battle; with 2 there is no talk and so no action.
    EXPECT_EQ(talk->showTalkEndAction(2), nullptr);
    eng::Ref<eng::Action> opens(talk->showTalkEndAction(1));
    ASSERT_NE(opens.get(), nullptr);
    // The kind is saved when the action is made, not when it runs, so asking for it uses up the
    // talk.
    EXPECT_EQ(eng::Settings::shared().getInt(kTypeKey), 2);
    talk->run(opens.get());
    game.harness().step(2);
    ASSERT_TRUE(talk->isVisible());
    EXPECT_EQ(talk->getCurTalkType(), BattleTalkLayer::kAfterBattle);
    // Two lines follow the battle: this tap brings the second, and only the next one closes the
    // talk and leads to the result screen.
    tap();
    ResultLayer* result = BattleController::sharedBattleController()->getResultLayer();
    EXPECT_FALSE(result->isVisible());
    tap();
    EXPECT_FALSE(talk->isVisible());
    // The result screen comes up a frame or so after the talk has closed.
    game.harness().step(2);
    EXPECT_TRUE(result->isVisible());
    // Seen once: the same battle won again has no after-battle talk.
    EXPECT_EQ(talk->showTalkEndAction(1), nullptr);
}

// Columns: the tutorial variant and its guide step; then whether the guide
// layer opens after the last line.
struct GuideRow {
    std::string name;
    int variant;
    int guideTag;
    bool opens;
};

class BattleTalkGuide : public BattleTalk, public ::testing::WithParamInterface<GuideRow> {};

TEST_P(BattleTalkGuide, TheLastLineOpensTheGuideLayerWhenItsStepWaits)
{
    const GuideRow& row = GetParam();
    GuideModel* guide = GuideModel::sharedGuideModel();
    guide->setSuperIOGuild(row.variant);
    guide->setGuideTag(row.guideTag);
    // A step row is registered for every tag, including those that must not open the guide, so a
    // missing row cannot be the reason it stays shut.
    GuideSceneData* step = GuideSceneData::create();
    step->setSceneId(row.guideTag);
    step->setLevelId(0);
    ConfigDataModel::shareConfigDataModel()->getGuideSceneDict()->set(row.guideTag, step);
    giveLines(kLevel, 1, 0);
    BattleTalkLayer* talk = enterBattle();
    ASSERT_NE(talk, nullptr);
    BattleController* scene = BattleController::sharedBattleController();
    // The guide must wait for the last line, so nothing may be open before the tap.
    EXPECT_EQ(scene->childByTag(BaseController::kGuideTag), nullptr);
    tap();
    EXPECT_EQ(scene->childByTag(BaseController::kGuideTag) != nullptr, row.opens);
}

// The two variants wait at different steps: 43 opens the guide only in variant 1 and 23 only in
// variant 0, so the tag alone does not decide.
INSTANTIATE_TEST_SUITE_P(Steps, BattleTalkGuide,
                         ::testing::Values(GuideRow{"step23", 0, 23, true}, GuideRow{"step6", 0, 6, true},
                                           GuideRow{"step59", 0, 59, true}, GuideRow{"step41", 0, 41, true},
                                           GuideRow{"otherStep", 0, 43, false}, GuideRow{"variantStep43", 1, 43, true},
                                           GuideRow{"variantStep27", 1, 27, true},
                                           GuideRow{"variantOtherStep", 1, 23, false}),
                         eng::test::RowName());

}  // namespace
