// The dungeon scene as the transition scene builds it (target 6): the
// notice banner on entry, the battle reward of page 6, the friend box and
// the clear information of an emptied dungeon.
#include <gtest/gtest.h>

#include <string>

#include "View/AlertBoxLayer.h"
#include "View/Dungeon/TMXLayer.h"
#include "View/FriendBoxLayer.h"
#include "View/InformLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/SceneRunner.h"
#include "models/GuideModel.h"
#include "models/InformModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/StageModel.h"
#include "scenes/ClearController.h"
#include "scenes/DungeonController.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/DungeonMaps.h"
#include "support/game/GameSession.h"
#include "util/AudioUtil.h"

namespace {

// Runs the dungeon scene in a stepped game session and checks what it lays over the map on entry
// and after the battle reward closes. One fixture reaches the scene as play does, from the main
// scene through the fading transition scene, whose page number decides whether the reward pops up.
// Tests then set the shared stage model, tap the reward away and look among the scene's children
// for the alert or friend box. The banner cases use a second fixture that starts the dungeon scene
// directly, since they depend only on the player, tutorial and notice models.
class DungeonControllerTest : public ::testing::Test {
protected:
    // Readies the dungeon first, because the scene built behind the fade needs it. The one-second
    // advance has to outlast the fade and the hand-over to the target scene; if another scene is
    // running by then, the cast gives null, so callers assert the result before using it. A second
    // call starts over from a new main scene.
    DungeonController* enter(int page)
    {
        maps.readyDungeon();
        eng::SceneRunner::shared().start(MainGameController::create());
        game.harness().step();
        eng::SceneRunner::shared().replaceWithFade(
            ClearController::kFadeSeconds, ClearController::createWithTargetController(SceneTarget::kDungeon, page));
        game.harness().advance(1.0);
        return dynamic_cast<DungeonController*>(game.harness().runningScene());
    }
    void queueNotice()
    {
        InformModel::sharedInformModel()->addInform(eng::Text::create("t"), eng::Text::create("d"), 1);
    }

    // Declaration order matters: the session sets the file search paths when it is built, and the
    // map folder has to go in front of them afterwards.
    eng::test::GameSession game;
    eng::test::DungeonMapFolder maps;
};

// Columns: the role's banner flag, notices queued, the tutorial's flag and
// step, and whether the banner opens.
struct BannerRow {
    std::string name;
    bool quindleSuperIO;
    bool queued;
    int superIOGuild;
    int guideTag;
    bool banner;
};

// Each row gets its own session, so notices queued for one row do not carry over to the next.
class DungeonBanner : public ::testing::TestWithParam<BannerRow> {
protected:
    eng::test::GameSession game;
};

TEST_P(DungeonBanner, OpensOnEntryWhenNoticesWait)
{
    const BannerRow& row = GetParam();
    MainGameModel::sharedMainGameModel()->getPlayer()->setQuindleSuperIO(row.quindleSuperIO);
    if (row.queued) InformModel::sharedInformModel()->addInform(eng::Text::create("t"), eng::Text::create("d"), 1);
    GuideModel::sharedGuideModel()->setSuperIOGuild(row.superIOGuild);
    GuideModel::sharedGuideModel()->setGuideTag(row.guideTag);
    eng::SceneRunner::shared().start(DungeonController::create());
    game.harness().step();
    auto* scene = DungeonController::sharedDungeonController();
    ASSERT_NE(scene, nullptr);
    eng::Node* banner = scene->childByTag(BaseController::kNoticeBannerTag);
    EXPECT_EQ(dynamic_cast<InformLayer*>(banner) != nullptr, row.banner);
    // The banner is legitimately absent in half of the rows, so its layer order is compared only
    // when it exists.
    if (banner != nullptr) EXPECT_EQ(banner->zOrder(), BaseController::kNoticeBannerZ);
    // One rule for both scenes that open the banner on entry: the model's.
    EXPECT_EQ(InformModel::sharedInformModel()->mayShowBanner() && row.queued, row.banner);
    // The queue is not refilled before the scene change. Rows that expect a banner therefore also
    // require that showing it in the dungeon leaves the notice waiting for the main scene.
    eng::SceneRunner::shared().replace(MainGameController::create());
    game.harness().step();
    MainGameController* main = MainGameController::sharedMainGameController();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(dynamic_cast<InformLayer*>(main->childByTag(BaseController::kNoticeBannerTag)) != nullptr, row.banner);
}

// The last three rows pin the tutorial rule: with superIOGuild at 1, step 48 holds the banner back
// and step 49 lets it open, while with superIOGuild at 0 even step 10 does not block it.
INSTANTIATE_TEST_SUITE_P(Entry, DungeonBanner,
                         ::testing::Values(BannerRow{"noticeWaits", true, true, 0, 1, true},
                                           BannerRow{"noQueue", true, false, 0, 1, false},
                                           BannerRow{"flagOff", false, true, 0, 1, false},
                                           BannerRow{"earlyTutorial", true, true, 1, 48, false},
                                           BannerRow{"laterTutorial", true, true, 1, 49, true},
                                           BannerRow{"firstTutorialEarly", true, true, 0, 10, true}),
                         eng::test::RowName());

TEST_F(DungeonControllerTest, Page6ShowsTheBattleRewardAsAPopupAndPage0DoesNot)
{
    DungeonController* scene = enter(ClearController::kBattleRewardPage);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(DungeonController::sharedDungeonController(), scene);
    EXPECT_EQ(AudioUtil::sharedAudioUtil()->getCurBgm()->str(), "bgm3.m4a");
    BattleRewardLayer* reward = nullptr;
    for (eng::Node* child : scene->children()) {
        if (auto* r = dynamic_cast<BattleRewardLayer*>(child)) reward = r;
    }
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->zOrder(), DungeonController::kBattleRewardZ);
    EXPECT_EQ(reward->getShowType(), BattleRewardLayer::kShowDungeon);
    EXPECT_TRUE(reward->_mask->isVisible());

    // Entering again with page 0 shows that the popup comes from the page number and not from the
    // dungeon itself.
    DungeonController* plain = enter(0);
    ASSERT_NE(plain, nullptr);
    for (eng::Node* child : plain->children()) EXPECT_EQ(dynamic_cast<BattleRewardLayer*>(child), nullptr);
}

TEST_F(DungeonControllerTest, ClosingTheRewardOfTheLastEnemyTellsThePlayerTheDungeonIsCleared)
{
    StageModel* stages = StageModel::sharedStageModel();
    stages->setMonsterCount(0);
    stages->setIsNewFb(false);
    maps.readyDungeon(1, true);
    DungeonController* scene = enter(ClearController::kBattleRewardPage);
    ASSERT_NE(scene, nullptr);
    // The tap closes the reward, and only then does the scene look at the enemy count. With none
    // left and the dungeon not new, the clear alert follows.
    game.harness().step(game.harness().tap(10, 10));
    game.harness().advance(0.2);
    auto* alert = dynamic_cast<AlertBoxLayer*>(scene->childByTag(BaseController::kAlertTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->_infoLabel->text(), "The dungeon is cleared!");
    // The status has already changed while the alert is open, before OK is pressed.
    EXPECT_EQ(stages->getCurNightmareStage()->getStageStatus(), NightmareStage::kStatusCleared);
    // Its OK opens the dungeon reward page of the main scene.
    alert->onClickOK(nullptr);
    // Leaving for the main scene takes time as well, so the clock runs on before the running scene
    // is read.
    game.harness().advance(1.5);
    auto* main = dynamic_cast<MainGameController*>(game.harness().runningScene());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->getPageId(), 9);
}

// The box needs both the new-friend flag and a current friend in the model. Opening it clears the
// flag, so the same friend is not announced twice.
TEST_F(DungeonControllerTest, ANewFriendAfterTheRewardGetsTheFriendBox)
{
    StageModel* stages = StageModel::sharedStageModel();
    stages->setIsNewFriend(true);
    stages->setCurFriend(Friend::create());
    DungeonController* scene = enter(ClearController::kBattleRewardPage);
    ASSERT_NE(scene, nullptr);
    game.harness().step(game.harness().tap(10, 10));
    game.harness().advance(0.2);
    FriendBoxLayer* box = nullptr;
    for (eng::Node* child : scene->children()) {
        if (auto* b = dynamic_cast<FriendBoxLayer*>(child)) box = b;
    }
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->zOrder(), DungeonController::kFriendBoxZ);
    EXPECT_FALSE(stages->getIsNewFriend());
    // Lets the opening animation finish: the mask ends at opacity 160 and the content at full
    // size.
    game.harness().advance(0.2);
    EXPECT_EQ(box->_mask->opacity(), 160);
    EXPECT_FLOAT_EQ(box->_contentNode->scale(), 1);
}

// Either condition alone must suppress the alert: first two enemies remain, then none remain but
// the dungeon is new. One check at the end covers both calls, as an alert raised by the first
// would still be attached to the scene.
TEST_F(DungeonControllerTest, EnemiesLeftOrAFreshDungeonShowNoClearInformation)
{
    DungeonController* scene = enter(0);
    ASSERT_NE(scene, nullptr);
    StageModel* stages = StageModel::sharedStageModel();
    stages->setMonsterCount(2);
    scene->showClearInfo();
    stages->setMonsterCount(0);
    stages->setIsNewFb(true);
    scene->showClearInfo();
    EXPECT_EQ(scene->childByTag(BaseController::kAlertTag), nullptr);
    EXPECT_EQ(scene->getMapLayer()->getAlertState(), 0);
}

}  // namespace
