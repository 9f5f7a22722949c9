// PK play against the real development server on loopback: a role enters
// the ladder, wins a solo fight that swaps its rank with the rival above,
// and after a restart on the same state file still holds its rank, its
// spent challenge, the moved rival and the report, whose replay fights the
// same battle again.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "engine/core/Text.h"
#include "support/game/Body.h"
#include "util/ParseUtil.h"

namespace devserver::test {
namespace {

using eng::test::Body;

class PkOnLoopback : public ServerFixture {
protected:
    /// The answer `command` to `body` (pushes before it skipped).
    static std::string ask(RawClient& client, short command, const std::string& body)
    {
        EXPECT_TRUE(client.sendFrame(command, body));
        std::optional<WireFrame> answer = client.readUntil(command);
        EXPECT_TRUE(answer) << "no answer " << command;
        return answer ? answer->body : std::string();
    }
    /// The battle record of the push 500 that follows a fight's answer.
    static std::string battlePush(RawClient& client)
    {
        std::optional<WireFrame> push = client.readFrame();
        EXPECT_TRUE(push && push->command == 500);
        return push ? push->body : std::string();
    }
    /// The battle id a battle record leads with.
    static std::string battleIdOf(const std::string& record)
    {
        eng::Text body;
        body.assign(record);
        std::string id;
        EXPECT_TRUE(ParseUtil::readString(body, id));
        return id;
    }
    /// The record without its leading battle id (a fresh one each time) and
    /// without its kind byte after the next string (a replay is a battle of
    /// the replay's kind).
    static std::string withoutIdAndKind(const std::string& record)
    {
        std::string rest = record.substr(std::min(record.size(), 2 + battleIdOf(record).size()));
        const std::size_t kind = 2 + battleIdOf(rest).size();
        if (kind < rest.size()) rest.erase(kind, 1);
        return rest;
    }
};

TEST_F(PkOnLoopback, AWonFightItsRankAndItsReportOutliveARestartAndReplayTheSameBattle)
{
    ASSERT_TRUE(startServer());
    std::string fought;
    std::string reports;
    {
        std::unique_ptr<RawClient> client = enterGame("02:00:00:00:00:71", true);
        EXPECT_EQ(ask(*client, 408, Body().str("p1")), std::string(Body().i32(950).i32(0).i32(0).i32(10).i32(0)));
        EXPECT_EQ(ask(*client, 402, Body().str("p1").str("r949")), std::string(Body().u8(1)));
        fought = battlePush(*client);
        const std::string skipped = ask(*client, 506, Body().str("p1").str(battleIdOf(fought)));
        ASSERT_GE(skipped.size(), 2u);
        ASSERT_EQ(skipped[1], 1) << "the role beats rival 949";
        reports = ask(*client, 404, Body().str("p1").i32(2));
    }
    ASSERT_TRUE(startServer());
    std::unique_ptr<RawClient> client = enterGame("02:00:00:00:00:71", false);
    EXPECT_EQ(ask(*client, 408, Body().str("p1")), std::string(Body().i32(949).i32(1).i32(0).i32(9).i32(kNow + 300)));
    // Rival 949 now stands at 950, the role's old rank.
    const std::string page = ask(*client, 414, Body().str("p1").i32(949).i32(1));
    EXPECT_EQ(page,
              std::string(Body().i16(1).str("r949").str("Rival 949").i32(1010).u8(1).i32(29).i32(950).i32(7).i32(52)));
    EXPECT_EQ(ask(*client, 404, Body().str("p1").i32(2)), reports);
    EXPECT_EQ(reports, std::string(Body()
                                       .i32(2)
                                       .i16(1)
                                       .str("pk1")
                                       .u8(1)
                                       .str("r949")
                                       .str("Rival 949")
                                       .i32(29)
                                       .i32(1010)
                                       .u8(1)
                                       .i32(kNow)
                                       .i32(-1)));
    EXPECT_EQ(ask(*client, 406, Body().str("p1").str("pk1")), std::string(Body().u8(1)));
    EXPECT_EQ(withoutIdAndKind(battlePush(*client)), withoutIdAndKind(fought));
}

}  // namespace
}  // namespace devserver::test
