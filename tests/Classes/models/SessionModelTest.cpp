// MainGameModel without a connection: the answers are posted as the
// dispatcher posts them, and requests are seen in the connection's log.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "View/AlertBoxLayer.h"
#include "View/LoadingLayer.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/platform/FakeChannelSdk.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/SecretStore.h"
#include "engine/storage/Settings.h"
#include "models/DailyModel.h"
#include "models/Inform.h"
#include "models/InformModel.h"
#include "models/LocalPlayer.h"
#include "models/LocalPlayerModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "net/Command.h"
#include "scenes/ClearController.h"
#include "scenes/CreatePlayerController.h"
#include "scenes/MainGameController.h"
#include "scenes/MainMenuController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/Records.h"
#include "util/LJUserDelegate.h"

namespace {

using eng::test::Body;

// Runs the model inside a GameSession. With no connection, a request leaves just a "dropped" line
// in the log, and the tests use that line as proof that the command was asked for.
class SessionModelTest : public ::testing::Test {
protected:
    // The session member is constructed before SetUp runs, so the model is first created in an
    // environment that is already prepared.
    void SetUp() override { model = MainGameModel::sharedMainGameModel(); }
    void post(const std::string& name, const std::string& body)
    {
        // Delivered at once: the tests check the results on the next line unless a scene change is
        // involved.
        eng::Notifications::shared().post(name, eng::Text::create(body));
    }
    // A request that met no connection.
    static bool dropped(int cmd)
    {
        // Searches the whole log, so a test that asks about the same command twice must clear the
        // log in between.
        return eng::Log::shared().contains("no connection, command " + std::to_string(cmd) + " dropped");
    }
    eng::Scene* running() { return eng::SceneRunner::shared().runningScene(); }
    std::string fileText(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    eng::test::GameSession game;
    // Not owned. After purgeMainGameModel it no longer points at the current model, and a test has
    // to fetch the shared one again.
    MainGameModel* model = nullptr;
};

// First checks the defaults of a fresh start, then saves a login and rebuilds the model from what
// was written to storage.
TEST_F(SessionModelTest, ConstructionRestoresTheSavedLogin)
{
    EXPECT_TRUE(model->getIsFirst());
    EXPECT_FALSE(model->getIsStarted());
    EXPECT_EQ(model->getBattleSpeed(), 2);
    EXPECT_EQ(model->getLanguage(), 3);
    EXPECT_EQ(model->getServerTime(), eng::Clock::shared().wallSeconds());
    model->saveLoginData(30, "sdk-uid", "tok-Secret-42");
    MainGameModel::purgeMainGameModel();
    // Both stores are read again from their files, so the values below can't come from memory.
    eng::Settings::shared().reload();
    eng::SecretStore::shared().reload();
    eng::SecretStore::Key key{};
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<unsigned char>(i * 7 + 1);
    // The store needs its key back before the model is built, because the constructor restores the
    // token.
    eng::SecretStore::shared().useKey(key);
    MainGameModel* fresh = MainGameModel::sharedMainGameModel();
    EXPECT_FALSE(fresh->getIsFirst());
    EXPECT_EQ(fresh->getLoginType(), 30);
    EXPECT_EQ(fresh->getApiUId()->str(), "sdk-uid");
    EXPECT_EQ(fresh->getApiToken()->str(), "tok-Secret-42");
}

// The setting is read while the model is constructed, so it has to be written first and the model
// made anew; changing it alone would leave the interval at 1/60.
TEST_F(SessionModelTest, LowPowerModeHalvesTheFrameRate)
{
    EXPECT_DOUBLE_EQ(eng::SceneRunner::shared().frameInterval(), 1.0 / 60);
    eng::Settings::shared().setBool("green_mode_selected", true);
    MainGameModel::purgeMainGameModel();
    EXPECT_TRUE(MainGameModel::sharedMainGameModel()->getIsGreenMode());
    EXPECT_DOUBLE_EQ(eng::SceneRunner::shared().frameInterval(), 1.0 / 30);
}

// The user id is stored in plain settings. The token must be absent there, both its value and its
// name, while the sealed file shows the name but not the value.
TEST_F(SessionModelTest, TheTokenRestsSealedAndIsNeverLogged)
{
    model->saveLoginData(30, "sdk-uid", "tok-Secret-42");
    const std::string settings = fileText(eng::Settings::shared().filePath());
    EXPECT_NE(settings.find("sdk-uid"), std::string::npos);
    EXPECT_EQ(settings.find("tok-Secret-42"), std::string::npos);
    EXPECT_EQ(settings.find("login_api_token"), std::string::npos);
    const std::string sealed = fileText(eng::Files::shared().writablePath() + eng::SecretStore::kValuesFile);
    EXPECT_NE(sealed.find("login_api_token"), std::string::npos);
    EXPECT_EQ(sealed.find("tok-Secret-42"), std::string::npos);
    EXPECT_FALSE(eng::Log::shared().contains("tok-Secret-42"));
}

// A heartbeat sets the base, and the clock then runs on whole elapsed seconds.
TEST_F(SessionModelTest, TheServerClockFollowsTheDeviceClockSecondBySecond)
{
    post(commandName(kCmdHeartbeat), Body().i32(5000));
    EXPECT_EQ(model->getServerTime(), 5000);
    game.harness().advance(10.0);
    EXPECT_EQ(model->getServerTime(), 5010);
    // Time away (no frames) is caught up whole at the next tick.
    game.harness().jumpWallClock(7.5);
    // 10 + 7.5 + 1 = 18.5 seconds have passed, shown as 5018. The half second is carried along: 60
    // more make 78.5, shown as 5078.
    game.harness().advance(1.0);
    EXPECT_EQ(model->getServerTime(), 5018);
    game.harness().advance(60.0);
    EXPECT_EQ(model->getServerTime(), 5078);
}

// The heartbeat arrives in the middle of a device second. If each tick rounded that half second on
// its own, the error would add up; after 300 seconds the result must be exactly 100 + 300.
TEST_F(SessionModelTest, AHalfSecondOffsetDoesNotDrift)
{
    game.harness().setWallClock(eng::Clock::kDefaultWallSeconds, 500000);
    post(commandName(kCmdHeartbeat), Body().i32(100));
    game.harness().advance(300.0);
    EXPECT_EQ(model->getServerTime(), 400);
}

// Version 2 stops the handling before anything is taken: neither the time 999, nor the user, nor
// the request to enter.
TEST_F(SessionModelTest, LoginWithANewerVersionOnlyPostsLowversion)
{
    post(commandName(kCmdLogin), eng::test::loginAnswer(2, "u1", 1, {eng::test::RoleRow()}, 999));
    EXPECT_TRUE(eng::Notifications::shared().wasPosted("lowversion"));
    EXPECT_NE(model->getServerTime(), 999);
    EXPECT_EQ(model->getUser()->getUserId()->str(), "");
    EXPECT_FALSE(dropped(3));
}

TEST_F(SessionModelTest, LoginVersionOneTakesTheRoleAndAsksToEnter)
{
    eng::test::RoleRow role;
    role.playerId = "p-5";
    post(commandName(kCmdLogin), eng::test::loginAnswer(1, "u1", 1, {role}, 999));
    EXPECT_FALSE(eng::Notifications::shared().wasPosted("lowversion"));
    EXPECT_EQ(model->getServerTime(), 999);
    EXPECT_EQ(model->getUser()->getUserId()->str(), "u1");
    EXPECT_EQ(model->getPlayer()->getPlayerId()->str(), "p-5");
    // Command 3 is the request to enter; it follows from the login answer without further input.
    EXPECT_TRUE(dropped(3));
}

TEST_F(SessionModelTest, LoginWithoutARoleGoesToRoleCreation)
{
    game.runTitleScene();
    eng::Node* screen = running()->childByTag(193);
    ASSERT_NE(screen, nullptr);  // the title screen
    // A child with the same tag as the title screen. It must be hidden as soon as the answer is
    // posted, before the scene changes.
    eng::Node* inner = eng::Node::create();
    screen->add(inner, 0, 193);
    post(commandName(kCmdLogin), eng::test::loginAnswer(0, "u1", 0, {}, 999));
    EXPECT_FALSE(inner->isVisible());
    // One frame starts the change and 0.9 seconds let the transition finish; until then the title
    // scene may still be the running one.
    game.harness().step(1);
    game.harness().advance(0.9);
    EXPECT_NE(dynamic_cast<CreatePlayerController*>(running()), nullptr);
}

// Columns: name, result byte and roles of the answer: every one leaves the
// player told instead of waiting.
struct LoginFailCase {
    const char* name;
    int result;
    bool withRole;
};

class SessionLoginFailTest : public SessionModelTest, public ::testing::WithParamInterface<LoginFailCase> {};

// Result 1 needs a role and result 0 leads to role creation; the rows here cover answers that fit
// neither, including result 2 with a role attached.
TEST_P(SessionLoginFailTest, RemovesTheWaitAndShowsTheAlert)
{
    game.runTitleScene();
    auto* controller = dynamic_cast<BaseController*>(running());
    // The wait is registered under the command's name, which is how the answer finds it. It sits
    // at tag 1000 and the alert at tag 1001.
    controller->showLoading(commandName(kCmdLogin).c_str());
    post(commandName(kCmdLogin),
         eng::test::loginAnswer(1, "u1", GetParam().result,
                                GetParam().withRole ? std::vector<eng::test::RoleRow>{eng::test::RoleRow()}
                                                    : std::vector<eng::test::RoleRow>{},
                                999));
    EXPECT_EQ(controller->childByTag(1000), nullptr);
    auto* alert = dynamic_cast<AlertBoxLayer*>(controller->childByTag(1001));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->infoText(), "Login failed. Please try again.");
    EXPECT_FALSE(dropped(3));
    // The role in the "result_2" answer must not have been taken over.
    EXPECT_EQ(model->getPlayer()->getPlayerId(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Answers, SessionLoginFailTest,
                         ::testing::Values(LoginFailCase{"result_1_without_roles", 1, false},
                                           LoginFailCase{"result_2", 2, true}, LoginFailCase{"result_255", 255, false}),
                         eng::test::RowName());

// The channel report combines three sources: the SDK user, the chosen server and the role in the
// answer. The first two have to be set before the answer is posted.
TEST_F(SessionModelTest, EnteringTheGameReportsTheRoleAndAsksForTheCards)
{
    eng::ChannelUser sdkUser;
    sdkUser.userId = "sdk-7";
    LJUserDelegate::sharedLJUserDelegate()->onLoginSuccess(sdkUser, "");
    Server* server = model->getServer();
    server->setServerId(7);
    server->setServerName(eng::Text::create("Luoyang"));
    // Saved under the id of the default role, p-1; entry replaces the default speed of 2 with it.
    eng::Settings::shared().setInt("battle_speed-p-1", 3);
    eng::test::RoleRow role;
    role.playerName = "曹操";
    role.level = 12;
    // Makes the entry report "createRole" ahead of "enterServer", hence two calls.
    model->setIsNewPlayer(true);
    post(commandName(kCmdGameStart), eng::test::gameStartRecord(role));
    EXPECT_TRUE(model->getIsStarted());
    EXPECT_EQ(model->getPlayer()->getPlayerName()->str(), "曹操");
    EXPECT_EQ(model->getBattleSpeed(), 3);
    EXPECT_EQ(DailyModel::sharedDailyModel()->getLastLoginTime(), eng::Clock::shared().wallSeconds());
    EXPECT_TRUE(dropped(100));
    const auto& calls = eng::FakeChannelSdk::headless().calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, "setExtRoleData");
    // Compared as one exact string, so the order of the keys matters too. The role id is the SDK
    // user's id and not the player id.
    EXPECT_EQ(calls[0].text,
              "{\"_id\":\"createRole\",\"balance\":0,\"partyName\":\"无帮派\",\"roleId\":\"sdk-7\",\"roleLevel\":12,"
              "\"roleName\":\"曹操\",\"vip\":0,\"zoneId\":7,\"zoneName\":\"Luoyang\"}");
    EXPECT_NE(calls[1].text.find("\"_id\":\"enterServer\""), std::string::npos);
}

// The saved 3 belongs to p-1, so p-2 starts with the default 2, and saving 1 for p-2 leaves the
// other entry alone.
TEST_F(SessionModelTest, ABattleSpeedIsKeptPerRole)
{
    eng::Settings::shared().setInt("battle_speed-p-1", 3);
    eng::test::RoleRow other;
    other.playerId = "p-2";
    post(commandName(kCmdGameStart), eng::test::gameStartRecord(other));
    EXPECT_EQ(model->getBattleSpeed(), 2);
    model->setBattleSpeed(1);
    model->saveBattleSpeed();
    EXPECT_EQ(eng::Settings::shared().getInt("battle_speed-p-2", 0), 1);
    EXPECT_EQ(eng::Settings::shared().getInt("battle_speed-p-1", 0), 3);
}

// The flag in the entry record is enough to queue one notice; no reward list has been fetched at
// this point.
TEST_F(SessionModelTest, RewardsWaitingAtEntryQueueTheNotice)
{
    eng::test::RoleRow role;
    role.hasTrophyReward = 1;
    post(commandName(kCmdGameStart), eng::test::gameStartRecord(role));
    eng::List* queue = InformModel::sharedInformModel()->getInformList();
    ASSERT_EQ(queue->size(), 1u);
    EXPECT_EQ(queue->at<Inform>(0)->getType(), 8);
    EXPECT_EQ(queue->at<Inform>(0)->getTitle()->str(), "Rewards waiting");
}

// A second entry must not reset a running game: the existing Player stays, and just the two VIP
// values and the last battle id are copied into it.
TEST_F(SessionModelTest, AnEntryAfterAReconnectRefreshesThreeFields)
{
    eng::test::RoleRow role;
    role.level = 5;
    post("cmd3", eng::test::gameStartRecord(role));
    // The first entry reaches the hub: its card list came.
    post("cmd100", eng::test::cardListAnswer("pc-1", eng::test::GameSession::defaultCards(), 1, {"pc-1"}));
    Player* me = model->getPlayer();
    // Forgets the first entry's channel calls and requests, so the checks below see just what the
    // second one causes.
    eng::FakeChannelSdk::headless().clearCalls();
    eng::Log::shared().clear();
    eng::test::RoleRow again = role;
    again.level = 40;
    again.vipActionPoint = 9;
    again.vipTrade = 4;
    again.lastBattleId = "b-77";
    post(commandName(kCmdGameStart), eng::test::gameStartRecord(again));
    // Same object, so pointers held elsewhere stay valid. Its level stays 5 although the new
    // record says 40.
    EXPECT_EQ(model->getPlayer(), me);
    EXPECT_EQ(me->getLevel(), 5);
    EXPECT_EQ(me->getVipActionPoint(), 9);
    EXPECT_EQ(me->getVipTrade(), 4);
    EXPECT_EQ(me->getLastBattleId()->str(), "b-77");
    // Takes the place of the card request: the second entry announces itself as done and asks for
    // nothing more.
    EXPECT_TRUE(eng::Notifications::shared().wasPosted(kPostReloginDone));
    EXPECT_FALSE(dropped(100));
    EXPECT_TRUE(eng::FakeChannelSdk::headless().calls().empty());
}

// The answer names another user and another role, and both are ignored. The server time is still
// updated, and command 3 is sent because the new connection has to enter again.
TEST_F(SessionModelTest, ALoginAnswerAfterTheEntryAsksToEnterAgainWithTheSameRole)
{
    post(commandName(kCmdGameStart), eng::test::gameStartRecord(eng::test::RoleRow()));
    Player* me = model->getPlayer();
    User* user = model->getUser();
    eng::test::RoleRow other;
    other.playerId = "p-other";
    post(commandName(kCmdLogin), eng::test::loginAnswer(1, "u2", 1, {other}, 4321));
    EXPECT_EQ(model->getServerTime(), 4321);
    EXPECT_EQ(model->getPlayer(), me);
    EXPECT_EQ(model->getUser(), user);
    EXPECT_TRUE(dropped(3));
}

TEST_F(SessionModelTest, TheCardListFillsTheRoleAndOpensTheHub)
{
    game.runTitleScene();
    post(commandName(kCmdGameStart), eng::test::gameStartRecord(eng::test::RoleRow()));
    // Set beforehand to show that a fresh card list makes the held card groups count as stale.
    model->setIsCardGroupCached(true);
    post(commandName(kCmdCardList),
         eng::test::cardListAnswer("pc-2", eng::test::GameSession::defaultCards(), 1, {"pc-3", "pc-1"}));
    Player* me = model->getPlayer();
    EXPECT_FALSE(model->getIsCardGroupCached());
    EXPECT_EQ(me->getCardList()->size(), 3u);
    // The reinforcement card is the very object from the card dictionary, found by id, so a change
    // to one is seen through the other.
    EXPECT_EQ(me->getReinforceCard(), me->getCardDict()->get("pc-2"));
    ASSERT_NE(me->getCardGroup(), nullptr);
    EXPECT_EQ(me->getCurCardGroupId(), 1);
    EXPECT_EQ(me->getCardGroupDict()->get(1), me->getCardGroup());
    // The group keeps the order of the answer, with pc-3 first, and its cards are shared with the
    // dictionary as well.
    EXPECT_EQ(me->getCardGroup()->getCardList()->at(0), me->getCardDict()->get("pc-3"));
    EXPECT_TRUE(dropped(1500));
    EXPECT_TRUE(dropped(270));
    EXPECT_TRUE(eng::Notifications::shared().wasPosted(kPostEnteredGame));
    ASSERT_FALSE(eng::Audio::shared().calls().empty());
    EXPECT_EQ(eng::Audio::shared().calls().back().file, "se13.mp3");
    auto* roles = LocalPlayerModel::sharedLocalPlayerModel()->getLocalPlayerList();
    ASSERT_EQ(roles->size(), 1u);
    EXPECT_EQ(roles->at<LocalPlayer>(0)->getPlayerId()->str(), "p-1");
    // The hub is opened through a scene transition, so it is the running scene only after some
    // time has passed.
    game.harness().advance(1.0);
    EXPECT_NE(dynamic_cast<MainGameController*>(running()), nullptr);
}

TEST_F(SessionModelTest, AMissingReinforcementCardLeavesNone)
{
    post(commandName(kCmdGameStart), eng::test::gameStartRecord(eng::test::RoleRow()));
    // Puts a card in place first, so that null afterwards proves it was cleared and not merely
    // never set. The id "gone" matches no card in the answer.
    model->getPlayer()->setReinforceCard(Card::create());
    post(commandName(kCmdCardList), eng::test::cardListAnswer("gone", eng::test::GameSession::defaultCards(), 1, {}));
    EXPECT_EQ(model->getPlayer()->getReinforceCard(), nullptr);
}

// The call returns whether the list is already held, and sends command 106 when it is not.
TEST_F(SessionModelTest, TheCardGroupListIsAskedForOnlyWhileNotHeld)
{
    EXPECT_FALSE(model->lazyCardGroupList());
    EXPECT_TRUE(dropped(106));
    eng::Log::shared().clear();
    // A count of zero is a full answer: an empty list still counts as held and is not asked for
    // again.
    post(commandName(kCmdCardGroupList), Body().i16(0));
    EXPECT_TRUE(model->getIsCardGroupCached());
    EXPECT_TRUE(model->lazyCardGroupList());
    EXPECT_FALSE(dropped(106));
}

}  // namespace
