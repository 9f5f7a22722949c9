// The technology screens of the main scene and the technology model behind
// them, after a real login against the fake game server: the list the main
// scene asks for when it is built (command 250), the list screen the
// scene's technology switch opens, and the level-up on the server (251).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/View/TechnologyScreensFixture.h"
#include "View/AlertBoxLayer.h"
#include "View/Technology/TechMainLayer.h"
#include "View/Technology/TechUnitNode.h"
#include "View/Technology/TechUpgradeLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/Technology/TechData.h"
#include "models/Technology/Technology.h"
#include "models/TechnologyModel.h"
#include "scenes/ClearController.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/WaitUntil.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;
using tech_test::techList;
using tech_test::TechnologyScreensFixture;

// Follows the technologies from the server's list, through the list and level-up screens, to the
// request that raises one. The shared fixture logs in; each test then answers the list, opens a
// screen and acts on it by direct calls, posted tutorial notifications or real taps.
// TechnologyModel is the common state: it holds the sorted list, the dictionary by technology id
// and the current technology that the level-up screen works on. Absence is checked by flushing
// outstanding requests before counting them. The tests of the tutorial's presses depend on which
// screen is current, the guide tag and, for a level-up, whether something occupies the overlay's
// tag.
class TechnologyScreensTest : public TechnologyScreensFixture, public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

// The records are sent as 3, 1, 4, 1 and must be held as 1, 1, 3, 4, so the order comes from the
// model and not from the server.
TEST_F(TechnologyScreensTest, TheMainSceneAsksForTheListOnceAndItsAnswerIsKeptSorted)
{
    ASSERT_TRUE(game.waitForCommand(250));
    EXPECT_EQ(game.requestsOf(250)[0].body, std::string(Body().str("p-1")));
    answerTheList(techList({{"rt-3", 3, 1}, {"rt-1", 1, 4}, {"rt-4", 4, 0}, {"rt-1b", 1, 2}}));
    TechnologyModel* model = TechnologyModel::sharedTechnologyModel();
    std::vector<int> ids;
    for (eng::Object* o : *model->getTechList()) ids.push_back(static_cast<Technology*>(o)->getTechID());
    EXPECT_EQ(ids, (std::vector<int>{1, 1, 3, 4}));
    // The same id twice: both listed, the later one in the dictionary.
    ASSERT_NE(model->getTechDict()->get(1), nullptr);
    EXPECT_EQ(static_cast<Technology*>(model->getTechDict()->get(1))->getRoleTechID()->str(), "rt-1b");
    EXPECT_EQ(model->getTechList()->at<Technology>(0)->getTechData()->getTechName()->str(), "Pair Formation");

    // A new main scene with the list held asks nothing.
    eng::SceneRunner::shared().replaceWithFade(ClearController::kFadeSeconds,
                                               ClearController::createWithTargetController(SceneTarget::kMainGame, 0));
    h().advance(1.0);
    ASSERT_TRUE(game.flushRequests());
    // Still the single request from the first scene.
    EXPECT_EQ(game.requestsOf(250).size(), 1u);
    EXPECT_FALSE(model->lazyTechList());
}

// Compares what the player's level has opened with what the list holds. At level 9 nothing is
// missing; at level 12 two technologies are, and a single request covers both because the answer
// carries the whole list.
TEST_F(TechnologyScreensTest, ALevelUpAsksForTheListWhenAReachedTechnologyIsMissing)
{
    answerTheList(techList({{"rt-1", 1, 0}}));
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    TechnologyModel* model = TechnologyModel::sharedTechnologyModel();
    me->setLevel(9);  // technology 2 opens at 10
    model->updateTech();
    me->setLevel(12);  // 2 and 3 missing: one request
    model->updateTech();
    ASSERT_TRUE(game.flushRequests());
    // One request from building the main scene and one from the jump to level 12.
    EXPECT_EQ(game.requestsOf(250).size(), 2u);
}

TEST_F(TechnologyScreensTest, TheTechnologySwitchOpensTheListWithThePointsAndReloadsOnTheAnswer)
{
    // The screen is opened before the list is answered, so it starts empty and has to fill itself
    // when the answer arrives.
    TechMainLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    TitleLayer* title = main->getTitleLayer();
    EXPECT_EQ(title->_titleLabel->text(), "Tech");
    EXPECT_EQ(title->_leftInfoLabel->text(), "Tech points: 340");
    EXPECT_FALSE(title->_rightMenu->isVisible());
    EXPECT_EQ(title->getLayerName()->str(), "HomeLayer");
    EXPECT_TRUE(rowNames(screen).empty());

    answerTheList(techList({{"rt-2", 2, 1}, {"rt-1", 1, 4}}));
    // The records were sent with technology 2 first; the rows follow the model's sorted order.
    EXPECT_EQ(rowNames(screen), (std::vector<std::string>{"Pair Formation Lv.4", "Triple Formation Lv.1"}));
    auto* first = dynamic_cast<TechUnitNode*>(screen->tableView()->visibleCell(0)->childByTag(123));
    EXPECT_EQ(first->_expLabel->text(), "Next level: 500 tech points");
}

TEST_F(TechnologyScreensTest, ThePointsExplanationHandsTheTutorialOnOnlyAtItsStep)
{
    TechMainLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    GuideModel* guide = GuideModel::sharedGuideModel();
    guide->setSuperIOGuild(0);
    // At 86 the explanation must show as usual while its OK leaves the tutorial where it is.
    guide->setGuideTag(86);
    screen->onClickLeftInfo();
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), "Tech points are won in battles and spent on raising technologies.");
    alert()->onClickOK(nullptr);
    EXPECT_EQ(guide->getGuideTag(), 86);

    // Lets the first alert go before the next press, so that alert() finds the new one.
    h().advance(0.3);
    guide->setGuideTag(TechMainLayer::kExplainGuideTag);
    // Set to the opposite of the expected value, so the check below proves that OK cleared it.
    guide->setIsNextLayerShowNothing(true);
    screen->onClickLeftInfo();
    ASSERT_NE(alert(), nullptr);
    alert()->onClickOK(nullptr);
    EXPECT_EQ(guide->getGuideTag(), TechMainLayer::kAfterExplainGuideTag);
    EXPECT_TRUE(guide->getIsNextLayerShowGuide());
    EXPECT_FALSE(guide->getIsNextLayerShowNothing());
}

// One level-up from question to result: level 2 shows 3 as the next level, OK sends the request,
// and the answer 1 raises the record to 3. The screen refreshes in place without being opened
// again.
TEST_F(TechnologyScreensTest, ALevelUpIsConfirmedSentAndRaisesTheTechnology)
{
    answerTheList(techList({{"rt-1", 1, 2}}));
    TechUpgradeLayer* screen = openUpgrade(0);
    ASSERT_NE(screen, nullptr);
    TitleLayer* title = main->getTitleLayer();
    EXPECT_EQ(title->_titleLabel->text(), "Pair Formation");
    EXPECT_EQ(title->_rightMenuItemLabel->text(), "Level up");
    EXPECT_TRUE(title->_rightMenuItem->isEnabled());
    EXPECT_EQ(title->getLayerName()->str(), "TechMainLayer");
    EXPECT_EQ(screen->_lvNow->text(), "Lv.2");
    EXPECT_EQ(screen->_lvAfter->text(), "Lv.3");
    EXPECT_EQ(screen->_expLabel->text(), "Next level: 300 tech points");

    screen->onClickRight();
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), "Spend tech points to raise this technology?");
    game.server().answer(251, Body().u8(1));
    alert()->onClickOK(nullptr);
    ASSERT_TRUE(game.waitForCommand(251));
    // The request names the player's own record, "rt-1", and not the technology id 1.
    EXPECT_EQ(game.requestsOf(251)[0].body, std::string(Body().str("p-1").str("rt-1")));
    ASSERT_TRUE(game.deliver());
    h().advance(0.3);
    EXPECT_EQ(TechnologyModel::sharedTechnologyModel()->getCurTech()->getTechLV(), 3);
    // The dictionary holds the same record: the battle sees the new level.
    EXPECT_EQ(static_cast<Technology*>(TechnologyModel::sharedTechnologyModel()->getTechDict()->get(1))->getTechLV(),
              3);
    EXPECT_EQ(screen->_lvNow->text(), "Lv.3");
    // The question was closed by OK, so this alert is the report of the new level.
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), "Pair Formation reached Lv.3.");
}

TEST_F(TechnologyScreensTest, ARefusedLevelUpChangesNothingAndTheTutorialSkipsTheQuestion)
{
    answerTheList(techList({{"rt-1", 1, 2}}));
    TechUpgradeLayer* screen = openUpgrade(0);
    ASSERT_NE(screen, nullptr);
    eng::Node* overlay = eng::Node::create();
    // A bare node under the guide tag is enough to stand for the tutorial: its presence alone
    // makes the level-up skip the question.
    main->add(overlay, BaseController::kGuideZ, BaseController::kGuideTag);
    game.server().answer(251, Body().u8(0));
    screen->onClickRight();
    EXPECT_EQ(alert(), nullptr);
    ASSERT_TRUE(game.waitForCommand(251));
    ASSERT_TRUE(game.deliver());
    // An answer of 0 leaves the level at 2, and no alert reports it.
    EXPECT_EQ(TechnologyModel::sharedTechnologyModel()->getCurTech()->getTechLV(), 2);
    EXPECT_EQ(alert(), nullptr);
}

// The cap is reached in two ways: technology 2 is opened already at level 5, and technology 1 goes
// from 4 to 5 while its screen is open. The second shows that the button and the next-level label
// are updated after the answer, not just on opening.
TEST_F(TechnologyScreensTest, AtTheCapTheNextLevelIsHiddenAndTheButtonOff)
{
    // The sample tables put the level cap (constant 101) at 5.
    answerTheList(techList({{"rt-1", 1, 4}, {"rt-2", 2, 5}}));
    TechUpgradeLayer* screen = openUpgrade(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->_lvAfter->isVisible());
    EXPECT_FALSE(screen->_expLabel->isVisible());
    EXPECT_FALSE(main->getTitleLayer()->_rightMenuItem->isEnabled());

    screen = openUpgrade(0);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(main->getTitleLayer()->_rightMenuItem->isEnabled());
    game.server().answer(251, Body().u8(1));
    // The overlay spares this test the confirmation, so the press sends the request directly.
    eng::Node* overlay = eng::Node::create();
    main->add(overlay, BaseController::kGuideZ, BaseController::kGuideTag);
    screen->onClickRight();
    ASSERT_TRUE(game.waitForCommand(251));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(screen->_lvNow->text(), "Lv.5");
    EXPECT_FALSE(screen->_lvAfter->isVisible());
    EXPECT_FALSE(main->getTitleLayer()->_rightMenuItem->isEnabled());
}

// --- the tutorial's presses ---------------------------------------------------

// Columns: the screen that is current (the list, or the level-up screen of
// the first technology), whether the tutorial overlay is up, the guide tag,
// what the overlay posts, and what the press must have done.
struct GuidePressRow {
    std::string name;
    bool onUpgrade;
    bool overlay;
    // Step 87 runs with its own number because the tag moves on when the explanation is confirmed.
    // Steps 88 and 91 run with 89 and 92, one past the step named in the row.
    int tag;
    const char* posted;
    // Receives the fixture after the notification was posted and 0.7 seconds have passed.
    std::function<void(TechnologyScreensFixture&)> check;
};

class TechnologyGuidePresses : public TechnologyScreensFixture, public ::testing::TestWithParam<GuidePressRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(TechnologyGuidePresses, ThePostedStepDoesWhatThePressWould)
{
    const GuidePressRow& row = GetParam();
    answerTheList(techList({{"rt-1", 1, 2}, {"rt-2", 2, 1}}));
    // The player had looked at the second one before.
    TechnologyModel::sharedTechnologyModel()->setCurTech(
        TechnologyModel::sharedTechnologyModel()->getTechList()->at<Technology>(1));
    // openUpgrade(0) makes the first technology current again, while openList() leaves the second
    // one current. In the list case the check for "rt-1" therefore proves that the press made the
    // choice.
    if (row.onUpgrade) {
        ASSERT_NE(openUpgrade(0), nullptr);
    } else {
        ASSERT_NE(openList(), nullptr);
    }
    // Added after the screen is open and before the notification, since the level-up checks for
    // the overlay at the moment of the press.
    if (row.overlay) overlayUp();
    GuideModel::sharedGuideModel()->setSuperIOGuild(0);
    GuideModel::sharedGuideModel()->setGuideTag(row.tag);
    post(row.posted);
    row.check(*this);
}

void opensTheFirstTechnology(TechnologyScreensFixture& f)
{
    auto* screen = dynamic_cast<TechUpgradeLayer*>(f.main->getCurLayer());
    ASSERT_NE(screen, nullptr);
    Technology* tech = TechnologyModel::sharedTechnologyModel()->getCurTech();
    EXPECT_EQ(tech->getRoleTechID()->str(), "rt-1");
    // Choosing a row also stores its position counted from 1, so the first row gives 1.
    EXPECT_EQ(tech->getTechIdx(), 1);
    EXPECT_EQ(screen->_lvNow->text(), "Lv.2");
}

void explainsThePointsAndHandsOn(TechnologyScreensFixture& f)
{
    ASSERT_NE(f.alert(), nullptr);
    EXPECT_EQ(f.alert()->infoText(), "Tech points are won in battles and spent on raising technologies.");
    GuideModel* guide = GuideModel::sharedGuideModel();
    // Both flags start opposite to the values expected after OK, so values left from earlier
    // cannot satisfy the checks.
    guide->setIsNextLayerShowGuide(false);
    guide->setIsNextLayerShowNothing(true);
    f.alert()->onClickOK(nullptr);
    EXPECT_EQ(guide->getGuideTag(), TechMainLayer::kAfterExplainGuideTag);
    EXPECT_TRUE(guide->getIsNextLayerShowGuide());
    EXPECT_FALSE(guide->getIsNextLayerShowNothing());
}

void asksBeforeTheLevelUp(TechnologyScreensFixture& f)
{
    ASSERT_NE(f.alert(), nullptr);
    EXPECT_EQ(f.alert()->infoText(), "Spend tech points to raise this technology?");
    // A request sent too early could still be on its way; flushing first makes the empty result
    // meaningful.
    ASSERT_TRUE(f.game.flushRequests());
    EXPECT_TRUE(f.game.requestsOf(251).empty());
}

void levelsUpAtOnce(TechnologyScreensFixture& f)
{
    // No question first: the request is out and nothing is shown.
    ASSERT_TRUE(f.game.waitForCommand(251));
    EXPECT_EQ(f.game.requestsOf(251)[0].body, std::string(Body().str("p-1").str("rt-1")));
    EXPECT_EQ(f.alert(), nullptr);
    // The request has already reached the server by now, so the answer is pushed.
    f.game.server().push(251, Body().u8(1));
    ASSERT_TRUE(f.game.deliver());
    EXPECT_EQ(TechnologyModel::sharedTechnologyModel()->getCurTech()->getTechLV(), 3);
}

// The last two rows differ only in the overlay: the same "guide19" with the same tag sends the
// level-up at once when it is up and asks first when it is not.
INSTANTIATE_TEST_SUITE_P(
    Steps, TechnologyGuidePresses,
    ::testing::Values(GuidePressRow{"step88ChoosesTheFirstRow", false, true, 89, "guide18", opensTheFirstTechnology},
                      GuidePressRow{"step87ExplainsThePoints", false, true, 87, "guide40", explainsThePointsAndHandsOn},
                      GuidePressRow{"step91LevelsUp", true, true, 92, "guide19", levelsUpAtOnce},
                      GuidePressRow{"levelUpPressWithoutTheOverlayAsks", true, false, 92, "guide19",
                                    asksBeforeTheLevelUp}),
    eng::test::RowName());

// OK moves the tutorial on only when the variant is 0 and the tag is 87. Each other case breaks
// one of these conditions and must keep both the tag and the flags.
TEST_F(TechnologyScreensTest, TheExplanationsOKHandsOnOnlyInTheFirstTutorialAtItsStep)
{
    struct Case {
        const char* name;
        int variant;
        int tag;
        int after;
        bool handsOn;
    };
    const Case cases[] = {{"atTheStep", 0, 87, 88, true},
                          {"secondVariant", 1, 87, 87, false},
                          {"otherStep", 0, 88, 88, false},
                          {"pastTheTutorial", 0, 200, 200, false}};
    TechMainLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    GuideModel* guide = GuideModel::sharedGuideModel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case sets the variant, the tag and both flags anew, because the guide model is
        // shared and the first case changes it.
        guide->setSuperIOGuild(c.variant);
        guide->setGuideTag(c.tag);
        guide->setIsNextLayerShowGuide(false);
        guide->setIsNextLayerShowNothing(true);
        screen->onClickLeftInfo();
        ASSERT_NE(alert(), nullptr);
        alert()->onClickOK(nullptr);
        // The alert needs time to close, or the next case could find this one's.
        h().advance(0.3);
        EXPECT_EQ(guide->getGuideTag(), c.after);
        EXPECT_EQ(guide->getIsNextLayerShowGuide(), c.handsOn);
        EXPECT_EQ(guide->getIsNextLayerShowNothing(), !c.handsOn);
    }
}

// With no first row to choose, the press must neither change the screen nor replace the current
// technology.
TEST_F(TechnologyScreensTest, WithAnEmptyListTheTutorialsChoiceStaysOnTheList)
{
    answerTheList(techList({}));
    TechMainLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    Technology* before = TechnologyModel::sharedTechnologyModel()->getCurTech();
    post("guide18");
    EXPECT_EQ(main->getCurLayer(), screen);
    EXPECT_EQ(TechnologyModel::sharedTechnologyModel()->getCurTech(), before);
}

TEST_F(TechnologyScreensTest, AListThatIsNotTheCurrentScreenLeavesThePressesToTheScreenThatIs)
{
    answerTheList(techList({{"rt-1", 1, 2}}));
    h().advance(0.5);
    // The level list answers "guide40" too; a list screen that is not up
    // must not put its own alert over it.
    auto* aside = eng::LayoutReader().readAs<TechMainLayer>("techMainLayer.ccbi");
    ASSERT_NE(aside, nullptr);
    // Placed on the scene without becoming the current layer, so the screen exists but is not the
    // one the player sees.
    main->add(aside, 0);
    h().advance(0.5);
    eng::Node* hub = main->getCurLayer();
    auto* first = TechnologyModel::sharedTechnologyModel()->getTechList()->at<Technology>(0);
    // Choosing the first row would store position 1, so a 7 that survives shows that the list did
    // not react to "guide18".
    first->setTechIdx(7);
    post("guide40");
    post("guide18");
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(main->getCurLayer(), hub);
    EXPECT_EQ(first->getTechIdx(), 7);
}

// Screens must stop observing when they leave. "guide18" replaces the list by the level-up screen,
// after which both of the list's notifications have no observers; going home does the same for
// "guide19". Posting all three afterwards must send nothing and change nothing.
TEST_F(TechnologyScreensTest, ScreensThatAreGoneNoLongerAnswerThePresses)
{
    answerTheList(techList({{"rt-1", 1, 2}}));
    ASSERT_NE(openList(), nullptr);
    overlayUp();
    post("guide18");
    ASSERT_NE(dynamic_cast<TechUpgradeLayer*>(main->getCurLayer()), nullptr);
    EXPECT_EQ(eng::Notifications::shared().observerCount("guide18"), 0u);
    EXPECT_EQ(eng::Notifications::shared().observerCount("guide40"), 0u);
    main->changeLayerToHome();
    h().advance(0.7);
    eng::Node* hub = main->getCurLayer();
    ASSERT_EQ(dynamic_cast<TechUpgradeLayer*>(hub), nullptr);
    EXPECT_EQ(eng::Notifications::shared().observerCount("guide19"), 0u);
    post("guide19");
    post("guide18");
    post("guide40");
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(251).empty());
    EXPECT_EQ(main->getCurLayer(), hub);
    EXPECT_EQ(alert(), nullptr);
}

// --- the technology stretch of the tutorial, through the real overlay ----------

TEST_F(TechnologyScreensTest, TheTutorialsTechnologyStepsRunThroughBothScreens)
{
    answerTheList(techList({{"rt-1", 1, 2}, {"rt-2", 2, 1}}));
    // The overlay triggers these requests by itself during the taps, so both answers are prepared
    // before it is shown.
    game.server().answer(39, Body().u8(1));
    game.server().answer(251, Body().u8(1));
    TechMainLayer* list = openList();
    ASSERT_NE(list, nullptr);
    // The technology stretch belongs to the player who has passed level 105.
    MainGameModel::sharedMainGameModel()->getPlayer()->setMaxLevelId(105);
    GuideModel* guide = GuideModel::sharedGuideModel();
    guide->setSuperIOGuild(0);
    guide->setGuideTag(87);
    ASSERT_TRUE(main->showGuideLayer());
    // Looked up anew on every call, because the overlay can be gone or replaced after a step or a
    // change of screen.
    auto overlay = [this] { return main->childByTag(BaseController::kGuideTag); };
    // Touches at a highlight's centre go through the step's talks, then
    // press it. Bounded: a step has a handful of talks.
    auto pressUntil = [this](eng::Point at, const std::function<bool()>& done) {
        // The condition is tested before each tap, so no further touch lands once the step has had
        // its effect. After ten taps without success the loop gives up and the caller's assertion
        // fails.
        for (int k = 0; k < 10 && !done(); ++k) {
            h().step(h().tap(at));
            h().advance(0.7);
        }
        return done();
    };

    // 87: the points explanation; its OK moves the tutorial to 88.
    ASSERT_TRUE(pressUntil({60, 77}, [this] { return alert() != nullptr; }));
    // Opening the explanation does not advance the tutorial yet; that happens on OK.
    EXPECT_EQ(guide->getGuideTag(), 87);
    alert()->onClickOK(nullptr);
    h().advance(0.3);
    EXPECT_EQ(guide->getGuideTag(), 88);
    ASSERT_NE(overlay(), nullptr);

    // 88: the first row opens its level-up screen; the overlay follows.
    ASSERT_TRUE(pressUntil({160, 354}, [this] { return dynamic_cast<TechUpgradeLayer*>(main->getCurLayer()); }));
    EXPECT_EQ(TechnologyModel::sharedTechnologyModel()->getCurTech()->getRoleTechID()->str(), "rt-1");
    h().advance(0.5);
    ASSERT_NE(overlay(), nullptr);

    // 89 and 90 end on any touch; 91 presses the level-up button, which
    // asks no question while the overlay is up, and the overlay closes.
    ASSERT_TRUE(
        pressUntil({260, 77}, [this, &overlay] { return !game.requestsOf(251).empty() || overlay() == nullptr; }));
    ASSERT_TRUE(game.waitForCommand(251));
    EXPECT_EQ(game.requestsOf(251)[0].body, std::string(Body().str("p-1").str("rt-1")));
    // Answers to both 39 and 251 can be due here, so the scene is stepped until the level itself
    // has changed and no order of arrival is assumed.
    ASSERT_TRUE(eng::test::waitUntil([&] {
        h().step();
        return TechnologyModel::sharedTechnologyModel()->getCurTech()->getTechLV() == 3;
    }));
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(guide->getGuideTag(), 92);
    ASSERT_TRUE(game.flushRequests());
    // The stretch's one save point.
    const auto saves = game.requestsOf(39);
    ASSERT_EQ(saves.size(), 1u);
    // The save carries 92, the tag after the level-up press, and not the 91 of the step just
    // finished. The same value is kept locally under a key that ends in the player id.
    EXPECT_EQ(saves[0].body, std::string(Body().str("p-1").i32(92)));
    EXPECT_EQ(eng::Settings::shared().getString("guide_p-1"), "92");
}

}  // namespace
