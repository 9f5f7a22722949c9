// What the leader and the second rank of a role's guild do, against the
// real development server on loopback with two roles on their own
// connections, byte for byte: the applicants decided one by one and all at
// once, the notice, the posts, removing a member and handing the
// leadership over, with the rights the server checks for each.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "RawClient.h"
#include "ServerFixture.h"
#include "engine/core/Text.h"
#include "models/Guild/GuildInfo.h"
#include "net/Command.h"
#include "support/game/Body.h"
#include "util/ParseUtil.h"

namespace devserver::test {
namespace {

using eng::test::Body;

class OwnGuildOnLoopback : public ServerFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startServer());
        founder = enterAs("02:00:00:00:00:71", "u1", "Hero");
        second = enterAs("02:00:00:00:00:72", "u2", "Cao Cao");
        ASSERT_TRUE(founder && second);
    }

    /// A connection of the account `userId` (the n-th to log in is "u" + n)
    /// that created the role `name` ("p" + n) and entered the game with it.
    std::unique_ptr<RawClient> enterAs(const std::string& device, const std::string& userId, const std::string& name)
    {
        auto client = std::make_unique<RawClient>(server->gamePort());
        if (!client->connected()) return nullptr;
        client->sendFrame(kCmdLogin, deviceLogin(device));
        if (!client->readUntil(kCmdLogin)) {
            ADD_FAILURE() << "no answer kCmdLogin for " << name;
            return nullptr;
        }
        client->sendFrame(kCmdCreatePlayer, Body().str(userId).u8(1).str(name).u8(1));
        if (!client->readUntil(kCmdCreatePlayer)) {
            ADD_FAILURE() << "no answer kCmdCreatePlayer for " << name;
            return nullptr;
        }
        client->sendFrame(kCmdGameStart, Body().str("p" + userId.substr(1)));
        if (!client->readUntil(kCmdGameStart)) {
            ADD_FAILURE() << "no answer kCmdGameStart for " << name;
            return nullptr;
        }
        // The session's pushes end with 180.
        if (!client->readUntil(180)) {
            ADD_FAILURE() << "no 180 for " << name;
            return nullptr;
        }
        return client;
    }

    /// The answer body of `command` sent by `client` as `pid` with `rest`.
    static std::string ask(RawClient& client, const std::string& pid, short command, const std::string& rest = "")
    {
        client.sendFrame(command, Body().str(pid).raw(rest));
        std::optional<WireFrame> answer = client.readUntil(command);
        return answer ? answer->body : std::string("<no answer>");
    }
    std::string byFounder(short command, const std::string& rest = "") { return ask(*founder, "p1", command, rest); }
    std::string bySecond(short command, const std::string& rest = "") { return ask(*second, "p2", command, rest); }

    static std::string bytes(const std::string& body) { return body; }
    static std::string yes() { return Body().u8(1); }
    static std::string no() { return Body().u8(0); }
    static std::string yesWithId(const std::string& id) { return Body().u8(1).str(id); }
    /// The own guild as answer 321 shows it to the founder.
    eng::Ref<GuildInfo> ownGuild()
    {
        eng::Text body;
        body.assign(byFounder(kCmdMyGuild, Body().str("")));
        unsigned char has = 0;
        eng::Ref<GuildInfo> guild = GuildInfo::create();
        if (!ParseUtil::readByte(body, has) || has == 0 || !guild->initWithData(&body)) return eng::Ref<GuildInfo>();
        return guild;
    }

    std::unique_ptr<RawClient> founder;
    std::unique_ptr<RawClient> second;
};

TEST_F(OwnGuildOnLoopback, ApplicantsNoticePostsKickAndHandOver)
{
    ASSERT_EQ(byFounder(kCmdGuildCreate, Body().str("Oath Keepers").i32(2)), yes());
    ASSERT_EQ(bySecond(kCmdGuildApply, Body().str("gp1")), yes());
    // Whoever is not an officer of the guild is refused everything.
    EXPECT_EQ(bySecond(kCmdGuildNotice, Body().str("gp1").str("Mine now")), no());
    EXPECT_EQ(bySecond(kCmdGuildDecideApply, Body().u8(1).str("ap1")), no());
    EXPECT_EQ(bySecond(kCmdGuildRejectAll), no());
    EXPECT_EQ(bySecond(kCmdGuildPostRefresh), no());

    EXPECT_EQ(byFounder(kCmdGuildNotice, Body().str("gp1").str("Meet at dawn")), yes());
    EXPECT_EQ(byFounder(kCmdGuildNotice, Body().str("npc1").str("Not ours")), no());
    eng::Ref<GuildInfo> guild = ownGuild();
    ASSERT_NE(guild, nullptr);
    EXPECT_EQ(guild->getGuildDesc()->str(), "Meet at dawn");

    EXPECT_EQ(byFounder(kCmdGuildDecideApply, Body().u8(1).str("ap1")), yesWithId("ap1"));
    EXPECT_EQ(byFounder(kCmdGuildDecideApply, Body().u8(0).str("ap2")), yesWithId("ap2"));
    EXPECT_EQ(byFounder(kCmdGuildDecideApply, Body().u8(1).str("ap2")), no());
    EXPECT_EQ(byFounder(kCmdGuildDecideApply, Body().u8(1).str("p2")), yesWithId("p2"));
    EXPECT_EQ(byFounder(kCmdGuildApplyList, Body().str("gp1")), bytes(Body().i16(0)));

    // The roles first, then the applicant taken in.
    EXPECT_EQ(byFounder(kCmdGuildPostRefresh),
              bytes(Body().u8(1).i16(3).str("p1").i32(0).str("p2").i32(2).str("ap1").i32(2)));
    // A member may not remove the leader; the leader removes a member.
    EXPECT_EQ(bySecond(kCmdGuildKick, Body().str("p1")), no());
    EXPECT_EQ(byFounder(kCmdGuildKick, Body().str("ap1")), yesWithId("ap1"));
    EXPECT_EQ(byFounder(kCmdGuildKick, Body().str("ap1")), no());

    // Only the leader hands over, and only to a role of the guild.
    EXPECT_EQ(bySecond(kCmdGuildTransfer, Body().str("p1")), no());
    EXPECT_EQ(byFounder(kCmdGuildTransfer, Body().str("ap2")), no());
    EXPECT_EQ(byFounder(kCmdGuildTransfer, Body().str("p2")),
              bytes(Body().u8(1).i16(2).str("p2").i32(0).str("p1").i32(1)));
    guild = ownGuild();
    ASSERT_NE(guild, nullptr);
    EXPECT_EQ(guild->getGuildLeaderName()->str(), "Cao Cao");
    EXPECT_EQ(guild->getGuildMember(), 2);
    // The founder, now of the second rank, may no longer dissolve the
    // guild, and the new leader may remove it.
    EXPECT_EQ(byFounder(kCmdGuildDissolve), no());
    EXPECT_EQ(bySecond(kCmdGuildPostRefresh), bytes(Body().u8(1).i16(2).str("p1").i32(1).str("p2").i32(0)));
    EXPECT_EQ(bySecond(kCmdGuildKick, Body().str("p1")), yesWithId("p1"));
    EXPECT_EQ(byFounder(kCmdMyGuild, Body().str("")), no());
    EXPECT_EQ(bySecond(kCmdGuildDissolve), yes());
}

TEST_F(OwnGuildOnLoopback, RefusingAllEndsEveryApplication)
{
    ASSERT_EQ(byFounder(kCmdGuildCreate, Body().str("Oath Keepers").i32(1)), yes());
    ASSERT_EQ(bySecond(kCmdGuildApply, Body().str("gp1")), yes());
    EXPECT_EQ(byFounder(kCmdGuildRejectAll), yes());
    EXPECT_EQ(byFounder(kCmdGuildApplyList, Body().str("gp1")), bytes(Body().i16(0)));
    EXPECT_EQ(bySecond(kCmdGuildMyApplyList), bytes(Body().i16(0)));
    // The refused role is not in the guild: deciding it now is refused.
    EXPECT_EQ(byFounder(kCmdGuildDecideApply, Body().u8(1).str("p2")), no());
}

}  // namespace
}  // namespace devserver::test
