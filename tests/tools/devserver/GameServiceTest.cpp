// The development server's game rules, request by request, without the
// network: who may do what, what is refused and how, what is saved.
#include <gtest/gtest.h>

#include "GameService.h"
#include "ServiceFixture.h"
#include "TowerService.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "support/TableTest.h"
#include "util/LittleEndian.h"
#include "util/ParseUtil.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// The update time of an asset push: the i32 before its last three.
int assetStamp(const WireFrame& push)
{
    // The stamp and the three i32 behind it take 4 * 4 = 16 bytes. Counting from the end avoids
    // the player id at the front, whose length varies. The body must hold at least those 16 bytes.
    return LittleEndian::loadI32(push.body.data() + push.body.size() - 16);
}

// ---- login ----

TEST_F(ServiceFixture, NewDeviceAccountGetsNoRoleAndAFreeName)
{
    std::vector<WireFrame> frames = send(2, deviceLogin("02:00:00:00:00:01"));
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].command, 2);
    eng::Text body;
    body.assign(frames[0].body);
    int version = 0;
    std::string userId;
    // 9 is no result the login tests expect, so a value left unread would show up in the
    // comparison below.
    unsigned char result = 9;
    std::string name;
    ASSERT_TRUE(ParseUtil::readInt(body, version) && ParseUtil::readString(body, userId) &&
                ParseUtil::readByte(body, result) && ParseUtil::readString(body, name));
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 12u);
    // The suggested name is not known beforehand, so it is read first and then put back into the
    // expected body. The whole frame can then be compared: result 0, the name, no roles and the
    // server time.
    EXPECT_EQ(frames[0].body, Body().i32(1).str("u1").u8(0).str(name).i16(0).i32(kNow).bytes());
    EXPECT_EQ(session.userId, "u1");
    // Making the account is saved at once, even though it has no role yet.
    EXPECT_EQ(saves, 1);
}

TEST_F(ServiceFixture, KnownAccountGetsItsRoleAndNoSave)
{
    ASSERT_EQ(roleFor("mac-a", "Hero"), "p1");
    const int savesBefore = saves;
    // A fresh session with no user stands for a new connection, while the world and its accounts
    // stay as they were.
    session = Session{2, ""};
    now = kNow + 60;
    // With a role the result is 1, the suggested name is empty, and a list of one role follows.
    // The time is the moved clock, which shows that it is read at the login.
    EXPECT_EQ(send(2, deviceLogin("mac-a")),
              (std::vector<WireFrame>{
                  {2, Body().i32(1).str("u1").u8(1).str("").i16(1).str("p1").u8(1).str("Hero").u8(1).i32(kNow + 60)}}));
    EXPECT_EQ(saves, savesBefore);
}

TEST_F(ServiceFixture, DeviceAndChannelAccountsWithOneIdAreTwoAndNoTokenIsKept)
{
    // The log is shared, so lines of earlier tests are cleared before the check at the end.
    eng::Log::shared().clear();
    send(2, deviceLogin("same-id"));
    EXPECT_EQ(session.userId, "u1");
    // The same id through a channel makes a second account, so the login type is part of an
    // account's identity. A later login with another token still finds u2, so the token is not.
    send(2, channelLogin("mac", "same-id", "secret-token-123"));
    EXPECT_EQ(session.userId, "u2");
    send(2, channelLogin("mac", "same-id", "another-token"));
    EXPECT_EQ(session.userId, "u2");
    EXPECT_EQ(world.accounts().size(), 2u);
    // Both tokens contain the word "token", so one search of the saved text covers the two of them
    // and a field of that name as well.
    EXPECT_EQ(saved.find("token"), std::string::npos);
    EXPECT_FALSE(eng::Log::shared().contains("secret-token-123"));
}

// Columns: name, a login request that cannot be taken.
struct BadLogin {
    const char* name;
    std::string body;
};

class BadLogins : public ServiceFixture, public ::testing::WithParamInterface<BadLogin> {};

TEST_P(BadLogins, AreAnsweredWithTheFailureResultAndLogNobodyIn)
{
    send(2, deviceLogin("earlier"));  // a good login before must not survive a bad one
    const std::size_t accounts = world.accounts().size();
    // Result 2 marks the failure, with an empty user id, no name and no roles. The frame still
    // carries the version and the time.
    EXPECT_EQ(send(2, GetParam().body),
              (std::vector<WireFrame>{{2, Body().i32(1).str("").u8(2).str("").i16(0).i32(kNow)}}));
    EXPECT_EQ(session.userId, "");
    EXPECT_EQ(world.accounts().size(), accounts);
}

// A complete login from which one row cuts the last four bytes, the i32 of the server id. That row
// is then valid in all but its ending.
const std::string kGoodLogin = deviceLogin("mac-b");

// The unknown type and the empty id come in bodies of full length, so those two fail on their
// values. The other rows fail because the body ends too early.
INSTANTIATE_TEST_SUITE_P(
    Login, BadLogins,
    ::testing::Values(BadLogin{"empty", ""}, BadLogin{"cutAfterTheLoginType", Body().str("mac-b").u8(0)},
                      BadLogin{"unknownLoginType",
                               Body().str("m").u8(7).str("m").str("").str("m").i32(1).str("").i32(1)},
                      BadLogin{"emptyAccountId", Body().str("m").u8(0).str("").str("").str("m").i32(1).str("").i32(1)},
                      BadLogin{"withoutTheServerId", kGoodLogin.substr(0, kGoodLogin.size() - 4)}),
    eng::test::RowName());

// ---- random name and role creation ----

TEST_F(ServiceFixture, RandomNameIsFreeAndShort)
{
    // Takes "Hero", so that the names drawn below have one they must avoid.
    roleFor("mac-a", "Hero");
    // One draw could avoid the taken name by luck, so fifty are made. Asking for a name needs
    // nothing in the body, and the answer holds the name and no more.
    for (int i = 0; i < 50; ++i) {
        std::vector<WireFrame> frames = send(34);
        ASSERT_EQ(frames.size(), 1u);
        eng::Text body;
        body.assign(frames[0].body);
        std::string name;
        ASSERT_TRUE(ParseUtil::readString(body, name));
        EXPECT_TRUE(body.empty());
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), 12u);
        EXPECT_NE(name, "Hero");
    }
}

TEST_F(ServiceFixture, CreatedRoleHasTheStarterCardsInItsFirstGroup)
{
    send(2, deviceLogin("mac-a"));
    // The answer starts with the new player id in place of the user id and repeats the other three
    // fields as sent.
    EXPECT_EQ(send(30, Body().str("u1").u8(2).str("Hero").u8(2)),
              (std::vector<WireFrame>{{30, Body().str("p1").u8(2).str("Hero").u8(2)}}));
    const Role& role = *world.findByUserId("u1")->role;
    ASSERT_EQ(role.cards.size(), 3u);
    EXPECT_EQ(role.cards[0].cardId, 1001);
    EXPECT_EQ(role.cards[2].cardId, 1016);
    // The group holds the ids of the owned cards, c1 to c3, and not the card ids such as 1001. The
    // first of them is also the card set for reinforcing.
    EXPECT_EQ(role.groups.at(1), (std::vector<std::string>{"c1", "c2", "c3"}));
    EXPECT_EQ(role.reinforceCardId, "c1");
    EXPECT_EQ(role.assets.actionPoint, data->level(1)->actionCnt);
    EXPECT_NE(saved.find("\"Hero\""), std::string::npos);
}

TEST_F(ServiceFixture, TwelveCharactersOfThreeBytesMakeAName)
{
    // Twelve characters of three bytes are 36 bytes. The name is accepted, so the limit of 12
    // counts characters and not bytes.
    const std::string name =
        "\xe5\x88\x98\xe5\x88\x98\xe5\x88\x98\xe5\x88\x98\xe5\x88\x98\xe5\x88\x98"
        "\xe5\x88\x98\xe5\x88\x98\xe5\x88\x98\xe5\x88\x98\xe5\x88\x98\xe5\x88\x98";
    EXPECT_EQ(roleFor("mac-a", name), "p1");
}

// Columns: name, whether the session logs in first, whether its account
// already has a role, the create request, the alert text expected.
struct BadCreate {
    const char* name;
    // `hasRole` matters just when `login` is true, because it does no more than choose the device
    // to log in from.
    bool login;
    bool hasRole;
    std::string body;
    std::string alert;
};

class BadCreates : public ServiceFixture, public ::testing::WithParamInterface<BadCreate> {};

TEST_P(BadCreates, AreRefusedWithAnAlertAndChangeNothing)
{
    const BadCreate& c = GetParam();
    // Makes account u1 with the name that takenName tries to use. The session is then replaced, so
    // that the row starts logged out.
    roleFor("other-device", "Taken");  // account u1 with a role named "Taken"
    session = Session{2, ""};
    // "other-device" leads back to u1, which has a role. "mac-new" makes a fresh account u2, which
    // has none.
    if (c.login) send(2, deviceLogin(c.hasRole ? "other-device" : "mac-new"));
    // Counted after the login, because logging in from a new device saves and adds an account
    // itself.
    const int savesBefore = saves;
    const std::size_t accounts = world.accounts().size();
    EXPECT_EQ(send(30, c.body), std::vector<WireFrame>{alert(c.alert)});
    EXPECT_EQ(saves, savesBefore);
    EXPECT_EQ(world.accounts().size(), accounts);
    EXPECT_EQ(world.findByUserId("u1")->role->name, "Taken");
    // Account u2 exists only in the rows that logged in from the new device, and it must still be
    // without a role.
    if (Account* fresh = world.findByUserId("u2")) EXPECT_FALSE(fresh->role);
}

// Asking for another account's role gets the same text as not being logged in. A name of blanks
// counts as empty, and the thirteen letters are one above the limit.
INSTANTIATE_TEST_SUITE_P(
    Create, BadCreates,
    ::testing::Values(
        BadCreate{"notLoggedIn", false, false, Body().str("u2").u8(1).str("Hero").u8(1), GameService::kNotLoggedIn},
        BadCreate{"forAnotherAccount", true, false, Body().str("u1").u8(1).str("Hero").u8(1),
                  GameService::kNotLoggedIn},
        BadCreate{"secondRole", true, true, Body().str("u1").u8(1).str("Hero").u8(1), GameService::kHasRole},
        BadCreate{"emptyName", true, false, Body().str("u2").u8(1).str("").u8(1), GameService::kNameEmpty},
        BadCreate{"blankName", true, false, Body().str("u2").u8(1).str("   ").u8(1), GameService::kNameEmpty},
        BadCreate{"thirteenCharacters", true, false, Body().str("u2").u8(1).str("ABCDEFGHIJKLM").u8(1),
                  GameService::kNameTooLong},
        BadCreate{"takenName", true, false, Body().str("u2").u8(1).str("Taken").u8(1), GameService::kNameTaken},
        BadCreate{"thirdAvatar", true, false, Body().str("u2").u8(3).str("Hero").u8(3), GameService::kBadAvatar}),
    eng::test::RowName());

TEST_F(ServiceFixture, CreateWithAShortBodyEndsTheWaitSilently)
{
    send(2, deviceLogin("mac-a"));
    // The body stops before the name. The answer is the alert "error" alone, unlike the rows
    // above, which name their reason.
    EXPECT_EQ(send(30, Body().str("u1").u8(1)), std::vector<WireFrame>{alert("error")});
}

// ---- commands of a role ----

TEST_F(ServiceFixture, EnteringTheGameSendsTheRoleThenTheSessionPushes)
{
    const std::string id = roleFor("mac-a", "Hero");
    std::vector<WireFrame> frames = send(3, Body().str(id));
    // The order is part of the check: the answer to 3 comes first, then the asset push 9003, then
    // the others.
    EXPECT_EQ(commands(frames), (std::vector<short>{3, 9003, 1009, 1015, 1020, 229, 293, 299, 180}));
    const Role& role = *world.findByUserId("u1")->role;
    // The list comparison above does not stop the test when it fails, so this guards the indexing
    // below.
    ASSERT_EQ(frames.size(), 9u);
    // The asset push starts with the player id, followed by fifteen i32. The time stands fourth
    // from the end, where assetStamp reads it.
    EXPECT_EQ(frames[1].body, Body()
                                  .str(id)
                                  .i32(1)
                                  .i32(0)
                                  .i32(GameService::kStartSilver)
                                  .i32(GameService::kStartGold)
                                  .i32(0)
                                  .i32(role.assets.actionPoint)
                                  .i32(0)
                                  .i32(0)
                                  .i32(0)
                                  .i32(0)
                                  .i32(TowerService::kStartPoints)
                                  .i32(kNow)
                                  .i32(50)
                                  .i32(data->level(1)->friendCnt)
                                  .i32(0)
                                  .bytes());
    EXPECT_EQ(frames[5].body, Body().i32(3).bytes()) << "three sweeps";
    EXPECT_EQ(frames[6].body, Body().i16(1).i32(100).i32(1).i32(0).bytes()) << "a free draw due";
    EXPECT_EQ(frames[7].body, Body().u8(1).bytes()) << "the mystery shop open";
    EXPECT_EQ(frames[8].body, Body().i16(0).bytes());
}

TEST_F(ServiceFixture, AssetPushesOfOneSecondStillGrow)
{
    const std::string id = roleFor("mac-a", "Hero");
    const int first = assetStamp(send(3, Body().str(id))[1]);
    // The clock stands still between the two requests, yet the second stamp is one higher. Stamps
    // must grow strictly, so a push within the same second moves ahead of the clock.
    const int second = assetStamp(send(3, Body().str(id))[1]);
    EXPECT_EQ(first, kNow);
    EXPECT_EQ(second, kNow + 1);
}

// Columns: name, the command, a body after the player id.
struct RoleCommand {
    const char* name;
    short command;
    std::string rest;
};

class RoleCommands : public ServiceFixture, public ::testing::WithParamInterface<RoleCommand> {};

TEST_P(RoleCommands, NeedTheSessionsOwnRole)
{
    const RoleCommand& c = GetParam();
    const std::string mine = roleFor("mac-a", "Mine");
    const std::string theirs = roleFor("mac-b", "Theirs");
    // A session with no user comes first: even a role that exists is refused then, with the text
    // for not being logged in.
    session = Session{3, ""};
    EXPECT_EQ(send(c.command, Body().str(mine).raw(c.rest)), std::vector<WireFrame>{alert(GameService::kNotLoggedIn)});
    send(2, deviceLogin("mac-a"));
    // Taken after the login, so that the comparison at the end covers just the refused requests.
    const std::string before = StateFile::encode(world);
    EXPECT_EQ(send(c.command, Body().str(theirs).raw(c.rest)),
              std::vector<WireFrame>{alert(GameService::kNotYourRole)});
    // An id that belongs to nobody gets the same alert as another player's role.
    EXPECT_EQ(send(c.command, Body().str("p99").raw(c.rest)), std::vector<WireFrame>{alert(GameService::kNotYourRole)});
    EXPECT_EQ(StateFile::encode(world), before);
}

// `rest` supplies the fields after the player id, so that a row is refused for its role and not
// for a short body.
INSTANTIATE_TEST_SUITE_P(Role, RoleCommands,
                         ::testing::Values(RoleCommand{"enterGame", 3, ""}, RoleCommand{"cardList", 100, ""},
                                           RoleCommand{"cardGroups", 106, ""},
                                           RoleCommand{"saveCardGroup", 103, Body().i32(1).i16(1).str("c1")},
                                           RoleCommand{"pushToken", 1500, Body().str("tok")},
                                           RoleCommand{"techList", 250, ""}, RoleCommand{"friendList", 270, ""},
                                           RoleCommand{"techLevelup", 251, Body().str("t1")},
                                           RoleCommand{"guideStep", 39, Body().i32(5)},
                                           RoleCommand{"teachPassed", 40, Body().i32(1)},
                                           RoleCommand{"teachReward", 242, ""}, RoleCommand{"skipTeach", 244, ""},
                                           RoleCommand{"teachProgress", 246, Body().i32(2)},
                                           RoleCommand{"levelBattle", 232, Body().i32(101).str("")},
                                           RoleCommand{"lesson", 240, Body().i32(1)},
                                           RoleCommand{"battleTurn", 501, Body().str("b1").i16(0)},
                                           RoleCommand{"skipBattle", 506, Body().str("b1")}),
                         eng::test::RowName());

// A second set of rows for the same test. The prefix Dungeon keeps its test names apart from those
// under Role.
INSTANTIATE_TEST_SUITE_P(
    Dungeon, RoleCommands,
    ::testing::Values(RoleCommand{"dungeonList", 220, ""},
                      RoleCommand{"dungeonFight", 221, Body().i32(1).i32(1).i32(3).i32(23).str("")},
                      RoleCommand{"dungeonReset", 222, Body().i32(1)}, RoleCommand{"dungeonSync", 223, Body().i32(1)},
                      RoleCommand{"activityDungeons", 225, ""}, RoleCommand{"dungeonSweep", 227, Body().i32(1)},
                      RoleCommand{"buyActionPoints", 60, ""}),
    eng::test::RowName());

TEST_F(ServiceFixture, UnknownCommandEndsTheWaitSilentlyAndIsLogged)
{
    eng::Log::shared().clear();
    // Body().i16(5) is two bytes long, which is the length the log line must name.
    EXPECT_EQ(send(622, Body().i16(5)), std::vector<WireFrame>{alert("error")});
    EXPECT_TRUE(eng::Log::shared().contains("command 622 (2 body bytes) is not handled"));
}

TEST_F(ServiceFixture, RoleCommandWithoutAPlayerIdEndsTheWaitSilently)
{
    // The session is logged in first, so the failure comes from the body: a single byte cannot
    // hold even the length of the player id.
    roleFor("mac-a", "Hero");
    EXPECT_EQ(send(3, Body().u8(1)), std::vector<WireFrame>{alert("error")});
}

TEST_F(ServiceFixture, HeartbeatCarriesTheServerTime)
{
    // No login comes before this, so the heartbeat is answered for a session without a user.
    now = kNow + 5;
    EXPECT_EQ(send(0), (std::vector<WireFrame>{{0, Body().i32(kNow + 5)}}));
}

// ---- card groups ----

TEST_F(ServiceFixture, SavedCardGroupIsListedInItsNewOrder)
{
    const std::string id = roleFor("mac-a", "Hero");
    // The new group is shorter than the old one and in another order. The list must return c3
    // before c1 and no longer hold c2, so saving replaces the group as a whole.
    EXPECT_EQ(send(103, Body().str(id).i32(1).i16(2).str("c3").str("c1")),
              (std::vector<WireFrame>{{103, Body().u8(1)}}));
    EXPECT_EQ(send(106, Body().str(id)),
              (std::vector<WireFrame>{{106, Body().i16(1).i32(1).i16(2).str("c3").str("c1")}}));
    EXPECT_NE(saved.find("\"c3\""), std::string::npos);
}

// Columns: name, the save request after the player id.
struct BadGroup {
    const char* name;
    std::string rest;
};

class BadGroups : public ServiceFixture, public ::testing::WithParamInterface<BadGroup> {};

TEST_P(BadGroups, AreNotSaved)
{
    const std::string id = roleFor("mac-a", "Hero");
    const int savesBefore = saves;
    // A group that cannot be saved is answered with 0 and no alert. That includes the row with
    // fewer ids than counted, where other commands answer a short body with "error".
    EXPECT_EQ(send(103, Body().str(id).raw(GetParam().rest)), (std::vector<WireFrame>{{103, Body().u8(0)}}));
    EXPECT_EQ(world.findByUserId("u1")->role->groups.at(1), (std::vector<std::string>{"c1", "c2", "c3"}));
    EXPECT_EQ(saves, savesBefore);
}

// The role is at its starting level, which allows one group of three cards, so group 2 does not
// exist for it.
INSTANTIATE_TEST_SUITE_P(CardGroup, BadGroups,
                         ::testing::Values(BadGroup{"groupTheLevelHasNot", Body().i32(2).i16(1).str("c1")},
                                           BadGroup{"cardNotOwned", Body().i32(1).i16(1).str("c99")},
                                           BadGroup{"cardTwice", Body().i32(1).i16(2).str("c1").str("c1")},
                                           BadGroup{"noCard", Body().i32(1).i16(0)},
                                           BadGroup{"moreCardsThanAGroupHolds",
                                                    Body().i32(1).i16(4).str("c1").str("c2").str("c3").str("c4")},
                                           BadGroup{"fewerIdsThanCounted", Body().i32(1).i16(2).str("c1")}),
                         eng::test::RowName());

// ---- tutorial ----

TEST_F(ServiceFixture, GuideStepKeepsTheFurthest)
{
    const std::string id = roleFor("mac-a", "Hero");
    const int savesBefore = saves;
    // Steps 14 and 32 each go further and are saved. Step 20 lies behind 32, so it is answered
    // with 1 but neither kept nor saved, which makes two saves for three requests.
    for (int step : {14, 32, 20}) {
        EXPECT_EQ(send(39, Body().str(id).i32(step)), (std::vector<WireFrame>{{39, Body().u8(1)}}));
    }
    EXPECT_EQ(world.findByUserId("u1")->role->guideStep, 32);
    EXPECT_EQ(saves, savesBefore + 2);
}

TEST_F(ServiceFixture, TeachingProgressIsKeptWithTheRole)
{
    const std::string id = roleFor("mac-a", "Hero");
    const int savesBefore = saves;
    // The second 2 changes nothing and is not saved, so three requests make two saves again.
    for (int step : {1, 2, 2}) {
        EXPECT_EQ(send(246, Body().str(id).i32(step)), (std::vector<WireFrame>{{246, Body().u8(1)}}));
    }
    EXPECT_EQ(world.findByUserId("u1")->role->teachStep, 2);
    EXPECT_EQ(saves, savesBefore + 2);
    EXPECT_NE(saved.find("\"teachStep\""), std::string::npos);
    // One byte where an i32 is due is a short body: the wait ends with "error" and the kept step
    // stays at 2.
    EXPECT_EQ(send(246, Body().str(id).u8(1)), std::vector<WireFrame>{alert("error")});
    EXPECT_EQ(world.findByUserId("u1")->role->teachStep, 2);
}

TEST_F(ServiceFixture, TeachingPassedOrSkippedIsKept)
{
    const std::string id = roleFor("mac-a", "Hero");
    // Passing the teaching (40) and skipping it (244) set the same field, so the role does not
    // tell afterwards which of the two happened.
    EXPECT_EQ(send(40, Body().str(id).i32(1)), (std::vector<WireFrame>{{40, Body().u8(1)}}));
    EXPECT_TRUE(world.findByUserId("u1")->role->teachPassed);
    const std::string other = roleFor("mac-b", "Other");
    EXPECT_EQ(send(244, Body().str(other)), (std::vector<WireFrame>{{244, Body().u8(1)}}));
    EXPECT_TRUE(world.findByUserId("u2")->role->teachPassed);
}

TEST_F(ServiceFixture, VeteranRolesAreMadePastTheTutorialAndEarlierRolesStayAsTheyWere)
{
    const std::string earlier = roleFor("mac-a", "Early");
    // Switched on between the two roles, so that one test shows both sides: the flag acts when a
    // role is made and does not change the earlier one.
    service->setVeteran(true);
    const std::string veteran = roleFor("mac-b", "Veteran");
    const Role& made = *world.findByPlayerId(veteran)->role;
    EXPECT_EQ(made.guideStep, GameService::kVeteranGuideStep);
    EXPECT_TRUE(made.teachPassed);
    // The teaching reward is still there to claim, as after a skip.
    EXPECT_FALSE(made.teachRewardClaimed);
    // Reads back the text that was last saved, to show that the veteran values reach the file and
    // not just the role in memory.
    std::optional<World> kept = StateFile::decode(saved, nullptr);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->findByPlayerId(veteran)->role->guideStep, GameService::kVeteranGuideStep);
    EXPECT_TRUE(kept->findByPlayerId(veteran)->role->teachPassed);
    const Role& early = *world.findByPlayerId(earlier)->role;
    EXPECT_EQ(early.guideStep, 0);
    EXPECT_FALSE(early.teachPassed);
}

TEST_F(ServiceFixture, TeachingBattleStartsWithOneThenTheBattlePush)
{
    const std::string id = roleFor("mac-a", "Hero");
    // The answer must come before the battle push 500, and the comparison of the numbers holds
    // them to that order.
    EXPECT_EQ(commands(send(240, Body().str(id).i32(1))), (std::vector<short>{240, 500}));
}

TEST_F(ServiceFixture, TeachingRewardIsGrantedOnce)
{
    const std::string id = roleFor("mac-a", "Hero");
    std::vector<WireFrame> frames = send(242, Body().str(id));
    // The reward push and the asset push come before the answer here, whereas the charm shop sends
    // its asset push last.
    EXPECT_EQ(commands(frames), (std::vector<short>{9002, 9003, 242}));
    ASSERT_EQ(frames.size(), 3u);
    // Two rewards follow the count, each a type, a 0, an amount and another 0: type 1 is silver
    // and type 2 gold. The closing i16 0 is an empty second list.
    EXPECT_EQ(frames[0].body, Body()
                                  .i16(2)
                                  .u8(1)
                                  .i32(0)
                                  .i32(GameService::kTeachRewardSilver)
                                  .u8(0)
                                  .u8(2)
                                  .i32(0)
                                  .i32(GameService::kTeachRewardGold)
                                  .u8(0)
                                  .i16(0)
                                  .bytes());
    EXPECT_EQ(frames[2].body, Body().u8(1).bytes());
    // A reference to the live role, so the last check of the gold sees the state after the second
    // claim.
    const Role& role = *world.findByUserId("u1")->role;
    EXPECT_EQ(role.assets.silver, GameService::kStartSilver + GameService::kTeachRewardSilver);
    EXPECT_EQ(role.assets.gold, GameService::kStartGold + GameService::kTeachRewardGold);
    // The second claim brings the alert alone, with no answer under 242 and no pushes, and the
    // gold is still that of a single grant.
    EXPECT_EQ(send(242, Body().str(id)), std::vector<WireFrame>{alert(GameService::kRewardClaimed)});
    EXPECT_EQ(role.assets.gold, GameService::kStartGold + GameService::kTeachRewardGold);
}

}  // namespace
}  // namespace devserver::test
