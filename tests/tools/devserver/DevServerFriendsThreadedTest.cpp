// The friend commands against the real development server on loopback:
// two roles on two connections find each other by search id, a request
// reaches the other role with its next answer and the accept comes back to
// the asker, and an NPC asked accepts at once; the client's friend model
// reads what the server sends.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ClientModels.h"
#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/FriendModel.h"
#include "models/Social/Friend.h"
#include "net/Command.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace devserver::test {
namespace {

using eng::test::Body;

class FriendsOnLoopback : public ServerFixture {
protected:
    void SetUp() override { ASSERT_TRUE(startServer()); }

    /// A new device's role `playerId` (the server's n-th) in the game.
    std::unique_ptr<RawClient> enter(const std::string& mac, const std::string& userId, const std::string& playerId)
    {
        auto client = std::make_unique<RawClient>(server->gamePort());
        EXPECT_TRUE(client->connected());
        EXPECT_TRUE(ask(*client, 2, deviceLogin(mac), 2));
        EXPECT_TRUE(ask(*client, 30, Body().str(userId).u8(1).str("Hero " + playerId).u8(1), 30));
        EXPECT_TRUE(ask(*client, 3, Body().str(playerId), 180));
        return client;
    }

    static std::vector<std::string> friendIds()
    {
        std::vector<std::string> ids;
        for (eng::Object* o : *FriendModel::sharedFriendModel()->getFriendList()) {
            ids.push_back(static_cast<Friend*>(o)->getFriendId()->str());
        }
        return ids;
    }

    eng::test::GameSession game;
};

TEST_F(FriendsOnLoopback, TwoRolesBefriendEachOtherAndAnNpcAcceptsAtOnce)
{
    std::unique_ptr<RawClient> hero = enter("02:00:00:00:00:51", "u1", "p1");
    std::unique_ptr<RawClient> rival = enter("02:00:00:00:00:52", "u2", "p2");
    // The hero's client holds its (empty) friend list.
    FriendModel::sharedFriendModel();
    ASSERT_TRUE(ask(*hero, kCmdMyFriendList, Body().str("p1"), kCmdMyFriendList));
    EXPECT_TRUE(friendIds().empty());

    std::optional<WireFrame> found = ask(*hero, kCmdSearchFriend, Body().str("p1").str("100002"), kCmdSearchFriend);
    ASSERT_TRUE(found);
    ASSERT_FALSE(found->body.empty());
    EXPECT_EQ(found->body[0], '\1');

    std::optional<WireFrame> sent = ask(*hero, kCmdFriendRequest, Body().str("p1").str("p2"), kCmdFriendRequest);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->body, std::string(Body().u8(0)));

    // The rival's next answer brings the request; it accepts.
    ASSERT_TRUE(rival->sendFrame(kCmdHeartbeat));
    ASSERT_TRUE(rival->readUntil(kCmdNewFriendRequest));
    std::optional<WireFrame> accepted = rival->sendFrame(kCmdFriendReqAnswer, Body().str("p2").u8(1).i16(1).str("p1"))
                                            ? rival->readUntil(kCmdFriendReqAnswer)
                                            : std::nullopt;
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->body.substr(0, 2), std::string("\1\1"));

    // The hero hears of it with its next answer.
    ASSERT_TRUE(ask(*hero, kCmdHeartbeat, "", kCmdFriendAccepted));
    EXPECT_EQ(friendIds(), std::vector<std::string>{"p2"});

    // An NPC found by its search id accepts at once.
    ASSERT_TRUE(ask(*hero, kCmdFriendRequest, Body().str("p1").str("n3"), kCmdFriendAccepted));
    EXPECT_EQ(friendIds(), (std::vector<std::string>{"p2", "n3"}));
}

}  // namespace
}  // namespace devserver::test
