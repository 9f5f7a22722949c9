// The arena against the real development server on loopback, byte for
// byte: the state, points and their conversion, sign-up by the star rule
// (kept across a restart at the team-change stage, where the team changes),
// the charts, an opponent's detail, the rewards, the knockout (asked
// without a player id) and the state pushed to every logged-in session over
// HTTP.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <optional>
#include <string>

#include "ArenaPlayers.h"
#include "GameData.h"
#include "RawClient.h"
#include "Records.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "engine/core/Text.h"
#include "support/game/Body.h"
#include "util/ParseUtil.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// Drives a real server over its game port with raw frames and compares the answers with bodies
// built field by field. Most tests enter the game first, then send a command and read until the
// answer with the same number arrives; refusals that come as a 9000 alert are read separately. The
// first test restarts the server at another stage to show what was saved, and the last one
// triggers a push over HTTP. The expected bodies depend on the fixture's fixed clock and on the
// server's made-up arena players.
constexpr short kView = 990;
constexpr short kPoints = 940;
constexpr short kConvert = 930;
constexpr short kSignUpView = 906;
constexpr short kSignUp = 901;
constexpr short kChangeTeam = 915;
constexpr short kCharts = 910;
constexpr short kChartsPage = 909;
constexpr short kDetail = 920;
constexpr short kRewards = 941;
constexpr short kRounds = 970;
constexpr int kNextStage = ServerFixture::kNow + 3600;

class ArenaOnLoopback : public ServerFixture {
protected:
    // Waits for a frame with the request's own command number, so it does not suit a request that
    // is refused with a 9000 alert. Without an answer it records a failure and returns an empty
    // string, so the caller's comparison fails too instead of reading a missing frame.
    static std::string ask(RawClient& client, short command, const std::string& body)
    {
        EXPECT_TRUE(client.sendFrame(command, body));
        std::optional<WireFrame> answer = client.readUntil(command);
        EXPECT_TRUE(answer) << "no answer " << command;
        return answer ? answer->body : std::string();
    }
    // The body holds the stage and the time of the next one, then the first player of each of the
    // two kinds, then the role's own sign-up. A kind of 0 means not signed up: view(1, 0) ends in
    // 0, 0 and view(1, 2) would end in 1, 2.
    static std::string view(int stage, int kind)
    {
        return Body()
            .u8(stage)
            .i32(kNextStage)
            .str("arena1-1")
            .i32(1)
            .i32(1)
            .str("Famous 1")
            .i32(60)
            .str("arena2-1")
            .i32(2)
            .i32(1)
            .str("Gold 1")
            .i32(60)
            .i32(kind != 0 ? 1 : 0)
            .i32(kind);
    }
    // Sign-up and team change answer with a single byte, 0 or 1, and give no reason. The tests
    // note the reason they expect beside each refusal.
    static std::string refused() { return Body().u8(0); }
    static std::string granted() { return Body().u8(1); }
};

// A new role owns c1 (card 1001, five stars), c2 (1015) and c3 (1016), one star each.
TEST_F(ArenaOnLoopback, SignUpFollowsTheStarRuleAndTheTeamChangesAtStageThreeAfterARestart)
{
    ASSERT_TRUE(startServer());
    {
        // The inner block ends this client's life before the server is started again.
        std::unique_ptr<RawClient> client = enterGame("02:00:00:00:00:a1", true);
        EXPECT_EQ(ask(*client, kView, Body().str("p1")), view(1, 0));
        EXPECT_EQ(ask(*client, kPoints, Body().str("p1")), std::string(Body().i32(120).i32(480).i32(60).i32(0)));
        // Converting moves the 60 in the third field to the fourth and lowers the first from 120
        // to 60; the 480 stays. The second request finds nothing left to convert and gets the same
        // numbers, so repeating it does no harm.
        EXPECT_EQ(ask(*client, kConvert, Body().str("p1")), std::string(Body().i32(60).i32(480).i32(0).i32(60)));
        EXPECT_EQ(ask(*client, kConvert, Body().str("p1")), std::string(Body().i32(60).i32(480).i32(0).i32(60)));
        // Before sign-up the body stops after the two zero bytes. Once signed up, those bytes are
        // 1 and the kind, and a card count with the card ids follows.
        EXPECT_EQ(ask(*client, kSignUpView, Body().str("p1")),
                  std::string(Body().i32(0).i32(0).i32(0).i32(0).u8(0).u8(0)));
        EXPECT_EQ(ask(*client, kSignUp, Body().str("p1").u8(1).i16(1).str("c1")), refused()) << "five stars";
        EXPECT_EQ(ask(*client, kSignUp, Body().str("p1").u8(2).i16(1).str("c2")), refused()) << "one star";
        EXPECT_EQ(ask(*client, kSignUp, Body().str("p1").u8(1).i16(2).str("c2").str("c2")), refused()) << "twice";
        EXPECT_EQ(ask(*client, kSignUp, Body().str("p1").u8(1).i16(0)), refused()) << "no card";
        EXPECT_EQ(ask(*client, kSignUp, Body().str("p1").u8(1).i16(1).str("c9")), refused()) << "not the role's";
        EXPECT_EQ(ask(*client, kSignUp, Body().str("p1").u8(3).i16(1).str("c2")), refused()) << "no such kind";
        // The team change sends no kind byte, unlike sign-up, since the kind was fixed when the
        // role signed up. At stage 1 it is refused.
        EXPECT_EQ(ask(*client, kChangeTeam, Body().str("p1").i16(1).str("c3")), refused()) << "stage 1";
        // The cards are sent as c3, c2, against the order in which the role got them, and the view
        // must give them back in the order sent.
        EXPECT_EQ(ask(*client, kSignUp, Body().str("p1").u8(1).i16(2).str("c3").str("c2")), granted());
        EXPECT_EQ(ask(*client, kSignUpView, Body().str("p1")),
                  std::string(Body().i32(0).i32(0).i32(0).i32(0).u8(1).u8(1).i16(2).str("c3").str("c2")));
        EXPECT_EQ(ask(*client, kView, Body().str("p1")), view(1, 1));
    }
    DevServerConfig c = config();
    // The stage comes from the configuration, so the test reaches stage 3 by a restart and not by
    // waiting.
    c.arenaStage = 3;
    ASSERT_TRUE(startServer(c));
    std::unique_ptr<RawClient> client = enterGame("02:00:00:00:00:a1", false);
    // The 1 at the end shows that the sign-up outlived the restart; the points checked next show
    // the same for the conversion.
    EXPECT_EQ(ask(*client, kView, Body().str("p1")), view(3, 1));
    EXPECT_EQ(ask(*client, kPoints, Body().str("p1")), std::string(Body().i32(60).i32(480).i32(0).i32(60)));
    // The card c2 alone meets the star rule for kind 1, so only the stage can be the reason for
    // this refusal.
    EXPECT_EQ(ask(*client, kSignUp, Body().str("p1").u8(1).i16(1).str("c2")), refused()) << "stage 3";
    EXPECT_EQ(ask(*client, kChangeTeam, Body().str("p1").i16(1).str("c1")), refused()) << "five stars";
    // The new team replaces the old one whole: c3, c2 becomes just c2. The star rule still holds,
    // as the refused c1 shows.
    EXPECT_EQ(ask(*client, kChangeTeam, Body().str("p1").i16(1).str("c2")), granted());
    EXPECT_EQ(ask(*client, kSignUpView, Body().str("p1")),
              std::string(Body().i32(0).i32(0).i32(0).i32(0).u8(1).u8(1).i16(1).str("c2")));
}

TEST_F(ArenaOnLoopback, ChartsDetailRewardsAndTheKnockout)
{
    ASSERT_TRUE(startServer());
    std::unique_ptr<RawClient> client = enterGame("02:00:00:00:00:a2", true);
    // Each chart page ends with these two numbers for the asking role, whatever rows come before
    // them. The 101 places it just behind the hundred listed players.
    const std::string ownRank = Body().i32(480).i32(101);
    // The request gives the kind, the first row counted from 0, and the number of rows. The last
    // field falls by 40 a place: 5000, then 4960, and 5000 - 99 * 40 = 1040 for the hundredth
    // player below.
    EXPECT_EQ(ask(*client, kCharts, Body().str("p1").i32(2).i32(0).i32(2)), std::string(Body()
                                                                                            .i16(2)
                                                                                            .str("arena2-1")
                                                                                            .str("Gold 1")
                                                                                            .i32(60)
                                                                                            .i32(1)
                                                                                            .i32(1)
                                                                                            .i32(5000)
                                                                                            .str("arena2-2")
                                                                                            .str("Gold 2")
                                                                                            .i32(60)
                                                                                            .i32(2)
                                                                                            .i32(2)
                                                                                            .i32(4960)
                                                                                            .raw(ownRank)));
    // The last page holds what is left of the hundred; another kind has none.
    EXPECT_EQ(
        ask(*client, kChartsPage, Body().str("p1").i32(1).i32(99).i32(20)),
        std::string(Body().i16(1).str("arena1-100").str("Famous 100").i32(36).i32(10).i32(100).i32(1040).raw(ownRank)));
    // There is no kind 3, yet the request is answered with an empty page and not refused.
    EXPECT_EQ(ask(*client, kChartsPage, Body().str("p1").i32(3).i32(0).i32(60)),
              std::string(Body().i16(0).raw(ownRank)));

    // The test loads the game data itself because the expected card records are made with the
    // server's own record writer. It therefore checks which cards are sent, while the record
    // layout is not tested here.
    std::optional<GameData> data = GameData::load(TK_DEVSERVER_RESOURCES);
    ASSERT_TRUE(data);
    Body detail;
    detail.i32(3).str("Famous 3").i32(60).i16(5);
    // Three cards repeat over five places, so the fourth is 1001 again and the fifth 1015. The ids
    // are numbered from 1, from arena1-3-card1 to arena1-3-card5.
    const int cards[] = {1001, 1015, 1016, 1001, 1015};
    for (int k = 0; k < 5; ++k) {
        OwnedCard card;
        card.playerCardId = "arena1-3-card" + std::to_string(k + 1);
        card.cardId = cards[k];
        card.level = 30;
        detail.raw(Records::card(card, false, *data));
    }
    detail.i32(4).i32(5).i32(1).i32(2);
    EXPECT_EQ(ask(*client, kDetail, Body().str("p1").str("arena1-3")), std::string(detail));
    // Player 101 is one past the last. The refusal arrives as a 9000 alert, so the frame is sent
    // directly and the alert is awaited in place of a 920 answer.
    EXPECT_TRUE(client->sendFrame(kDetail, Body().str("p1").str("arena1-101")));
    EXPECT_EQ(client->readUntil(9000)->body, std::string(Body().str("There is no such arena player.")));

    EXPECT_EQ(ask(*client, kRewards, Body().str("p1")), std::string(Body()
                                                                        .i32(1)
                                                                        .str("Famous arena, first: 500 gold")
                                                                        .str("Famous arena, second: 300 gold")
                                                                        .str("Famous arena, third: 100 gold")
                                                                        .i32(2)
                                                                        .str("Gold arena, first: 1000 gold")
                                                                        .str("Gold arena, second: 600 gold")
                                                                        .str("Gold arena, third: 200 gold")));

    const std::string rounds = ask(*client, kRounds, Body().i32(1));
    // Builds one match: the round, the two players, and last the winner's id, which is the first
    // player's in every match here. The player fields come from ArenaPlayers, so the test checks
    // the pairing and not those values.
    auto match = [](int round, int att, int def) {
        const ArenaPlayer a = ArenaPlayers::player(1, att);
        const ArenaPlayer d = ArenaPlayers::player(1, def);
        return std::string(Body()
                               .i32(round)
                               .str(a.id)
                               .i32(a.pic)
                               .i32(a.evolveStatus)
                               .i32(a.level)
                               .i32(3)
                               .str(d.id)
                               .i32(d.pic)
                               .i32(d.evolveStatus)
                               .i32(d.level)
                               .i32(1)
                               .str(a.id));
    };
    // Sixteen players need 8 + 4 + 2 + 1 = 15 matches. The lower number wins each time, so round 1
    // pairs 1-2, 3-4 up to 15-16, round 2 pairs 1-3, 5-7, 9-11 and 13-15, round 3 pairs 1-5 and
    // 9-13, and the final is 1-9.
    std::string expected = Body().i16(15);
    for (int k = 1; k <= 15; k += 2) expected += match(1, k, k + 1);
    for (int k = 1; k <= 13; k += 4) expected += match(2, k, k + 2);
    expected += match(3, 1, 5) + match(3, 9, 13) + match(4, 1, 9);
    EXPECT_EQ(rounds, expected);
    // A kind of 0 gives a count of zero matches and no alert.
    EXPECT_EQ(ask(*client, kRounds, Body().i32(0)), std::string(Body().i16(0)));
}

TEST_F(ArenaOnLoopback, ArenaReportsComeWithThePkReportsAndReplayTheSameBattle)
{
    ASSERT_TRUE(startServer());
    std::unique_ptr<RawClient> client = enterGame("02:00:00:00:00:a4", true);
    // The kind 20 is sent back first, then two reports, the older one leading: two hours before
    // the fixture's clock, then one hour before it.
    EXPECT_EQ(ask(*client, 404, Body().str("p1").i32(20)), std::string(Body()
                                                                           .i32(20)
                                                                           .i16(2)
                                                                           .str("arena-r1")
                                                                           .u8(1)
                                                                           .str("arena1-16")
                                                                           .str("Famous 16")
                                                                           .i32(57)
                                                                           .i32(kNow - 7200)
                                                                           .i32(1)
                                                                           .i32(1)
                                                                           .i32(3)
                                                                           .i32(6)
                                                                           .i32(16)
                                                                           .i32(1)
                                                                           .str("arena-r2")
                                                                           .u8(0)
                                                                           .str("arena1-1")
                                                                           .str("Famous 1")
                                                                           .i32(60)
                                                                           .i32(kNow - 3600)
                                                                           .i32(1)
                                                                           .i32(2)
                                                                           .i32(1)
                                                                           .i32(1)
                                                                           .i32(8)
                                                                           .i32(0)));
    // The PK reports of the role are its own: none yet.
    EXPECT_EQ(ask(*client, 404, Body().str("p1").i32(2)), std::string(Body().i32(2).i16(0)));

    std::string battles[2];
    for (std::string& battle : battles) {
        EXPECT_EQ(ask(*client, 406, Body().str("p1").str("arena-r2")), std::string(Body().u8(1)));
        // The battle must be the very next frame after the answer, so this reads one frame and
        // does not skip others.
        std::optional<WireFrame> push = client->readFrame();
        ASSERT_TRUE(push && push->command == 500);
        // Without its leading battle id, a fresh one each time.
        eng::Text record;
        // The pushed body is wrapped in a Text so that reading the id takes it off the front; what
        // is left is the part that must match between the two replays.
        record.assign(push->body);
        std::string id;
        ASSERT_TRUE(ParseUtil::readString(record, id));
        battle = record.str();
    }
    EXPECT_EQ(battles[0], battles[1]);
    // Two empty or wrong records could also be equal, so the text is checked for the opponent's
    // name as well.
    EXPECT_NE(battles[0].find("Famous 1"), std::string::npos) << "fought against the report's player";
    // An id no report has is still the PK reports' to refuse.
    EXPECT_TRUE(client->sendFrame(406, Body().str("p1").str("arena-r9")));
    std::optional<WireFrame> refusal = client->readUntil(9000);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->body, std::string(Body().str("There is no such report.")));
}

TEST_F(ArenaOnLoopback, TheKnockoutNeedsALogin)
{
    ASSERT_TRUE(startServer());
    RawClient client(server->gamePort());
    ASSERT_TRUE(client.connected());
    // The request is well formed and carries no player id, so the missing login is the only thing
    // to refuse. The first frame back must be the alert.
    EXPECT_TRUE(client.sendFrame(kRounds, Body().i32(1)));
    std::optional<WireFrame> answer = client.readFrame();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->command, 9000);
    EXPECT_EQ(answer->body, std::string(Body().str("Log in first.")));
}

TEST_F(ArenaOnLoopback, TheViewIsPushedOverHttpToEveryLoggedInSession)
{
    ASSERT_TRUE(startServer());
    std::unique_ptr<RawClient> signedIn = enterGame("02:00:00:00:00:a3", true);
    // This client connects but never logs in, so it should be left out of the push.
    RawClient stranger(server->gamePort());
    ASSERT_TRUE(stranger.connected());

    httplib::Client http("127.0.0.1", server->httpPort());
    http.set_connection_timeout(5);
    httplib::Result posted = http.Post("/push/arena-view");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 200);
    // The count covers logged-in sessions only: two clients are connected, but the answer says 1.
    EXPECT_EQ(posted->body, "pushed 1\n");

    std::optional<WireFrame> push = signedIn->readFrame();
    ASSERT_TRUE(push);
    EXPECT_EQ(push->command, kView);
    // The pushed body is the same as the answer to a view request from a role that has not signed
    // up.
    EXPECT_EQ(push->body, view(1, 0));
    // The heartbeat's answer is the first thing the stranger hears: no push came before it.
    EXPECT_TRUE(stranger.sendFrame(0));
    std::optional<WireFrame> heard = stranger.readFrame();
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->command, 0);
    // A GET of the push path is no push: it is not found.
    httplib::Result got = http.Get("/push/arena-view");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 404);
}

}  // namespace
}  // namespace devserver::test
