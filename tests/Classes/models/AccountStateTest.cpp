// User, Server and DeviceModel.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/RecordingJavaBridge.h"
#include "engine/storage/Settings.h"
#include "models/DeviceModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Server.h"
#include "models/User.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/Records.h"
#include "util/AndroidUtils.h"

namespace {

using eng::test::Body;

// Feeds hand-built byte records to the account, server and device models and checks what each
// field holds afterwards, without logging in. Records are tried whole and cut short, with marker
// values set beforehand to tell a field that was read from one that was left alone. The server
// choice also goes through the settings store and a rebuilt MainGameModel, and the MAC address
// through a recording Java bridge whose last call is inspected. The models and the bridge are
// shared, so the order of steps within a test matters.
eng::Text* text(const std::string& bytes)
{
    return eng::Text::create(bytes);
}

class AccountStateTest : public ::testing::Test {
protected:
    eng::test::GameSession game{false};
};

// Two of the three roles share the id "p1". The array keeps all three in order of arrival, so its
// first is "Old"; the dictionary holds one entry per id, and the later role replaces the earlier,
// which gives 2 entries and "New".
TEST_F(AccountStateTest, TheAccountRecordListsAndFilesItsRoles)
{
    eng::test::RoleRow first;
    first.playerId = "p1";
    first.playerName = "Old";
    eng::test::RoleRow second = first;
    second.playerName = "New";
    eng::test::RoleRow third;
    third.playerId = "p3";
    Body b;
    // User id, result byte, recommended name, then a two-byte count that must match the role
    // records appended below.
    b.str("u-9").u8(1).str("Zhao Yun").i16(3);
    b.raw(eng::test::roleBaseRecord(first))
        .raw(eng::test::roleBaseRecord(second))
        .raw(eng::test::roleBaseRecord(third));
    User* user = User::create();
    EXPECT_TRUE(user->initWithData(text(b)));
    EXPECT_EQ(user->getUserId()->str(), "u-9");
    EXPECT_EQ(user->getResult(), 1);
    EXPECT_EQ(user->getRecommondPlayerName()->str(), "Zhao Yun");
    ASSERT_EQ(user->getPlayerArr()->size(), 3u);
    EXPECT_EQ(user->getPlayerDic()->size(), 2u);
    EXPECT_EQ(user->getPlayerDic()->get<Player>("p1")->getPlayerName()->str(), "New");
    EXPECT_EQ(user->getPlayerArr()->at<Player>(0)->getPlayerName()->str(), "Old");
}

TEST_F(AccountStateTest, AnAccountWithoutRolesKeepsItsResult)
{
    User* user = User::create();
    user->initWithData(text(Body().str("u").u8(4).str("").i16(0)));
    EXPECT_EQ(user->getResult(), 4);
    EXPECT_TRUE(user->getPlayerArr()->empty());
    EXPECT_EQ(user->getPlayerDic()->size(), 0u);
    User* cut = User::create();
    // A marker: the record ends after the user id, so a 9 that survives shows the result was not
    // reset to 0 by the failed read.
    cut->setResult(9);
    cut->initWithData(text(Body().str("u")));
    EXPECT_EQ(cut->getUserId()->str(), "u");
    EXPECT_EQ(cut->getResult(), 9);
}

TEST_F(AccountStateTest, TheServerRecordAndItsShortForm)
{
    Server* server = Server::create();
    EXPECT_EQ(server->getServerName(), nullptr);
    server->initWithData(text(Body().i32(12).str("Xuchang").str("10.0.0.5").i32(9000).u8(1)));
    EXPECT_EQ(server->getServerId(), 12);
    EXPECT_EQ(server->getServerName()->str(), "Xuchang");
    EXPECT_EQ(server->getServerIp()->str(), "10.0.0.5");
    EXPECT_EQ(server->getServerPort(), 9000);
    EXPECT_EQ(server->getServerType(), 1);
    Server* cut = Server::create();
    // Marks the port as unread. The cut record ends after the name, so the address stays null and
    // the port stays -1.
    cut->setServerPort(-1);
    cut->initWithData(text(Body().i32(3).str("A")));
    EXPECT_EQ(cut->getServerId(), 3);
    EXPECT_EQ(cut->getServerIp(), nullptr);
    EXPECT_EQ(cut->getServerPort(), -1);
}

TEST_F(AccountStateTest, TheSavedServerChoiceRoundTrips)
{
    Server* none = Server::create();
    // Nothing has been saved yet. The strings come back empty rather than null, unlike those of a
    // record cut short.
    none->initWithUD();
    EXPECT_EQ(none->getServerId(), 0);
    EXPECT_EQ(none->getServerName()->str(), "");
    EXPECT_EQ(none->getServerIp()->str(), "");
    EXPECT_EQ(none->getServerPort(), 0);
    EXPECT_EQ(none->getServerType(), 0);

    Server* chosen = Server::create();
    chosen->initWithData(text(Body().i32(12).str("Xuchang").str("10.0.0.5").i32(9000).u8(1)));
    MainGameModel::sharedMainGameModel()->saveServer(chosen);
    // Reloading makes the values below come from the stored settings, not from what saveServer
    // left in memory.
    eng::Settings::shared().reload();
    Server* restored = Server::create();
    restored->initWithUD();
    EXPECT_EQ(restored->getServerId(), 12);
    EXPECT_EQ(restored->getServerName()->str(), "Xuchang");
    EXPECT_EQ(restored->getServerIp()->str(), "10.0.0.5");
    EXPECT_EQ(restored->getServerPort(), 9000);
    EXPECT_EQ(restored->getServerType(), 1);
    // A new session starts on the remembered server.
    MainGameModel::purgeMainGameModel();
    // The purge drops the old model, so this call builds a new one, which must pick up the saved
    // server by itself.
    EXPECT_EQ(MainGameModel::sharedMainGameModel()->getServer()->getServerIp()->str(), "10.0.0.5");
}

TEST_F(AccountStateTest, TheMacAddressComesFromTheGameActivity)
{
    EXPECT_EQ(DeviceModel::sharedDeviceModel()->getMacAddress()->str(), eng::test::GameSession::kMac);
    // The bridge's most recent call, so nothing else may call Java between the line above and this
    // one.
    const auto& call = eng::RecordingJavaBridge::headless().calls().back();
    EXPECT_TRUE(call.isStatic);
    EXPECT_EQ(call.classPath, AndroidUtils::kGameActivity);
    EXPECT_EQ(call.method, "getMac");
    // JNI notation for a method that takes no arguments and returns a String.
    EXPECT_EQ(call.signature, "()Ljava/lang/String;");
}

TEST_F(AccountStateTest, AJavaSideWithoutGetMacGivesTemp)
{
    // Two ways to lack the method: first this one alone is scripted as missing, then the bridge's
    // missing mode is on. The reset between them removes the script, so the second check rests on
    // the mode alone.
    eng::RecordingJavaBridge::headless().scriptMissing(AndroidUtils::kGameActivity, "getMac");
    EXPECT_EQ(DeviceModel::sharedDeviceModel()->getMacAddress()->str(), "temp");
    eng::RecordingJavaBridge::headless().reset();
    eng::RecordingJavaBridge::headless().setMissingMode(true);
    EXPECT_EQ(DeviceModel::sharedDeviceModel()->getMacAddress()->str(), "temp");
}

TEST_F(AccountStateTest, ANewDeviceModelIsAllZero)
{
    DeviceModel* device = DeviceModel::sharedDeviceModel();
    EXPECT_EQ(device->getDeviceId(), 0);
    EXPECT_FALSE(device->getIsHighFps());
    EXPECT_FALSE(device->getIsScale());
    EXPECT_FALSE(device->getIsHDRes());
}

}  // namespace
