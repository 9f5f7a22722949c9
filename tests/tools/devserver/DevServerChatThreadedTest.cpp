// The chat against the real development server on loopback: a line is
// answered 601 and pushed to its sender and to every other role in the
// game (a guild line only to that guild's members), each channel's
// cool-down follows the server clock, a guild line without a guild is
// refused, and the chat record pushes the kept lines and a system line
// before it answers 605 itself; the client's friend model reads them.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChatService.h"
#include "ClientModels.h"
#include "GuildRules.h"
#include "HttpSite.h"
#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "engine/core/List.h"
#include "models/FriendModel.h"
#include "models/TalkInfo.h"
#include "net/Command.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace devserver::test {
namespace {

using eng::test::Body;

/// A player's line as the server pushes it (white).
std::string lineOf(int channel, const std::string& playerId, const std::string& name, int post, const std::string& text)
{
    // The first byte is what the client's model returns from getType: 1 for a player's line, 4 for
    // the system line in the record test. A player's line ends at its three colour values, with no
    // link string after them.
    return Body().u8(1).u8(channel).str(playerId).str(name).i32(post).str(text).i16(255).i16(255).i16(255);
}

// Runs the server on a clock the tests step by hand, so a cool-down passes by adding to `now`
// instead of by waiting. The helpers return whole runs of frames, which lets a test check order
// and absence as well as content.
class ChatOnLoopback : public ServerFixture {
protected:
    void SetUp() override
    {
        DevServerConfig c = config();
        // The clock is read afresh at each call, so a step of `now` counts from the server's next
        // reading without a restart.
        c.clock = [this] { return now.load(); };
        ASSERT_TRUE(startServer(std::move(c)));
    }

    // Logs in, creates the role and enters the game, in that order. The ids must be the ones the
    // server hands out, so the first call in a test passes u1 and p1 and the second u2 and p2. The
    // role is named "Hero " plus its player id, which the expected lines rely on.
    std::unique_ptr<RawClient> enter(const std::string& mac, const std::string& userId, const std::string& playerId)
    {
        auto client = std::make_unique<RawClient>(server->gamePort());
        EXPECT_TRUE(client->connected());
        EXPECT_TRUE(ask(*client, 2, deviceLogin(mac), 2));
        EXPECT_TRUE(ask(*client, 30, Body().str(userId).u8(1).str("Hero " + playerId).u8(1), 30));
        EXPECT_TRUE(ask(*client, 3, Body().str(playerId), 180));
        return client;
    }

    /// Sends a line and reads the frames up to its answer or the alert.
    static std::vector<WireFrame> say(RawClient& client, const std::string& playerId, const std::string& text,
                                      int channel)
    {
        std::vector<WireFrame> frames;
        if (!client.sendFrame(kCmdTalkInfo, Body().str(playerId).str(text).u8(channel))) return frames;
        for (;;) {
            std::optional<WireFrame> frame = client.readFrame();
            if (!frame) return frames;
            frames.push_back(*frame);
            if (frame->command == 9000) return frames;
            // A pushed line ends the run only when the frame right before it is the answer to this
            // sender. A line from someone else that arrives earlier is kept in the result and
            // reading goes on. An accepted line with nothing else pending therefore gives exactly
            // two frames.
            if (frame->command == kCmdTalkInfo && frames.size() >= 2 &&
                frames[frames.size() - 2].command == kCmdTalkSent) {
                return frames;
            }
        }
    }

    /// The frames `client` gets before the answer to a heartbeat sent now.
    static std::vector<WireFrame> framesBeforeHeartbeat(RawClient& client)
    {
        // The heartbeat serves as a marker: what was queued for this client earlier is read before
        // its answer, so a test can show that nothing came without waiting for a timeout. The
        // answer itself is left out of the result.
        std::vector<WireFrame> frames;
        if (!client.sendFrame(kCmdHeartbeat)) return frames;
        for (;;) {
            std::optional<WireFrame> frame = client.readFrame();
            if (!frame || frame->command == kCmdHeartbeat) return frames;
            frames.push_back(*frame);
        }
    }

    // The pushes of the join are drained here so that later exact comparisons see chat frames
    // alone. A failed ASSERT leaves this helper but not the calling test.
    static void join(RawClient& client, const std::string& playerId)
    {
        ASSERT_TRUE(ask(client, kCmdGuildApply, Body().str(playerId).str("npc1"), kCmdGuildApply));
        // What the join pushes besides its answer.
        (void)framesBeforeHeartbeat(client);
    }

    std::string siteLink() const
    {
        return "http://127.0.0.1:" + std::to_string(server->httpPort()) + HttpSite::kServerListPath;
    }

    std::atomic<std::int64_t> now{kNow};
    eng::test::GameSession game;
};

TEST_F(ChatOnLoopback, ALineIsAnsweredThenPushedToItsSenderAndToAnotherConnection)
{
    std::unique_ptr<RawClient> hero = enter("02:00:00:00:00:61", "u1", "p1");
    std::unique_ptr<RawClient> rival = enter("02:00:00:00:00:62", "u2", "p2");
    const std::vector<WireFrame> frames = say(*hero, "p1", "hello all", 1);
    const WireFrame line{kCmdTalkInfo, lineOf(1, "p1", "Hero p1", 0, "hello all")};
    EXPECT_EQ(frames, (std::vector<WireFrame>{{kCmdTalkSent, Body().u8(1)}, line}));
    std::optional<WireFrame> heard = rival->readUntil(kCmdTalkInfo);
    ASSERT_TRUE(heard);
    EXPECT_EQ(*heard, line);
}

TEST_F(ChatOnLoopback, AGuildLineNeedsAGuildAndReachesOnlyItsMembers)
{
    std::unique_ptr<RawClient> hero = enter("02:00:00:00:00:61", "u1", "p1");
    std::unique_ptr<RawClient> rival = enter("02:00:00:00:00:62", "u2", "p2");
    EXPECT_EQ(say(*hero, "p1", "anyone?", 2), std::vector<WireFrame>{alert(ChatService::kNoGuild)});
    // The refused line must not leak to another role either.
    EXPECT_TRUE(framesBeforeHeartbeat(*rival).empty());

    join(*hero, "p1");
    const WireFrame line{kCmdTalkInfo, lineOf(2, "p1", "Hero p1", GuildRules::kJoinPost, "guild only")};
    // The clock has not moved since the refusal above, so this also shows that a line refused for
    // want of a guild starts no cool-down.
    EXPECT_EQ(say(*hero, "p1", "guild only", 2), (std::vector<WireFrame>{{kCmdTalkSent, Body().u8(1)}, line}));
    // Not in the guild: nothing came before the sentinel's answer.
    EXPECT_TRUE(framesBeforeHeartbeat(*rival).empty());

    join(*rival, "p2");
    // The sender's previous guild line was accepted at the old time; a step of exactly the
    // cool-down is enough for the next one.
    now += ChatService::kGuildCoolDown;
    ASSERT_EQ(say(*hero, "p1", "welcome", 2).size(), 2u);
    EXPECT_EQ(framesBeforeHeartbeat(*rival),
              (std::vector<WireFrame>{{kCmdTalkInfo, lineOf(2, "p1", "Hero p1", GuildRules::kJoinPost, "welcome")}}));
}

TEST_F(ChatOnLoopback, EachChannelsCoolDownFollowsTheServerClock)
{
    std::unique_ptr<RawClient> hero = enter("02:00:00:00:00:61", "u1", "p1");
    join(*hero, "p1");
    const std::vector<WireFrame> tooSoon{alert(ChatService::kTooSoon)};
    ASSERT_EQ(say(*hero, "p1", "w1", 1).size(), 2u);
    // The guild channel keeps its own count.
    ASSERT_EQ(say(*hero, "p1", "g1", 2).size(), 2u);
    now += ChatService::kGuildCoolDown - 1;
    EXPECT_EQ(say(*hero, "p1", "g2", 2), tooSoon);
    // Now exactly the guild cool-down after g1. That g3 passes shows the refused g2, one second
    // earlier, did not push the end back.
    now += 1;
    EXPECT_EQ(say(*hero, "p1", "g3", 2).size(), 2u);
    // Brings the clock to one second short of the world cool-down counted from w1: the guild
    // cool-down has already passed, so it is subtracted along with that second. The accepted g3 in
    // between must not affect the world channel.
    now += ChatService::kWorldCoolDown - ChatService::kGuildCoolDown - 1;
    EXPECT_EQ(say(*hero, "p1", "w2", 1), tooSoon);
    now += 1;
    EXPECT_EQ(say(*hero, "p1", "w3", 1).size(), 2u);
    // A refused line does not restart the count.
    now += ChatService::kWorldCoolDown;
    // The world cool-down is over here, so the refusal can only be for the empty text; w4 then
    // passes at the same clock time.
    EXPECT_EQ(say(*hero, "p1", "", 1), std::vector<WireFrame>{alert(ChatService::kEmptyLine)});
    EXPECT_EQ(say(*hero, "p1", "w4", 1).size(), 2u);
}

TEST_F(ChatOnLoopback, TheRecordPushesTheThirtyNewestLinesAndASystemLineThenAnswers605)
{
    std::unique_ptr<RawClient> hero = enter("02:00:00:00:00:61", "u1", "p1");
    for (int i = 0; i < 31; ++i) {
        ASSERT_EQ(say(*hero, "p1", "line " + std::to_string(i), 1).size(), 2u) << i;
        now += ChatService::kWorldCoolDown;
    }
    // Entering after the lines were said means none reached the rival live; what it reads below
    // comes from the record.
    std::unique_ptr<RawClient> rival = enter("02:00:00:00:00:62", "u2", "p2");
    // The rival's client reads what comes.
    FriendModel* model = FriendModel::sharedFriendModel();
    ASSERT_TRUE(rival->sendFrame(kCmdTalkRecord, Body().str("p2")));
    std::vector<WireFrame> frames;
    for (;;) {
        std::optional<WireFrame> frame = rival->readFrame();
        ASSERT_TRUE(frame);
        frames.push_back(*frame);
        // Posting each frame under its command's name lets the friend model read the same bytes
        // that are compared below.
        eng::Notifications::shared().post(commandName(frame->command), eng::Text::create(frame->body));
        if (frame->command == kCmdTalkRecord) break;
    }
    // Thirty kept lines, the system line and the closing answer.
    ASSERT_EQ(frames.size(), 32u);
    EXPECT_EQ(frames[0], (WireFrame{kCmdTalkInfo, lineOf(1, "p1", "Hero p1", 0, "line 1")}));
    EXPECT_EQ(frames[29], (WireFrame{kCmdTalkInfo, lineOf(1, "p1", "Hero p1", 0, "line 30")}));
    // Laid out like a player's line, but with empty id and name, its own colour and a link string
    // at the end.
    EXPECT_EQ(frames[30], (WireFrame{kCmdTalkInfo, Body()
                                                       .u8(4)
                                                       .u8(1)
                                                       .str("")
                                                       .str("")
                                                       .i32(0)
                                                       .str(ChatService::kSystemText)
                                                       .i16(255)
                                                       .i16(215)
                                                       .i16(0)
                                                       .str(siteLink())}));
    EXPECT_EQ(frames[31], (WireFrame{kCmdTalkRecord, std::string()}));

    ASSERT_EQ(model->getTalkListAll()->size(), 30u);
    auto* newest = static_cast<TalkInfo*>(model->getTalkListAll()->at(0));
    EXPECT_EQ(newest->getType(), 4);
    EXPECT_EQ(model->getLastSystemTalk(), newest);
    EXPECT_EQ(newest->getLink()->str(), siteLink());
    EXPECT_EQ(static_cast<TalkInfo*>(model->getTalkListAll()->back())->getInfo()->str(), "line 2");
}

}  // namespace
}  // namespace devserver::test
