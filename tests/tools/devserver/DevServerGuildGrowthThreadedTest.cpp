// The guild growth against the real development server on loopback, with
// the exact bytes of each answer: a silver donation into the role's own
// guild, the scale-up refused for want of gold, a technology raised from
// the funds and a level bought refused for want of contribution; after a
// restart on the same state file the guild's funds and technology level
// are where they were.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ClientModels.h"
#include "GuildGrowth.h"
#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "net/Command.h"
#include "support/game/Body.h"

namespace devserver::test {
namespace {

using eng::test::Body;

class GuildGrowthOnLoopback : public ServerFixture {
protected:
    void SetUp() override { ASSERT_TRUE(startServer()); }

    /// Sends `command` with the role's id and `rest`; the first frame that
    /// answers it (the command itself or the alert push 9000).
    static std::optional<WireFrame> ask(RawClient& client, short command, const std::string& rest)
    {
        if (!client.sendFrame(command, Body().str("p1").raw(rest))) return std::nullopt;
        for (;;) {
            std::optional<WireFrame> frame = client.readFrame();
            if (!frame || frame->command == command || frame->command == kCmdGameAlert) return frame;
        }
    }
};

TEST_F(GuildGrowthOnLoopback, EachGrowthCommandAnswersAndWhatGrewOutlivesARestart)
{
    {
        std::unique_ptr<RawClient> client = enterGame("02:00:00:00:00:61", true);
        ASSERT_EQ(ask(*client, kCmdGuildCreate, Body().str("Oath").i32(1)), (WireFrame{kCmdGuildCreate, Body().u8(1)}));
        // 5000 silver: 5000 × 10 / 10000 experience, 5000 × 10000 / 10000 funds.
        ASSERT_EQ(ask(*client, kCmdGuildDonate, Body().u8(2).i32(5000)),
                  (WireFrame{kCmdGuildDonate, Body().u8(1).i32(5).i32(5000).i32(20)}));
        std::optional<WireFrame> assets = client->readFrame();
        ASSERT_TRUE(assets);
        EXPECT_EQ(assets->command, kCmdPlayerAsset);
        // Scale 2 costs 200 gold; a new role has 100.
        EXPECT_EQ(ask(*client, kCmdGuildScaleUp, Body().i32(2)), alert(GuildGrowth::kTooLittleGold));
        EXPECT_EQ(ask(*client, kCmdGuildTechUpgrade, Body().i32(1)),
                  (WireFrame{kCmdGuildTechUpgrade, Body().u8(1).i32(200).i32(1).i32(2)}));
        // Level 1 of it costs 10 points of a contribution of 5.
        EXPECT_EQ(ask(*client, kCmdGuildTechBuy, Body().i32(1)), alert(GuildGrowth::kTooLittleContribution));
    }
    ASSERT_TRUE(startServer());
    std::unique_ptr<RawClient> client = enterGame("02:00:00:00:00:61", false);
    // Level 3 costs 300 of the 4800 funds left.
    EXPECT_EQ(ask(*client, kCmdGuildTechUpgrade, Body().i32(1)),
              (WireFrame{kCmdGuildTechUpgrade, Body().u8(1).i32(300).i32(1).i32(3)}));
}

}  // namespace
}  // namespace devserver::test
