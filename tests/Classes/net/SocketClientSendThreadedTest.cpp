// SocketClient::sendData against the fake game server: the bytes on the
// wire, the wait overlay, and what happens while the connection is down.
#include <chrono>

#include "SocketClientFixture.h"
#include "net/WireLimits.h"
#include "support/TableTest.h"

namespace {

using eng::test::Body;
using eng::test::FakeGameServer;

std::string bytes(std::initializer_list<int> list)
{
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

// Columns: name, command, body, the exact frame expected on the wire.
struct RequestCase {
    const char* name;
    short cmd;
    std::string body;
    std::string wire;
};
void PrintTo(const RequestCase& c, std::ostream* os)
{
    *os << c.name;
}

class RequestBytes : public SocketClientFixture, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(RequestBytes, AreExactlyTheFrame)
{
    const RequestCase& c = GetParam();
    startServer();
    ASSERT_TRUE(connect());
    client->sendData(c.cmd, c.body);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requests()[0].bytes, c.wire);
    EXPECT_EQ(server.receivedBytes(), c.wire);
}

INSTANTIATE_TEST_SUITE_P(SocketClient, RequestBytes,
                         ::testing::Values(RequestCase{"heartbeat", 0, "", bytes({0x06, 0, 0, 0, 0, 0})},
                                           RequestCase{
                                               "playerIdAndInt", 3, Body().str("p1").i32(7),
                                               bytes({0x0e, 0, 0, 0, 0x03, 0, 0x02, 0, 'p', '1', 0x07, 0, 0, 0})},
                                           RequestCase{"highCommandWithNul", 9003, Body().u8(0).i16(-1),
                                                       bytes({0x09, 0, 0, 0, 0x2b, 0x23, 0x00, 0xff, 0xff})}),
                         eng::test::RowName());

TEST_F(SocketClientFixture, EveryCommandButZeroPutsUpTheOverlayAfterTheWrite)
{
    startServer();
    ASSERT_TRUE(connect());
    client->sendData(0);
    client->sendData(34);
    client->sendData(501, Body().i16(5));
    EXPECT_EQ(overlays, (std::vector<std::string>{"cmd34", "cmd501"}));
    EXPECT_EQ(sendTimes.size(), 3u);
    ASSERT_TRUE(server.waitForRequests(3));
    EXPECT_EQ(server.requests()[2].command, 501);
}

TEST_F(SocketClientFixture, LastSendTimeIsTheWallClockAtTheSend)
{
    startServer();
    ASSERT_TRUE(connect());
    step(90);  // 1.5 s of virtual time
    client->sendData(0);
    ASSERT_EQ(sendTimes.size(), 1u);
    EXPECT_EQ(sendTimes[0].micros(), eng::Clock::shared().wallNow().micros());
    EXPECT_EQ(sendTimes[0].sec, eng::Clock::kDefaultWallSeconds + 1);
    EXPECT_EQ(sendTimes[0].usec, 500000);
}

// Columns: name, how the client came to have no connection object.
struct NoConnectionCase {
    const char* name;
    int setup;  // 0 never connected, 1 after disconnect, 2 after a failed connect
};
void PrintTo(const NoConnectionCase& c, std::ostream* os)
{
    *os << c.name;
}

class NoConnection : public SocketClientFixture, public ::testing::WithParamInterface<NoConnectionCase> {};

TEST_P(NoConnection, DropsTheRequestWithoutReconnecting)
{
    startServer();
    const int setup = GetParam().setup;
    if (setup == 1) {
        ASSERT_TRUE(connect());
        client->disconnect();
        ASSERT_TRUE(server.waitForNoConnection());
    } else if (setup == 2) {
        serverPort = FakeGameServer::closedPort();
        EXPECT_FALSE(connect());
        EXPECT_EQ(client->getConnectResult(), SocketClient::kConnectFailed);
    }
    const int resultBefore = client->getConnectResult();
    const std::size_t connectionsBefore = server.connectionCount();
    client->sendData(5, Body().str("p1"));
    EXPECT_FALSE(client->hasConnection());
    EXPECT_EQ(startChecks, 0);
    EXPECT_TRUE(overlays.empty());
    EXPECT_TRUE(sendTimes.empty());
    EXPECT_TRUE(sentTrace.empty());
    EXPECT_EQ(client->getConnectResult(), resultBefore);
    step(5);
    EXPECT_EQ(server.connectionCount(), connectionsBefore);
    EXPECT_TRUE(server.requests().empty());
}

INSTANTIATE_TEST_SUITE_P(SocketClient, NoConnection,
                         ::testing::Values(NoConnectionCase{"neverConnected", 0},
                                           NoConnectionCase{"afterDisconnect", 1},
                                           NoConnectionCase{"afterFailedConnect", 2}),
                         eng::test::RowName());

TEST_F(SocketClientFixture, DeadConnectionStartsExactlyOneReconnect)
{
    startServer();
    ASSERT_TRUE(connect());
    // Alive: reconnect has nothing to do.
    client->reconnect();
    EXPECT_EQ(startChecks, 0);
    EXPECT_EQ(server.connectionCount(), 1u);

    server.closeClient();
    ASSERT_TRUE(eng::test::waitUntil([&] { return !client->isConnected(); }));
    EXPECT_TRUE(client->hasConnection());  // dead, not gone

    client->sendData(5, Body().str("lost"));
    EXPECT_EQ(startChecks, 1);
    EXPECT_TRUE(overlays.empty());  // the watcher shows "connect", not the command
    EXPECT_TRUE(eng::test::waitUntil([&] { return client->getConnectResult() == SocketClient::kConnected; }));
    ASSERT_TRUE(server.waitForConnections(2));

    client->sendData(6, Body().str("kept"));
    EXPECT_EQ(startChecks, 1);
    ASSERT_TRUE(server.waitForRequests(1));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);  // the request made while dead never left
    EXPECT_EQ(requests[0].command, 6);
    EXPECT_EQ(requests[0].connection, 2);
    EXPECT_EQ(overlays, std::vector<std::string>{"cmd6"});
}

TEST_F(SocketClientFixture, StalledWriteTimesOutAndLeavesTheConnectionDead)
{
    server.setReceiveBuffer(4096);
    startServer();
    client->setSendTimeoutMillis(100);
    ASSERT_TRUE(connect());
    server.setReading(false);
    // Far more than the socket buffers hold: the write stalls for good.
    const std::string body(WireLimits::kMaxBodyLength, 'x');
    client->sendData(7, body);
    EXPECT_FALSE(client->isConnected());
    EXPECT_TRUE(client->hasConnection());
    EXPECT_TRUE(overlays.empty());
    EXPECT_EQ(sendTimes.size(), 1u);  // taken before the write
    EXPECT_TRUE(eng::Log::shared().contains("write of command 7 failed"));

    client->sendData(8);
    EXPECT_EQ(startChecks, 1);
    EXPECT_TRUE(eng::test::waitUntil([&] { return client->getConnectResult() == SocketClient::kConnected; }));
    EXPECT_TRUE(server.waitForConnections(2));
}

TEST_F(SocketClientFixture, PartialWritesToASlowReaderArriveWhole)
{
    server.setReceiveBuffer(64 * 1024);
    // About 2.5 MiB/s: the 8 MiB frame takes over three seconds to drain.
    server.setReadPace(64 * 1024, std::chrono::microseconds(25000));
    startServer();
    // Each send call returns after at most 1.5 s with what it got through;
    // the slow drain makes the frame take several calls. A call that gets
    // nothing through in its time counts as a dead peer, so the time-out
    // stays well above the pauses a loaded machine gives the reader (a few
    // hundred milliseconds were seen under the sanitizers).
    client->setSendTimeoutMillis(1500);
    ASSERT_TRUE(connect());
    std::string body(8 * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7 + i / 4096);
    const auto start = std::chrono::steady_clock::now();
    client->sendData(9, body);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(client->isConnected());
    EXPECT_EQ(overlays, std::vector<std::string>{"cmd9"});
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::milliseconds(20000)));
    const auto requests = server.requests();
    EXPECT_EQ(requests[0].command, 9);
    EXPECT_TRUE(requests[0].body == body);
    // Longer than one send time-out: at least one call returned early.
    EXPECT_GT(took, std::chrono::milliseconds(1500));
}

TEST_F(SocketClientFixture, OversizedBodyIsDroppedWithALogLine)
{
    startServer();
    ASSERT_TRUE(connect());
    client->sendData(11, std::string(WireLimits::kMaxBodyLength + 1, 'y'));
    client->sendData(12);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requests()[0].command, 12);
    EXPECT_TRUE(client->isConnected());
    EXPECT_EQ(overlays, std::vector<std::string>{"cmd12"});
    EXPECT_TRUE(eng::Log::shared().contains("too long, command 11 dropped"));
}

}  // namespace
