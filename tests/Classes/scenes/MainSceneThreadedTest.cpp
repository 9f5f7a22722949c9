// The main scene of a session logged in against the fake game server: the
// pages that ask the server first (card groups, world boss), the notice
// banner's stamps, and the friend box's request and answer table. The
// screens behind the page files are probes, so what is checked is which
// file a page or an answer opens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/FriendBoxLayer.h"
#include "View/InformLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/Notifications.h"
#include "engine/core/TypeName.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/MenuItem.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/InformModel.h"
#include "models/MainGameModel.h"
#include "models/Social/Friend.h"
#include "models/StageModel.h"
#include "scenes/BaseController.h"
#include "scenes/ClearController.h"
#include "scenes/DungeonController.h"
#include "scenes/MainGameController.h"
#include "support/Layouts.h"
#include "support/TableTest.h"
#include "support/WaitUntil.h"
#include "support/game/Body.h"
#include "support/game/DungeonMaps.h"
#include "support/game/GameSession.h"
#include "support/game/Records.h"
#include "tests/Classes/scenes/ScreenProbes.h"

namespace {

using eng::test::Body;
using eng::test::ScreenProbes;

// Base of the tests that use probes for the page files. The session is declared before the probes,
// so it is built first and destroyed last, and the login runs in SetUp once both exist. If the
// login fails, the test body does not run.
class LoggedInTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.enterGame()); }

    eng::test::Harness& h() { return game.harness(); }
    // Asks for the current scene every time, since goToPage() puts a new main scene in place of
    // the old one.
    MainGameController* main() const { return MainGameController::sharedMainGameController(); }

    /// Through the transition scene to the main scene's `page`.
    void goToPage(int page)
    {
        eng::SceneRunner::shared().replaceWithFade(
            ClearController::kFadeSeconds, ClearController::createWithTargetController(SceneTarget::kMainGame, page));
        // One second of game time covers the fade and the transition scene's move to the page. A
        // page that waits for the server may still have no screen after it.
        h().advance(1.0);
    }

    /// Waits (real time) until the server got a request `command`.
    bool requested(short command)
    {
        // Requests stay recorded, so this is also true for one sent on an earlier visit. Where a
        // second request must not have happened, the tests compare the number of requests instead.
        return eng::test::waitUntil([&] { return !game.requestsOf(command).empty(); });
    }

    // The body expected for both 106 and 532: the logged-in player's id and nothing else.
    static std::string playerIdBody() { return Body().str("p-1").bytes(); }

    eng::test::GameSession game;
    ScreenProbes probes;
};

// --- pages that ask the server first ----------------------------------------------

TEST_F(LoggedInTest, CardGroupsNotHeldAskFor106AndOpenOnTheAnswer)
{
    // No answer is prepared here, so the page stays in its waiting state until the push below and
    // can be looked at in between.
    goToPage(MainGameController::kPageCardGroup);
    ASSERT_TRUE(requested(106));
    const std::vector<eng::test::ReceivedRequest> asks = game.requestsOf(106);
    // Fatal, because the next line indexes the list; it also catches a page that asks twice.
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].body, playerIdBody());
    // Until the answer only the bars and the background are up.
    h().advance(0.5);
    EXPECT_EQ(main()->getCurLayer(), nullptr);
    game.server().push(106, Body().i16(1).raw(eng::test::groupRecord(1, {"pc-1", "pc-2"})));
    // Hands the pushed answer to the game. The checks after it run without advancing time, so the
    // screen must open while the answer is handled.
    ASSERT_TRUE(game.deliver());
    EXPECT_TRUE(MainGameModel::sharedMainGameModel()->getIsCardGroupCached());
    EXPECT_EQ(ScreenProbes::fileOf(main()->getCurLayer()), "cardGroupLayer.ccbi");
    EXPECT_TRUE(main()->getTitleLayer()->isVisible());

    // Held now: the next visit asks nothing.
    goToPage(MainGameController::kPageCardGroup);
    EXPECT_EQ(ScreenProbes::fileOf(main()->getCurLayer()), "cardGroupLayer.ccbi");
    // The count covers both visits: still 1 means the second one opened from the held groups.
    EXPECT_EQ(game.requestsOf(106).size(), 1u);
}

TEST_F(LoggedInTest, TheWorldBossInsideItsWindowAsksFor532AndOpensOnTheAnswer)
{
    // The window is 1000 to 5000 and the server time 3000 lies inside it. All three are set before
    // the page change, because opening the page decides between asking and falling back to the
    // hub.
    FriendModel::sharedFriendModel()->setBossStartTime(1000);
    FriendModel::sharedFriendModel()->setBossEndTime(5000);
    MainGameModel::sharedMainGameModel()->setServerTime(3000);
    goToPage(MainGameController::kPageWorldBoss);
    ASSERT_TRUE(requested(532));
    EXPECT_EQ(game.requestsOf(532)[0].body, playerIdBody());
    h().advance(0.5);
    // The title bar is already up while the screen is still missing; only the screen waits for the
    // answer.
    EXPECT_EQ(main()->getCurLayer(), nullptr);
    EXPECT_TRUE(main()->getTitleLayer()->isVisible());
    game.server().push(532, Body().i32(77).str("Lu Bu").str("desc").i32(10).i32(20).i32(0).i32(3).i32(1));
    ASSERT_TRUE(game.deliver());
    // The first two fields of the pushed body, 77 and "Lu Bu", must arrive in the model in that
    // order, which shows the answer was read and not just noticed.
    EXPECT_EQ(FriendModel::sharedFriendModel()->getBossID(), 77);
    EXPECT_EQ(FriendModel::sharedFriendModel()->getBossName()->str(), "Lu Bu");
    EXPECT_EQ(ScreenProbes::fileOf(main()->getCurLayer()), "worldBossMainLayer.ccbi");
}

TEST_F(LoggedInTest, TheWorldBossOutsideItsWindowOpensTheHubAndAsksNothing)
{
    FriendModel::sharedFriendModel()->setBossStartTime(1000);
    FriendModel::sharedFriendModel()->setBossEndTime(5000);
    // 5001 is the first value past the end of 5000. Whether 5000 itself still counts as inside is
    // not covered here.
    MainGameModel::sharedMainGameModel()->setServerTime(5001);
    goToPage(MainGameController::kPageWorldBoss);
    EXPECT_NE(main()->getCurLayer(), nullptr);
    // The hub is not one of the probed page files, so it has no file name to give. The non-null
    // check above tells this apart from a page with no screen.
    EXPECT_EQ(ScreenProbes::fileOf(main()->getCurLayer()), "");
    h().advance(0.5);
    // Looks once after half a second instead of using requested(), which would wait for something
    // that should not come.
    EXPECT_TRUE(game.requestsOf(532).empty());
}

// --- the banner's stamps on the main scene ------------------------------------------

TEST_F(LoggedInTest, TheRewardsStampOpensAllRewards)
{
    h().advance(0.5);
    // The first argument chooses where the stamp leads: 8 ends at the rewards here, 6 at the card
    // groups in the next test.
    InformModel::sharedInformModel()->showinformLayer(8, true);
    InformLayer* banner = dynamic_cast<InformLayer*>(main()->childByTag(BaseController::kNoticeBannerTag));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->touchPriority(), InformLayer::kHubTouchPriority);
    h().advance(0.5);
    h().step(h().tap(265, 360));
    h().advance(0.6);
    EXPECT_EQ(ScreenProbes::fileOf(main()->getCurLayer()), "allRewardLayer.ccbi");
    EXPECT_EQ(main()->childByTag(BaseController::kNoticeBannerTag), nullptr);
    // Taking the stamp must also use up the notice in the model, besides removing the banner from
    // the scene.
    EXPECT_EQ(InformModel::sharedInformModel()->getInformList()->size(), 0u);
}

TEST_F(LoggedInTest, TheLevelUpStampWithoutTheCardGroupsAsksFor106AndGoesAtOnce)
{
    h().advance(0.5);
    // answer() prepares the reply before the request exists, whereas push() in the tests above
    // sends one at a chosen moment. Here the waiting state is not examined, so the reply can be
    // ready early.
    game.server().answer(106, Body().i16(1).raw(eng::test::groupRecord(1, {"pc-1"})));
    InformModel::sharedInformModel()->showinformLayer(6, true);
    auto* banner = dynamic_cast<InformLayer*>(main()->childByTag(BaseController::kNoticeBannerTag));
    ASSERT_NE(banner, nullptr);
    h().advance(0.5);
    h().step(h().tap(265, 360));
    // Reads the kept pointer right after the tap, before any wait. At the end the banner is looked
    // up by tag instead, because by then it may have been destroyed.
    EXPECT_FALSE(banner->isTouchRegistered());  // dismissed at once
    ASSERT_TRUE(requested(106));
    EXPECT_EQ(game.requestsOf(106)[0].body, playerIdBody());
    ASSERT_TRUE(game.deliver());
    h().advance(0.7);
    EXPECT_EQ(ScreenProbes::fileOf(main()->getCurLayer()), "cardGroupLayer.ccbi");
    EXPECT_EQ(main()->childByTag(BaseController::kNoticeBannerTag), nullptr);
}

// --- the friend box ---------------------------------------------------------------

Friend* reinforcement(int type, int point)
{
    Friend* player = Friend::create();
    player->setFriendId(eng::Text::create("f-9"));
    player->setFriendName(eng::Text::create("Zhao Yun"));
    player->setFriendLV(12);
    player->setFriendPoint(point);
    player->setFriendType(type);
    player->setFriendLastOnlineTime(eng::Text::create("today"));
    // The box works from the current friend in the shared model, so this has to run before the box
    // is opened. The id "f-9" comes back in the body of request 273.
    StageModel::sharedStageModel()->setCurFriend(player);
    return player;
}

// The usual path is reinforcement(), then openOnMain(), then send(), after which the test waits
// for 273 and delivers the answer. The dungeon tests replace the second step with showFriendBox().
class FriendBoxTest : public LoggedInTest {
protected:
    /// The box as the main scene's current screen, reached from the hub.
    FriendBoxLayer* openOnMain()
    {
        h().advance(0.5);
        auto* hub = dynamic_cast<BaseLayer*>(main()->getCurLayer());
        if (hub == nullptr) return nullptr;
        // Uses the hub's own screen switch with both class and file name, so the box enters the
        // main scene the way other screens do and becomes its current layer.
        hub->changeLayerWithAction("FriendBoxLayer", "friendBoxLayer.ccbi");
        h().advance(0.7);
        // Null when the hub was missing or the switch did not end on the box, so callers have to
        // check the result before using it.
        return dynamic_cast<FriendBoxLayer*>(main()->getCurLayer());
    }

    /// Presses OK on the offer, which sends the request.
    void send(FriendBoxLayer* box)
    {
        eng::Node* send = nullptr;
        for (eng::MenuItem* item : offerButtons(box)) {
            if (item->tag() == FriendBoxLayer::kSendTag) send = item;
        }
        // Ends only this helper when the button is missing; the test goes on and then fails
        // waiting for the request.
        ASSERT_NE(send, nullptr);
        // The handler is called directly with the button as sender, so no touch position is
        // needed.
        box->onClickOK(send);
    }

    static std::vector<eng::MenuItem*> offerButtons(eng::Node* box)
    {
        std::vector<eng::MenuItem*> items;
        // Walks the whole tree with its own stack, so buttons are found at any depth. The last
        // child is visited first: a box with children A and B gives box, B, A. The order does not
        // matter, since send() picks by tag.
        std::vector<eng::Node*> stack{box};
        while (!stack.empty()) {
            eng::Node* node = stack.back();
            stack.pop_back();
            if (auto* item = dynamic_cast<eng::MenuItem*>(node)) items.push_back(item);
            for (eng::Node* child : node->children()) stack.push_back(child);
        }
        return items;
    }
};

TEST_F(FriendBoxTest, OKOnTheOfferSendsTheRequestWithBothIds)
{
    reinforcement(1, 1);
    FriendBoxLayer* box = openOnMain();
    ASSERT_NE(box, nullptr);
    // The box hides the title bar while it is the main scene's current screen.
    EXPECT_FALSE(main()->getTitleLayer()->isVisible());
    send(box);
    ASSERT_TRUE(requested(273));
    const std::vector<eng::test::ReceivedRequest> asks = game.requestsOf(273);
    ASSERT_EQ(asks.size(), 1u);
    // The player's own id comes first and the friend's second; swapping them would ask on behalf
    // of the wrong player.
    EXPECT_EQ(asks[0].body, Body().str("p-1").str("f-9").bytes());
}

// Columns: the record (type 1 the battle's reinforcing player, 2 a search
// result), the flags of the flow, the server's answer (none: cancel
// pressed instead), then the file the main scene shows afterwards, and
// whether the failure alert came first.
struct AnswerRow {
    std::string name;
    int type;
    bool explore;
    bool fast;
    bool fromSearch;
    // An int, so that -1 stays apart from the values 0 to 255 an answer byte can hold.
    int answer;  // -1: Cancel
    std::string lands;
    bool alert;
};

// Adds only the parameter interface, because FriendBoxTest already derives from ::testing::Test
// and TestWithParam would bring in a second copy of it.
class FriendBoxAnswers : public FriendBoxTest, public ::testing::WithParamInterface<AnswerRow> {};

TEST_P(FriendBoxAnswers, EveryWayOnLeadsWhereTheFlowSays)
{
    const AnswerRow& row = GetParam();
    reinforcement(row.type, 1);
    // The models are shared, so all three flags are set in every row, the false ones too. No row
    // then rests on a default or on what an earlier step left behind.
    StageModel::sharedStageModel()->setIsExplore(row.explore);
    StageModel::sharedStageModel()->setIsFastBattle(row.fast);
    FriendModel::sharedFriendModel()->setIsSearchFriend(row.fromSearch);
    FriendBoxLayer* box = openOnMain();
    ASSERT_NE(box, nullptr);
    // Cancel sends nothing, so this branch neither prepares an answer nor waits for a request.
    if (row.answer < 0) {
        box->onClickCancel(nullptr);
    } else {
        // Prepared before send(), so that the reply is ready whenever the request arrives.
        game.server().answer(273, Body().u8(static_cast<unsigned char>(row.answer)));
        send(box);
        ASSERT_TRUE(requested(273));
        ASSERT_TRUE(game.deliver());
    }
    auto* alert = dynamic_cast<AlertBoxLayer*>(main()->childByTag(BaseController::kAlertTag));
    // A refusal must raise the alert and every other row must not, so a failure that is silently
    // skipped shows up as well.
    EXPECT_EQ(alert != nullptr, row.alert);
    if (alert != nullptr) {
        EXPECT_EQ(alert->infoText(), "The friend request could not be sent.");
        // The screen changes only after this OK, so the alert has to be closed before the landing
        // page is checked.
        alert->onClickOK(nullptr);
    }
    h().advance(0.7);
    EXPECT_EQ(ScreenProbes::fileOf(main()->getCurLayer()), row.lands);
}

// Pairs of rows isolate one flag. With type 2 and the fast flag set, fromSearch true lands on
// findFriendLayer.ccbi and false on chooseLevelLayer.ccbi. With type 1 and the fast flag set,
// explore true turns chooseLevelLayer.ccbi into battleReadyLayer.ccbi.
INSTANTIATE_TEST_SUITE_P(
    Rows, FriendBoxAnswers,
    // After a request, sent or refused, a battle's road leads to the level
    // list whatever the fast-battle flag says; only Cancel heeds it.
    ::testing::Values(AnswerRow{"sentAfterAFastBattle", 1, false, true, false, 0, "chooseLevelLayer.ccbi", false},
                      AnswerRow{"sentAfterALevelBattle", 1, false, false, false, 0, "chooseLevelLayer.ccbi", false},
                      AnswerRow{"sentAfterExploring", 1, true, true, false, 0, "battleReadyLayer.ccbi", false},
                      AnswerRow{"sentFromTheSearch", 2, false, true, true, 0, "findFriendLayer.ccbi", false},
                      AnswerRow{"sentForAFoundPlayerOutsideTheSearch", 2, false, true, false, 0,
                                "chooseLevelLayer.ccbi", false},
                      // The failure alert's OK takes the same road as a success.
                      AnswerRow{"refusedAfterAFastBattle", 1, false, true, false, 1, "chooseLevelLayer.ccbi", true},
                      AnswerRow{"refusedAfterALevelBattle", 1, false, false, false, 1, "chooseLevelLayer.ccbi", true},
                      AnswerRow{"refusedAfterExploring", 1, true, false, false, 1, "battleReadyLayer.ccbi", true},
                      AnswerRow{"refusedFromTheSearch", 2, false, true, true, 1, "findFriendLayer.ccbi", true},
                      AnswerRow{"cancelAfterAFastBattle", 1, false, true, false, -1, "stageLayer.ccbi", false},
                      AnswerRow{"cancelFromTheSearch", 2, false, true, true, -1, "findFriendLayer.ccbi", false}),
    eng::test::RowName());

TEST_F(FriendBoxTest, AnAnswerWithoutItsByteIsAFailure)
{
    reinforcement(1, 1);
    FriendBoxLayer* box = openOnMain();
    ASSERT_NE(box, nullptr);
    // An empty body is still an answer, so the request completes and there is simply no result
    // byte to read. That has to count as a refusal and not as the success value 0.
    game.server().answer(273, "");
    send(box);
    ASSERT_TRUE(requested(273));
    ASSERT_TRUE(game.deliver());
    EXPECT_NE(dynamic_cast<AlertBoxLayer*>(main()->childByTag(BaseController::kAlertTag)), nullptr);
}

TEST_F(FriendBoxTest, InTheDungeonTheBoxIsAPopupThatGoesToTheClearInfo)
{
    reinforcement(1, 1);
    // The battle type and the other models are set before the dungeon and the box exist, so both
    // are created with this state in place.
    BattleModel::shareBattleModel()->setBattleType(FriendBoxLayer::kDungeonBattle);
    StageModel::sharedStageModel()->setMonsterCount(0);
    StageModel::sharedStageModel()->setIsNewFb(false);
    eng::test::DungeonMapFolder maps;
    // The map data has to be ready before the controller is created on the next line.
    maps.readyDungeon(1, true);
    DungeonController* dungeon = DungeonController::create();
    eng::SceneRunner::shared().replace(dungeon);
    // One step puts the replaced scene in place before the box is shown on it.
    h().step();
    dungeon->showFriendBox();
    FriendBoxLayer* box = nullptr;
    // In the dungeon the box is a direct child of the scene and not its current screen, so it is
    // searched for by type.
    for (eng::Node* child : dungeon->children()) {
        if (auto* found = dynamic_cast<FriendBoxLayer*>(child)) box = found;
    }
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->zOrder(), DungeonController::kFriendBoxZ);
    EXPECT_FALSE(box->getIsMoving());  // no slide entry in the dungeon
    h().advance(0.15);
    // After 0.15 seconds the pop-up has to be at full size with its mask at opacity 160.
    EXPECT_EQ(box->_contentNode->scale(), 1);
    EXPECT_EQ(box->_mask->opacity(), 160);

    game.server().answer(273, Body().u8(0));
    send(box);
    ASSERT_TRUE(requested(273));
    ASSERT_TRUE(game.deliver());
    h().advance(0.2);
    // No box may be left once the answer was handled and the closing had its 0.2 seconds.
    for (eng::Node* child : dungeon->children()) EXPECT_EQ(dynamic_cast<FriendBoxLayer*>(child), nullptr);
    auto* clear = dynamic_cast<AlertBoxLayer*>(dungeon->childByTag(BaseController::kAlertTag));
    ASSERT_NE(clear, nullptr);
    // The failure alert uses the same tag, so only the text proves that this is the clear info. It
    // is compared with the entry in the configuration, so a reworded entry does not break the
    // test.
    EXPECT_EQ(clear->infoText(), ConfigDataModel::shareConfigDataModel()->getAlertInfo("alert_info_20"));
}

TEST_F(FriendBoxTest, ARefusalInTheDungeonAlertsThereAndItsOKLeadsToTheClearInfo)
{
    reinforcement(1, 1);
    BattleModel::shareBattleModel()->setBattleType(FriendBoxLayer::kDungeonEventBattle);
    StageModel::sharedStageModel()->setMonsterCount(0);
    eng::test::DungeonMapFolder maps;
    maps.readyDungeon(1, true);
    DungeonController* dungeon = DungeonController::create();
    eng::SceneRunner::shared().replace(dungeon);
    h().step();
    dungeon->showFriendBox();
    // Relies on the box being the child added last, unlike the search in the test above.
    FriendBoxLayer* box = dynamic_cast<FriendBoxLayer*>(dungeon->children().back());
    ASSERT_NE(box, nullptr);
    // 3 instead of the 1 used in the table: a refusal is not tied to one particular value.
    game.server().answer(273, Body().u8(3));
    send(box);
    ASSERT_TRUE(requested(273));
    ASSERT_TRUE(game.deliver());
    auto* alert = dynamic_cast<AlertBoxLayer*>(dungeon->childByTag(BaseController::kAlertTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->infoText(), "The friend request could not be sent.");
    // The box waits behind its alert; this OK is what sends it away, and the count below must then
    // be zero.
    alert->onClickOK(nullptr);
    h().advance(0.3);
    int boxes = 0;
    for (eng::Node* child : dungeon->children()) boxes += dynamic_cast<FriendBoxLayer*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(boxes, 0);
}

TEST_F(FriendBoxTest, TheFailureAlertOfABoxThatIsGoneCallsNothing)
{
    reinforcement(1, 1);
    FriendBoxLayer* box = openOnMain();
    ASSERT_NE(box, nullptr);
    game.server().answer(273, Body().u8(1));
    send(box);
    ASSERT_TRUE(requested(273));
    ASSERT_TRUE(game.deliver());
    auto* alert = dynamic_cast<AlertBoxLayer*>(main()->childByTag(BaseController::kAlertTag));
    ASSERT_NE(alert, nullptr);
    // Takes the box away while its alert is still up. The alert survives because it hangs on the
    // main scene and not on the box.
    main()->remove(box);
    // The scene has to forget the box too, or its current layer would point at a destroyed object.
    main()->setCurLayer(nullptr);
    h().step();  // the box is destroyed at the drain
    // The box must withdraw as the alert's delegate when it is destroyed; otherwise the OK below
    // would call into freed memory.
    EXPECT_EQ(alert->getDelegate(), nullptr);
    alert->onClickOK(nullptr);
    h().advance(0.7);
    // Still null after the time a switch takes: the OK led nowhere.
    EXPECT_EQ(main()->getCurLayer(), nullptr);
}

}  // namespace

namespace {

// --- every page with the shipped screens --------------------------------------

// Columns: the page, the class of the screen it shows (empty: none yet),
// whether the title bar shows, and the session state the page needs first.
struct ShippedPageRow {
    std::string name;
    int page;
    std::string screen;
    bool title;
    // Gets the session as well, so a row can prepare server answers and not only models.
    std::function<void(eng::test::GameSession&)> setUp;
};

void aBattleEnded(bool won)
{
    Battle* battle = Battle::create();
    battle->setBattleResult(won ? 1 : 2);
    // Replaces the battle in the shared model, and it stays there for later rows. The
    // "nightmareReward" row sets up nothing itself and runs after the won battle of "stageReward".
    BattleModel::shareBattleModel()->setBattle(battle);
}

void bossOpen(eng::test::GameSession& game, bool open)
{
    FriendModel::sharedFriendModel()->setBossStartTime(1000);
    FriendModel::sharedFriendModel()->setBossEndTime(5000);
    // With the window from 1000 to 5000, 3000 is inside and 6000 outside.
    MainGameModel::sharedMainGameModel()->setServerTime(open ? 3000 : 6000);
    // Prepared in both cases, though only the open window leads to a page that needs it.
    game.server().answer(532, Body().i32(77).str("Lu Bu").str("desc").i32(10).i32(20).i32(0).i32(3).i32(1));
}

// Names the class where the tests above name the file: without probes the real screens are open.
std::string screenClass(const eng::Node* node)
{
    return node != nullptr ? eng::typeName(typeid(*node)) : std::string();
}

// Uses no fixture and so no probes: every page builds its real screen. All rows run in one login,
// so each starts from the models and the scene the previous one left.
TEST(ShippedPages, ALoggedInSessionOpensEveryPageOfTheTable)
{
    eng::test::GameSession game;
    ASSERT_TRUE(game.enterGame());
    // Prepared once before the first page, for the "cardGroups" row.
    game.server().answer(106, Body().i16(1).raw(eng::test::groupRecord(1, {"pc-1", "pc-2"})));
    using G = eng::test::GameSession;
    // The pages are plain numbers, so a renumbered page shows up as a wrong screen. 20 and 26
    // appear twice because session state decides there: the boss window for 20, the battle result
    // for 26.
    const std::vector<ShippedPageRow> rows = {
        {"hub", 0, "HomeLayer", false, {}},
        {"hub2", 2, "HomeLayer", false, {}},
        {"hub4", 4, "HomeLayer", false, {}},
        {"cardGroups", 1, "CardGroupLayer", true, {}},
        {"shop", 3, "ShopLayer", true, {}},
        {"upgrade", 5, "UpgradeMainLayer", true, {}},
        {"stageReward", 6, "BattleRewardLayer", false, [](G&) { aBattleEnded(true); }},
        {"nightmareStages", 7, "NightmareStageLayer", true, {}},
        {"settings", 8, "ConfigLayer", true, {}},
        {"nightmareReward", 9, "BattleRewardLayer", false, {}},
        {"friends", 10, "MyFriendsLayer", true, {}},
        {"cardDraw", 11, "ShopCardLayer", true, {}},
        {"guildMembers", 12, "GuildMemberLayer", true, {}},
        {"pkSolo", 13, "PkSoloLayer", true, {}},
        {"pkRob", 14, "PkRobLayer", true, {}},
        {"pvpReports", 15, "PvpReportLayer", true, {}},
        {"towerList", 16, "MusouListLayer", true, {}},
        {"towerPlayer", 17, "MusouPlayerLayer", true, {}},
        {"stageEvents", 18, "StageActiveLayer", true, {}},
        {"dldReward", 19, "BattleRewardLayer", false, [](G&) { aBattleEnded(true); }},
        {"bossOpen", 20, "WorldBossMainLayer", true, [](G& g) { bossOpen(g, true); }},
        // The hub hides the title bar.
        {"bossClosed", 20, "HomeLayer", false, [](G& g) { bossOpen(g, false); }},
        {"teaching", 21, "TeachLayer", true, {}},
        {"trade", 22, "TradeLayer", true, {}},
        {"goldShop", 23, "ShopGoldLayer", true, {}},
        {"mysteryShop", 24, "MysteryShopLayer", true, {}},
        {"allRewards", 25, "AllRewardLayer", true, {}},
        {"nanbanWon", 26, "BattleRewardLayer", false, [](G&) { aBattleEnded(true); }},
        {"nanbanLost", 26, "NanbanLayer", true, [](G&) { aBattleEnded(false); }},
    };
    for (const ShippedPageRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Has to come before the page change, since the page reads this state when it opens.
        if (row.setUp) row.setUp(game);
        eng::SceneRunner::shared().replaceWithFade(
            ClearController::kFadeSeconds,
            ClearController::createWithTargetController(SceneTarget::kMainGame, row.page));
        game.harness().advance(1.0);
        // Pages that ask the server first open on its answer.
        MainGameController* main = MainGameController::sharedMainGameController();
        ASSERT_NE(main, nullptr);
        // The condition itself steps the game, because waiting alone would pass real time without
        // letting the game handle an arriving answer. A page that never shows its screen ends the
        // whole table here, so later rows are not tried.
        ASSERT_TRUE(eng::test::waitUntil([&] {
            game.harness().step();
            return screenClass(main->getCurLayer()) == row.screen;
        })) << "page "
            << row.page << " shows " << screenClass(main->getCurLayer());
        // The page id stays the one asked for even when the hub is shown instead: "bossClosed"
        // still reports 20.
        EXPECT_EQ(main->getPageId(), row.page);
        EXPECT_EQ(main->getTitleLayer()->isVisible(), row.title) << "page " << row.page;
    }
}

}  // namespace
