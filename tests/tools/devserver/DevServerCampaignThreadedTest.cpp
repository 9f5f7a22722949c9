// The campaign against the real development server on loopback, with the
// client's frame writer and cutter: a new role's chapters and helpers, a
// level won and its pushes, an explore on the server's stepped clock, and
// what a restart and a fresh login then show.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "ActionPoints.h"
#include "GameService.h"
#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "support/game/Body.h"
#include "util/ParseUtil.h"

namespace devserver::test {
namespace {

using eng::test::Body;

/// The action points of an asset push (after the player id and five i32).
int actionPointsOf(const WireFrame& push)
{
    eng::Text body;
    body.assign(push.body);
    std::string playerId;
    int fields[6] = {};
    EXPECT_TRUE(ParseUtil::readString(body, playerId));
    for (int& field : fields) EXPECT_TRUE(ParseUtil::readInt(body, field));
    return fields[5];
}

class CampaignOnLoopback : public ServerFixture {
protected:
    DevServerConfig campaignConfig()
    {
        DevServerConfig c = config();
        c.clock = [this] { return clock.load(); };
        return c;
    }

    /// A client logged in as `device` that has entered the game with its
    /// role (creating role "Hero" first when `create`).
    std::unique_ptr<RawClient> enter(const std::string& device, bool create)
    {
        std::vector<WireFrame> entry;
        std::unique_ptr<RawClient> client = enterGame(device, create, &entry);
        entryAssets = firstOf(entry, 9003);
        EXPECT_TRUE(entryAssets);
        return client;
    }

    /// The next frames, as many as `count`.
    static std::vector<WireFrame> next(RawClient& client, std::size_t count)
    {
        std::vector<WireFrame> frames;
        for (std::size_t i = 0; i < count; ++i) {
            std::optional<WireFrame> frame = client.readFrame();
            if (!frame) break;
            frames.push_back(*frame);
        }
        return frames;
    }

    std::atomic<std::int64_t> clock{kNow};
    std::optional<WireFrame> entryAssets;
};

TEST_F(CampaignOnLoopback, AWonLevelIsWhatTheNextLoginShowsAfterARestart)
{
    ASSERT_TRUE(startServer(campaignConfig()));
    std::unique_ptr<RawClient> client = enter("mac-a", true);
    const int full = actionPointsOf(*entryAssets);

    client->sendFrame(210, Body().str("p1"));
    EXPECT_EQ(client->readFrame(), (WireFrame{210, Body().i16(1).i32(1).u8(1).u8(0).i32(0)}));
    client->sendFrame(510, Body().str("p1"));
    std::optional<WireFrame> helpers = client->readFrame();
    ASSERT_TRUE(helpers);
    EXPECT_EQ(helpers->command, 510);
    EXPECT_EQ(helpers->body.substr(0, 2), std::string(Body().i16(3)));

    client->sendFrame(232, Body().str("p1").i32(101).str("s1"));
    std::vector<WireFrame> frames = next(*client, 2);
    ASSERT_EQ(commands(frames), (std::vector<short>{232, 500}));
    EXPECT_EQ(frames[0].body, std::string(Body().u8(1)));
    EXPECT_EQ(frames[1].body.substr(0, 4), std::string(Body().str("b1")));
    // Every card of the group at once: the monster of level 101 falls in the
    // first turn.
    client->sendFrame(501, Body().str("p1").str("b1").i16(3).str("c1").str("c2").str("c3"));
    frames = next(*client, 3);
    ASSERT_EQ(commands(frames), (std::vector<short>{501, 9003, 234}));
    EXPECT_EQ(actionPointsOf(frames[1]), full - ActionPoints::kCost);
    EXPECT_EQ(frames[2].body, std::string(Body().u8(1).i32(101)));

    // Twenty minutes on: two marks of the clock bring two points back before
    // the explore takes its two.
    clock = kNow + 1200;
    client->sendFrame(233, Body().str("p1").i32(101).str(""));
    frames = next(*client, 3);
    ASSERT_EQ(commands(frames), (std::vector<short>{233, 9002, 9003}));
    EXPECT_EQ(actionPointsOf(frames[2]), full - ActionPoints::kCost);

    // A restart reads the campaign back from the state file.
    client.reset();
    ASSERT_TRUE(startServer(campaignConfig()));
    client = enter("mac-a", false);
    EXPECT_EQ(actionPointsOf(*entryAssets), full) << "an entry fills the pool";
    client->sendFrame(210, Body().str("p1"));
    EXPECT_EQ(client->readFrame(), (WireFrame{210, Body().i16(1).i32(1).u8(1).u8(0).i32(1)}));
    client->sendFrame(211, Body().str("p1").i32(1));
    std::optional<WireFrame> levels = client->readFrame();
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->command, 211);
    EXPECT_EQ(levels->body.substr(2 + 3 * 6), std::string(Body().i16(2).i32(102).u8(1).i32(101).u8(3).i32(1)));
}

TEST_F(CampaignOnLoopback, WithTheAutomaticEndAWonLevelIsPushedWholeThenTheAssetsAndTheLevelPass)
{
    DevServerConfig c = campaignConfig();
    c.autoEnd = true;
    ASSERT_TRUE(startServer(std::move(c)));
    std::unique_ptr<RawClient> client = enter("mac-a", true);
    client->sendFrame(232, Body().str("p1").i32(101).str("s2"));
    const std::vector<WireFrame> frames = next(*client, 4);
    ASSERT_EQ(commands(frames), (std::vector<short>{232, 503, 9003, 234}));
    EXPECT_EQ(frames[3].body, std::string(Body().u8(1).i32(101)));
    // A sentinel: nothing else came before the heartbeat's answer.
    client->sendFrame(0);
    std::optional<WireFrame> beat = client->readFrame();
    ASSERT_TRUE(beat);
    EXPECT_EQ(beat->command, 0);
}

}  // namespace
}  // namespace devserver::test
