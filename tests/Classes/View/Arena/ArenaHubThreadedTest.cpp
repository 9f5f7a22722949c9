// The arena hub of a session logged in against the fake game server: what
// it shows of the arena's stage, the featured players, the sign-up state
// and the points; the level gate of the sign-up buttons; the charm
// conversion and its answers; and the requests and popups of its progress
// buttons, its drop-down and its title-bar buttons.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "View/AlertBoxLayer.h"
#include "View/Arena/ArenaLayer.h"
#include "View/Arena/ArenaRoundLayer.h"
#include "View/Arena/ArenaRuleLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/SpriteItem.h"
#include "models/ArenaModel.h"
#include "models/ConfigDataModel.h"
#include "models/FiveMonsterModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "tests/Classes/models/ArenaRows.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {

using eng::test::arriveAt;
using eng::test::Body;
using eng::test::mainScene;
using eng::test::shown;

constexpr long long kNextStage = 1767225600;  // a new year's midnight, UTC
// The whole body expected of requests that carry nothing but the player's id. Comparing against it
// also shows that no further field follows the id.
const std::string kPlayer = Body().str("p-1").bytes();

/// What the model holds when the hub opens.
struct HubState {
    // A plain hub: the tests that don't care about the stage open it with these defaults, which
    // leave both sign-up buttons enabled.
    int stage = 3;
    // Zero stands for a time not announced; the hub then shows a text in place of a date.
    long long nextStageTime = kNextStage;
    int isSignUp = 0;
    // Matters only together with isSignUp: the kind signed up for keeps its button and the other
    // kind's button is disabled.
    int arenaType = 0;
};

// Shared by the plain and the parameterized tests, so it doesn't derive from a gtest class itself.
// Each test class calls enter() from its SetUp, and each test then calls open() once it has its
// row.
class ArenaHubFixture {
protected:
    // Uses ASSERT_TRUE, which can only return from a void function. As this is all that SetUp
    // does, a failed login ends the set-up and gtest skips the test body.
    void enter()
    {
        ASSERT_TRUE(game.enterGame());
        game.harness().advance(0.5);
        // The picture for head 31, which open() gives to the first featured player. It has to be
        // there before the hub is opened, as the hub looks it up by this name.
        folder.writeFile("31_head.png", eng::test::pngBytes(40, 40));
    }

    ArenaModel* arena() const { return ArenaModel::sharedArenaModel(); }
    Player* player() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }

    // Fills the model first and changes the screen afterwards, because the hub takes its labels
    // from the model while it sets itself up. Values a test sets on the model later show only
    // where the hub reads them again, as at a click. The result can be null, so callers check it
    // before use.
    ArenaLayer* open(const HubState& s)
    {
        ArenaModel* a = arena();
        a->setStage(s.stage);
        a->setNextStageTime(s.nextStageTime);
        a->setIsSignUp(s.isSignUp);
        a->setArenaType(s.arenaType);
        a->setRoleName1(eng::Text::create("Zhao Yun"));
        a->setRoleName2(eng::Text::create("Ma Chao"));
        a->setRoleLevel1(41);
        a->setRoleLevel2(39);
        a->setRoleHead1(31);
        // No picture is written for this head; the tests look only at the first player's avatar.
        a->setRoleHead2(0);
        // The three point values differ from each other, so labels fed from the wrong field would
        // be noticed.
        a->setCurScore(12);
        a->setTotalScore(80);
        a->setConvtCharm(5);
        // The lowest level that passes the sign-up gate, so tests that aren't about the gate get
        // past it.
        player()->setLevel(20);
        auto* screen = dynamic_cast<BaseLayer*>(mainScene()->getCurLayer());
        if (screen == nullptr) return nullptr;
        screen->changeLayerWithAction("ArenaLayer", "arenaLayer.ccbi");
        return arriveAt<ArenaLayer>(game.harness(), "the arena hub");
    }

    // Finds the box by its tag on the main scene. The cast yields null both when nothing carries
    // the tag and when something other than an alert does.
    AlertBoxLayer* alert() const
    {
        return dynamic_cast<AlertBoxLayer*>(mainScene()->childByTag(BaseController::kAlertTag));
    }
    std::string alertText() const { return alert() != nullptr ? alert()->infoText() : "<no alert>"; }

    // Sends an answer from the server's side and has the session take it in. Tests may push
    // without a request before it, and the result must be checked, since later expectations mean
    // nothing if delivery failed.
    [[nodiscard]] bool push(short command, const std::string& body)
    {
        game.server().push(command, body);
        return game.deliver();
    }

    /// Requests of `command` the server has, once every earlier request arrived.
    std::size_t sent(short command)
    {
        // Without the flush a count of zero could just mean that the request was still on its way.
        // EXPECT is used because ASSERT can't return from a function with a result.
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command).size();
    }

    eng::test::GameSession game;
    eng::test::LayoutFolder folder;
};

// Takes the expected wording from the same config data as the game, so a reworded alert doesn't
// break the tests.
std::string alertInfo(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
}

// Builds the text expected for the next stage's time in the machine's own time zone, so the result
// differs between zones. With the zone set to UTC, kNextStage gives "1/1   0:00:00".
std::string localTime(long long when)
{
    const std::time_t t = static_cast<std::time_t>(when);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_mon counts from 0, hence the + 1. Only minutes and seconds are padded: five past four on
    // 3 February reads "2/3   4:05:00".
    return eng::formatString("%d/%d   %d:%02d:%02d", local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec);
}

// --- what it shows ----------------------------------------------------------------

struct ViewRow {
    std::string name;
    HubState state;
    // A ScreenText key, not the text itself; the test looks it up.
    std::string nowText;
    // Also a key; empty means that the label must show the stage time as localTime() writes it.
    std::string nextText;
    bool filled;  ///< levels, heads and points written
    bool famousEnabled;
    bool goldEnabled;
};

class ArenaHubViewTest : public ArenaHubFixture, public ::testing::TestWithParam<ViewRow> {
protected:
    void SetUp() override { enter(); }
};

// Opens the hub once per row and compares every label with what open() put in the model. Names,
// stage and next time are expected in all rows, levels, head and points only where the row says
// filled.
TEST_P(ArenaHubViewTest, SetupViewShowsTheModel)
{
    const ViewRow& row = GetParam();
    ArenaLayer* hub = open(row.state);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->_nameLabel1->text(), "Zhao Yun");
    EXPECT_EQ(hub->_nameLabel2->text(), "Ma Chao");
    EXPECT_EQ(hub->_nowStage1TTF->text(), ScreenText::text(row.nowText.c_str()));
    EXPECT_EQ(hub->_nowStage2TTF->text(), ScreenText::text(row.nowText.c_str()));
    const std::string next =
        row.nextText.empty() ? localTime(row.state.nextStageTime) : ScreenText::text(row.nextText.c_str());
    EXPECT_EQ(hub->_nextStage1TTF->text(), next);
    EXPECT_EQ(hub->_nextStage2TTF->text(), next);
    // An unfilled label reads "lv.0", although the model holds 41 and 39, so the row proves that
    // the set-up never reached it.
    EXPECT_EQ(hub->_levelLabel1->text(), row.filled ? "lv.41" : "lv.0");
    EXPECT_EQ(hub->_levelLabel2->text(), row.filled ? "lv.39" : "lv.0");
    // Compares a yes-or-no answer with the row: an unfilled avatar may have no sprite at all or
    // one with another picture. The null check comes first so that frameName() is never called on
    // a missing sprite.
    EXPECT_EQ(hub->_cardAvatarItem1->normalSprite() != nullptr &&
                  hub->_cardAvatarItem1->normalSprite()->frameName() == "31_head.png",
              row.filled);
    EXPECT_EQ(hub->_curPointsValueLabel->text(), row.filled ? "12" : "0");
    EXPECT_EQ(hub->_totalPointsValueLabel->text(), row.filled ? "80" : "0");
    EXPECT_EQ(hub->_convertPointsValueLabel->text(), row.filled ? "5" : "0");
    // A player signed up for one kind can't enter the other: gold closes the famous button and
    // famous closes the gold one.
    EXPECT_EQ(hub->_menuFamous->isEnabled(), row.famousEnabled);
    EXPECT_EQ(hub->_menuGod->isEnabled(), row.goldEnabled);
}

// Stage 0 is signed up for gold, yet both buttons stay enabled, because the set-up stops before it
// gets to them. Two keys don't follow the stage number: stage 7 shows the text of key 8, and key 7
// is the one shown for a time of 0.
INSTANTIATE_TEST_SUITE_P(Stages, ArenaHubViewTest,
                         ::testing::Values(ViewRow{"stage0Stops", HubState{0, kNextStage, 1, ArenaModel::kGold},
                                                   kTextArenaStage0, "", false, true, true},
                                           ViewRow{"stage7ShowsTheEnd", HubState{7, kNextStage, 0, 0}, kTextArenaStage8,
                                                   "", true, true, true},
                                           ViewRow{"noTimeAnnounced", HubState{3, 0, 0, 0}, kTextArenaStage3,
                                                   kTextArenaStage7, true, true, true},
                                           ViewRow{"signedUpForGold", HubState{4, kNextStage, 1, ArenaModel::kGold},
                                                   kTextArenaStage4, "", true, false, true},
                                           ViewRow{"signedUpForFamous", HubState{5, kNextStage, 1, ArenaModel::kFamous},
                                                   kTextArenaStage5, "", true, true, false}),
                         eng::test::RowName());

// --- the sign-up buttons ------------------------------------------------------------

struct LevelRow {
    std::string name;
    int level;
    bool gold;
    // True when the tap must send the sign-up request, false when it must raise the level alert
    // instead.
    bool asks;
};

class ArenaHubLevelTest : public ArenaHubFixture, public ::testing::TestWithParam<LevelRow> {
protected:
    void SetUp() override { enter(); }
};

// Checks both sides of the gate. A refused tap must show its alert and also send nothing.
TEST_P(ArenaHubLevelTest, SignUpOpensFromLevelTwenty)
{
    const LevelRow& row = GetParam();
    ArenaLayer* hub = open(HubState{});
    ASSERT_NE(hub, nullptr);
    // Set after the hub has opened with level 20, so the gate has to read the level at the tap and
    // not keep the one from the set-up.
    player()->setLevel(row.level);
    game.harness().step(game.harness().tapNode(row.gold ? hub->_menuGod : hub->_menuFamous));
    game.harness().step();
    if (row.asks) {
        ASSERT_TRUE(game.waitForCommand(kCmdArenaSignUpView));
        // The request names no kind, for either button. The chosen kind is kept in the model
        // instead, which the next line checks.
        EXPECT_EQ(game.requestsOf(kCmdArenaSignUpView).front().body, kPlayer);
        EXPECT_EQ(arena()->getMArenaType(), row.gold ? ArenaModel::kGold : ArenaModel::kFamous);
        EXPECT_EQ(alert(), nullptr);
    } else {
        EXPECT_EQ(alertText(), alertInfo(kAlertInfo130));
        EXPECT_EQ(sent(kCmdArenaSignUpView), 0u);
    }
}

// 19 and 20 are the two sides of the limit, tried on both buttons since each has its own handler.
INSTANTIATE_TEST_SUITE_P(Levels, ArenaHubLevelTest,
                         ::testing::Values(LevelRow{"famousAt19", 19, false, false},
                                           LevelRow{"goldAt19", 19, true, false},
                                           LevelRow{"famousAt20", 20, false, true},
                                           LevelRow{"goldAt20", 20, true, true}),
                         eng::test::RowName());

class ArenaHubTest : public ArenaHubFixture, public ::testing::Test {
protected:
    void SetUp() override { enter(); }
};

TEST_F(ArenaHubTest, TheSignUpViewAnswerOpensTheSignUpScreen)
{
    ArenaLayer* hub = open(HubState{});
    ASSERT_NE(hub, nullptr);
    // Calls the handler directly, as the tap itself is covered by the level test.
    hub->onClickGold(nullptr);
    ASSERT_TRUE(push(kCmdArenaSignUpView, Body().i32(1).i32(2).i32(3).i32(4).u8(0).u8(0)));
    // The screen change takes some frames, so the condition is polled. It asks only for a screen
    // that is no longer the hub and doesn't pin down its class.
    EXPECT_TRUE(eng::test::stepUntil(game.harness(), [] {
        BaseLayer* screen = dynamic_cast<BaseLayer*>(mainScene()->getCurLayer());
        return screen != nullptr && dynamic_cast<ArenaLayer*>(screen) == nullptr;
    }));
}

// --- charm conversion ---------------------------------------------------------------

TEST_F(ArenaHubTest, AConversionOfCharm35ShowsItAndTheNewPoints)
{
    ArenaLayer* hub = open(HubState{});
    ASSERT_NE(hub, nullptr);
    // open() left 5 charm to convert, so the click goes on to ask the server.
    hub->onClickLeft();
    ASSERT_TRUE(game.waitForCommand(kCmdArenaConvert));
    EXPECT_EQ(game.requestsOf(kCmdArenaConvert).front().body, kPlayer);
    // The numbers come out as current points 7, total points 95, charm left 0 and charm gained 35.
    ASSERT_TRUE(push(kCmdArenaConvert, eng::test::arenaPoints(7, 95, 0, 35)));
    game.harness().step();
    EXPECT_EQ(alertText(), eng::text::replaceFirst(alertInfo(kAlertInfo131), "<value>", "35"));
    // Guards the check above: if the config text had no "<value>" to replace, both sides would be
    // equal without showing the 35.
    EXPECT_NE(alertText().find("35"), std::string::npos);
    EXPECT_EQ(hub->_curPointsValueLabel->text(), "7");
    EXPECT_EQ(hub->_totalPointsValueLabel->text(), "95");
    EXPECT_EQ(hub->_convertPointsValueLabel->text(), "0");
}

TEST_F(ArenaHubTest, AConversionOfNoCharmSaysSoAndKeepsThePoints)
{
    ArenaLayer* hub = open(HubState{});
    ASSERT_NE(hub, nullptr);
    // No click comes first; the answer alone drives the result. Its 3 and 60 differ from the 12
    // and 80 on show, so taking them over would be noticed.
    ASSERT_TRUE(push(kCmdArenaConvert, eng::test::arenaPoints(3, 60, 0, 0)));
    game.harness().step();
    EXPECT_EQ(alertText(), alertInfo(kAlertInfo132));
    EXPECT_EQ(hub->_curPointsValueLabel->text(), "12");
    EXPECT_EQ(hub->_convertPointsValueLabel->text(), "5");
}

TEST_F(ArenaHubTest, NothingToConvertAsksNothing)
{
    ArenaLayer* hub = open(HubState{});
    ASSERT_NE(hub, nullptr);
    // Cleared after the hub was opened, so the click has to read the model again. At 0 it raises
    // the same alert as an answer of no charm, but without asking the server.
    arena()->setConvtCharm(0);
    hub->onClickLeft();
    game.harness().step();
    EXPECT_EQ(alertText(), alertInfo(kAlertInfo132));
    EXPECT_EQ(sent(kCmdArenaConvert), 0u);
}

// --- the other buttons ----------------------------------------------------------------

TEST_F(ArenaHubTest, TheDropDownAsksForTheRewardsAndTheirAnswerOpensTheRules)
{
    ArenaLayer* hub = open(HubState{});
    ASSERT_NE(hub, nullptr);
    hub->menuDelegate(1);
    ASSERT_TRUE(game.waitForCommand(kCmdArenaRewards));
    EXPECT_EQ(game.requestsOf(kCmdArenaRewards).front().body, kPlayer);
    game.harness().step();
    // The choice itself opens nothing; the popup has to wait for the rewards in the answer.
    EXPECT_EQ(mainScene()->childByTag(BaseController::kReinforceTag), nullptr);
    ASSERT_TRUE(push(kCmdArenaRewards, Body().i32(1).str("a").str("b").str("c").i32(2).str("d").str("e").str("f")));
    game.harness().step();
    // The tag only says that some popup is there; the cast proves that it is the rules.
    EXPECT_NE(dynamic_cast<ArenaRuleLayer*>(mainScene()->childByTag(BaseController::kReinforceTag)), nullptr);
}

struct ProgressRow {
    std::string name;
    bool gold;
};

class ArenaHubProgressTest : public ArenaHubFixture, public ::testing::TestWithParam<ProgressRow> {
protected:
    void SetUp() override { enter(); }
};

// Both buttons send the same command and differ only in the number in its body, and the bracket
// opens when the answer arrives.
TEST_P(ArenaHubProgressTest, AProgressButtonAsksForItsKnockoutAndTheAnswerOpensTheBracket)
{
    ArenaLayer* hub = open(HubState{});
    ASSERT_NE(hub, nullptr);
    if (GetParam().gold) {
        hub->onClickGodProgress(nullptr);
    } else {
        hub->onClickFamousProgress(nullptr);
    }
    ASSERT_TRUE(game.waitForCommand(kCmdArenaRounds));
    // The body is the kind alone as a 32-bit number, 1 for famous and 2 for gold, with no player
    // id.
    EXPECT_EQ(game.requestsOf(kCmdArenaRounds).front().body, Body().i32(GetParam().gold ? 2 : 1).bytes());
    // A 16-bit count of 1, followed by that one match row.
    ASSERT_TRUE(push(kCmdArenaRounds, Body().i16(1).raw(eng::test::arenaMatchRow(4, "x", 2, "y", 1, "x"))));
    game.harness().step();
    ArenaRoundLayer* bracket = nullptr;
    // Searched by class among the running scene's children. The z order is checked afterwards, as
    // it decides that the bracket lies above the hub.
    for (eng::Node* child : eng::SceneRunner::shared().runningScene()->children()) {
        if (auto* b = dynamic_cast<ArenaRoundLayer*>(child)) bracket = b;
    }
    ASSERT_NE(bracket, nullptr);
    EXPECT_EQ(bracket->zOrder(), ArenaLayer::kPopupZ);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ArenaHubProgressTest,
                         ::testing::Values(ProgressRow{"famous", false}, ProgressRow{"gold", true}),
                         eng::test::RowName());

TEST_F(ArenaHubTest, TheTitleBarOffersConversionAndTheCharmShop)
{
    ArenaLayer* hub = open(HubState{});
    ASSERT_NE(hub, nullptr);
    TitleLayer* bar = mainScene()->getTitleLayer();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->_leftMenuItemLabel->text(), ScreenText::text(kTitleCharmConvert));
    EXPECT_EQ(bar->_rightMenuItemLabel->text(), ScreenText::text(kTitleCharmShop));
    EXPECT_EQ(hub->onClickHelp(), 14);
    hub->onClickRight();
    ASSERT_TRUE(game.waitForCommand(kCmdFiveShopList));
    EXPECT_EQ(game.requestsOf(kCmdFiveShopList).front().body, kPlayer);
    // The shop's goods ("got79") send the hub on to the charm shop.
    eng::Ref<ArenaLayer> held(hub);
    // A count of 0 is a valid, empty list of goods and must still lead on to the shop.
    ASSERT_TRUE(push(kCmdFiveShopList, Body().i16(0)));
    // Waits until the hub has taken on the name of the screen to go to. The name can be null until
    // then, so that is tested before it is read. The reference in held keeps the hub alive for
    // these reads even if the scene drops it.
    EXPECT_TRUE(eng::test::stepUntil(game.harness(), [&] {
        return held->getLayerName() != nullptr && held->getLayerName()->str() == "FiveMonsterShopLayer";
    }));
    ASSERT_NE(held->getCcbi(), nullptr);
    EXPECT_EQ(held->getCcbi()->str(), "fiveMonsterShopLayer.ccbi");
    EXPECT_EQ(FiveMonsterModel::sharedFiveMonsterModel()->getShopList()->size(), 0u);
}

}  // namespace
