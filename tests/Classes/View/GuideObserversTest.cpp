// The tutorial's presses on the screens underneath the overlay: the hub
// puts the overlay up on its steps and works its buttons on "guide" + step,
// the bottom bar works its four buttons and shows its fan, the
// reinforcement popup its OK, and step 69's press draws the bar's fan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/CardGroup/CardGroupLayer.h"
#include "View/GuideLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Home/ChangeReinforceLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Home/TradeLayer.h"
#include "View/Shop/ShopLayer.h"
#include "View/Stage/StageLayer.h"
#include "View/Upgrade/UpgradeMainLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "models/Card.h"
#include "models/CardGroup.h"
#include "models/ConfigDataModel.h"
#include "models/Guide/GuideSceneData.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Stage/Stage.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "scenes/MainGameController.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"
#include "util/ParseUtil.h"

namespace {

// Openings that expect the overlay and openings that expect none are both judged after this many
// frames, so an absent overlay is not merely one looked for too early.
constexpr int kHubEntryFrames = 19;

// Does not derive from a gtest class, so one setup can be mixed into both plain and parameterized
// tests.
class GuideObserverFixture {
protected:
    // The harness and the environment are members, so both are up before this body reaches the
    // shared models. It makes a role that nothing holds back: level 300 is above the locks tried
    // below, the bag has room and the group holds one card. A test lowers just the value it is
    // about.
    GuideObserverFixture()
    {
        eng::SceneRunner::shared().view().setContentScale(2);
        player = MainGameModel::sharedMainGameModel()->getPlayer();
        player->setPlayerId(eng::Text::create("p-1"));
        player->setMaxLevelId(300);
        player->setMaxBagCount(60);
        CardGroup* group = CardGroup::create();
        group->setCardList(eng::List::create());
        group->getCardList()->push(Card::create());
        player->setCardGroup(group);
        guide = GuideModel::sharedGuideModel();
    }
    // The scenes filed by setScene live in the shared config model, not in the fixture, so they
    // are removed here; a later test that expects no guide scene would otherwise find them.
    ~GuideObserverFixture() { ConfigDataModel::shareConfigDataModel()->getGuideSceneDict()->clear(); }

    // What the hub reads while it comes up, such as the guide tag, must be set before this call.
    // Presses are posted after it, when there is a hub to work on.
    void openMain()
    {
        main = MainGameController::create();
        eng::SceneRunner::shared().start(main);
        h.step(kHubEntryFrames);
    }
    static void setScene(int step)
    {
        GuideSceneData* scene = GuideSceneData::create();
        scene->setSceneId(step);
        scene->setTalkList(eng::List::create());
        ConfigDataModel::shareConfigDataModel()->getGuideSceneDict()->set(step, scene);
    }
    // The 0.7 s lets a screen switch started by the press finish, so that current() sees the
    // screen led to and not the one being left.
    void post(const std::string& name)
    {
        eng::Notifications::shared().post(name);
        h.advance(0.7);
    }
    template <class T>
    bool current() const
    {
        // The cast of a null layer is null, so having no current layer counts as not being on the
        // screen.
        return dynamic_cast<T*>(main->getCurLayer()) != nullptr;
    }
    BottomBarLayer* bar() const { return dynamic_cast<BottomBarLayer*>(main->getBottomBarLayer()); }
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag)); }

    // Declared ahead of the environment, so the harness is built first and torn down last.
    eng::test::Harness h;
    eng::test::GameTestEnv env;
    Player* player = nullptr;
    GuideModel* guide = nullptr;
    MainGameController* main = nullptr;
};

// --- the hub opens the overlay -----------------------------------------------

// Columns: the tutorial variant, the guide tag, whether the hub puts the
// overlay up.
struct HubStepRow {
    std::string name;
    int variant;
    int tag;
    bool opens;
};

class HubTutorialSteps : public GuideObserverFixture, public ::testing::TestWithParam<HubStepRow> {};

TEST_P(HubTutorialSteps, OpenTheOverlayOnTheHub)
{
    const HubStepRow& row = GetParam();
    guide->setSuperIOGuild(row.variant);
    guide->setGuideTag(row.tag);
    // A scene is filed for the rows that expect no overlay too, so their refusal comes from the
    // step itself and not from a missing scene.
    setScene(row.tag);
    openMain();
    EXPECT_EQ(dynamic_cast<GuideLayer*>(main->childByTag(992)) != nullptr, row.opens);
}

// With variant 0 the hub takes up steps 1, 14, 61 and 97 but leaves 2 and 7 alone; with variant 1
// it takes up 33 but not 32.
INSTANTIATE_TEST_SUITE_P(Cases, HubTutorialSteps,
                         ::testing::Values(HubStepRow{"firstStep", 0, 1, true}, HubStepRow{"team", 0, 14, true},
                                           HubStepRow{"shop", 0, 61, true}, HubStepRow{"lastTalk", 0, 97, true},
                                           HubStepRow{"chapterStep", 0, 2, false},
                                           HubStepRow{"battleStep", 0, 7, false},
                                           HubStepRow{"secondVariantOwnStep", 1, 33, true},
                                           HubStepRow{"secondVariantNotThisOne", 1, 32, false}),
                         eng::test::RowName());

TEST(HubTutorialStepsTest, NoGuideSceneNoOverlay)
{
    eng::test::Harness h;
    eng::test::GameTestEnv env;
    // Step 1 does open the overlay in the table above, where a scene is filed for it; here none
    // is.
    GuideModel::sharedGuideModel()->setGuideTag(1);
    MainGameController* main = MainGameController::create();
    eng::SceneRunner::shared().start(main);
    h.step(kHubEntryFrames);
    EXPECT_EQ(main->childByTag(992), nullptr);
}

// --- the presses -------------------------------------------------------------

class GuideObserversTest : public GuideObserverFixture, public ::testing::Test {};

TEST_F(GuideObserversTest, TheBattleButtonOpensTheChapterScreenWhenTheChaptersAreHeld)
{
    openMain();
    StageModel::sharedStageModel()->getStageList()->push(Stage::create());
    // A later visit: the first load is over.
    StageModel::sharedStageModel()->setIsFirstInfo(false);
    // The fan is put up first so that its absence after the press shows that the press took it
    // down.
    bar()->drawFan();
    post("guide1");
    EXPECT_TRUE(current<StageLayer>());
    EXPECT_EQ(bar()->childByTag(BottomBarLayer::kFanTag), nullptr);
    EXPECT_EQ(StageModel::sharedStageModel()->getBackBtnType(), 1);
    EXPECT_FALSE(StageModel::sharedStageModel()->getIsFirstInfo());
}

TEST_F(GuideObserversTest, TheBattleButtonWithoutTheChaptersAsksForThemFirst)
{
    openMain();
    post("guide1");
    EXPECT_TRUE(current<HomeLayer>());
    EXPECT_TRUE(StageModel::sharedStageModel()->getIsFirstInfo());
    // The chapter list's answer opens the chapter screen.
    std::string answer;
    ParseUtil::writeShort(answer, 1);
    ParseUtil::writeInt(answer, 1);
    // The length is given, so the two bytes are taken by count.
    answer += std::string("\x05\x01", 2);
    ParseUtil::writeInt(answer, 7);
    eng::Notifications::shared().post(commandName(kCmdStageList), eng::Text::create(answer));
    h.advance(0.7);
    // The first load waits for the dungeons and the first chapter's levels.
    EXPECT_TRUE(current<HomeLayer>());
    // Both answers carry zero counts: their arrival ends the wait, even with nothing in them.
    std::string dungeons;
    ParseUtil::writeShort(dungeons, 0);
    eng::Notifications::shared().post(commandName(kCmdNightmareStageList), eng::Text::create(dungeons));
    std::string levels;
    ParseUtil::writeShort(levels, 0);
    ParseUtil::writeShort(levels, 0);
    ParseUtil::writeInt(levels, 7);
    eng::Notifications::shared().post(commandName(kCmdLevelList), eng::Text::create(levels));
    h.advance(0.7);
    EXPECT_TRUE(current<StageLayer>());
    // The test never picks a chapter, so the current one was chosen by the load itself.
    Stage* chapter = StageModel::sharedStageModel()->getCurStage();
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->getStageId(), 1);
    EXPECT_EQ(chapter->getStageStatus(), 5);
    // The answer holds the values 1, 5, 1 and 7 but no 3, so the star value is not read straight
    // from it.
    EXPECT_EQ(chapter->getStageStar(), 3);
    EXPECT_TRUE(chapter->getHasNewReward());
    EXPECT_EQ(chapter->getCurStageStars(), 7);
}

// Columns: what the role lacks, the alert the battle button shows.
struct BattleCheckRow {
    std::string name;
    bool emptyGroup;
    int bag;
    std::string alertKey;
};

class BattleButtonChecks : public GuideObserverFixture, public ::testing::TestWithParam<BattleCheckRow> {};

TEST_P(BattleButtonChecks, StopTheBattleWithAnAlert)
{
    const BattleCheckRow& row = GetParam();
    if (row.emptyGroup) player->getCardGroup()->getCardList()->clear();
    player->setMaxBagCount(row.bag);
    // With this one card a bag limit of 1 is reached, while a limit of 60 leaves room.
    player->addCard(Card::create());
    // The press that asks for the chapters turns this flag on, as the test before shows. Starting
    // from false, the last check proves that the alert stopped the press before it asked.
    StageModel::sharedStageModel()->setIsFirstInfo(false);
    openMain();
    post("guide1");
    EXPECT_TRUE(current<HomeLayer>());
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), ConfigDataModel::shareConfigDataModel()->getAlertInfo(row.alertKey));
    EXPECT_FALSE(StageModel::sharedStageModel()->getIsFirstInfo());
}

INSTANTIATE_TEST_SUITE_P(Cases, BattleButtonChecks,
                         ::testing::Values(BattleCheckRow{"emptyTeam", true, 60, "alert_info_2"},
                                           BattleCheckRow{"fullBag", false, 1, "alert_info_23"}),
                         eng::test::RowName());

TEST_F(GuideObserversTest, TheShopButtonWaitsForTheTutorialsLevel)
{
    // 103 is the highest level still refused; 104 below is the first that opens the shop.
    player->setMaxLevelId(103);
    openMain();
    post("guide28");
    EXPECT_TRUE(current<HomeLayer>());
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), ConfigDataModel::shareConfigDataModel()->getAlertInfo("alert_info_43"));
    alert()->detach();
    player->setMaxLevelId(104);
    post("guide28");
    EXPECT_TRUE(current<ShopLayer>());
}

TEST_F(GuideObserversTest, TheTeamButtonOpensTheTeamScreenOnceTheGroupsAreHeld)
{
    openMain();
    // With the groups marked as held the press goes straight to the screen; no answer is posted
    // here.
    MainGameModel::sharedMainGameModel()->setIsCardGroupCached(true);
    post("guide9");
    EXPECT_TRUE(current<CardGroupLayer>());
}

// Columns: the press, the highest level, the screen it leads to (or the
// hub with the lock's alert).
struct HubPressRow {
    std::string name;
    std::string press;
    int maxLevel;
    std::string alertKey;
    bool (*leadsTo)(eng::Node*);
};

// Gives every screen class the same signature, so a row can name its expected screen as a plain
// function pointer such as &is<TradeLayer>.
template <class T>
bool is(eng::Node* node)
{
    return dynamic_cast<T*>(node) != nullptr;
}

class HubPresses : public GuideObserverFixture, public ::testing::TestWithParam<HubPressRow> {};

TEST_P(HubPresses, WorkTheHubsButtons)
{
    const HubPressRow& row = GetParam();
    player->setMaxLevelId(row.maxLevel);
    player->setIsMusouLose(true);
    openMain();
    post(row.press);
    EXPECT_TRUE(row.leadsTo(main->getCurLayer()));
    // An empty key means that no alert may be up. These lock texts come from getText, unlike the
    // battle and shop alerts, which are compared through getAlertInfo.
    if (row.alertKey.empty()) {
        EXPECT_EQ(alert(), nullptr);
    } else {
        ASSERT_NE(alert(), nullptr);
        EXPECT_EQ(alert()->infoText(), ConfigDataModel::shareConfigDataModel()->getText(row.alertKey));
    }
}

// The trade rows sit on both sides of the lock: 105 is refused and 106 opens. The tower is refused
// at 205, and the tower test below uses 206 to get through.
INSTANTIATE_TEST_SUITE_P(
    Cases, HubPresses,
    ::testing::Values(HubPressRow{"upgrade", "guide21", 101, "", &is<UpgradeMainLayer>},
                      HubPressRow{"upgradeOfTheSecondVariant", "guide1006", 101, "", &is<UpgradeMainLayer>},
                      HubPressRow{"trade", "guide42", 106, "", &is<TradeLayer>},
                      HubPressRow{"tradeLocked", "guide42", 105, "home_btn_info_4", &is<HomeLayer>},
                      HubPressRow{"techLocked", "guide17", 200, "home_btn_info_5", &is<HomeLayer>},
                      HubPressRow{"towerLocked", "guide49", 205, "home_btn_info_8", &is<HomeLayer>}),
    eng::test::RowName());

TEST_F(GuideObserversTest, TheUpgradePressComesFromTheHub)
{
    openMain();
    // Starts from false so that the press has to set it; the same press on the team screen must
    // clear it instead.
    MainGameModel::sharedMainGameModel()->setIsFromHome(false);
    post("guide21");
    EXPECT_TRUE(MainGameModel::sharedMainGameModel()->getIsFromHome());
}

TEST_F(GuideObserversTest, TheTowerPressClearsTheLostMark)
{
    player->setMaxLevelId(206);
    player->setIsMusouLose(true);
    openMain();
    // Posted without the helper's 0.7 s, because the mark has to be gone as soon as the post
    // returns.
    eng::Notifications::shared().post("guide1007");
    EXPECT_FALSE(player->getIsMusouLose());
}

TEST_F(GuideObserversTest, TheReinforcementPressWorksItsOK)
{
    openMain();
    auto* popup = eng::LayoutReader().readAs<ChangeReinforceLayer>("changeReinforceLayer.ccbi");
    ASSERT_NE(popup, nullptr);
    main->add(popup, 960, 960);
    // Hidden beforehand, so the OK must be what brings the bottom bar back.
    main->setIsBottomWillShow(false);
    post("guide14");
    EXPECT_EQ(main->childByTag(960), nullptr);
    EXPECT_TRUE(main->getIsBottomWillShow());
}

TEST_F(GuideObserversTest, TheBarShowsItsFanAtStep70OnLevel104)
{
    player->setMaxLevelId(104);
    // Set before the hub opens, because the bar decides about its fan while it comes up; no press
    // is posted here.
    guide->setGuideTag(70);
    openMain();
    EXPECT_NE(bar()->childByTag(BottomBarLayer::kFanTag), nullptr);
}

TEST_F(GuideObserversTest, TheBarHasNoFanOtherwise)
{
    player->setMaxLevelId(104);
    // The level stays at 104, so the step alone accounts for the missing fan.
    guide->setGuideTag(71);
    openMain();
    EXPECT_EQ(bar()->childByTag(BottomBarLayer::kFanTag), nullptr);
}

TEST_F(GuideObserversTest, Step69sPressDrawsTheBarsFan)
{
    openMain();
    // Filed only after the hub is up, so the overlay appears through the explicit showGuideLayer
    // call below.
    setScene(69);
    GuideSceneData* scene = ConfigDataModel::shareConfigDataModel()->getGuideScene(69);
    scene->setLevelId(0);
    guide->setGuideTag(69);
    ASSERT_TRUE(main->showGuideLayer());
    EXPECT_EQ(bar()->childByTag(BottomBarLayer::kFanTag), nullptr);
    // A tap on the overlay, not a posted notification: it must both move the tag from 69 to 70 and
    // reach the bar underneath, which had no fan a line earlier.
    h.step(h.tap(260, 77));
    EXPECT_EQ(guide->getGuideTag(), 70);
    EXPECT_NE(bar()->childByTag(BottomBarLayer::kFanTag), nullptr);
}

}  // namespace
