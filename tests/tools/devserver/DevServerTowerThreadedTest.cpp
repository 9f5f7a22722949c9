// The tower against the real development server on loopback: a veteran
// role's first tower list, a pass fight played to its end whose cleared pass
// is pushed after the result, the free position taken on the cleared tower,
// and a restart on the same state file that keeps the progress, the points
// and the held position.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "TowerService.h"
#include "engine/core/Text.h"
#include "support/game/Body.h"
#include "util/ParseUtil.h"

namespace devserver::test {
namespace {

using eng::test::Body;

constexpr int kTower1LastPass = 3;

class TowerOnLoopback : public ServerFixture {
protected:
    DevServerConfig veteranConfig() const
    {
        DevServerConfig c = config();
        c.veteran = true;
        return c;
    }
    /// The answer `command` to `body` (pushes before it skipped).
    static std::string ask(RawClient& client, short command, const std::string& body)
    {
        EXPECT_TRUE(client.sendFrame(command, body));
        std::optional<WireFrame> answer = client.readUntil(command);
        EXPECT_TRUE(answer) << "no answer " << command;
        return answer ? answer->body : std::string();
    }
    /// Fights pass `passId`, skips the battle to its end and reads what
    /// follows the result up to the pass push; false when a step failed.
    static bool clearPass(RawClient& client, int passId)
    {
        if (ask(client, 452, Body().str("p1").i32(passId)) != std::string(Body().u8(1))) return false;
        const std::string battleId = nextBattleId(client);
        if (battleId.empty()) return false;
        const std::string result = ask(client, 506, Body().str("p1").str(battleId));
        EXPECT_GE(result.size(), 2u);
        if (result.size() < 2 || result[1] != 1) return false;
        std::optional<WireFrame> passed = client.readUntil(454);
        return passed && passed->body == std::string(Body().i32(passId));
    }
};

TEST_F(TowerOnLoopback, APassClimbAndATakenPositionOutliveARestart)
{
    ASSERT_TRUE(startServer(veteranConfig()));
    {
        std::unique_ptr<RawClient> client = enterGame("02:00:00:00:00:c1", true);
        EXPECT_EQ(ask(*client, 450, Body().str("p1")), std::string(Body().i16(1).i32(1).str("").i32(0).i32(0).u8(0)));
        for (int pass = 1; pass <= kTower1LastPass; ++pass) ASSERT_TRUE(clearPass(*client, pass)) << "pass " << pass;
        EXPECT_EQ(ask(*client, 470, Body().str("p1").i32(1).i32(1)), std::string(Body().u8(1).u8(1)));
        EXPECT_EQ(ask(*client, 450, Body().str("p1")),
                  std::string(Body().i16(2).i32(1).str("Hero").i32(2).str("").i32(kTower1LastPass).i32(1).u8(1)));
    }
    ASSERT_TRUE(startServer(veteranConfig()));
    std::unique_ptr<RawClient> client = enterGame("02:00:00:00:00:c1", false);
    EXPECT_EQ(ask(*client, 450, Body().str("p1")),
              std::string(Body().i16(2).i32(1).str("Hero").i32(2).str("").i32(kTower1LastPass).i32(1).u8(1)));
    // Three fights spent three of the starting points.
    EXPECT_EQ(ask(*client, 462, Body().str("p1").i32(1)), std::string());
    std::optional<WireFrame> assets = client->readUntil(9003);
    ASSERT_TRUE(assets);
    eng::Text body;
    body.assign(assets->body);
    std::string id;
    int numbers[11] = {};
    ASSERT_TRUE(ParseUtil::readString(body, id));
    for (int& n : numbers) ASSERT_TRUE(ParseUtil::readInt(body, n));
    EXPECT_EQ(numbers[10], TowerService::kStartPoints - kTower1LastPass + 1) << "musou points after the purchase";
}

}  // namespace
}  // namespace devserver::test
