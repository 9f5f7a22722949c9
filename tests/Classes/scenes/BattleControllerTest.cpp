// The battle scene as the transition scene builds it (target 5), its
// battle screen's time-out and logout answers, and the result screen from
// the battle's end to the scene its battle type leads to.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "View/Battle/BattleFlyNameLayer.h"
#include "View/Battle/BattleLayer.h"
#include "View/Battle/BattleOppCardLayer.h"
#include "View/Battle/BattleTalkLayer.h"
#include "View/Battle/BattleTechLayer.h"
#include "View/Battle/ResultLayer.h"
#include "View/LightLayer.h"
#include "engine/audio/Audio.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/draw/Animations.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/MenuItem.h"
#include "models/BattleModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "net/Command.h"
#include "scenes/BattleController.h"
#include "scenes/ClearController.h"
#include "scenes/DungeonController.h"
#include "scenes/MainGameController.h"
#include "scenes/MainMenuController.h"
#include "scenes/MusouController.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"
#include "util/AudioUtil.h"

namespace {

// Most tests enter through enterBattle and so cover the way into the battle as well; the session
// member is new for each test.
class BattleControllerTest : public ::testing::Test {
protected:
    /// The battle scene, entered through the transition scene as a battle start does.
    BattleController* enterBattle(int battleType)
    {
        // Set before the battle scene is built, because the scene depends on it: type 1 gets other
        // music than type 2.
        BattleModel::shareBattleModel()->setBattleType(battleType);
        eng::SceneRunner::shared().start(MainGameController::create());
        game.harness().step();
        // The fade leads into the transition scene, which then moves on to the battle by itself.
        // The second that follows covers both changes.
        eng::SceneRunner::shared().replaceWithFade(ClearController::kFadeSeconds,
                                                   ClearController::createWithTargetController(SceneTarget::kBattle));
        game.harness().advance(1.0);
        // Null when the battle scene was not reached, so callers assert the result before they use
        // it.
        return dynamic_cast<BattleController*>(game.harness().runningScene());
    }
    /// A touch on the result screen, delivered.
    void touchResult() { game.harness().step(game.harness().tap(160, 240)); }

    eng::test::GameSession game;
};

TEST_F(BattleControllerTest, TheTransitionBuildsTheBattleSceneWithItsScreensAnimationsAndMusic)
{
    BattleController* scene = enterBattle(1);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(BattleController::sharedBattleController(), scene);
    ASSERT_NE(scene->getBattleLayer(), nullptr);
    EXPECT_EQ(scene->getBattleLayer()->parent(), scene);
    ASSERT_NE(scene->getResultLayer(), nullptr);
    // The result screen exists from the start and is only hidden; it is shown at the battle's end.
    EXPECT_FALSE(scene->getResultLayer()->isVisible());
    // The banner, combo, opponent-view and talk layers lie between the
    // battle screen and the result screen, in that order.
    ASSERT_NE(scene->getFlyNameLayer(), nullptr);
    ASSERT_NE(scene->getTechLayer(), nullptr);
    ASSERT_NE(scene->getOppCardLayer(), nullptr);
    ASSERT_NE(scene->getTalkLayer(), nullptr);
    std::vector<eng::Node*> order;
    for (eng::Node* layer :
         {static_cast<eng::Node*>(scene->getBattleLayer()), static_cast<eng::Node*>(scene->getFlyNameLayer()),
          static_cast<eng::Node*>(scene->getTechLayer()), static_cast<eng::Node*>(scene->getOppCardLayer()),
          static_cast<eng::Node*>(scene->getTalkLayer()), static_cast<eng::Node*>(scene->getResultLayer())}) {
        EXPECT_EQ(layer->parent(), scene);
        order.push_back(layer);
    }
    const std::vector<eng::Node*>& children = scene->children();
    // Gives a layer's index among the scene's children. A layer that is not a child would get the
    // index one past the last.
    auto at = [&children](eng::Node* n) { return std::find(children.begin(), children.end(), n) - children.begin(); };
    // Compares neighbours only, which is enough for the whole order: if each index is below the
    // next, all six ascend. Other children may lie in between.
    for (std::size_t i = 1; i < order.size(); ++i) EXPECT_LT(at(order[i - 1]), at(order[i])) << i;
    // Building the scene must have registered these animations by name, since the lookup would
    // give null otherwise.
    for (const char* name : {"blade", "bladeHero", "chooseCard"}) {
        EXPECT_NE(eng::Animations::shared().find(name), nullptr) << name;
    }
    EXPECT_EQ(AudioUtil::sharedAudioUtil()->getCurBgm()->str(), "bgm2.m4a");
}

TEST_F(BattleControllerTest, ADungeonBattlePlaysTheDungeonMusic)
{
    ASSERT_NE(enterBattle(2), nullptr);
    EXPECT_EQ(AudioUtil::sharedAudioUtil()->getCurBgm()->str(), "bgm3.m4a");
}

TEST_F(BattleControllerTest, AWaitThatGaveUpMakesTheSkipButtonUsableAgain)
{
    BattleController* scene = enterBattle(1);
    ASSERT_NE(scene, nullptr);
    BattleLayer* screen = scene->getBattleLayer();
    ASSERT_NE(screen->_skipMenuItem, nullptr);
    // Puts the screen into the state of a skip under way: button disabled, flag set. The time-out
    // has to undo both, or the player could not try to skip again.
    screen->_skipMenuItem->setEnabled(false);
    screen->setIsSkipping(true);
    // The post is handled before it returns, so the checks follow without a step.
    eng::Notifications::shared().post(kPostTimeout);
    EXPECT_TRUE(screen->_skipMenuItem->isEnabled());
    EXPECT_FALSE(screen->getIsSkipping());
}

TEST_F(BattleControllerTest, TheTimeOutAlertsOkLogsOutToTheTitleScene)
{
    BattleController* scene = enterBattle(1);
    ASSERT_NE(scene, nullptr);
    scene->showAlertBox("alert_info_24", scene->getBattleLayer());
    // Calls the alert's answer directly instead of tapping its button; the battle layer is the
    // object that the alert was given to answer to.
    scene->getBattleLayer()->onClickAlertOK();
    // The game model is gone as soon as the answer returns, while the title scene needs the time
    // advanced below to arrive.
    EXPECT_EQ(MainGameModel::currentMainGameModel(), nullptr);
    game.harness().advance(1.0);
    EXPECT_NE(dynamic_cast<MainMenuController*>(game.harness().runningScene()), nullptr);
}

// The battle screen speeds the engine's time up by the saved battle speed;
// a battle left without its result screen must not leave it so.
TEST_F(BattleControllerTest, LeavingByALogoutOrAnotherSceneRestoresNormalTime)
{
    MainGameModel::sharedMainGameModel()->setBattleSpeed(2);
    BattleController* scene = enterBattle(1);
    ASSERT_NE(scene, nullptr);
    // A saved battle speed of 2 runs the engine's clock at 1.4 times normal.
    EXPECT_FLOAT_EQ(eng::Scheduler::shared().timeScale(), 1.4f);
    // The first way out: the scene is replaced directly, with neither a result nor a logout.
    eng::SceneRunner::shared().replace(MainGameController::create());
    game.harness().step(2);
    EXPECT_FLOAT_EQ(eng::Scheduler::shared().timeScale(), 1.0f);
    // Only the engine's time scale is reset. The saved speed stays at 2, so the next battle runs
    // at 1.4 again, as the second entry shows.
    EXPECT_EQ(MainGameModel::sharedMainGameModel()->getBattleSpeed(), 2);

    scene = enterBattle(1);
    ASSERT_NE(scene, nullptr);
    EXPECT_FLOAT_EQ(eng::Scheduler::shared().timeScale(), 1.4f);
    // The second way out: the logout through the alert, which must restore the time scale as well.
    scene->showAlertBox("alert_info_24", scene->getBattleLayer());
    scene->getBattleLayer()->onClickAlertOK();
    game.harness().advance(1.0);
    EXPECT_NE(dynamic_cast<MainMenuController*>(game.harness().runningScene()), nullptr);
    EXPECT_FLOAT_EQ(eng::Scheduler::shared().timeScale(), 1.0f);
}

TEST_F(BattleControllerTest, ABattleDecidedWithoutPlaybackShowsTheResultWithItsLightRays)
{
    BattleController* scene = enterBattle(1);
    ASSERT_NE(scene, nullptr);
    // Marks the battle as playing, so that the check after the post can see the flag being
    // cleared.
    BattleModel::shareBattleModel()->getBattle()->setIsPlaying(true);
    // The length 4 must be given because the text begins with a zero byte; built from the literal
    // alone, the string would end there and be empty.
    eng::Notifications::shared().post(commandName(kCmdBattleResult),
                                      eng::Text::create(std::string("\x00\x01\x00\x00", 4)));
    ResultLayer* result = scene->getResultLayer();
    EXPECT_FALSE(BattleModel::shareBattleModel()->getBattle()->getIsPlaying());
    game.harness().step(2);
    EXPECT_TRUE(result->isVisible());
    EXPECT_TRUE(result->isTouchEnabled());
    // The rays and the fog exclude each other: this result has one light layer and no fog, while a
    // result of 2 shows the fog and adds no light.
    ASSERT_EQ(result->_lightNode->childCount(), 1u);
    auto* light = dynamic_cast<LightLayer*>(result->_lightNode->children().front());
    ASSERT_NE(light, nullptr);
    // The light layer is as wide as the banner and moved left by half of that, which centres it on
    // its node. With a width of 200 the layer lies at -100 and the big ray at 100 inside it, which
    // puts the ray at 0.
    const eng::Size banner = result->_resultBg->contentSize();
    EXPECT_EQ(light->contentSize().width, banner.width);
    EXPECT_FLOAT_EQ(light->positionX(), -banner.width / 2);
    EXPECT_FLOAT_EQ(light->_lightBig->positionX(), banner.width / 2);
    EXPECT_FLOAT_EQ(light->_lightSmall->positionY(), 0);
    EXPECT_FALSE(result->_fogBack->isVisible());
    const auto& calls = eng::Audio::shared().calls();
    // Ensures that the index size() - 2 below can't wrap around on a shorter list.
    ASSERT_GE(calls.size(), 2u);
    // The order matters: the music is paused first, and the result sound is the last call.
    EXPECT_EQ(calls[calls.size() - 2].op, "pauseMusic");
    EXPECT_EQ(calls.back().file, "se05.mp3");
}

TEST_F(BattleControllerTest, ATouchDuringTheBounceEndsTheBattleButLeavesOnlyAfterIt)
{
    BattleController* scene = enterBattle(1);
    ASSERT_NE(scene, nullptr);
    // Gives the player a battle id, so that its clearing on leaving can be seen.
    MainGameModel::sharedMainGameModel()->getPlayer()->setLastBattleId(eng::Text::create("battle-9"));
    scene->showBattleResult(2);
    ResultLayer* result = scene->getResultLayer();
    EXPECT_TRUE(result->_fogBack->isVisible());
    EXPECT_EQ(result->_lightNode->childCount(), 0u);
    game.harness().step();  // the bounce starts: touch on
    BattleModel::shareBattleModel()->setIsPlaying(true);
    // The first touch comes while the bounce still runs: it ends the playing state at once but
    // must not start leaving.
    touchResult();
    EXPECT_FALSE(BattleModel::shareBattleModel()->getIsPlaying());
    EXPECT_FALSE(result->getLeaving());
    // Lets the bounce finish. From then on a touch leaves the screen, which the second one does.
    game.harness().advance(0.5);
    ASSERT_TRUE(result->getAnimationDone());
    touchResult();
    EXPECT_TRUE(result->getLeaving());
    EXPECT_EQ(MainGameModel::sharedMainGameModel()->getPlayer()->getLastBattleId()->str(), "");
    game.harness().advance(1.0);
    auto* main = dynamic_cast<MainGameController*>(game.harness().runningScene());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->getPageId(), 6);
}

TEST_F(BattleControllerTest, ATeachingBattleReportsItsResultAndReturnsToTheTeachingPage)
{
    BattleController* scene = enterBattle(BattleModel::kBattleTypeTeach);
    ASSERT_NE(scene, nullptr);
    GuideModel* guide = GuideModel::sharedGuideModel();
    // The lose flag is set beforehand, so that a won battle has to clear it; the step starts at 1
    // and must move on to 2.
    guide->setIsNextLevel(true);
    guide->setTeachStep(1);
    guide->setIsBattleLose(true);
    scene->showBattleResult(1);
    EXPECT_FALSE(guide->getIsBattleLose());
    EXPECT_EQ(guide->getTeachStep(), 2);
    // The report to the server is checked through the log, where the command appears by its
    // number.
    EXPECT_TRUE(eng::Log::shared().contains("command 246"));
    // Long enough for the bounce to end, so that the single touch below already leaves.
    game.harness().advance(2.0);
    touchResult();
    game.harness().advance(1.0);
    auto* main = dynamic_cast<MainGameController*>(game.harness().runningScene());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->getPageId(), 21);
}

// The counterpart of the won battle: a result of 2 sets the lose flag and leaves the step at 1, so
// the same step is still the current one.
TEST_F(BattleControllerTest, ALostTeachingBattleIsRemembered)
{
    BattleController* scene = enterBattle(BattleModel::kBattleTypeTeach);
    ASSERT_NE(scene, nullptr);
    GuideModel::sharedGuideModel()->setTeachStep(1);
    scene->showBattleResult(2);
    EXPECT_TRUE(GuideModel::sharedGuideModel()->getIsBattleLose());
    EXPECT_EQ(GuideModel::sharedGuideModel()->getTeachStep(), 1);
}

// Columns: battle type, resumed, and which scene and page the result leads to.
struct NextRow {
    std::string name;
    int battleType;
    bool resumed;
    int target;
    // Compared only when the target is the main game scene; the dungeon and tower rows carry a
    // value that is not looked at.
    int page;
};

class ResultNextScene : public ::testing::TestWithParam<NextRow> {
protected:
    eng::test::GameSession game;
};

TEST_P(ResultNextScene, LeadsToTheSceneOfTheBattleType)
{
    const NextRow& row = GetParam();
    BattleModel* model = BattleModel::shareBattleModel();
    model->setBattleType(row.battleType);
    // Starts the battle scene directly, without the transition, since only the way out is tested
    // here. The battle type is already set at this point, as the scene needs it.
    eng::SceneRunner::shared().start(BattleController::create());
    game.harness().step();
    auto* scene = BattleController::sharedBattleController();
    ASSERT_NE(scene, nullptr);
    // Set once the scene is running and before the result is shown, so that the result's choice of
    // the next scene sees it.
    model->setIsResume(row.resumed);
    scene->showBattleResult(1);
    // Waits out the result's entry animation first; a touch during it would not leave the screen.
    game.harness().advance(2.5);
    game.harness().step(game.harness().tap(160, 240));
    game.harness().advance(1.0);
    eng::Scene* next = game.harness().runningScene();
    if (row.target == SceneTarget::kMainGame) {
        auto* main = dynamic_cast<MainGameController*>(next);
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->getPageId(), row.page);
    } else if (row.target == SceneTarget::kDungeon) {
        EXPECT_NE(dynamic_cast<DungeonController*>(next), nullptr);
    } else {
        EXPECT_NE(dynamic_cast<MusouController*>(next), nullptr);
    }
    // Holds for every row: leaving the result clears the flag, so a resumed battle doesn't affect
    // the one after it.
    EXPECT_FALSE(model->getIsResume());
}

// Most types lead to the main game scene and differ in the page alone, such as 10 for friendPk and
// 12 for guildPk. A resumed dungeon battle goes to the same page as a stage, not back to the
// dungeon scene, and both tower types share one scene.
INSTANTIATE_TEST_SUITE_P(Types, ResultNextScene,
                         ::testing::Values(NextRow{"stage", 1, false, 4, 6}, NextRow{"dungeon", 2, false, 6, 6},
                                           NextRow{"resumedDungeon", 10, true, 4, 6},
                                           NextRow{"friendPk", 3, false, 4, 10}, NextRow{"guildPk", 4, false, 4, 12},
                                           NextRow{"soloPk", 5, false, 4, 13}, NextRow{"rob", 6, false, 4, 14},
                                           NextRow{"towerPass", 7, false, 7, 6}, NextRow{"towerOccupy", 8, false, 7, 6},
                                           NextRow{"replay", 9, false, 4, 15}, NextRow{"dld", 12, false, 4, 19},
                                           NextRow{"worldBoss", 13, false, 4, 20}, NextRow{"nanban", 15, false, 4, 26}),
                         eng::test::RowName());

}  // namespace
