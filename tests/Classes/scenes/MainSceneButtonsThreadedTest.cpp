// The ways into the main scene's screens that are not pages, in a session
// logged in against the fake game server: the bottom bar's buttons pressed
// with real touches, the settings entry of the teaching battles, and a
// reinforcement card head that opens the reinforcement choice.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "View/Card/CardHeadNode.h"
#include "View/Config/ConfigLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Home/ChangeReinforceLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/TypeName.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/Menu.h"
#include "engine/ui/PictureItem.h"
#include "models/Card.h"
#include "models/CardGroup.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Stage/Stage.h"
#include "models/StageModel.h"
#include "scenes/BaseController.h"
#include "scenes/ClearController.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"

namespace {

// Takes the dynamic type through typeid(*node), so a pointer typed as eng::Node gives the concrete
// class, such as "ShopLayer". Null gives an empty string; without that branch typeid would throw
// std::bad_typeid.
std::string screenClass(const eng::Node* node)
{
    return node != nullptr ? eng::typeName(typeid(*node)) : std::string();
}

// Not derived from ::testing::Test, so one class can be combined with either Test or TestWithParam
// without a second Test base. enter() has to succeed before main(), goToPage() or the shared
// models are used.
class MainSceneButtonsFixture {
public:
    void enter()
    {
        // A failed ASSERT leaves only this function. The callers therefore wrap enter() in
        // ASSERT_NO_FATAL_FAILURE, which stops SetUp as well and keeps the test body from running.
        ASSERT_TRUE(game.enterGame());
        h().advance(0.5);
    }
    eng::test::Harness& h() { return game.harness(); }
    // Looked up anew on each call, because goToPage() replaces the scene and a pointer kept from
    // before would belong to the old one.
    static MainGameController* main() { return MainGameController::sharedMainGameController(); }
    /// Through the transition scene to the main scene's `page`.
    void goToPage(int page)
    {
        eng::SceneRunner::shared().replaceWithFade(
            ClearController::kFadeSeconds, ClearController::createWithTargetController(SceneTarget::kMainGame, page));
        // Has to cover the fade into the transition scene and its move on to the main scene; after
        // it main() is the scene showing the page.
        h().advance(1.0);
    }

    eng::test::GameSession game;
};

// --- the bottom bar ----------------------------------------------------------------

// Columns: the page the scene opens on, the set-up, where the button sits on
// the bar, the screen its press opens.
struct BarButtonRow {
    std::string name;
    int page;
    // May be empty, as in the "social" row. Calling an empty std::function throws, so the test
    // checks it first.
    std::function<void()> setUp;
    // Only the horizontal place varies; the test presses each button at height 30.
    float x;
    std::string screen;
};

class BottomBarButtons : public MainSceneButtonsFixture, public ::testing::TestWithParam<BarButtonRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(BottomBarButtons, APressOpensItsScreen)
{
    const BarButtonRow& row = GetParam();
    // Runs before the page change, so the new main scene already meets the prepared models.
    if (row.setUp) row.setUp();
    goToPage(row.page);
    ASSERT_NE(main()->getBottomBarLayer(), nullptr);
    // The screen must not be open already, or the check after the tap would pass with a dead
    // button.
    ASSERT_NE(screenClass(main()->getCurLayer()), row.screen);
    h().step(h().tap(row.x, 30));
    // The tap itself is worked off in the step above; this time lets the screen switch finish.
    h().advance(0.7);
    EXPECT_EQ(screenClass(main()->getCurLayer()), row.screen);
    // Every screen a bar button opens lets the bottom bar stay.
    EXPECT_TRUE(main()->getIsBottomWillShow());
}

void cardGroupsHeld()
{
    // With the groups marked as held, the team screen need not wait for the server, which this
    // test gives no answer to send.
    MainGameModel::sharedMainGameModel()->setIsCardGroupCached(true);
}

void readyForBattle()
{
    Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
    CardGroup* group = CardGroup::create();
    group->setCardList(eng::List::create());
    // The list must be set on the group before this push, which goes through the getter. The card
    // is the player's own first one, so the login has to have filled the card list.
    group->getCardList()->push(player->getCardList()->at(0));
    player->setCardGroup(group);
    StageModel::sharedStageModel()->getStageList()->push(Stage::create());
}

void shopOpen()
{
    // 300 is far enough for the shop to open, while the 103 of the alert test below is not.
    MainGameModel::sharedMainGameModel()->getPlayer()->setMaxLevelId(300);
}

// The "home" row starts on the shop page because a start on the hub would already show HomeLayer
// and fail the check made before the tap.
INSTANTIATE_TEST_SUITE_P(
    Buttons, BottomBarButtons,
    ::testing::Values(BarButtonRow{"home", MainGameController::kPageShop, shopOpen, 25, "HomeLayer"},
                      BarButtonRow{"team", MainGameController::kPageHome, cardGroupsHeld, 81, "CardGroupLayer"},
                      BarButtonRow{"battle", MainGameController::kPageHome, readyForBattle, 160, "StageLayer"},
                      BarButtonRow{"shop", MainGameController::kPageHome, shopOpen, 237, "ShopLayer"},
                      BarButtonRow{"social", MainGameController::kPageHome, {}, 295, "SocialLayer"}),
    eng::test::RowName());

class MainSceneButtonsTest : public MainSceneButtonsFixture, public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_F(MainSceneButtonsTest, TheBarsButtonsAnswerBeforeTheScreensUnderThem)
{
    BottomBarLayer* bar = main()->getBottomBarLayer();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->_bottomMenu, nullptr);
    // Checks the menu's priority value itself; no touch is sent and no other screen's priority is
    // compared.
    EXPECT_EQ(bar->_bottomMenu->touchPriority(), BottomBarLayer::kMenuPriority);
}

TEST_F(MainSceneButtonsTest, TheShopButtonBeforeTheTutorialAllowsItAlertsAndStays)
{
    MainGameModel::sharedMainGameModel()->getPlayer()->setMaxLevelId(103);
    eng::Node* hub = main()->getCurLayer();
    h().step(h().tap(237, 30));
    h().advance(0.7);
    // Compares the object, not its class, so a hub closed and opened again would fail too.
    EXPECT_EQ(main()->getCurLayer(), hub);
    EXPECT_NE(main()->childByTag(BaseController::kAlertTag), nullptr);
}

// --- the settings' teaching entry -----------------------------------------------------

TEST_F(MainSceneButtonsTest, TheTeachingEntryOfTheSettingsOpensTheTeachingBattlesWithoutTheBottomBar)
{
    goToPage(MainGameController::kPageSwitch);
    auto* settings = dynamic_cast<ConfigLayer*>(main()->getCurLayer());
    ASSERT_NE(settings, nullptr);
    // Calls the row's handler directly, with no step of the game, so the next two checks see the
    // state before any time has passed.
    settings->touchRow("config_7");
    // The bar goes at once, before the screen has switched.
    EXPECT_EQ(main()->getBottomBarState(), MainGameController::kBarHidden);
    EXPECT_EQ(main()->getBottomBarLayer()->position().y, MainGameController::kBottomBarHiddenY);
    h().advance(0.7);
    EXPECT_EQ(screenClass(main()->getCurLayer()), "TeachLayer");
    EXPECT_FALSE(main()->getIsBottomWillShow());
    // And it does not come back at the end of the switch.
    h().advance(0.5);
    EXPECT_EQ(main()->getBottomBarLayer()->position().y, MainGameController::kBottomBarHiddenY);
    EXPECT_TRUE(main()->getTitleLayer()->isVisible());
}

TEST_F(MainSceneButtonsTest, AnUnknownSettingsEntryChangesNothing)
{
    goToPage(MainGameController::kPageSwitch);
    auto* settings = dynamic_cast<ConfigLayer*>(main()->getCurLayer());
    ASSERT_NE(settings, nullptr);
    // Both entries are called before time moves on, and the wait after them is as long as the one
    // in which the teaching entry completes its switch. A wrongly started switch would show.
    settings->touchRow("config_5");
    settings->touchRow("config_99");
    h().advance(0.7);
    EXPECT_EQ(main()->getCurLayer(), settings);
    EXPECT_EQ(main()->getBottomBarState(), MainGameController::kBarShown);
}

// --- card heads -----------------------------------------------------------------------

// Columns: the head's tap kind, whether its tap opens the reinforcement
// choice.
struct HeadTapRow {
    std::string name;
    int eventType;
    bool reinforce;
};

class CardHeadTaps : public MainSceneButtonsFixture, public ::testing::TestWithParam<HeadTapRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(CardHeadTaps, OnlyAReinforcementHeadOpensTheReinforcementChoice)
{
    const HeadTapRow& row = GetParam();
    auto* head = eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi");
    ASSERT_NE(head, nullptr);
    Card* card = MainGameModel::sharedMainGameModel()->getPlayer()->getCardList()->at<Card>(0);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(head->initWithCard(card, row.eventType));
    head->setPosition(160, 300);
    main()->add(head, 100);
    // The head hangs in the running main scene and gets one step before the tap, so the touch
    // reaches it through the scene rather than by a direct call.
    h().step();
    h().step(h().tapNode(head->_cardAvatarItem));
    h().advance(0.3);
    auto* choice = dynamic_cast<ChangeReinforceLayer*>(main()->childByTag(BaseController::kReinforceTag));
    // Checks both directions at once: the choice must exist for kTapReinforce and must be absent
    // for the other two. For kTapCardDetail nothing is said about what opens instead.
    EXPECT_EQ(choice != nullptr, row.reinforce);
    if (choice != nullptr) EXPECT_EQ(choice->zOrder(), BaseController::kReinforceZ);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CardHeadTaps,
                         ::testing::Values(HeadTapRow{"reinforcement", CardHeadNode::kTapReinforce, true},
                                           HeadTapRow{"cardDetail", CardHeadNode::kTapCardDetail, false},
                                           HeadTapRow{"noKind", 0, false}),
                         eng::test::RowName());

}  // namespace
