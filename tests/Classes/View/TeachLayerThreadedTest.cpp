// The teaching battles screen on a logged-in main scene, against the fake
// game server: its rows by progress, the title bar, the progress bar, the
// second-tutorial steps it hands on, the lesson start (240), the reward
// claim (242) with the reward that follows its answer, and the skip (244).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/OtherSystems/TeachLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/Stage/LevelUnitNode.h"
#include "View/TitleLayer.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TableCell.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/Stage/LevelData.h"
#include "scenes/MainGameController.h"
#include "support/Layouts.h"
#include "support/TableTest.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;
using eng::test::FakeGameServer;
using eng::test::GameSession;

// Opens the teaching screen at a given progress, presses its rows and title buttons, and checks
// both what it draws and the exact bytes it sends. TeachFixture::openTeach() logs in, writes the
// progress into GuideModel and only then switches the screen, so the screen opens on those values.
// Rows are addressed from the top, where the newest lesson or the reward stands. Server answers
// are prepared or pushed by the test and take effect on the scene when the test delivers them.
// Expected wording comes from the configuration through text(), so most checks don't depend on the
// wording itself.
std::string text(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

// The reward-list push (9002): one reward, no card, for the reward page.
std::string rewardPush()
{
    // This is the body alone. The callers pass it with 9002 to push() or frame(), which add the
    // command.
    return Body().i16(1).u8(1).i32(0).i32(500).u8(0).i16(0);
}

// Deliberately not derived from a gtest class: it is combined with TestWithParam in one suite and
// with Test in another, and a base of its own would give the first suite two Test objects. The
// accessors look their object up on every call, because the current layer changes during a test
// and teach() is null once another screen is up.
class TeachFixture {
protected:
    GuideModel* guide() { return GuideModel::sharedGuideModel(); }
    MainGameController* main() { return MainGameController::sharedMainGameController(); }
    TeachLayer* teach() { return dynamic_cast<TeachLayer*>(main()->getCurLayer()); }
    TitleLayer* title() { return main()->getTitleLayer(); }

    /// Logs in, sets the progress and opens page 21 as the settings row does.
    [[nodiscard]] bool openTeach(int teachStep, bool passed = false, bool lost = false)
    {
        // The ASSERT macros need a void function, so failures are reported as false and the caller
        // asserts on the result.
        if (!game.enterGame()) return false;
        // The progress is written after the login and before the switch: the rows, the title
        // buttons and the second-tutorial step are all expected to match it as soon as the screen
        // is open.
        guide()->setTeachStep(teachStep);
        guide()->setTeachPassed(passed);
        guide()->setIsBattleLose(lost);
        main()->changeLayerToTeach();
        // The hub slides out, the teaching screen in.
        game.harness().advance(0.7);
        // A screen that is still sliding ignores touches, so it does not count as open yet.
        return teach() != nullptr && !teach()->getIsMoving();
    }

    LevelUnitNode* row(int idx)
    {
        // Only cells on show can be fetched. Null means that the row is out of view or that the
        // cell holds no LevelUnitNode under kRowTag.
        eng::TableCell* cell = teach()->getTableView()->visibleCell(idx);
        return cell != nullptr ? dynamic_cast<LevelUnitNode*>(cell->childByTag(TeachLayer::kRowTag)) : nullptr;
    }

    [[nodiscard]] bool tapRow(int idx) { return eng::test::tapCell(game.harness(), teach()->getTableView(), idx); }

    GameSession game;
};

// --- the screen by progress ----------------------------------------------------

// Columns: teachStep, teachPassed, rows, whether the teaching is still open
// (skip button, Return hidden, the picture wobbling), the progress text,
// the bar's percentage, the second-tutorial step after opening.
struct ProgressRow {
    std::string name;
    int teachStep;
    bool passed;
    // One more than the lessons won, up to four: with 0 won there is 1 row, with 2 won there are
    // 3, with 3 won the fourth is the reward. Claiming moves the step to 4 but adds no row.
    int rows;
    bool open;
    // The word "claimed" is a marker which the test replaces with text_info_1008, since the
    // configured texts can only be read once a session exists.
    std::string progress;
    // Whole percent with the fraction dropped: 1 of 3 gives 33 and 2 of 3 gives 66.
    float percent;
    // While the teaching is open this is 1501 plus the lessons won, so 2 won gives 1503. Once it
    // is claimed or skipped no step is requested and the value stays 0.
    int superGuideTag;
};

class TeachProgress : public TeachFixture, public ::testing::TestWithParam<ProgressRow> {};

TEST_P(TeachProgress, ShowsTheLessonsWonAndWhatRemains)
{
    const ProgressRow& row = GetParam();
    ASSERT_TRUE(openTeach(row.teachStep, row.passed));
    TeachLayer* screen = teach();
    EXPECT_EQ(screen->getRowCount(), row.rows);
    EXPECT_EQ(screen->getTableView()->cellCount(), row.rows);
    EXPECT_EQ(title()->_titleLabel->text(), text("text_info_1001"));
    EXPECT_EQ(title()->_backMenu->isVisible(), !row.open);
    EXPECT_EQ(title()->_rightMenu->isVisible(), row.open);
    // The right button's text matters only while the button is shown, so closed rows leave it
    // unchecked.
    if (row.open) EXPECT_EQ(title()->_rightMenuItemLabel->text(), text("text_info_1003"));
    EXPECT_EQ(game.harness().runningActions(screen->_bx).empty(), !row.open);
    const std::string progress = row.progress == "claimed" ? text("text_info_1008") : row.progress;
    EXPECT_EQ(screen->_progressLabel->text(), progress);
    ASSERT_NE(screen->getProgressBar(), nullptr);
    EXPECT_FLOAT_EQ(screen->getProgressBar()->percent(), row.percent);
    // A midpoint at x 0 with a change rate of 1 across and 0 down makes the bar grow from its left
    // edge at full height.
    EXPECT_EQ(screen->getProgressBar()->midpoint(), eng::Point(0, 0.5f));
    EXPECT_EQ(screen->getProgressBar()->barChangeRate(), eng::Point(1, 0));
    EXPECT_EQ(guide()->getSuperGuideTag(), row.superGuideTag);
}

// The last row separates skipped from finished: step 1 with the teaching passed still lists two
// rows and one lesson won, but with the Return button shown and no tutorial step.
INSTANTIATE_TEST_SUITE_P(Cases, TeachProgress,
                         ::testing::Values(ProgressRow{"noneWon", 0, false, 1, true, "Lessons won: 0/3", 0, 1501},
                                           ProgressRow{"twoWon", 2, false, 3, true, "Lessons won: 2/3", 66, 1503},
                                           ProgressRow{"allWon", 3, false, 4, true, "Lessons won: 3/3", 100, 1504},
                                           ProgressRow{"rewardClaimed", 4, false, 4, false, "claimed", 100, 0},
                                           ProgressRow{"skippedAfterOne", 1, true, 2, false, "Lessons won: 1/3", 33,
                                                       0}),
                         eng::test::RowName());

class TeachLayerTest : public TeachFixture, public ::testing::Test {};

TEST_F(TeachLayerTest, NewestLessonOnTopAndTheRewardRowAboveThemOnceAllAreWon)
{
    ASSERT_TRUE(openTeach(3));
    LevelUnitNode* reward = row(0);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getNameLabel()->text(), text("text_info_1004"));
    EXPECT_EQ(reward->getDescLabel()->text(), text("text_info_1005"));
    EXPECT_FALSE(reward->getType()->isVisible());
    EXPECT_FALSE(reward->_star1->isVisible());
    EXPECT_FALSE(reward->_unStar1->isVisible());
    // Exactly one picture is expected in the placeholder, so a head added twice would be caught.
    ASSERT_EQ(reward->getHeadPlaceholder()->childCount(), 1u);
    auto* head = dynamic_cast<eng::Sprite*>(reward->getHeadPlaceholder()->children()[0]);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->frameName(), "sign_r15.png");
    // Lessons 3, 2, 1 below it, each from its record in the teaching table.
    const char* const names[] = {"Third Lesson: Formations", "Second Lesson: Skills", "First Lesson: Laying Cards"};
    for (int idx = 1; idx <= 3; ++idx) {
        LevelUnitNode* lesson = row(idx);
        ASSERT_NE(lesson, nullptr);
        // Row and lesson number run in opposite directions below the reward row: row 1 is lesson
        // 3, since 4 - 1 = 3, and row 3 is lesson 1.
        LevelData* record = ConfigDataModel::shareConfigDataModel()->getTeachLevelData(4 - idx);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(lesson->getNameLabel()->text(), names[idx - 1]);
        EXPECT_EQ(lesson->getDescLabel()->text(), record->getLevelDesc()->str());
        EXPECT_NE(record->getMonsterData(), nullptr);
        EXPECT_FALSE(lesson->getType()->isVisible());
        EXPECT_FALSE(lesson->_star1->isVisible());
    }
    EXPECT_EQ(teach()->getTableView()->cellSize(), eng::Size(320, 55));
    EXPECT_EQ(teach()->getTableView()->tag(), BaseLayer::kShiftLeftTag);
    EXPECT_EQ(teach()->getTableView()->position(), eng::Point(0, 53));
}

// With nothing won the only row is lesson 1, and the request carries the player id and that lesson
// number. It is also the next lesson in order, so the guide is told that a win will count as
// progress.
TEST_F(TeachLayerTest, ALessonRowStartsItsBattle)
{
    ASSERT_TRUE(openTeach(0));
    ASSERT_TRUE(tapRow(0));
    ASSERT_TRUE(game.waitForCommand(240));
    ASSERT_EQ(game.requestsOf(240).size(), 1u);
    EXPECT_EQ(game.requestsOf(240)[0].bytes, FakeGameServer::frame(240, Body().str("p-1").i32(1)));
    EXPECT_TRUE(guide()->getIsNextLevel());
    EXPECT_EQ(guide()->getSuperGuideTag(), 1001);
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), 14);
}

TEST_F(TeachLayerTest, ALessonAlreadyWonIsFoughtAgainWithoutProgress)
{
    ASSERT_TRUE(openTeach(2));
    // The answer ends the wait; the battle itself would come as a push.
    game.server().answer(240, Body().u8(1));
    // With two lessons won the rows are lessons 3, 2 and 1, which puts lesson 1 at index 2.
    ASSERT_TRUE(tapRow(2));  // lesson 1, at the bottom
    ASSERT_TRUE(game.waitForCommand(240));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(game.requestsOf(240)[0].bytes, FakeGameServer::frame(240, Body().str("p-1").i32(1)));
    // The flag is false for a lesson already won and becomes true below for lesson 3. The tutorial
    // step follows the lesson chosen, 1001 for the first and 1201 for the third.
    EXPECT_FALSE(guide()->getIsNextLevel());
    EXPECT_EQ(guide()->getSuperGuideTag(), 1001);

    ASSERT_TRUE(tapRow(0));  // lesson 3, the next one
    // The count of 2 waits for the second request; the first one would satisfy a plain wait at
    // once.
    ASSERT_TRUE(game.waitForCommand(240, 2));
    EXPECT_EQ(game.requestsOf(240)[1].bytes, FakeGameServer::frame(240, Body().str("p-1").i32(3)));
    EXPECT_TRUE(guide()->getIsNextLevel());
    EXPECT_EQ(guide()->getSuperGuideTag(), 1201);
}

TEST_F(TeachLayerTest, TheRewardFollowingTheClaimsAnswerIsTheTeachingReward)
{
    ASSERT_TRUE(openTeach(3));
    // Both frames go out as one raw answer so that the reward list comes directly behind the
    // claim's answer. That order is what marks it as the teaching reward.
    game.server().answerRaw(242, FakeGameServer::frame(242, Body().u8(1)) + FakeGameServer::frame(9002, rewardPush()));
    ASSERT_TRUE(tapRow(0));
    ASSERT_TRUE(game.waitForCommand(242));
    ASSERT_EQ(game.requestsOf(242).size(), 1u);
    EXPECT_EQ(game.requestsOf(242)[0].bytes, FakeGameServer::frame(242, Body().str("p-1")));
    // Each call hands over one message, so the pair needs two.
    ASSERT_TRUE(game.deliver());  // 242
    ASSERT_TRUE(game.deliver());  // 9002
    EXPECT_EQ(guide()->getTeachStep(), 4);
    EXPECT_EQ(teach()->_progressLabel->text(), text("text_info_1008"));
    EXPECT_EQ(row(0)->getDescLabel()->text(), text("text_info_1008"));
    EXPECT_TRUE(title()->_backMenu->isVisible());
    EXPECT_FALSE(title()->_rightMenu->isVisible());
    EXPECT_TRUE(guide()->getDontShowSyn());
    EXPECT_TRUE(main()->getIsBottomWillShow());
    EXPECT_EQ(guide()->getSuperGuideTag(), 1507);
    auto* popup = dynamic_cast<BattleRewardLayer*>(main()->childByTag(BaseController::kRewardPopupTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getShowType(), BattleRewardLayer::kShowPopup);

    // Once claimed, the row sends nothing.
    game.harness().advance(0.5);
    // The popup is taken away so that the next tap reaches the row beneath it.
    main()->removeByTag(BaseController::kRewardPopupTag);
    ASSERT_TRUE(tapRow(0));
    game.harness().step(5);
    // Anything still waiting to be sent is pushed out before counting. Without this, a wrong
    // second claim could be missed.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_EQ(game.requestsOf(242).size(), 1u);
}

// The counterpart of the test above: the same 9002 body without a preceding 242 must leave the
// step at 3 and the teaching open.
TEST_F(TeachLayerTest, ARewardListThatDoesNotFollowTheClaimChangesNothing)
{
    ASSERT_TRUE(openTeach(3));
    game.server().push(9002, rewardPush());
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(guide()->getTeachStep(), 3);
    EXPECT_FALSE(guide()->getDontShowSyn());
    EXPECT_EQ(teach()->_progressLabel->text(), "Lessons won: 3/3");
    EXPECT_TRUE(title()->_rightMenu->isVisible());
}

TEST_F(TeachLayerTest, TheSkipAskedAndTakenEndsTheTeachingOnTheHub)
{
    ASSERT_TRUE(openTeach(1));
    ASSERT_TRUE(eng::test::fireSelector(title(), "onClickRight"));
    auto* alert = dynamic_cast<AlertBoxLayer*>(main()->childByTag(BaseController::kAlertTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->infoText(), text("text_info_1010"));
    // The answer is prepared before OK is pressed, because the press sends the request.
    game.server().answer(244, Body().u8(1));
    ASSERT_TRUE(eng::test::fireSelector(alert, "onClickOK"));
    ASSERT_TRUE(game.waitForCommand(244));
    EXPECT_EQ(game.requestsOf(244)[0].bytes, FakeGameServer::frame(244, Body().str("p-1")));
    ASSERT_TRUE(game.deliver());
    EXPECT_TRUE(guide()->getTeachPassed());
    EXPECT_TRUE(title()->_backMenu->isVisible());
    EXPECT_TRUE(main()->getIsBottomWillShow());
    game.harness().advance(0.7);
    EXPECT_NE(dynamic_cast<HomeLayer*>(main()->getCurLayer()), nullptr);
}

TEST_F(TeachLayerTest, ARefusedSkipKeepsTheTeachingOpen)
{
    ASSERT_TRUE(openTeach(1));
    game.server().answer(244, Body().u8(0));
    // The confirmation's handler is called directly, so no question box was opened here and the
    // alert found below can only come from the refusal.
    teach()->onClickAlertOK();
    ASSERT_TRUE(game.deliver());
    EXPECT_FALSE(guide()->getTeachPassed());
    EXPECT_NE(teach(), nullptr);
    auto* alert = dynamic_cast<AlertBoxLayer*>(main()->childByTag(BaseController::kAlertTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->infoText(), ConfigDataModel::shareConfigDataModel()->getAlertInfo("alert_info_142"));
    EXPECT_FALSE(title()->_backMenu->isVisible());
}

// Step 2 alone would ask for 1503, as the progress table shows. A lost battle takes precedence
// with 1505, and its flag is cleared so that it is reported once.
TEST_F(TeachLayerTest, AfterALostBattleTheSecondTutorialAsksForTheLossStep)
{
    ASSERT_TRUE(openTeach(2, false, true));
    EXPECT_EQ(guide()->getSuperGuideTag(), 1505);
    EXPECT_FALSE(guide()->getIsBattleLose());
}

// With the teaching passed, the loss is neither reported nor cleared. One lesson is won, so row 0
// is lesson 2 and row 1 is lesson 1, which is the number the request carries.
TEST_F(TeachLayerTest, WithTheTeachingSkippedALostBattleIsKept)
{
    ASSERT_TRUE(openTeach(1, true, true));
    EXPECT_EQ(guide()->getSuperGuideTag(), 0);
    EXPECT_TRUE(guide()->getIsBattleLose());
    // Its lessons can still be played.
    ASSERT_TRUE(tapRow(1));
    ASSERT_TRUE(game.waitForCommand(240));
    EXPECT_EQ(game.requestsOf(240)[0].bytes, FakeGameServer::frame(240, Body().str("p-1").i32(1)));
}

TEST_F(TeachLayerTest, ATouchWhileTheScreenSlidesInIsIgnored)
{
    ASSERT_TRUE(game.enterGame());
    main()->changeLayerToTeach();
    // Half of the 0.7 seconds that openTeach() allows, so the slide is still running.
    game.harness().advance(0.35);
    ASSERT_NE(teach(), nullptr);
    ASSERT_TRUE(teach()->getIsMoving());
    // The table's callback is called directly, which checks the screen's own guard however touches
    // are routed during a slide.
    teach()->tableCellTouched(teach()->getTableView(), teach()->getTableView()->visibleCell(0));
    game.harness().step(5);
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(240).empty());
}

}  // namespace
