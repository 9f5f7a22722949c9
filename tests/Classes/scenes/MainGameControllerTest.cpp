// The main scene under the stepped clock, with probe screens standing in for
// the screens it opens by name: the page table (which file becomes the
// current screen, the title bar shown or not), the three switch forms, the
// bar state machine, the reward screens and popups, the robbing alert, the
// tutorial picture, the sign-in rule, the event buttons and the hub voice.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Arena/ArenaRuleLayer.h"
#include "View/GuidePicLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Home/ChangeReinforceLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Home/TopBarLayer.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/TitleLayer.h"
#include "engine/audio/Audio.h"
#include "engine/core/Int.h"
#include "engine/core/Log.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/DeviceModel.h"
#include "models/FriendModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/PkModel.h"
#include "models/Player.h"
#include "models/StageModel.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"
#include "tests/Classes/scenes/ScreenProbes.h"

namespace {

using eng::test::ScreenProbes;

// Picks the branch of the switch in PageTable. File is the one value that reads the row's file and
// Reward the one that reads its kind. Reward and FbReward both expect a BattleRewardLayer, but
// FbReward looks at its notice node instead of a kind.
enum class Shows { Hub, File, Reward, FbReward, Nothing };

// Stores a fresh battle record with result 1 for a win or 2 for a loss. It leaves the battle type
// alone, so a test that depends on the type sets it separately. Call it before the scene is built:
// page 26 chooses between the reward and the nanban screen by this result while it opens.
void wonNanban(bool won)
{
    Battle* battle = Battle::create();
    battle->setBattleResult(won ? 1 : 2);
    BattleModel::shareBattleModel()->setBattle(battle);
}

/// The battle a reward page follows.
void wonBattle()
{
    wonNanban(true);
}

// Sets the boss window in the friend model and the server clock in the main model, the two places
// page 20 compares. Both ends count as inside: with a window of 1000 to 2000, the clock at 1000 or
// 2000 passes, while 999 and 2001 fall back to the hub.
void bossWindow(int start, int end, long now)
{
    FriendModel::sharedFriendModel()->setBossStartTime(start);
    FriendModel::sharedFriendModel()->setBossEndTime(end);
    MainGameModel::sharedMainGameModel()->setServerTime(now);
}

class MainSceneTest : public ::testing::Test {
protected:
    // Builds the scene for a page, starts it and runs a single frame. The page's screen is settled
    // by then, but the bars are still sliding in, so a test that moves or measures them advances
    // the clock first. Any model state the page depends on has to be in place before this call.
    MainGameController* open(int page)
    {
        MainGameController* main = MainGameController::createWithPageId(page);
        eng::SceneRunner::shared().start(main);
        h.step();
        return main;
    }

    // Members are built from top to bottom and destroyed in reverse, so the probes go first and
    // the harness outlives both the environment and the probes.
    eng::test::Harness h;
    eng::test::GameTestEnv env;
    ScreenProbes probes;
};

// --- the page table ---------------------------------------------------------

// Columns: page, what becomes the current screen (the hub, the probe of a
// file, the battle reward of a kind, the nightmare reward, nothing yet),
// the file or kind, whether the title bar shows, and the set-up before the
// scene is built.
struct PageRow {
    std::string name;
    int page;
    Shows shows;
    std::string file;
    // Compared with both the battle kind and the show type of the reward screen; rows that expect
    // anything else leave it 0.
    int kind;
    // Whether the title bar is visible one frame after the start, which is the end result when a
    // page shows it and the reward screen then hides it.
    bool title;
    // Runs before the scene exists. An empty function means the page needs no preparation.
    std::function<void()> setUp;
};

// Combines the scene fixture with the row parameter, so each row gets its own harness, environment
// and probes.
class PageTable : public MainSceneTest, public ::testing::WithParamInterface<PageRow> {};

TEST_P(PageTable, EachPageOpensItsScreen)
{
    const PageRow& row = GetParam();
    // Calling an empty std::function throws, and most rows carry none, hence the test before the
    // call.
    if (row.setUp) row.setUp();
    MainGameController* main = open(row.page);
    eng::Node* current = main->getCurLayer();
    switch (row.shows) {
        case Shows::Hub:
            EXPECT_NE(dynamic_cast<HomeLayer*>(current), nullptr);
            break;
        case Shows::File:
            EXPECT_EQ(ScreenProbes::fileOf(current), row.file);
            break;
        case Shows::Reward: {
            auto* reward = dynamic_cast<BattleRewardLayer*>(current);
            ASSERT_NE(reward, nullptr);
            // The two getters carry the same number here: 1 for the stage reward of page 6, 12 for
            // page 19 and 15 for a won battle on page 26.
            EXPECT_EQ(reward->getBattleKind(), row.kind);
            EXPECT_EQ(reward->getShowType(), row.kind);
            break;
        }
        case Shows::FbReward: {
            // No dungeon reward waits: the screen shows its notice instead.
            auto* reward = dynamic_cast<BattleRewardLayer*>(current);
            ASSERT_NE(reward, nullptr);
            ASSERT_NE(reward->_alertNode, nullptr);
            EXPECT_TRUE(reward->_alertNode->isVisible());
            break;
        }
        case Shows::Nothing:
            // The page has no screen of its own at this point, yet the title bar already shows.
            // Page 1 without held card groups and page 20 inside the boss window end up here.
            EXPECT_EQ(current, nullptr);
            break;
    }
    // The parent is checked just for rows that have a screen; the Nothing rows would otherwise
    // dereference null.
    if (current != nullptr) EXPECT_EQ(current->parent(), main);
    ASSERT_NE(main->getTitleLayer(), nullptr);
    EXPECT_EQ(main->getTitleLayer()->isVisible(), row.title);
    // The page id stays the one asked for even when the hub stands in for it, as with 99, -1 or
    // page 20 outside the boss window.
    EXPECT_EQ(main->getPageId(), row.page);
}

// Set-up for the row where page 1 opens the card group screen. Without this flag the same page
// leaves the current screen null.
void cached()
{
    MainGameModel::sharedMainGameModel()->setIsCardGroupCached(true);
}

// Pages 0, 2 and 4 and the unlisted numbers 99 and -1 all lead to the hub. Page 26 splits by the
// battle record: a win gives the reward of kind 15, while a loss and a missing record both give
// the nanban screen.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageTable,
    ::testing::Values(
        PageRow{"hub0", 0, Shows::Hub, "", 0, false, {}}, PageRow{"hub2", 2, Shows::Hub, "", 0, false, {}},
        PageRow{"hub4", 4, Shows::Hub, "", 0, false, {}}, PageRow{"hubUnlisted", 99, Shows::Hub, "", 0, false, {}},
        PageRow{"hubNegative", -1, Shows::Hub, "", 0, false, {}},
        PageRow{"cardGroupsHeld", 1, Shows::File, "cardGroupLayer.ccbi", 0, true, cached},
        PageRow{"cardGroupsNotHeld", 1, Shows::Nothing, "", 0, true, {}},
        PageRow{"shop", 3, Shows::File, "shopLayer.ccbi", 0, true, {}},
        PageRow{"upgrade", 5, Shows::File, "upgradeMainLayer.ccbi", 0, true, {}},
        PageRow{"stageReward", 6, Shows::Reward, "", 1, false, wonBattle},
        PageRow{"nightmareStages", 7, Shows::File, "nightmareStageLayer.ccbi", 0, true, {}},
        PageRow{"settings", 8, Shows::File, "configLayer.ccbi", 0, true, {}},
        PageRow{"nightmareReward", 9, Shows::FbReward, "", 0, false, {}},
        PageRow{"friends", 10, Shows::File, "myFriendsLayer.ccbi", 0, true, {}},
        PageRow{"cardDraw", 11, Shows::File, "shopCardLayer.ccbi", 0, true, {}},
        PageRow{"guildMembers", 12, Shows::File, "guildMemberLayer.ccbi", 0, true, {}},
        PageRow{"pkSolo", 13, Shows::File, "pkSoloLayer.ccbi", 0, true, {}},
        PageRow{"pkRob", 14, Shows::File, "pkRobLayer.ccbi", 0, true, {}},
        PageRow{"pvpReports", 15, Shows::File, "pvpReportLayer.ccbi", 0, true, {}},
        PageRow{"towerList", 16, Shows::File, "musouListLayer.ccbi", 0, true, {}},
        PageRow{"towerPlayer", 17, Shows::File, "musouPlayerLayer.ccbi", 0, true, {}},
        PageRow{"stageEvents", 18, Shows::File, "stageActiveLayer.ccbi", 0, true, {}},
        // The reward screen hides the title bar the page showed.
        PageRow{"dldReward", 19, Shows::Reward, "", 12, false, wonBattle},
        PageRow{"bossOutsideItsWindow", 20, Shows::Hub, "", 0, false, [] { bossWindow(1000, 2000, 2001); }},
        PageRow{"bossAtItsStart", 20, Shows::Nothing, "", 0, true, [] { bossWindow(1000, 2000, 1000); }},
        PageRow{"bossAtItsEnd", 20, Shows::Nothing, "", 0, true, [] { bossWindow(1000, 2000, 2000); }},
        PageRow{"bossBeforeItsWindow", 20, Shows::Hub, "", 0, false, [] { bossWindow(1000, 2000, 999); }},
        PageRow{"teaching", 21, Shows::File, "teachLayer.ccbi", 0, true, {}},
        PageRow{"trade", 22, Shows::File, "tradeLayer.ccbi", 0, true, {}},
        PageRow{"goldShop", 23, Shows::File, "shopGoldLayer.ccbi", 0, true, {}},
        PageRow{"mysteryShop", 24, Shows::File, "mysteryShopLayer.ccbi", 0, true, {}},
        PageRow{"allRewards", 25, Shows::File, "allRewardLayer.ccbi", 0, true, {}},
        PageRow{"nanbanWon", 26, Shows::Reward, "", 15, false, [] { wonNanban(true); }},
        PageRow{"nanbanLost", 26, Shows::File, "nanbanLayer.ccbi", 0, true, [] { wonNanban(false); }},
        PageRow{"nanbanWithoutABattle", 26, Shows::File, "nanbanLayer.ccbi", 0, true, {}}),
    eng::test::RowName());

// --- reward pages with nothing to show -------------------------------------------

// Columns: the page, the battle state before the scene is built (no battle
// record, or a won or lost one of a type; the campaign's current stage,
// level and dungeon removed), the place labels the page shows, and the
// file the page's tap leads to (empty: the hub).
struct EmptyRewardRow {
    std::string name;
    int page;
    // Otherwise 1 for a won battle and 2 for a lost one, the same numbers the battle record itself
    // uses.
    int result;  // -1: no battle record held
    // Set in every row, even without a battle record, and it may disagree with the page: the stale
    // row opens page 26 with type 1.
    int battleType;
    // Expected bracketed labels in the order of the reward node's children; an empty list means
    // that none may appear.
    std::vector<std::string> places;
    std::string leadsTo;
};

class EmptyRewardPages : public MainSceneTest, public ::testing::WithParamInterface<EmptyRewardRow> {};

TEST_P(EmptyRewardPages, ShowWhatIsKnownAndLeaveByTheirRoad)
{
    const EmptyRewardRow& row = GetParam();
    BattleModel* battles = BattleModel::shareBattleModel();
    if (row.result < 0) {
        // Clears the record explicitly, so the page really meets a null battle and not one left in
        // the shared model.
        battles->setBattle(nullptr);
    } else {
        // The row's number makes a round trip: 1 becomes true and is stored as 1, while 2 becomes
        // false and is stored as 2.
        wonNanban(row.result == 1);
    }
    battles->setBattleType(row.battleType);
    StageModel* stages = StageModel::sharedStageModel();
    // With stage, level and dungeon gone, the page can take no place name from the models.
    stages->setCurStage(nullptr);
    stages->setCurLevel(nullptr);
    stages->setCurNightmareStage(nullptr);
    // These saved names are what the page falls back to, shown in brackets. Type 1 without a
    // battle shows both the stage and the level, types 12 and 2 show the stage alone, and page 26
    // shows neither. They must be saved before the page is opened.
    eng::Settings::shared().setString("cur_stage_name", "Red Cliffs");
    eng::Settings::shared().setString("cur_level_name", "Fire Ships");

    MainGameController* main = open(row.page);
    auto* reward = dynamic_cast<BattleRewardLayer*>(main->getCurLayer());
    ASSERT_NE(reward, nullptr);
    std::vector<std::string> places;
    for (eng::Node* child : reward->_rewardNode->children()) {
        auto* label = dynamic_cast<eng::TextLabel*>(child);
        // Searching backwards from position 0 can match at the very start only, so this is a
        // prefix test. It picks the place labels out of the other texts on the reward node.
        if (label != nullptr && label->text().rfind('[', 0) == 0) places.push_back(label->text());
    }
    EXPECT_EQ(places, row.places);
    // A missing battle is reported in the log while the page still opens, so the log line is what
    // proves that this path was taken.
    if (row.result < 0) EXPECT_TRUE(eng::Log::shared().contains("BattleRewardLayer: no battle is held"));

    h.advance(0.5);
    // The tap is what leaves the page. The 0.7 s after it let the change of screen finish before
    // the current screen is read again; reading at once could still give the reward.
    h.step(h.tap(10, 10));
    h.advance(0.7);
    eng::Node* next = main->getCurLayer();
    if (row.leadsTo.empty()) {
        EXPECT_NE(dynamic_cast<HomeLayer*>(next), nullptr);
    } else {
        EXPECT_EQ(ScreenProbes::fileOf(next), row.leadsTo);
    }
}

// The third row shows that page 26 outweighs a leftover battle type: type 1 would print two places
// and lead to the hub, but the page prints none and leads to the nanban screen. The last row has a
// lost battle of type 2 whose dungeon is null, and it still finds its way to the hub.
INSTANTIATE_TEST_SUITE_P(
    Pages, EmptyRewardPages,
    ::testing::Values(EmptyRewardRow{"stageWithoutABattle", 6, -1, 1, {"[Red Cliffs]", "[Fire Ships]"}, ""},
                      EmptyRewardRow{"dldWithoutABattle", 19, -1, 12, {"[Red Cliffs]"}, "dLDLayer.ccbi"},
                      EmptyRewardRow{"nanbanWonAfterAStaleStageBattle", 26, 1, 1, {}, "nanbanLayer.ccbi"},
                      EmptyRewardRow{"stageLostInADungeonThatIsGone", 6, 2, 2, {"[Red Cliffs]"}, ""}),
    eng::test::RowName());

TEST_F(MainSceneTest, TheCardDrawPageOpensShopTwo)
{
    // Opening the page has a side effect beyond its screen, which the page table does not look at:
    // it selects the shop the draw screen works with.
    open(MainGameController::kPageLuckydraw);
    EXPECT_EQ(MainGameModel::sharedMainGameModel()->getShopId(), 2);
}

TEST_F(MainSceneTest, TheTeachingPageSendsTheBottomBarAwayAtOnce)
{
    MainGameController* main = open(MainGameController::kPageTeach);
    EXPECT_EQ(main->getBottomBarState(), MainGameController::kBarHidden);
    EXPECT_FALSE(main->getIsBottomWillShow());
    ASSERT_NE(main->getBottomBarLayer(), nullptr);
    // After a single frame a sliding bar would still be on its way, so finding it at -110 already
    // shows that it was placed there and not animated.
    EXPECT_EQ(main->getBottomBarLayer()->positionY(), -110);
    // Half a second outlasts the bars' entry slide, so a slide that was still pending would have
    // brought the bar back by now.
    h.advance(0.5);
    EXPECT_EQ(main->getBottomBarLayer()->positionY(), -110);
}

// --- building the scene -------------------------------------------------------

TEST_F(MainSceneTest, TheBuildPutsBarsTitleAndBackgroundInPlaceAndStartsTheMusic)
{
    MainGameController* main = open(0);
    EXPECT_EQ(MainGameController::sharedMainGameController(), main);
    EXPECT_EQ(eng::SceneRunner::shared().projection(), eng::Projection::Default3D);
    ASSERT_NE(main->getTopBarLayer(), nullptr);
    ASSERT_NE(main->getBottomBarLayer(), nullptr);
    EXPECT_EQ(main->getTopBarLayer()->zOrder(), BaseController::kBarsZ);
    EXPECT_EQ(main->getBottomBarLayer()->zOrder(), BaseController::kBarsZ);
    EXPECT_EQ(main->getTitleLayer()->zOrder(), BaseController::kTitleBarZ);
    EXPECT_FALSE(main->getTitleLayer()->isVisible());
    EXPECT_EQ(main->getCurLayer()->zOrder(), BaseController::kContentZ);
    bool music = false;
    // The build may record other audio calls before or after the music, so one match anywhere in
    // the list is enough.
    for (const eng::AudioCall& call : eng::Audio::shared().calls())
        music = music || (call.op == "playMusic" && call.file == "bgm1.m4a");
    EXPECT_TRUE(music);
    EXPECT_TRUE(eng::Log::shared().contains("command 250"));  // the technology list asked for
    // The states change when a slide starts, not when it ends: both bars count as shown here while
    // their positions are still outside the window. Code that needs a bar at rest has to look at
    // the position or wait.
    EXPECT_EQ(main->getBottomBarState(), MainGameController::kBarShown);
    EXPECT_EQ(main->getTopBarState(), MainGameController::kBarShown);
    // The bars slide in from outside the window.
    EXPECT_GT(main->getTopBarLayer()->positionY(), 0);
    EXPECT_LT(main->getBottomBarLayer()->positionY(), 0);
    // The entry slide is over after 0.3 s, and the bars then rest at exactly the origin.
    h.advance(0.3);
    EXPECT_EQ(main->getTopBarLayer()->position(), eng::Point(0, 0));
    EXPECT_EQ(main->getBottomBarLayer()->position(), eng::Point(0, 0));
}

TEST_F(MainSceneTest, TheBuildShowsTheOfferAndTheNewHubButtons)
{
    MainGameModel::sharedMainGameModel()->setIsNewSuperItem(true);
    // A second, independent reason for a preview: a button number waiting in the list, next to the
    // offer flag above.
    StageModel::sharedStageModel()->getHomeNewBtnList()->push(eng::Int::create(3));
    MainGameController* main = open(0);
    // The build uses the flag up, so the next build of the scene does not show the same offer
    // again.
    EXPECT_FALSE(MainGameModel::sharedMainGameModel()->getIsNewSuperItem());
    int previews = 0;
    for (eng::Node* child : main->children()) {
        // Both previews carry the same tag and a lookup by tag returns a single node, so the
        // children are counted by hand: one for the offer and one for button 3.
        if (dynamic_cast<PreviewInfoLayer*>(child) != nullptr && child->tag() == BaseController::kAlertTag) ++previews;
    }
    EXPECT_EQ(previews, 2);
}

TEST_F(MainSceneTest, TheLiveSceneIsForgottenWhenItGoes)
{
    open(0);
    // Any other scene will do as the replacement. After the step the accessor must give null and
    // not a pointer to the scene that is gone.
    eng::SceneRunner::shared().replace(eng::make<BaseController>());
    h.step();
    EXPECT_EQ(MainGameController::sharedMainGameController(), nullptr);
}

// --- switch forms -------------------------------------------------------------

TEST_F(MainSceneTest, FormASwitchesTheCurrentScreenAndShowsTheTitleBar)
{
    MainGameController* main = open(0);
    h.advance(0.35);  // the hub's entry
    eng::Node* hub = main->getCurLayer();
    main->changeLayerToShop();
    // This form of switch is delayed: right after the call the old screen is still current. The
    // new one takes over within 0.35 s, and the title bar is checked another 0.35 s later, when
    // the new screen has arrived.
    EXPECT_EQ(main->getCurLayer(), hub);
    h.advance(0.35);
    EXPECT_EQ(ScreenProbes::fileOf(main->getCurLayer()), "shopLayer.ccbi");
    h.advance(0.35);
    EXPECT_TRUE(main->getTitleLayer()->isVisible());
}

TEST_F(MainSceneTest, FormBDoesNothingWithoutACurrentScreen)
{
    // A clock of 50 inside a window of 0 to 100 is the way to get a running scene that has no
    // current screen.
    bossWindow(0, 100, 50);
    MainGameController* main = open(MainGameController::kPageWorldBoss);
    ASSERT_EQ(main->getCurLayer(), nullptr);
    main->changeLayerToSocial();
    main->changeLayerToHome();
    main->changeLayerToBattleReady();
    // Waiting past the length of a switch rules out that one of the three calls merely started
    // late.
    h.advance(0.5);
    EXPECT_EQ(main->getCurLayer(), nullptr);
    // Form A reads the screen directly then.
    main->changeLayerToWorldBoss();
    EXPECT_EQ(ScreenProbes::fileOf(main->getCurLayer()), "worldBossMainLayer.ccbi");
}

TEST_F(MainSceneTest, FormCReplacesTheCurrentScreenAtOnce)
{
    MainGameController* main = open(0);
    // The scene lets go of the hub during the switch. This reference keeps it alive, so that its
    // parent can still be asked for afterwards.
    eng::Ref<eng::Node> hub(main->getCurLayer());
    main->changeLayerToSwitch();
    // No time passes between the call and these checks, which is what sets this form apart from
    // the delayed one.
    EXPECT_EQ(ScreenProbes::fileOf(main->getCurLayer()), "configLayer.ccbi");
    EXPECT_EQ(hub->parent(), nullptr);
    EXPECT_TRUE(main->getTitleLayer()->isVisible());
}

TEST_F(MainSceneTest, TheNightmareStagesWithTheTitleShownByTheNextRefresh)
{
    MainGameController* main = open(0);
    h.advance(0.35);
    main->changeLayerToFbWithShowTitle();
    // The wish and the actual state are separate: the title bar is marked to be shown but stays
    // invisible until its next refresh applies the mark.
    EXPECT_FALSE(main->getTitleLayer()->isVisible());
    EXPECT_TRUE(main->getTitleLayer()->getIsLayerVisible());
}

TEST_F(MainSceneTest, ThePremiumDrawResultSendsBothBarsAwayAndHidesTheTitle)
{
    MainGameController* main = open(0);
    h.advance(0.35);
    main->showLuckyDraw();
    // Both states are hidden immediately, while the positions below are read after 0.7 s, when the
    // slides have ended. Up is positive, so the top bar leaves to 100 and the bottom bar to -110.
    EXPECT_EQ(main->getBottomBarState(), MainGameController::kBarHidden);
    EXPECT_EQ(main->getTopBarState(), MainGameController::kBarHidden);
    h.advance(0.7);
    EXPECT_EQ(ScreenProbes::fileOf(main->getCurLayer()), "cardLuckydrawLayer.ccbi");
    EXPECT_FALSE(main->getTitleLayer()->isVisible());
    EXPECT_EQ(main->getTopBarLayer()->position(), eng::Point(0, 100));
    EXPECT_EQ(main->getBottomBarLayer()->position(), eng::Point(0, -110));
}

// --- the bars -------------------------------------------------------------------

enum class BarOp { Down, Up, TopUp, TopDown, BottomMayShow, TopMayShow, Switch };

// Columns: the operations in order (each after the previous slide ended),
// then the bars' states and positions.
struct BarRow {
    std::string name;
    std::vector<BarOp> ops;
    // In the rows 1 stands for a shown bar and 2 for a hidden one, for the bottom and the top bar
    // alike.
    int bottomState;
    // Resting height: 0 when shown, -110 when away. The comparison is exact, so the slide must
    // have ended.
    float bottomY;
    int topState;
    float topY;
};

class BarTable : public MainSceneTest, public ::testing::WithParamInterface<BarRow> {};

TEST_P(BarTable, BarsComeBackOnlyWhenTheirFlagAllowsIt)
{
    MainGameController* main = open(0);
    // Lets the entry slide finish, so that the first operation starts from bars at rest.
    h.advance(0.35);
    for (BarOp op : GetParam().ops) {
        switch (op) {
            case BarOp::Down:
                main->moveBottomDown();
                break;
            case BarOp::Up:
                main->moveBottomUp();
                break;
            case BarOp::TopUp:
                main->moveTopUp();
                break;
            case BarOp::TopDown:
                main->moveTopDown();
                break;
            case BarOp::BottomMayShow:
                // Sets the permission without moving anything; the bar returns with a later move
                // or switch.
                main->setIsBottomWillShow(true);
                break;
            case BarOp::TopMayShow:
                main->setIsTopWillShow(true);
                break;
            case BarOp::Switch:
                main->changeLayerToShop();
                h.advance(0.35);  // the switch, then the bars' slide back
                break;
        }
        // Gives each operation time to end before the next one. A switch gets 0.7 s in total, as
        // the bars slide back after the screen has changed.
        h.advance(0.35);
    }
    const BarRow& row = GetParam();
    EXPECT_EQ(main->getBottomBarState(), row.bottomState);
    EXPECT_EQ(main->getBottomBarLayer()->positionY(), row.bottomY);
    EXPECT_EQ(main->getTopBarState(), row.topState);
    EXPECT_EQ(main->getTopBarLayer()->positionY(), row.topY);
}

using B = BarOp;
// The two bars differ on a switch. After Down and Switch the bottom bar is back at 0 without any
// flag set by the test, because the switch itself allows it. After TopUp and Switch the top bar
// remains at 100, and it returns only if TopMayShow came in between.
INSTANTIATE_TEST_SUITE_P(
    Rows, BarTable,
    ::testing::Values(BarRow{"downSlidesAway", {B::Down}, 2, -110, 1, 0},
                      BarRow{"upAfterDownWithoutASwitchStaysAway", {B::Down, B::Up}, 2, -110, 1, 0},
                      BarRow{"upWithTheFlagComesBack", {B::Down, B::BottomMayShow, B::Up}, 1, 0, 1, 0},
                      BarRow{"upWhileShownDoesNothing", {B::BottomMayShow, B::Up}, 1, 0, 1, 0},
                      BarRow{"aSwitchBringsTheBottomBarBack", {B::Down, B::Switch}, 1, 0, 1, 0},
                      BarRow{"topUpSlidesAway", {B::TopUp}, 1, 0, 2, 100},
                      BarRow{"topDownWithoutTheFlagStaysAway", {B::TopUp, B::TopDown}, 1, 0, 2, 100},
                      BarRow{"topDownWithTheFlagComesBack", {B::TopUp, B::TopMayShow, B::TopDown}, 1, 0, 1, 0},
                      BarRow{"aSwitchLeavesTheTopBarAwayWithoutItsFlag", {B::TopUp, B::Switch}, 1, 0, 2, 100},
                      BarRow{
                          "aSwitchBringsTheTopBarBackWithItsFlag", {B::TopUp, B::TopMayShow, B::Switch}, 1, 0, 1, 0}),
    eng::test::RowName());

TEST_F(MainSceneTest, DownClearsTheFlagSoASecondDownIsIgnored)
{
    MainGameController* main = open(0);
    // Set by hand so that the next check proves that moving down is what clears it.
    main->setIsBottomWillShow(true);
    main->moveBottomDown();
    EXPECT_FALSE(main->getIsBottomWillShow());
    // No time passes between the two calls, so the first slide is still running and a second one
    // would raise this count.
    const std::size_t running = h.runningActions(main->getBottomBarLayer()).size();
    main->moveBottomDown();
    EXPECT_EQ(h.runningActions(main->getBottomBarLayer()).size(), running);
}

// --- reward screens and popups --------------------------------------------------

TEST_F(MainSceneTest, RewardScreensReplaceTheCurrentScreenAndSendTheBottomBarAway)
{
    MainGameController* main = open(0);
    // The hub page hides the title bar, so it is shown by hand here; otherwise the check that the
    // reward hides it would prove nothing.
    main->getTitleLayer()->setVisible(true);
    eng::List* rewards = eng::List::create();
    main->changeLayerToReward(rewards);
    auto* reward = dynamic_cast<BattleRewardLayer*>(main->getCurLayer());
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getShowType(), BattleRewardLayer::kShowExplore);
    EXPECT_EQ(reward->zOrder(), BaseController::kContentZ);
    EXPECT_FALSE(main->getTitleLayer()->isVisible());
    EXPECT_EQ(main->getBottomBarState(), MainGameController::kBarHidden);
    int screens = 0;
    // Counts hub screens among the scene's children, to show that the old screen was removed and
    // not just covered.
    for (eng::Node* child : main->children()) screens += dynamic_cast<HomeLayer*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(screens, 0);

    main->changeLayerToFbReward();
    // The dungeon reward marks the title bar to be shown, unlike the reward before it, which hid
    // it.
    EXPECT_TRUE(main->getTitleLayer()->getIsLayerVisible());
    EXPECT_NE(dynamic_cast<BattleRewardLayer*>(main->getCurLayer()), nullptr);
    EXPECT_NE(main->getCurLayer(), reward);
}

// Columns: the popup operation and the title key of its heading (none:
// the caller's "Gift").
struct PopupRow {
    std::string name;
    // A callable instead of a member pointer, because one of the popup methods takes a heading as
    // an extra argument.
    std::function<void(MainGameController*, eng::List*)> open;
    const char* titleKey;
};

class RewardPopupTable : public MainSceneTest, public ::testing::WithParamInterface<PopupRow> {};

TEST_P(RewardPopupTable, APopupStacksOverTheScreenWithItsRewards)
{
    const PopupRow& row = GetParam();
    MainGameController* main = open(0);
    eng::Node* hub = main->getCurLayer();
    eng::List* rewards = eng::List::create();
    row.open(main, rewards);
    // Opened twice on purpose: the second popup must join the first and not replace it, which the
    // count of two checks at the end.
    row.open(main, rewards);
    int popups = 0;
    for (eng::Node* child : main->children()) {
        auto* popup = dynamic_cast<BattleRewardLayer*>(child);
        // The bars, the title bar and the hub are children of the scene too and are passed over.
        if (popup == nullptr) continue;
        ++popups;
        EXPECT_EQ(popup->tag(), BaseController::kRewardPopupTag);
        EXPECT_EQ(popup->zOrder(), BaseController::kRewardPopupZ);
        EXPECT_EQ(popup->getShowType(), BattleRewardLayer::kShowPopup);
        ASSERT_NE(popup->_titleLabel1, nullptr);
        const std::string title =
            row.titleKey != nullptr ? ConfigDataModel::shareConfigDataModel()->getText(row.titleKey) : "Gift";
        EXPECT_EQ(popup->_titleLabel1->text(), title);
    }
    EXPECT_EQ(popups, 2);
    // A popup never becomes the current screen, so later switches still act on the hub beneath it.
    EXPECT_EQ(main->getCurLayer(), hub);
}

// The mystery popup borrows the shop's own title key, while the other keyed popups use a reward
// title.
INSTANTIATE_TEST_SUITE_P(
    Popups, RewardPopupTable,
    ::testing::Values(
        PopupRow{"stage", [](MainGameController* m, eng::List* r) { m->showStageReward(r); }, "title_reward_stage"},
        PopupRow{"signIn", [](MainGameController* m, eng::List* r) { m->showSignReward(r); }, "title_reward_sign"},
        PopupRow{"vip", [](MainGameController* m, eng::List* r) { m->showVipReward(r); }, "title_reward_vip"},
        PopupRow{"treasure", [](MainGameController* m, eng::List* r) { m->showTreasureReward(r); },
                 "title_reward_treasure"},
        PopupRow{"mystery", [](MainGameController* m, eng::List* r) { m->showMysteryReward(r); }, "title_mystery_shop"},
        PopupRow{"ownHeading",
                 [](MainGameController* m, eng::List* r) { m->showDIYNameReward(r, eng::Text::create("Gift")); },
                 nullptr}),
    eng::test::RowName());

TEST_F(MainSceneTest, TheReinforcementChoiceAndTheArenaRulesOpenOverTheScreen)
{
    MainGameController* main = open(0);
    main->showReinforce();
    auto* choice = dynamic_cast<ChangeReinforceLayer*>(main->childByTag(BaseController::kReinforceTag));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->zOrder(), BaseController::kReinforceZ);
    // Both layers use the same tag. Without this removal the lookup below could return the
    // reinforcement layer, and the cast would give null.
    main->removeByTag(BaseController::kReinforceTag);
    main->showArenaRules();
    auto* rules = dynamic_cast<ArenaRuleLayer*>(main->childByTag(BaseController::kReinforceTag));
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->zOrder(), BaseController::kReinforceZ);
}

TEST_F(MainSceneTest, TheRobbingAlertShowsWhatWasGained)
{
    PkModel* pk = PkModel::sharedPkModel();
    // The gain is the current value less the last one: 350 - 100 = 250 coins and 4 - 4 = 0 chips.
    // One positive gain is enough for the alert, and the other is then reported as 0.
    pk->setMyLastCoin(100);
    pk->setMyCoin(350);
    pk->setMyLastChips(4);
    pk->setMyChips(4);
    MainGameController* main = open(MainGameController::kPageHome);
    main->changeLayerToPkRob();
    auto* alert = dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->infoText(), "Your robbing brought in 250 coins and 0 chips.");
    // With no delegate set, closing the alert calls nobody back.
    EXPECT_EQ(alert->getDelegate(), nullptr);
}

TEST_F(MainSceneTest, TheRobbingAlertStaysAwayWhenNothingGrew)
{
    PkModel* pk = PkModel::sharedPkModel();
    pk->setMyLastCoin(100);
    pk->setMyCoin(100);
    // Chips fall from 9 to 3 while coins stay at 100. A loss is no gain, so the alert must not
    // appear with a negative number. This test reaches the screen through the page, the one before
    // it through a switch.
    pk->setMyLastChips(9);
    pk->setMyChips(3);
    MainGameController* main = open(MainGameController::kPagePkRob);
    EXPECT_EQ(main->childByTag(BaseController::kAlertTag), nullptr);
    EXPECT_EQ(ScreenProbes::fileOf(main->getCurLayer()), "pkRobLayer.ccbi");
}

TEST_F(MainSceneTest, ATutorialPictureShowsOnlyUntilItWasSeen)
{
    MainGameController* main = open(0);
    main->showGuidePic(8);
    auto* picture = dynamic_cast<GuidePicLayer*>(main->children().back());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->zOrder(), BaseController::kGuideZ);
    EXPECT_EQ(picture->getType(), 8);
    // The picture counts as seen from the moment it is shown, not when the player closes it.
    EXPECT_TRUE(GuideModel::sharedGuideModel()->getIsGuidePic8());
    const std::size_t children = main->childCount();
    // None of these three calls may add a child: picture 8 was just seen, and the numbers 0 and 16
    // have no picture to show.
    main->showGuidePic(8);
    main->showGuidePic(0);
    main->showGuidePic(16);
    EXPECT_EQ(main->childCount(), children);
}

TEST_F(MainSceneTest, TheSignInWaitsWhileTheTutorialOverlayIsUpUnlessTheGuideAllowsIt)
{
    MainGameController* main = open(0);
    // A bare node with the guide tag is enough to play the overlay, as the sign-in rule looks for
    // the tag.
    main->add(eng::Node::create(), BaseController::kGuideZ, BaseController::kGuideTag);
    main->showSignin();
    EXPECT_EQ(main->childByTag(BaseController::kSignPopupTag), nullptr);
    // The overlay is still up, so it is the flag alone that lets the second call through.
    GuideModel::sharedGuideModel()->setWillShowSign(true);
    main->showSignin();
    eng::Node* signin = main->childByTag(BaseController::kSignPopupTag);
    ASSERT_NE(signin, nullptr);
    EXPECT_EQ(signin->zOrder(), BaseController::kSignPopupZ);
    EXPECT_EQ(ScreenProbes::fileOf(signin), "signinLayer.ccbi");
}

TEST_F(MainSceneTest, TheEventButtonsSitOnTheTitleNodeLowerOnTheTallDevice)
{
    MainGameController* main = open(0);
    main->addTitleBtn();
    eng::Node* row = main->getTitleLayer()->getTitleNode()->childByTag(BaseController::kEventButtonsTag);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->zOrder(), BaseController::kEventButtonsZ);
    EXPECT_EQ(row->position(), eng::Point(-40, -135));
    // Takes the first row away, so that the next lookup by tag can find only the new one.
    main->getTitleLayer()->getTitleNode()->removeByTag(BaseController::kEventButtonsTag);
    // The device is read when the buttons are added, so changing it in a running scene takes
    // effect: the row sits 23 lower, at -158 instead of -135.
    DeviceModel::sharedDeviceModel()->setDeviceId(2);
    main->addTitleBtn();
    EXPECT_EQ(main->getTitleLayer()->getTitleNode()->childByTag(BaseController::kEventButtonsTag)->position(),
              eng::Point(-40, -158));
}

TEST_F(MainSceneTest, TheHubVoiceSaysItsFirstLineOnceThenARandomOne)
{
    MainGameController* main = open(0);
    // Drops what the build of the scene recorded, so that just the voice calls are left to count.
    eng::Audio::shared().clearCalls();
    main->playHomtBtnSound(3);
    main->playHomtBtnSound(3);
    main->playHomtBtnSound(3);
    std::vector<std::string> played;
    for (const eng::AudioCall& call : eng::Audio::shared().calls()) {
        if (call.op == "playSound") played.push_back(call.file);
    }
    // Stops the test here if a line is missing, since the code below indexes all three.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0], "homeBtn_3_first.mp3");
    // Accepts the numbers 0 to 14 without leading zeros. The later lines are random, so the test
    // can pin down their range but not the exact file; the first line's name does not fit the
    // pattern.
    const std::regex line("homeBtn_3_([0-9]|1[0-4])\\.mp3");
    EXPECT_TRUE(std::regex_match(played[1], line)) << played[1];
    EXPECT_TRUE(std::regex_match(played[2], line)) << played[2];
    // The default is false, so true means that the key was really written. This is how the first
    // line is remembered as already said, under a key that ends in the button's number.
    EXPECT_TRUE(eng::Settings::shared().getBool("sound_Key_3", false));
}

TEST_F(MainSceneTest, TheHubVoiceIsSilentWithEffectsOff)
{
    // Stored before the scene is built, so the setting holds from the start.
    eng::Settings::shared().setBool("sound_effect_selected", false);
    MainGameController* main = open(0);
    eng::Audio::shared().clearCalls();
    main->playHomtBtnSound(1);
    // Other kinds of audio calls are allowed, and an empty list passes as well.
    for (const eng::AudioCall& call : eng::Audio::shared().calls()) EXPECT_NE(call.op, "playSound");
}

}  // namespace
