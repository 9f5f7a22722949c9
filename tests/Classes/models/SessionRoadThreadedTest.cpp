// The login road, the heartbeat, the re-login after a reconnect and the
// logout, against the fake game server on loopback.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "View/CardGroup/CardGroupLayer.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/platform/FakeChannelSdk.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/SecretStore.h"
#include "engine/storage/Settings.h"
#include "models/Card.h"
#include "models/CardGroup.h"
#include "models/CardGroupModel.h"
#include "models/DailyModel.h"
#include "models/LocalPlayer.h"
#include "models/LocalPlayerModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/ShopModel.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "scenes/MainMenuController.h"
#include "support/StepUntil.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;
using eng::test::GameSession;

// Bytes as written, NULs included.
template <std::size_t N>
std::string B(const char (&bytes)[N])
{
    // N counts the NUL the compiler adds to a literal, so N - 1 drops it and keeps the zeros
    // written inside: "\x02\x00" "u1" is an array of five and gives four bytes. Building the
    // string from the pointer alone would stop at the first zero.
    return std::string(bytes, N - 1);
}

// One named piece of an answer. The name helps the reader and is not sent. Ids are written as a
// literal of their own after the length bytes because a hex escape takes in every hex digit that
// follows, so "\x00c2" would be read as one escape.
struct Field {
    const char* name;
    std::string bytes;
};

// Joins the pieces in the order they are listed, with nothing between them, so the order of a
// table is the order on the wire. Moving or leaving out an entry shifts everything after it.
std::string join(const std::vector<Field>& fields)
{
    std::string out;
    for (const Field& f : fields) out += f.bytes;
    return out;
}

// Answer 2: version 1, account "u1" with one role "p1" ("Cao", avatar 2),
// server time 1000.
const std::vector<Field> kLoginAnswer = {
    {"version", B("\x01\x00\x00\x00")},
    {"userId", B("\x02\x00"
                 "u1")},
    {"result", B("\x01")},
    {"recommondPlayerName", B("\x00\x00")},
    {"n", B("\x01\x00")},
    {"playerId", B("\x02\x00"
                   "p1")},
    {"sex", B("\x01")},
    {"playerName", B("\x03\x00"
                     "Cao")},
    {"avatarId", B("\x02")},
    {"serverTime", B("\xe8\x03\x00\x00")},
};

// Answer 3: the role "p1" at level 5 with VIP 3.
const std::vector<Field> kGameStart = {
    {"playerId", B("\x02\x00"
                   "p1")},
    {"sex", B("\x01")},
    {"playerName", B("\x03\x00"
                     "Cao")},
    {"avatarId", B("\x02")},
    {"level", B("\x05\x00\x00\x00")},
    {"vipLevel", B("\x03\x00\x00\x00")},
    {"isNewBie", B("\x00")},
    {"cardCount", B("\x04\x00\x00\x00")},
    {"groupCount", B("\x01\x00\x00\x00")},
    {"hp", B("\xe2\x04\x00\x00")},
    {"searchId", B("\x03\x00"
                   "S01")},
    {"hasReward", B("\x00")},
    {"lastBattleId", B("\x00\x00")},
    {"maxBagCount", B("\x3c\x00\x00\x00")},
    {"maxFriendCount", B("\x14\x00\x00\x00")},
    {"totalBuyGold", B("\x00\x00\x00\x00")},
    {"hasFriendReq", B("\x01")},
    {"vipActionPoint", B("\x02\x00\x00\x00")},
    {"vipBag", B("\x00\x00\x00\x00")},
    {"vipFriend", B("\x00\x00\x00\x00")},
    {"maxLevelId", B("\x65\x00\x00\x00")},
    {"hasTrophyReward", B("\x00")},
    {"vipTrade", B("\x01\x00\x00\x00")},
    {"maxGuideId", B("\x0a\x00\x00\x00")},
    {"bindType", B("\xc8")},
    {"isMusouLose", B("\x00")},
    {"hasApplyTrophyReward", B("\x00")},
    {"newEvent", B("\x01")},
    {"inviteId", B("\x02\x00"
                   "i9")},
    {"quindleSuperIO", B("\x01")},
    {"sysCntType1", B("\x00\x00\x00\x00")},
    {"sysCntType2", B("\x00\x00\x00\x00")},
    {"sysCntType3", B("\x00\x00\x00\x00")},
    {"shopBuy2", B("\x01")},
    {"shopBuy3", B("\x00")},
    {"shopBuy4", B("\x01")},
    {"shopBuy1", B("\x00")},
    {"isPaid", B("\x01")},
    {"payShareSwitch", B("\x02")},
    {"versionSuperIO", B("\x01")},
    {"hasLevelReward", B("\x01")},
    {"hasRewardSign", B("\x00")},
    {"hasTrophyDailyReward", B("\x01")},
};

// Answer 100: reinforcement "c2"; cards "c1" (Liu Bei, two skills) and
// "c2" (Guan Yu); group 1 holding both.
const std::vector<Field> kCardList = {
    {"reinforceCardId", B("\x02\x00"
                          "c2")},
    {"n", B("\x02\x00")},
    {"c1.playerCardId", B("\x02\x00"
                          "c1")},
    {"c1.cardId", B("\xe9\x03\x00\x00")},
    {"c1.level", B("\x03\x00\x00\x00")},
    {"c1.curExp", B("\x0a\x00\x00\x00")},
    {"c1.attack", B("\x78\x00\x00\x00")},
    {"c1.hp", B("\x90\x01\x00\x00")},
    {"c1.createTime", B("\x4d\x00\x00\x00")},
    {"c1.isLock", B("\x01")},
    {"c1.skills", B("\x02\x00")},
    {"c1.skill1", B("\x0a\x00\x00\x00\x70\x00\x00\x00")},
    {"c1.skill2", B("\x01\x00\x00\x00\x6f\x00\x00\x00")},
    {"c1.equips", B("\x00\x00")},
    {"c1.evolveStatus", B("\x02")},
    {"c2.playerCardId", B("\x02\x00"
                          "c2")},
    {"c2.cardId", B("\xea\x03\x00\x00")},
    {"c2.level", B("\x01\x00\x00\x00")},
    {"c2.curExp", B("\x00\x00\x00\x00")},
    {"c2.attack", B("\x64\x00\x00\x00")},
    {"c2.hp", B("\x2c\x01\x00\x00")},
    {"c2.createTime", B("\x00\x00\x00\x00")},
    {"c2.isLock", B("\x01")},
    {"c2.skills", B("\x00\x00")},
    {"c2.equips", B("\x00\x00")},
    {"c2.evolveStatus", B("\x00")},
    {"group.cardGroupId", B("\x01\x00\x00\x00")},
    {"group.n", B("\x02\x00")},
    {"group.c1", B("\x02\x00"
                   "c1")},
    {"group.c2", B("\x02\x00"
                   "c2")},
};

// Gives each test its own GameSession, so the exact request, connection and post counts below
// start afresh. The helpers look up the current scene and session on each call, which matters once
// a login or logout has replaced them.
class SessionRoadTest : public ::testing::Test {
protected:
    eng::Scene* running() { return eng::SceneRunner::shared().runningScene(); }
    MainGameModel* session() { return MainGameModel::sharedMainGameModel(); }
    // Reads the whole file into one string. A file that cannot be opened gives an empty string,
    // not an error.
    std::string fileText(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    GameSession game;
};

// Each answer sets off the next request: 2 leads to 3, and 3 leads to 100. All three answers are
// therefore scripted before the login is sent. The bytes of the requests are checked first, then
// what the answers left in the models.
TEST_F(SessionRoadTest, TheLoginRoadSendsItsRequestsFieldByField)
{
    ASSERT_TRUE(game.startServer());
    game.runTitleScene();
    ASSERT_TRUE(game.connect());
    game.server().answer(2, join(kLoginAnswer));
    game.server().answer(3, join(kGameStart));
    game.server().answer(100, join(kCardList));
    game.sendDeviceLogin();
    ASSERT_TRUE(game.deliver());  // 2
    ASSERT_TRUE(game.deliver());  // 3
    ASSERT_TRUE(game.deliver());  // 100
    ASSERT_TRUE(game.waitForRequests(5));

    // Request 3 and 100: header (length 10, command), then str playerId.
    auto requests = game.server().requests();
    // Stops the test here if the count is off, since the lines below index into the list.
    ASSERT_EQ(requests.size(), 5u);
    // The length is little-endian and counts the whole message, itself included: 4 for the length,
    // 2 for the command, 2 for the string's length and 2 for "p1" make 10.
    EXPECT_EQ(requests[1].bytes, B("\x0a\x00\x00\x00"
                                   "\x03\x00"
                                   "\x02\x00"
                                   "p1"));
    EXPECT_EQ(requests[2].bytes, B("\x0a\x00\x00\x00"
                                   "\x64\x00"
                                   "\x02\x00"
                                   "p1"));
    // Request 1500: str playerId | str notificationToken (empty).
    EXPECT_EQ(requests[3].bytes, B("\x0c\x00\x00\x00"
                                   "\xdc\x05"
                                   "\x02\x00"
                                   "p1"
                                   "\x00\x00"));
    // The friend list follows (command 270, str playerId).
    EXPECT_EQ(requests[4].bytes, B("\x0a\x00\x00\x00"
                                   "\x0e\x01"
                                   "\x02\x00"
                                   "p1"));

    MainGameModel* m = session();
    EXPECT_EQ(m->getUser()->getUserId()->str(), "u1");
    Player* me = m->getPlayer();
    EXPECT_EQ(me->getPlayerId()->str(), "p1");
    EXPECT_EQ(me->getPlayerName()->str(), "Cao");
    EXPECT_EQ(me->getLevel(), 5);
    EXPECT_EQ(me->getVipLevel(), 3);
    // Traced to the answer: e2 04 00 00 is 0x04e2, which is 1250.
    EXPECT_EQ(me->getHp(), 1250);
    EXPECT_EQ(me->getSearchId()->str(), "S01");
    EXPECT_EQ(me->getMaxBagCount(), 60);
    // The field is the single byte c8 and must be read unsigned; a signed read would give -56
    // instead of 200.
    EXPECT_EQ(me->getBindType(), 200);
    EXPECT_TRUE(me->getHasNewEvent());
    EXPECT_EQ(me->getInviteId()->str(), "i9");
    // This is the last field of answer 3, after a zero byte. A field before it read with the wrong
    // width would shift the reading position, so this check also covers the layout as a whole.
    EXPECT_TRUE(me->getHasTrophyDailyReward());
    // These flags come in with the role's record but are kept in ShopModel, not in the Player. The
    // record lists them in the order 2, 3, 4, 1 with the values 1, 0, 1, 0.
    EXPECT_TRUE(ShopModel::sharedShopModel()->getHasbuy2());
    EXPECT_TRUE(ShopModel::sharedShopModel()->getHasbuy4());
    ASSERT_EQ(me->getCardList()->size(), 2u);
    // The dictionary is keyed by playerCardId, the string "c1". The number 1001 (e9 03) is the
    // cardId, a separate field.
    Card* c1 = me->getCardDict()->get<Card>("c1");
    ASSERT_NE(c1, nullptr);
    EXPECT_EQ(c1->getCardId(), 1001);
    EXPECT_EQ(c1->getCreateTime(), 77);
    EXPECT_EQ(c1->getEvolveStatus(), 2);
    EXPECT_EQ(c1->getSkillList()->size(), 2u);
    // Compares pointers: the reinforcement must be the very object held in the dictionary, not a
    // copy. Its id stands before the cards in answer 100, so it can be matched to a card only
    // after the cards have been read.
    EXPECT_EQ(me->getReinforceCard(), me->getCardDict()->get("c2"));
    EXPECT_EQ(me->getCurCardGroupId(), 1);
    EXPECT_EQ(me->getCardGroup()->getCardList()->size(), 2u);
    EXPECT_TRUE(m->getIsStarted());
    EXPECT_EQ(m->getServerTime(), 1000);

    // The role was reported once, saved among the device's roles, and the
    // hub opens through the transition scene.
    const auto& sdkCalls = eng::FakeChannelSdk::headless().calls();
    ASSERT_EQ(sdkCalls.size(), 1u);
    // Level 5 and VIP 3 are found in answer 3 and not in answer 2, so the report cannot be made
    // before the role's record has been read. The whole text is compared, including the key order
    // and the empty roleId.
    EXPECT_EQ(sdkCalls[0].text,
              "{\"_id\":\"enterServer\",\"balance\":0,\"partyName\":\"无帮派\",\"roleId\":\"\",\"roleLevel\":5,"
              "\"roleName\":\"Cao\",\"vip\":3,\"zoneId\":7,\"zoneName\":\"Luoyang\"}");
    EXPECT_EQ(
        LocalPlayerModel::sharedLocalPlayerModel()->getLocalPlayerList()->at<LocalPlayer>(0)->getPlayerId()->str(),
        "p1");
    EXPECT_TRUE(eng::Notifications::shared().wasPosted(kPostEnteredGame));
    // This second does two things: it lets the transition scene give way to the hub, and it moves
    // the server clock from 1000 to 1001.
    game.harness().advance(1.0);
    EXPECT_NE(dynamic_cast<MainGameController*>(running()), nullptr);
    EXPECT_EQ(m->getServerTime(), 1001);
}

// Runs the clock to just under and just over 120 idle seconds, first from the session's start and
// then from a request. The last send time shows whether anything went out.
TEST_F(SessionRoadTest, TheHeartbeatSpeaksAfter120IdleSeconds)
{
    ASSERT_TRUE(game.startServer());
    ASSERT_TRUE(game.connect());
    game.server().setSilent(true);
    MainGameModel* m = session();
    // A copy of the stamp before anything was sent; the idle time counts from here.
    const eng::WallTime constructed = m->getLastSendTime();
    game.harness().advance(119.5);
    EXPECT_EQ(m->getLastSendTime().micros(), constructed.micros());
    // Takes the idle time from 119.5 to 121.5 seconds, so the limit is crossed within this step.
    // The stamp is expected at second 121.
    game.harness().advance(2.0);
    ASSERT_TRUE(game.waitForRequests(1));
    EXPECT_EQ(m->getLastSendTime().sec, constructed.sec + 121);
    // One heartbeat, not two: a request of the test's own after it on the
    // same connection comes next.
    ASSERT_TRUE(game.flushRequests());
    // This is a copy of the list at this moment. Later requests do not show up in it, which is why
    // it is fetched again further down.
    auto requests = game.server().requests();
    ASSERT_EQ(requests.size(), 2u);
    // A heartbeat is a bare header: length 6 (4 for the length, 2 for the command), command 0 and
    // no body.
    EXPECT_EQ(requests[0].bytes, B("\x06\x00\x00\x00\x00\x00"));
    EXPECT_EQ(requests[1].body, Body().str("p-1").bytes());

    // Any request restarts the count.
    game.harness().advance(60.0);
    // Sends command 106 after 60 idle seconds, which must move the stamp.
    m->lazyCardGroupList();
    ASSERT_TRUE(game.waitForRequests(3));
    const eng::WallTime request = m->getLastSendTime();
    // Had the count not restarted, the heartbeat would have been due 60 seconds into this step, as
    // 60 + 119 is 179. The unchanged stamp shows that it restarted; two more seconds make 121 and
    // bring the heartbeat.
    game.harness().advance(119.0);
    EXPECT_EQ(m->getLastSendTime().micros(), request.micros());
    game.harness().advance(2.0);
    ASSERT_TRUE(game.waitForRequests(4));
    requests = game.server().requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[2].command, 106);
    EXPECT_EQ(requests[3].bytes, B("\x06\x00\x00\x00\x00\x00"));
}

// The number in the heartbeat's answer replaces the server time, which then runs on with the
// harness clock: 123456 and three seconds give 123459.
TEST_F(SessionRoadTest, TheHeartbeatAnswerSetsTheServerClock)
{
    ASSERT_TRUE(game.startServer());
    ASSERT_TRUE(game.connect());
    game.server().answer(0, Body().i32(123456));
    game.harness().advance(121.0);
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(session()->getServerTime(), 123456);
    game.harness().advance(3.0);
    EXPECT_EQ(session()->getServerTime(), 123459);
}

// A request on a dead connection brings a new connection, and the session then sends 2 and 3 again
// by itself. The role's data must be refreshed in the same Player object, without repeating the
// rest of the first login.
TEST_F(SessionRoadTest, ADroppedConnectionLogsTheSessionInAgain)
{
    ASSERT_TRUE(game.enterGame());
    // These values are set while the session is still connected. The new login takes its type,
    // account id and token from them, as its body shows further down.
    session()->saveLoginData(30, "sdk-9", "tok-Secret-9");
    Player* me = session()->getPlayer();
    // The three fields set here are read back at the end, to show that the second answer 3 was
    // applied to the role.
    eng::test::RoleRow again;
    again.vipActionPoint = 5;
    again.vipTrade = 6;
    again.lastBattleId = "b-1";
    game.server().clearScript();
    game.server().answer(2, eng::test::loginAnswer(1, "u-p-1", 1, {again}, 2000));
    game.server().answer(3, eng::test::gameStartRecord(again));
    // The road's own requests after entering (push token, lists) may still
    // be on their way: count from after them.
    ASSERT_TRUE(game.flushRequests());
    const std::size_t before = game.server().requests().size();

    game.server().closeClient();
    SocketClient* client = SocketClient::shareSocketClient();
    // The client notices the closed connection some time after the server closes it. Without this
    // wait the next request could still go out on the old connection, and no reconnect would
    // follow.
    ASSERT_TRUE(eng::test::waitUntil([&] { return !client->isConnected(); }));
    // The next request finds the connection dead and reconnects.
    EXPECT_FALSE(session()->lazyCardGroupList());
    ASSERT_TRUE(game.server().waitForConnections(2));
    // The post depends on the harness being stepped, so this uses stepUntil and not the plain wait
    // above.
    ASSERT_TRUE(
        eng::test::stepUntil(game.harness(), [&] { return eng::Notifications::shared().wasPosted("lconnect"); }));
    ASSERT_TRUE(game.waitForRequests(before + 1));
    ASSERT_TRUE(game.deliver());  // 2 → 3
    ASSERT_TRUE(game.deliver());  // 3 → kPostReloginDone
    EXPECT_TRUE(eng::Notifications::shared().wasPosted(kPostReloginDone));

    auto requests = game.server().requests();
    std::string commands;
    for (const eng::test::ReceivedRequest& request : requests) commands += std::to_string(request.command) + " ";
    // Exactly two new requests, 2 and 3: the command 106 that met the dead connection is not sent
    // again after the login. The list of commands is there for the failure message.
    ASSERT_EQ(requests.size(), before + 2) << "requests: " << commands;
    const eng::test::ReceivedRequest& relogin = requests[before];
    EXPECT_EQ(relogin.connection, 2);
    EXPECT_EQ(relogin.command, 2);
    const std::string mac = GameSession::kMac;
    EXPECT_EQ(relogin.body, Body()
                                .str(mac)             // device account
                                .u8(30)               // login type
                                .str("sdk-9")         // account id
                                .str("tok-Secret-9")  // token, clear on the wire
                                .str(mac)
                                .i32(1)
                                .str("")
                                .i32(GameSession::kServerId)
                                .bytes());
    EXPECT_EQ(requests[before + 1].bytes, B("\x0b\x00\x00\x00"
                                            "\x03\x00"
                                            "\x03\x00"
                                            "p-1"));
    // The same pointer as before the drop, so whoever holds the Player across a reconnect keeps a
    // valid one.
    EXPECT_EQ(session()->getPlayer(), me);
    EXPECT_EQ(me->getVipActionPoint(), 5);
    EXPECT_EQ(me->getVipTrade(), 6);
    EXPECT_EQ(me->getLastBattleId()->str(), "b-1");
    EXPECT_EQ(session()->getServerTime(), 2000);
    // The three cards from the first login are still there, although the card list was not asked
    // for again.
    EXPECT_EQ(me->getCardList()->size(), 3u);
    // No second card list, no second role report.
    EXPECT_TRUE(game.requestsOf(100).size() == 1u);
    EXPECT_EQ(eng::FakeChannelSdk::headless().count("setExtRoleData"), 1u);
    // The token goes out in clear in the login request, but it must appear neither in the log nor
    // in the settings file.
    EXPECT_FALSE(eng::Log::shared().contains("tok-Secret-9"));
    EXPECT_EQ(fileText(eng::Settings::shared().filePath()).find("tok-Secret-9"), std::string::npos);
}

// A failed attempt leaves no connection object behind, unlike a dropped connection, which still
// has one. A session that has entered the game must be able to reconnect from both states.
TEST_F(SessionRoadTest, AfterAFailedReconnectTheNextRequestTriesAgain)
{
    ASSERT_TRUE(game.enterGame());
    // The connection drops and the server cannot be reached: no server is
    // chosen, so the attempt fails at once (and reaches no port that another
    // test's server may have taken meanwhile).
    eng::Ref<Server> chosen(session()->getServer());
    // The reference taken above keeps the server object alive while the session has none, so that
    // it can be handed back later.
    session()->setServer(nullptr);
    game.server().closeClient();
    SocketClient* client = SocketClient::shareSocketClient();
    ASSERT_TRUE(eng::test::waitUntil([&] { return !client->isConnected(); }));
    session()->lazyCardGroupList();
    ASSERT_TRUE(
        eng::test::stepUntil(game.harness(), [&] { return eng::Notifications::shared().wasPosted(kPostTimeout); }));
    // "lconnect" is posted for a failed attempt too, so on its own it does not mean that the
    // client is connected.
    EXPECT_TRUE(eng::Notifications::shared().wasPosted("lconnect"));
    EXPECT_FALSE(client->hasConnection());

    // The server is back; the session's next request reconnects although
    // there is no connection object left.
    session()->setServer(chosen);
    const std::size_t logins = game.requestsOf(2).size();
    game.server().clearScript();
    game.server().answer(2, eng::test::loginAnswer(1, "u-p-1", 1, {eng::test::RoleRow()}, 3000));
    game.server().answer(3, eng::test::gameStartRecord(eng::test::RoleRow()));
    // The failed attempt has already left an "lconnect" record. Without clearing it, the wait
    // below would end at once, before the new connection is made.
    eng::Notifications::shared().clearRecords();
    session()->lazyCardGroupList();
    // The first connection was made on entering the game; the failed attempt reached no server and
    // added none.
    ASSERT_TRUE(game.server().waitForConnections(2));
    ASSERT_TRUE(
        eng::test::stepUntil(game.harness(), [&] { return eng::Notifications::shared().wasPosted("lconnect"); }));
    ASSERT_TRUE(game.deliver());
    ASSERT_TRUE(game.deliver());
    EXPECT_TRUE(eng::Notifications::shared().wasPosted(kPostReloginDone));
    EXPECT_EQ(game.requestsOf(2).size(), logins + 1);
}

// With no server chosen, each attempt fails at once, so the count of attempts depends only on the
// harness clock. Nothing but the heartbeat sends here.
TEST_F(SessionRoadTest, AnIdleSessionRetriesAnUnreachableServerOnlyEvery120Seconds)
{
    ASSERT_TRUE(game.enterGame());
    session()->setServer(nullptr);
    game.server().closeClient();
    SocketClient* client = SocketClient::shareSocketClient();
    ASSERT_TRUE(eng::test::waitUntil([&] { return !client->isConnected(); }));
    // Counts attempts by their log line, since an attempt that fails this early leaves nothing on
    // the server to count.
    auto attempts = [] {
        std::size_t n = 0;
        for (const eng::LogLine& line : eng::Log::shared().lines()) {
            if (line.message.find("reconnecting") != std::string::npos) ++n;
        }
        return n;
    };
    // The first heartbeat after 120 idle seconds finds the connection dead;
    // the attempt fails. The next one, 120 s later, finds no connection at
    // all and tries again.
    game.harness().advance(125.0);
    EXPECT_EQ(attempts(), 1u);
    EXPECT_EQ(eng::Notifications::shared().postCount(kPostTimeout), 1u);
    // Now 185 seconds in all. A session that retried on each step, and not after another 120 idle
    // seconds, would show more than one attempt here.
    game.harness().advance(60.0);
    EXPECT_EQ(attempts(), 1u);
    // Now 255 seconds in all. The first attempt came between 120 and 125, so the second falls
    // between 240 and 250, and a third is not due before 360.
    game.harness().advance(70.0);
    EXPECT_EQ(attempts(), 2u);
    EXPECT_EQ(eng::Notifications::shared().postCount(kPostTimeout), 2u);
}

// The counterpart of the two tests above: a session that has not started does not open a
// connection for a request. It drops the request and logs it, although a server is listening.
TEST_F(SessionRoadTest, BeforeTheGameIsEnteredARequestWithoutAConnectionIsDropped)
{
    ASSERT_TRUE(game.startServer());
    session()->lazyCardGroupList();
    // Gives a reconnect time to show itself, so that the zero below means none was tried.
    game.harness().advance(1.0);
    EXPECT_EQ(game.server().connectionCount(), 0u);
    EXPECT_FALSE(eng::Notifications::shared().wasPosted("lconnect"));
    EXPECT_TRUE(eng::Log::shared().contains("no connection, command 106 dropped"));
}

// Runs the steps one after another on a single session, so that what one leaves behind meets the
// next: cached groups, an extra card and a changed connection.
TEST_F(SessionRoadTest, AWholeSessionFromLoginToLogout)
{
    ASSERT_TRUE(game.enterGame());
    MainGameModel* m = session();
    Player* me = m->getPlayer();
    EXPECT_EQ(me->getCardList()->size(), 3u);

    // Card groups.
    game.server().answer(
        106, Body().i16(2).raw(eng::test::groupRecord(1, {"pc-1", "pc-2"})).raw(eng::test::groupRecord(2, {"pc-3"})));
    // Opening the screen asks for the groups with command 106, so the answer has to be scripted
    // before this call.
    MainGameController::sharedMainGameController()->changeLayerToCardGroup();
    ASSERT_TRUE(game.deliver());
    // This flag decides a later step: once the groups are cached, lazyCardGroupList returns true
    // and sends nothing.
    EXPECT_TRUE(m->getIsCardGroupCached());
    // The group refers to the card object the player already holds, not to a second one built from
    // the id.
    EXPECT_EQ(me->getCardGroupDict()->get<CardGroup>(2)->getCardList()->at(0), me->getCardDict()->get("pc-3"));
    // The hub switches to the card-group screen.
    game.harness().advance(0.7);
    EXPECT_NE(dynamic_cast<CardGroupLayer*>(MainGameController::sharedMainGameController()->getCurLayer()), nullptr);

    // A group saved.
    CardGroupModel* editor = CardGroupModel::sharedCardGroupModel();
    // The answer to 103 is a single byte that names neither a group nor its cards. The editor is
    // therefore given group 2 and card "pc-1" first, matching the request sent below.
    editor->setCurCardGroupId(2);
    editor->getCurGroupCardList()->push(me->getCardDict()->get("pc-1"));
    game.server().answer(103, Body().u8(1));
    SocketClient::shareSocketClient()->sendData(103, Body().str("p-1").i32(2).i16(1).str("pc-1"));
    ASSERT_TRUE(game.deliver());
    EXPECT_TRUE(eng::Notifications::shared().wasPosted(kPostCardGroupSaved));

    // A card arrives with a reward push.
    eng::test::CardRow won;
    won.playerCardId = "pc-9";
    // A push is not the answer to a request; the server speaks first. The card "pc-9" is not among
    // the three held, so the list grows from 3 to 4.
    game.server().push(9002, Body().i16(1).u8(4).i32(1004).i32(1).u8(1).raw(eng::test::cardRecord(won)).i16(0));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(me->getCardList()->size(), 4u);

    // The connection drops; the session logs in again.
    game.server().clearScript();
    game.server().answer(2, eng::test::loginAnswer(1, "u-p-1", 1, {eng::test::RoleRow()}, 5000));
    game.server().answer(3, eng::test::gameStartRecord(eng::test::RoleRow()));
    game.server().closeClient();
    SocketClient* client = SocketClient::shareSocketClient();
    ASSERT_TRUE(eng::test::waitUntil([&] { return !client->isConnected(); }));
    EXPECT_TRUE(m->lazyCardGroupList());  // held: sends nothing
    // The heartbeat, once 120 s passed without a request, finds the
    // connection dead and reconnects; the watcher logs in again.
    const std::size_t before = game.server().requests().size();
    // Goes second by second and stops as soon as the heartbeat has met the dead connection, so the
    // clock does not run on during the reconnect. The bound of 130 leaves room beyond the 120 idle
    // seconds; if the line does not come, the wait below fails.
    for (int second = 0; second < 130 && !eng::Log::shared().contains("command 0 dropped, reconnecting"); ++second) {
        game.harness().advance(1.0);
    }
    // No deliver calls here: stepping the harness carries both answers through. The dropped
    // heartbeat is not among the two requests counted below.
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [&] { return eng::Notifications::shared().wasPosted("got0"); }));
    EXPECT_EQ(m->getPlayer(), me);
    auto requests = game.server().requests();
    ASSERT_EQ(requests.size(), before + 2);
    EXPECT_EQ(requests[before].command, 2);
    EXPECT_EQ(requests[before + 1].command, 3);

    // Logout.
    eng::WeakRef<MainGameModel> old(m);
    // Logging out gives up the connection object at once, while the server's view of the closed
    // connection and the release of the session take longer, hence the wait and the extra second.
    DailyModel::sharedDailyModel()->logoutGame(true);
    EXPECT_FALSE(client->hasConnection());
    ASSERT_TRUE(game.server().waitForNoConnection());
    game.harness().advance(1.0);
    // The weak reference does not keep the session alive, so null means it was really destroyed.
    // The raw pointer m must not be used from here on.
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_NE(dynamic_cast<MainMenuController*>(running()), nullptr);
    // The session found now is a different one that has not started.
    EXPECT_FALSE(session()->getIsStarted());
    // The default is false, so true can only come from a stored value.
    EXPECT_TRUE(eng::Settings::shared().getBool("login_first", false));
    // The device remembers the role.
    EXPECT_EQ(LocalPlayerModel::sharedLocalPlayerModel()->getLocalPlayerList()->size(), 1u);
}

}  // namespace
