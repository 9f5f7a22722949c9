// The dungeons against the real development server on loopback, with the
// client's frame writer and cutter: a role started past level 103 lists
// the dungeons it opened, opens a chest, fights an enemy and wins, clears
// the dungeon, sweeps it, resets it and syncs it, and a restart reads all
// of it back from the state file.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DungeonRecords.h"
#include "DungeonRules.h"
#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "support/game/Body.h"

namespace devserver::test {
namespace {

using eng::test::Body;

constexpr int kNightmare = 1;  // floor 1: 21 at 1, 22 at 2, chest 23 at 3; floor 2: 24, 25, chest 26

class DungeonsOnLoopback : public ServerFixture {
protected:
    DevServerConfig dungeonConfig() const
    {
        DevServerConfig c = config();
        c.progressLevel = 201;  // 101 to 103 won: dungeons 1 and 2 open
        return c;
    }

    /// A client that has entered the game as `device` (creating its role
    /// first when `create`), with the entry's sweep count.
    std::unique_ptr<RawClient> enter(const std::string& device, bool create)
    {
        std::vector<WireFrame> entry;
        std::unique_ptr<RawClient> client = enterGame(device, create, &entry);
        sweeps = firstOf(entry, 229);
        return client;
    }

    /// Sends a request, then a heartbeat; every frame that came before the
    /// heartbeat's answer, which nothing can follow unseen.
    static std::vector<WireFrame> exchange(RawClient& client, short command, const std::string& body)
    {
        client.sendFrame(command, body);
        client.sendFrame(0);
        std::vector<WireFrame> frames;
        for (;;) {
            std::optional<WireFrame> frame = client.readFrame();
            if (!frame || frame->command == 0) break;
            frames.push_back(*frame);
        }
        return frames;
    }

    static std::vector<WireFrame> fight(RawClient& client, int floor, int place, int enemyId)
    {
        return exchange(client, 221, Body().str("p1").i32(kNightmare).i32(floor).i32(place).i32(enemyId).str("s1"));
    }

    /// Plays battle `battleId` with the whole group at once, then turns
    /// without new cards, until the turn answer brings pushes other than the
    /// automatic pair; those frames.
    static std::vector<WireFrame> playOut(RawClient& client, const std::string& battleId)
    {
        std::vector<WireFrame> frames =
            exchange(client, 501, Body().str("p1").str(battleId).i16(3).str("c1").str("c2").str("c3"));
        for (int turn = 2; turn <= 20; ++turn) {
            const std::vector<short> ids = commands(frames);
            if (ids != std::vector<short>{501} && ids != std::vector<short>{501, 502}) break;
            frames = exchange(client, 501, Body().str("p1").str(battleId).i16(0));
        }
        return frames;
    }

    std::optional<WireFrame> sweeps;
};

TEST_F(DungeonsOnLoopback, AClearedSweptAndResetDungeonIsWhatTheListShowsAfterARestart)
{
    ASSERT_TRUE(startServer(dungeonConfig()));
    std::unique_ptr<RawClient> client = enter("mac-a", true);
    ASSERT_TRUE(sweeps);
    EXPECT_EQ(sweeps->body, std::string(Body().i32(DungeonRules::kSweepsPerEntry)));

    // The list: the group opened by 103, its last row first.
    std::vector<WireFrame> frames = exchange(*client, 220, Body().str("p1"));
    ASSERT_EQ(commands(frames), (std::vector<short>{220}));
    EXPECT_EQ(frames[0].body.substr(0, 6), std::string(Body().i16(2).i32(2)));

    // A chest opens at once.
    frames = fight(*client, 1, 3, 23);
    ASSERT_EQ(commands(frames), (std::vector<short>{221, 9003}));
    EXPECT_EQ(frames[0].body, std::string(Body().u8(0).str("chest")));

    // An enemy is a battle; won, it is gone.
    frames = fight(*client, 1, 1, 21);
    ASSERT_EQ(commands(frames), (std::vector<short>{221, 500}));
    EXPECT_EQ(frames[0].body, std::string(Body().u8(0).str("")));
    EXPECT_EQ(commands(playOut(*client, "b1")), (std::vector<short>{501, 9003}));
    EXPECT_EQ(commands(fight(*client, 1, 1, 21)), (std::vector<short>{9000})) << "nothing left there";

    // The rest; the last one clears the dungeon with its reward for the
    // dungeon reward page.
    ASSERT_EQ(commands(fight(*client, 1, 2, 22)), (std::vector<short>{221, 500}));
    EXPECT_EQ(commands(playOut(*client, "b2")), (std::vector<short>{501, 9003}));
    ASSERT_EQ(commands(fight(*client, 2, 3, 26)), (std::vector<short>{221, 9003}));
    ASSERT_EQ(commands(fight(*client, 2, 1, 24)), (std::vector<short>{221, 500}));
    EXPECT_EQ(commands(playOut(*client, "b3")), (std::vector<short>{501, 9003}));
    ASSERT_EQ(commands(fight(*client, 2, 2, 25)), (std::vector<short>{221, 500}));
    frames = playOut(*client, "b4");
    ASSERT_EQ(commands(frames), (std::vector<short>{501, 9002, 9003}));
    const std::string reward =
        Records::rewardList({RewardItem{RewardItem::kSilver, 0, 2 * DungeonRules::kRewardSilverPerFloor}},
                            DungeonRecords::kRewardTargetDungeon);
    EXPECT_EQ(frames[1].body, reward);
    const std::string emptyFloors = Body().i16(2).i32(1).i16(0).i32(2).i16(0);
    EXPECT_EQ(exchange(*client, 223, Body().str("p1").i32(kNightmare)), (std::vector<WireFrame>{{223, emptyFloors}}));

    // Swept once, then reset for free: the floors are full again.
    frames = exchange(*client, 227, Body().str("p1").i32(kNightmare));
    ASSERT_EQ(commands(frames), (std::vector<short>{227, 9002, 9003}));
    EXPECT_EQ(frames[0].body, std::string(Body().u8(1)));
    EXPECT_EQ(frames[1].body, reward);
    EXPECT_EQ(exchange(*client, 222, Body().str("p1").i32(kNightmare)), (std::vector<WireFrame>{{222, Body().u8(1)}}));
    const std::string fullFloors = Body()
                                       .i16(2)
                                       .i32(1)
                                       .i16(3)
                                       .i32(21)
                                       .i32(1)
                                       .i32(1)
                                       .i32(22)
                                       .i32(2)
                                       .i32(1)
                                       .i32(23)
                                       .i32(3)
                                       .i32(2)
                                       .i32(2)
                                       .i16(3)
                                       .i32(24)
                                       .i32(1)
                                       .i32(1)
                                       .i32(25)
                                       .i32(2)
                                       .i32(1)
                                       .i32(26)
                                       .i32(3)
                                       .i32(2);
    EXPECT_EQ(exchange(*client, 223, Body().str("p1").i32(kNightmare)), (std::vector<WireFrame>{{223, fullFloors}}));
    frames = exchange(*client, 220, Body().str("p1"));
    ASSERT_EQ(commands(frames), (std::vector<short>{220}));
    const std::string listed = frames[0].body;

    // A restart reads it all back: entered, the free reset spent, sweepable;
    // the entry brings three sweeps again.
    client.reset();
    ASSERT_TRUE(startServer(dungeonConfig()));
    client = enter("mac-a", false);
    ASSERT_TRUE(sweeps);
    EXPECT_EQ(sweeps->body, std::string(Body().i32(DungeonRules::kSweepsPerEntry)));
    frames = exchange(*client, 220, Body().str("p1"));
    ASSERT_EQ(commands(frames), (std::vector<short>{220}));
    EXPECT_EQ(frames[0].body, listed);
    const std::string nightmare = Body()
                                      .i32(kNightmare)
                                      .u8(2)
                                      .u8(0)
                                      .i32(0)
                                      .i16(2)
                                      .i32(1)
                                      .i16(3)
                                      .i32(1)
                                      .i32(21)
                                      .i32(2)
                                      .i32(22)
                                      .i32(3)
                                      .i32(23)
                                      .i32(2)
                                      .i16(3)
                                      .i32(1)
                                      .i32(24)
                                      .i32(2)
                                      .i32(25)
                                      .i32(3)
                                      .i32(26)
                                      .i32(1)
                                      .i32(1)
                                      .u8(1);
    EXPECT_EQ(listed.substr(listed.size() - nightmare.size()), nightmare);
    EXPECT_EQ(exchange(*client, 223, Body().str("p1").i32(kNightmare)), (std::vector<WireFrame>{{223, fullFloors}}));
}

}  // namespace
}  // namespace devserver::test
