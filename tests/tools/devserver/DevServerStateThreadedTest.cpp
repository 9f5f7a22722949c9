// Accounts and roles across a restart of the real server, and a state file
// the server must not take.
#include <gtest/gtest.h>

#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "engine/files/FileSystem.h"
#include "support/game/Body.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// Runs the real server twice over one state file and compares, frame by frame, what the second
// server answers with what was saved through the first; two more tests check starts that must
// fail. Commands are plain numbers here, and each answer comes back under the number of its
// request. Every request is answered before the next is sent, so the saves are known to be handled
// before the restart. Nothing but the fixture's directory carries state from one server to the
// next.
class State : public ServerFixture {};

TEST_F(State, KnownAccountFindsItsRoleAndGroupAfterARestart)
{
    ASSERT_TRUE(startServer());
    {
        // Lives only in this block, so its connection is closed before the server is replaced.
        RawClient first(server->gamePort());
        ASSERT_TRUE(first.sendFrame(2, deviceLogin("02:00:00:00:00:0b")));
        ASSERT_TRUE(first.readUntil(2));
        ASSERT_TRUE(first.sendFrame(30, Body().str("u1").u8(2).str("Sun Ce").u8(2)));
        ASSERT_TRUE(first.readUntil(30));
        // Step 14 is the value looked for in the role record after the restart.
        ASSERT_TRUE(first.sendFrame(39, Body().str("p1").i32(14)));
        ASSERT_TRUE(first.readUntil(39));
        ASSERT_TRUE(first.sendFrame(246, Body().str("p1").i32(2)));
        std::optional<WireFrame> progress = first.readUntil(246);
        ASSERT_TRUE(progress);
        EXPECT_EQ(progress->body, Body().u8(1).bytes());
        // "c3" goes before "c1" on purpose of order: the group read back must list them the same
        // way, not sorted.
        ASSERT_TRUE(first.sendFrame(103, Body().str("p1").i32(1).i16(2).str("c3").str("c1")));
        std::optional<WireFrame> saved = first.readUntil(103);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->body, Body().u8(1).bytes());
    }
    ASSERT_TRUE(startServer());  // a new server on the same state file
    RawClient again(server->gamePort());
    ASSERT_TRUE(again.sendFrame(2, deviceLogin("02:00:00:00:00:0b")));
    std::optional<WireFrame> login = again.readUntil(2);
    ASSERT_TRUE(login);
    // The whole body is compared, down to the time, which works because the server under test
    // reports kNow.
    EXPECT_EQ(login->body,
              Body().i32(1).str("u1").u8(1).str("").i16(1).str("p1").u8(2).str("Sun Ce").u8(2).i32(kNow).bytes());
    ASSERT_TRUE(again.sendFrame(106, Body().str("p1")));
    std::optional<WireFrame> groups = again.readUntil(106);
    ASSERT_TRUE(groups);
    EXPECT_EQ(groups->body, Body().i16(1).i32(1).i16(2).str("c3").str("c1").bytes());
    // The saved tutorial step comes back as maxGuideId in the role record.
    ASSERT_TRUE(again.sendFrame(3, Body().str("p1")));
    std::optional<WireFrame> role = again.readUntil(3);
    ASSERT_TRUE(role);
    // The zeros around 14 pin the field by its neighbours; a search for 14 alone could match some
    // other number in the record.
    EXPECT_NE(role->body.find(Body().i32(0).u8(0).i32(0).i32(14).bytes()), std::string::npos);
    // A new account after the restart gets ids after the saved ones.
    RawClient other(server->gamePort());
    ASSERT_TRUE(other.sendFrame(2, deviceLogin("02:00:00:00:00:0c")));
    ASSERT_TRUE(other.readUntil(2));
    // The login answer is not parsed, so naming "u2" here already relies on the account counter
    // having been restored; "p2" below does the same for roles.
    ASSERT_TRUE(other.sendFrame(30, Body().str("u2").u8(1).str("Lu Meng").u8(1)));
    std::optional<WireFrame> created = other.readUntil(30);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->body, Body().str("p2").u8(1).str("Lu Meng").u8(1).bytes());
}

TEST_F(State, UnreadableStateFileKeepsTheServerDownAndIsLeftAlone)
{
    dir.write("state.json", "{ not json");
    EXPECT_FALSE(startServer());
    // A refused start must not overwrite the file, which may be the only copy of the saved roles.
    EXPECT_EQ(eng::fs::readFile(dir.file("state.json")), std::string("{ not json"));
}

TEST_F(State, MissingGameTablesKeepTheServerDown)
{
    DevServerConfig c = config();
    // Nothing creates this directory, so the tables cannot be loaded from it.
    c.resourcesDir = dir.file("no-resources");
    EXPECT_FALSE(startServer(c));
}

}  // namespace
}  // namespace devserver::test
