// The mailbox and code commands against the real development server on
// loopback: two mail entries wait until taken (one by one or all at once,
// each followed by its grant and the assets), the gift code is good once
// per role, another role's search id is taken once as the inviter's code
// and kept across a restart, and everything else is refused by alert.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MailService.h"
#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "net/Command.h"
#include "support/game/Body.h"

namespace devserver::test {
namespace {

using eng::test::Body;

constexpr int kRoleCreated = ServerFixture::kNow;

std::string entry(const std::string& id, int pic, const std::string& name, const std::string& desc, int type)
{
    return Body().str(id).i32(pic).str(name).str(desc).i32(type).i32(kRoleCreated);
}

const std::string kFirst = entry("mail-1", 1, "Welcome gift", "500", 1);
const std::string kSecond = entry("mail-2", 2, "Maintenance compensation", "500 silver for the wait", 0);

std::string grant(int type, int count)
{
    return Body().i16(1).u8(type).i32(0).i32(count).u8(0).i16(0);
}

std::string alert(const char* text)
{
    return Body().str(text);
}

class MailOnLoopback : public ServerFixture {
protected:
    void SetUp() override { ASSERT_TRUE(startServer()); }

    std::unique_ptr<RawClient> enter(const std::string& mac, const std::string& userId, const std::string& playerId,
                                     std::string* roleRecord = nullptr)
    {
        auto client = std::make_unique<RawClient>(server->gamePort());
        EXPECT_TRUE(client->connected());
        client->sendFrame(2, deviceLogin(mac));
        std::optional<WireFrame> login = client->readUntil(2);
        EXPECT_TRUE(login);
        if (login && login->body.find(playerId) == std::string::npos) {
            client->sendFrame(30, Body().str(userId).u8(1).str("Hero " + playerId).u8(1));
            EXPECT_TRUE(client->readUntil(30));
        }
        client->sendFrame(3, Body().str(playerId));
        std::optional<WireFrame> record = client->readUntil(3);
        EXPECT_TRUE(record);
        if (record && roleRecord != nullptr) *roleRecord = record->body;
        EXPECT_TRUE(client->readUntil(180));
        return client;
    }

    /// The frames answering one request: everything the server sends before
    /// the answer to a heartbeat sent after it.
    static std::vector<WireFrame> framesOf(RawClient& client, short command, const std::string& body)
    {
        std::vector<WireFrame> frames;
        if (!client.sendFrame(command, body) || !client.sendFrame(kCmdHeartbeat)) return frames;
        for (;;) {
            std::optional<WireFrame> frame = client.readFrame();
            if (!frame || frame->command == kCmdHeartbeat) return frames;
            frames.push_back(*frame);
        }
    }

    static std::vector<short> commands(const std::vector<WireFrame>& frames)
    {
        std::vector<short> ids;
        for (const WireFrame& f : frames) ids.push_back(f.command);
        return ids;
    }

    /// The one frame answering a request (a failure when there are more or none).
    static std::string only(RawClient& client, short command, const std::string& body, short expected)
    {
        const std::vector<WireFrame> frames = framesOf(client, command, body);
        EXPECT_EQ(commands(frames), std::vector<short>{expected});
        return frames.empty() ? std::string() : frames[0].body;
    }
};

TEST_F(MailOnLoopback, TwoEntriesWaitUntilTakenOneByOneOrAllAtOnce)
{
    std::unique_ptr<RawClient> hero = enter("02:00:00:00:00:61", "u1", "p1");
    EXPECT_EQ(only(*hero, 32, Body().str("p1"), 32), std::string(Body().i16(2).raw(kFirst).raw(kSecond)));

    const std::vector<WireFrame> one = framesOf(*hero, 33, Body().str("p1").str("mail-1"));
    ASSERT_EQ(commands(one), (std::vector<short>{33, 9002, 9003}));
    EXPECT_EQ(one[0].body, std::string(Body().u8(1)));
    EXPECT_EQ(one[1].body, grant(1, MailService::kEntrySilver));
    EXPECT_EQ(only(*hero, 32, Body().str("p1"), 32), std::string(Body().i16(1).raw(kSecond)));
    EXPECT_EQ(only(*hero, 33, Body().str("p1").str("mail-1"), 9000), alert(MailService::kNoSuchMail));
    EXPECT_EQ(only(*hero, 33, Body().str("p1").str("mail-9"), 9000), alert(MailService::kNoSuchMail));

    const std::vector<WireFrame> all = framesOf(*hero, 35, Body().str("p1"));
    ASSERT_EQ(commands(all), (std::vector<short>{35, 9002, 9003}));
    EXPECT_EQ(all[0].body, std::string(Body().u8(1)));
    EXPECT_EQ(all[1].body, grant(1, MailService::kEntrySilver));
    EXPECT_EQ(only(*hero, 32, Body().str("p1"), 32), std::string(Body().i16(0)));
    EXPECT_EQ(only(*hero, 35, Body().str("p1"), 9000), alert(MailService::kMailboxEmpty));

    // Taken stays taken after a restart; a new role has both entries.
    hero.reset();
    ASSERT_TRUE(startServer());
    hero = enter("02:00:00:00:00:61", "u1", "p1");
    EXPECT_EQ(only(*hero, 32, Body().str("p1"), 32), std::string(Body().i16(0)));
    std::unique_ptr<RawClient> rival = enter("02:00:00:00:00:62", "u2", "p2");
    EXPECT_EQ(only(*rival, 32, Body().str("p2"), 32), std::string(Body().i16(2).raw(kFirst).raw(kSecond)));
}

TEST_F(MailOnLoopback, TheGiftCodeIsGoodOncePerRole)
{
    std::unique_ptr<RawClient> hero = enter("02:00:00:00:00:61", "u1", "p1");
    const std::vector<WireFrame> gift = framesOf(*hero, 42, Body().str("p1").str("DEVGIFT").u8(1));
    ASSERT_EQ(commands(gift), (std::vector<short>{42, 9002, 9003}));
    EXPECT_EQ(gift[0].body, std::string(Body().u8(1)));
    EXPECT_EQ(gift[1].body, grant(2, MailService::kGiftGold));
    EXPECT_EQ(only(*hero, 42, Body().str("p1").str("DEVGIFT").u8(1), 9000), alert(MailService::kGiftTaken));
    EXPECT_EQ(only(*hero, 42, Body().str("p1").str("devgift").u8(1), 9000), alert(MailService::kBadCode));
    EXPECT_EQ(only(*hero, 42, Body().str("p1").str("DEVGIFT").u8(3), 9000), alert(MailService::kBadCode));

    std::unique_ptr<RawClient> rival = enter("02:00:00:00:00:62", "u2", "p2");
    EXPECT_EQ(commands(framesOf(*rival, 42, Body().str("p2").str("DEVGIFT").u8(1))),
              (std::vector<short>{42, 9002, 9003}));
}

TEST_F(MailOnLoopback, AnotherRolesSearchIdIsTakenOnceAsTheInvitersCode)
{
    std::unique_ptr<RawClient> hero = enter("02:00:00:00:00:61", "u1", "p1");
    std::unique_ptr<RawClient> rival = enter("02:00:00:00:00:62", "u2", "p2");
    // The role's own id, an NPC's, an unknown one and the gift code are no inviter's codes.
    EXPECT_EQ(only(*hero, 42, Body().str("p1").str("100001").u8(2), 9000), alert(MailService::kBadCode));
    EXPECT_EQ(only(*hero, 42, Body().str("p1").str("800001").u8(2), 9000), alert(MailService::kBadCode));
    EXPECT_EQ(only(*hero, 42, Body().str("p1").str("100099").u8(2), 9000), alert(MailService::kBadCode));
    EXPECT_EQ(only(*hero, 42, Body().str("p1").str("DEVGIFT").u8(2), 9000), alert(MailService::kBadCode));
    // The rival's search id: accepted, nothing granted.
    EXPECT_EQ(only(*hero, 42, Body().str("p1").str("100002").u8(2), 42), std::string(Body().u8(1)));
    EXPECT_EQ(only(*hero, 42, Body().str("p1").str("100002").u8(2), 9000), alert(MailService::kHasInviter));

    // The role record of the next entry names the inviter.
    hero.reset();
    ASSERT_TRUE(startServer());
    std::string record;
    hero = enter("02:00:00:00:00:61", "u1", "p1", &record);
    EXPECT_NE(record.find(std::string(Body().str("100002"))), std::string::npos);
    EXPECT_EQ(only(*hero, 42, Body().str("p1").str("100002").u8(2), 9000), alert(MailService::kHasInviter));
}

TEST_F(MailOnLoopback, UnreadableBodiesEndTheWaitSilently)
{
    std::unique_ptr<RawClient> hero = enter("02:00:00:00:00:61", "u1", "p1");
    EXPECT_EQ(only(*hero, 33, Body().str("p1"), 9000), alert("error"));
    EXPECT_EQ(only(*hero, 42, Body().str("p1").str("DEVGIFT"), 9000), alert("error"));
}

}  // namespace
}  // namespace devserver::test
