// Clients that misbehave: each is dealt with alone while a well-behaved
// client on the same server keeps being served.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "engine/core/Log.h"
#include "net/FrameWriter.h"
#include "net/WireLimits.h"
#include "support/TableTest.h"
#include "support/WaitUntil.h"
#include "support/game/Body.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// Sends malformed, cut-off, flooding, idle and surplus traffic to a started server and checks both
// how the server treats that connection and that others still get answers. Where a second player
// is needed, a test starts the server, brings one client into the game with playingClient(), lets
// another misbehave, then calls expectServed() on the first. That helper compares the very next
// frames, so it needs a client with nothing left unread. The table rows share one test body; the
// nonsense answers, the flood, the idle limit and the connection limit have their own tests.
class Robustness : public ServerFixture {
protected:
    /// A client that has logged in, made its role and entered the game.
    std::unique_ptr<RawClient> playingClient()
    {
        auto client = std::make_unique<RawClient>(server->gamePort());
        EXPECT_TRUE(client->sendFrame(2, deviceLogin("02:00:00:00:00:01")));
        EXPECT_TRUE(client->readUntil(2));
        EXPECT_TRUE(client->sendFrame(30, Body().str("u1").u8(1).str("Steady").u8(1)));
        EXPECT_TRUE(client->readUntil(30));
        EXPECT_TRUE(client->sendFrame(3, Body().str("p1")));
        // Reading up to here matters to expectServed(): a push left unread would be taken for the
        // heartbeat's answer.
        EXPECT_TRUE(client->readUntil(180));  // the role and its pushes
        return client;
    }

    /// The playing client is still answered, exactly.
    void expectServed(RawClient& client)
    {
        // A failed ASSERT leaves only this helper, not the calling test. readFrame() is used
        // rather than readUntil(), so an unexpected frame in between fails the check too.
        ASSERT_TRUE(client.sendFrame(0));
        std::optional<WireFrame> heartbeat = client.readFrame();
        ASSERT_TRUE(heartbeat);
        EXPECT_EQ(heartbeat->command, 0);
        EXPECT_EQ(heartbeat->body, Body().i32(kNow).bytes());
        ASSERT_TRUE(client.sendFrame(106, Body().str("p1")));
        std::optional<WireFrame> groups = client.readFrame();
        ASSERT_TRUE(groups);
        EXPECT_EQ(groups->body, Body().i16(1).i32(1).i16(3).str("c1").str("c2").str("c3").bytes());
    }
};

// Columns: name, what the bad client sends, how it leaves (nullptr: it
// stays and waits), whether the server must close it.
struct BadClient {
    const char* name;
    std::string bytes;
    void (*leave)(RawClient&);
    // False means the closing is not checked, not that the connection must stay open.
    bool serverCloses;
};

void closeNormally(RawClient& c)
{
    c.close();
}
void vanish(RawClient& c)
{
    c.vanish();
}

class BadClients : public Robustness, public ::testing::WithParamInterface<BadClient> {};

TEST_P(BadClients, AreDealtWithAloneWhileAnotherPlays)
{
    const BadClient& c = GetParam();
    ASSERT_TRUE(startServer());
    // Entering before the bad client sends anything lets this client's account and role take the
    // ids u1 and p1, which the checks below spell out, even in the row that logs in a second
    // device.
    std::unique_ptr<RawClient> good = playingClient();
    RawClient bad(server->gamePort());
    ASSERT_TRUE(bad.connected());
    ASSERT_TRUE(bad.send(c.bytes));
    if (c.leave) c.leave(bad);
    expectServed(*good);
    if (c.serverCloses) EXPECT_TRUE(bad.waitClosed());
    // Whatever the bad client did, a new client gets the whole road.
    RawClient later(server->gamePort());
    // The same device as the good client, so the answer must list the role Steady made above. The
    // last check then shows that this second login did not cut off the first connection.
    ASSERT_TRUE(later.sendFrame(2, deviceLogin("02:00:00:00:00:01")));
    std::optional<WireFrame> login = later.readUntil(2);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->body,
              Body().i32(1).str("u1").u8(1).str("").i16(1).str("p1").u8(1).str("Steady").u8(1).i32(kNow).bytes());
    expectServed(*good);
}

std::string frames(std::initializer_list<std::pair<short, std::string>> list)
{
    std::string bytes;
    // A frame that encode() refuses adds nothing, so the row would quietly send fewer frames.
    for (const auto& [command, body] : list) bytes += FrameWriter::encode(command, body).value_or(std::string());
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Stream, BadClients,
    ::testing::Values(
        BadClient{"httpRequest", "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", nullptr, true},
        BadClient{"lengthBelowTheHeader", FrameWriter::header(3, 0) + "xyz", nullptr, true},
        BadClient{"negativeLength", FrameWriter::header(-6, 2), nullptr, true},
        BadClient{"lengthAboveTheLimit", FrameWriter::header(WireLimits::kMaxFrameLength + 1, 2), nullptr, true},
        BadClient{"closedInTheMiddleOfAFrame", FrameWriter::header(100, 2) + "partial", closeNormally, false},
        BadClient{"vanishedInTheMiddleOfAFrame", FrameWriter::header(100, 2) + "partial", vanish, false},
        BadClient{"vanishedWithAnswersOnTheirWay", frames({{34, ""}, {34, ""}, {2, deviceLogin("other")}, {34, ""}}),
                  vanish, false},
        // Well-formed frames with nonsense inside: answered, not fatal.
        BadClient{"framesOfNonsense",
                  frames({{-7, "\xff\xff"},
                          {3, ""},
                          {30, "\x05"},
                          {103, Body().str("p1")},
                          {9999, std::string(3000, 'x')},
                          {2, "\xff\xff\xff"}}),
                  nullptr, false}),
    eng::test::RowName());

TEST_F(Robustness, NonsenseFramesAreAnsweredOneByOne)
{
    // The log is shared by the whole process; emptied here, it can't satisfy the check below with
    // a line from an earlier test.
    eng::Log::shared().clear();
    ASSERT_TRUE(startServer());
    RawClient client(server->gamePort());
    // Three frames go out in one send, so the server has to split them itself, and the answers are
    // matched to the requests purely by order.
    ASSERT_TRUE(client.send(frames({{-7, "\xff\xff"}, {3, ""}, {2, "\xff"}})));
    std::optional<WireFrame> unknown = client.readFrame();
    std::optional<WireFrame> unreadable = client.readFrame();
    std::optional<WireFrame> badLogin = client.readFrame();
    ASSERT_TRUE(unknown && unreadable && badLogin);
    EXPECT_EQ(unknown->command, 9000);
    EXPECT_EQ(unknown->body, Body().str("error").bytes());
    EXPECT_EQ(unreadable->command, 9000);
    // A login that can't be read is answered under its own command 2, unlike the two frames before
    // it, which get 9000.
    EXPECT_EQ(badLogin->command, 2);
    EXPECT_TRUE(eng::Log::shared().contains("command -7 (2 body bytes) is not handled"));
}

TEST_F(Robustness, ClientThatNeverReadsDoesNotHoldUpAnother)
{
    ASSERT_TRUE(startServer());
    std::unique_ptr<RawClient> good = playingClient();
    RawClient flood(server->gamePort());
    std::string requests;
    for (int i = 0; i < 20000; ++i) requests += frames({{34, ""}});
    ASSERT_TRUE(flood.send(requests));
    // Checked twice: first while the flooding client is still connected with its answers unread,
    // then after it has gone.
    expectServed(*good);
    flood.vanish();
    expectServed(*good);
}

TEST_F(Robustness, IdleClientIsClosedAndABusyOneIsNot)
{
    eng::Log::shared().clear();
    DevServerConfig c = config();
    c.idleTimeoutSeconds = 2;
    ASSERT_TRUE(startServer(c));
    RawClient idle(server->gamePort());
    ASSERT_TRUE(idle.send(FrameWriter::header(100, 2)));  // a frame never finished
    RawClient busy(server->gamePort());
    // Half a second beyond the 2 s limit, so the busy client outlives it only because its
    // heartbeats, about 100 ms apart, keep it from counting as idle.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    while (std::chrono::steady_clock::now() < until) {
        ASSERT_TRUE(busy.sendFrame(0));
        ASSERT_TRUE(busy.readFrame()) << "the busy client was closed";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(idle.waitClosed());
    EXPECT_TRUE(eng::Log::shared().contains("sent nothing whole for 2 s"));
}

TEST_F(Robustness, ConnectionsBeyondTheLimitAreClosedAndRoomIsMadeAgain)
{
    ASSERT_TRUE(startServer());
    std::vector<std::unique_ptr<RawClient>> open;
    for (std::size_t i = 0; i < DevServer::kMaxConnections; ++i) {
        open.push_back(std::make_unique<RawClient>(server->gamePort()));
        // Waiting for the answer proves the server has taken this connection in; a connect alone
        // can succeed while still queued in the system's backlog.
        ASSERT_TRUE(open.back()->sendFrame(0));
        ASSERT_TRUE(open.back()->readFrame());
    }
    RawClient extra(server->gamePort());
    EXPECT_TRUE(extra.waitClosed());
    open.front()->close();
    open.erase(open.begin());
    // The server sees the close on its own time: try until a new one is served.
    bool served = eng::test::waitUntil([&] {
        // Each try makes its own client, destroyed when the try ends, so failed tries don't pile
        // up against the limit.
        RawClient next(server->gamePort());
        return next.sendFrame(0) && next.readFrame(std::chrono::milliseconds(200)).has_value();
    });
    EXPECT_TRUE(served);
}

}  // namespace
}  // namespace devserver::test
