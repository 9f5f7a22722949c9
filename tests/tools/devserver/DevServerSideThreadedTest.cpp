// The hub's side screens against the real development server on loopback:
// a role made under --feature-switch has the extra features on and owes one
// share, and the client's models read the event rewards and a claim.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ClientModels.h"
#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "engine/core/List.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Social/ActiveReward.h"
#include "net/Command.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// Each test starts a development server on loopback, logs a new device in over a raw client, then
// checks the answer frames or what the client's shared models hold after them. The order is fixed:
// startServer() first, because enter() connects to its port, then enter(), because the requests
// that follow name the role "p1" it creates. A request goes out through ask(), which is also told
// which command to wait for. The models are singletons, so assertions read whatever the latest
// answers left there.
class SideOnLoopback : public ServerFixture {
protected:
    /// A new device's role "p1" in the game, its entry read by the client's models.
    std::unique_ptr<RawClient> enter()
    {
        auto client = std::make_unique<RawClient>(server->gamePort());
        EXPECT_TRUE(client->connected());
        EXPECT_TRUE(ask(*client, kCmdLogin, deviceLogin("02:00:00:00:00:61"), kCmdLogin));
        // "u1" and, below, "p1" are written out instead of being read from the answers: they are
        // the first ids a server with no saved accounts hands out.
        EXPECT_TRUE(ask(*client, kCmdCreatePlayer, Body().str("u1").u8(1).str("Hero").u8(1), kCmdCreatePlayer));
        // Waits for 180, not for the request's own command as the two steps above do.
        EXPECT_TRUE(ask(*client, kCmdGameStart, Body().str("p1"), 180));
        return client;
    }
    Player* me() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }

    eng::test::GameSession game;
};

TEST_F(SideOnLoopback, TheFeatureSwitchOpensTheExtrasAndOwesOneShareOfKindOne)
{
    DevServerConfig c = config();
    c.featureSwitch = true;
    ASSERT_TRUE(startServer(c));
    std::unique_ptr<RawClient> client = enter();
    // Fatal, because the lines below call through this pointer.
    ASSERT_NE(me(), nullptr);
    EXPECT_TRUE(me()->getQuindleSuperIO());
    EXPECT_EQ(me()->getSysCntType1(), 1);
    EXPECT_EQ(me()->getSysCntType2(), 0);
    std::optional<WireFrame> granted = ask(*client, kCmdSysReward, Body().str("p1").i32(1), kCmdSysReward);
    ASSERT_TRUE(granted);
    EXPECT_EQ(granted->body, Body().u8(1).bytes());
}

TEST_F(SideOnLoopback, WithoutTheSwitchARoleHasNoExtrasAndOwesNothing)
{
    ASSERT_TRUE(startServer());
    std::unique_ptr<RawClient> client = enter();
    ASSERT_NE(me(), nullptr);
    EXPECT_FALSE(me()->getQuindleSuperIO());
    EXPECT_EQ(me()->getSysCntType1(), 0);
}

TEST_F(SideOnLoopback, TheClientReadsTheEventRewardsAndAClaimTakesOneAway)
{
    ASSERT_TRUE(startServer());
    std::unique_ptr<RawClient> client = enter();
    FriendModel* friends = FriendModel::sharedFriendModel();
    ASSERT_TRUE(ask(*client, kCmdEventRewardList, Body().str("p1"), kCmdEventRewardList));
    // The pointer is fetched once and read again after the second list answer, so the model has to
    // refill this same list and not swap in another.
    eng::List* rewards = friends->getEventRewardList();
    ASSERT_EQ(rewards->size(), 2u);
    EXPECT_TRUE(rewards->at<ActiveReward>(0)->getIsGetAble());
    EXPECT_FALSE(rewards->at<ActiveReward>(1)->getIsGetAble());
    // Progress 3 against a value of 10 goes with the flag above: this reward cannot be taken yet.
    EXPECT_EQ(rewards->at<ActiveReward>(1)->getProgress(), 3);
    EXPECT_EQ(rewards->at<ActiveReward>(1)->getValueY(), 10);

    // Copied before the claim, since the next list answer changes what stands at index 0.
    const int claimed = rewards->at<ActiveReward>(0)->getTrophyId();
    // A successful claim is recognised by the player's assets arriving, not by an answer under the
    // claim's own command.
    ASSERT_TRUE(ask(*client, kCmdClaimEventReward, Body().str("p1").i32(claimed), kCmdPlayerAsset));
    ASSERT_TRUE(ask(*client, kCmdEventRewardList, Body().str("p1"), kCmdEventRewardList));
    ASSERT_EQ(rewards->size(), 1u);
    EXPECT_NE(rewards->at<ActiveReward>(0)->getTrophyId(), claimed);

    ASSERT_TRUE(ask(*client, kCmdEventList, Body().str("p1"), kCmdEventList));
    EXPECT_EQ(friends->getEventList()->size(), 2u);
}

}  // namespace
}  // namespace devserver::test
