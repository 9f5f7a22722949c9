// SocketClient connect attempts: results, the default address, and how an
// attempt that is replaced or abandoned is kept from installing its socket.
#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "SocketClientFixture.h"
#include "net/SocketException.h"
#include "net/TCPServerSocket.h"

namespace {

using eng::test::FakeGameServer;

/// A loopback listener whose accept queue is full, so that a connect to it
/// blocks until the queue is drained. Closing it ends any connect still
/// waiting (refused).
class HangingListener {
public:
    HangingListener()
    {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port is left at zero, so the kernel picks a free one.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listen_, 0);
        // Reads the address back to learn the port chosen by bind; the filler below connects to
        // the same structure.
        socklen_t size = sizeof address;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        // One connection fills a queue of backlog 0.
        filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ::connect(filler_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    ~HangingListener()
    {
        // The listener owns the accepted sockets. Callers of acceptWithin only borrow the
        // descriptors and must not close them.
        for (int fd : accepted_) ::close(fd);
        ::close(filler_);
        ::close(listen_);
    }
    int port() const { return port_; }
    /// Accepts whatever is queued within `bound`; returns the new sockets.
    std::vector<int> acceptWithin(int boundMs)
    {
        std::vector<int> got;
        pollfd p{listen_, POLLIN, 0};
        // Returns an empty vector when nothing arrives in time.
        while (::poll(&p, 1, boundMs) == 1) {
            int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) break;
            accepted_.push_back(fd);
            got.push_back(fd);
            // Only the first connection is waited for; after it, just those already queued are
            // taken.
            boundMs = 0;
        }
        return got;
    }
    /// True when `fd` reads end of stream within `boundMs`.
    static bool closedByPeer(int fd, int boundMs)
    {
        pollfd p{fd, POLLIN, 0};
        // A timeout counts as still open.
        if (::poll(&p, 1, boundMs) != 1) return false;
        char byte;
        // recv returns 0 only at end of stream. Pending data gives 1 and an error gives -1, and
        // both count as not closed.
        return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
    }

private:
    int listen_ = -1;
    int filler_ = -1;
    int port_ = 0;
    std::vector<int> accepted_;
};

TEST_F(SocketClientFixture, ConnectsOnItsThreadAndReportsOne)
{
    startServer();
    // True does not mean connected: the failing attempts below return it too. The outcome is in
    // getConnectResult(), which has to be polled because the connect runs on its own thread.
    EXPECT_TRUE(client->initConnect(false));
    ASSERT_TRUE(eng::test::waitUntil([&] { return client->getConnectResult() == SocketClient::kConnected; }));
    EXPECT_TRUE(client->isConnected());
    EXPECT_TRUE(server.waitForConnections(1));
}

TEST_F(SocketClientFixture, RefusedConnectReportsTwo)
{
    serverHost = "127.0.0.1";
    serverPort = FakeGameServer::closedPort();
    EXPECT_TRUE(client->initConnect(false));
    ASSERT_TRUE(eng::test::waitUntil([&] { return client->getConnectResult() == SocketClient::kConnectFailed; }));
    EXPECT_FALSE(client->hasConnection());
    EXPECT_TRUE(eng::Log::shared().contains("Server refused the Connection"));
}

TEST_F(SocketClientFixture, UnresolvableNameFailsBeforeAnyThread)
{
    serverHost = "no-such-host.invalid";
    serverPort = 1;
    EXPECT_TRUE(client->initConnect(false));
    // Decided on the calling thread: no waiting.
    EXPECT_EQ(client->getConnectResult(), SocketClient::kConnectFailed);
    EXPECT_TRUE(eng::Log::shared().contains("cannot resolve \"no-such-host.invalid\""));
}

TEST_F(SocketClientFixture, NoChosenServerFailsAtOnce)
{
    // No host was set, so there is nothing to connect to; the result is final when initConnect
    // returns, without any polling.
    EXPECT_TRUE(client->initConnect(false));
    EXPECT_EQ(client->getConnectResult(), SocketClient::kConnectFailed);
}

TEST_F(SocketClientFixture, DefaultAddressUsesPort18888)
{
    IPAddress loopback;
    loopback = "127.0.0.1";
    std::unique_ptr<TCPServerSocket> listener;
    try {
        listener = std::make_unique<TCPServerSocket>(loopback, SocketClient::kDefaultPort);
    } catch (const SocketException&) {
        GTEST_SKIP() << "port 18888 is taken on this machine";
    }
    // Only the IP comes from the hook. The port is the client's own default, and the fixture's
    // server choice stays unset.
    client->hooks().defaultIp = [] { return std::string("127.0.0.1"); };
    client->initConnect(true);
    // The kernel completes the connect through the listen queue, so this can succeed before
    // AcceptClient is called.
    ASSERT_TRUE(eng::test::waitUntil([&] { return client->getConnectResult() == SocketClient::kConnected; }));
    std::unique_ptr<TCPSocket> peer = listener->AcceptClient();
    EXPECT_TRUE(client->isConnected());
    EXPECT_STREQ(peer->LocalIPAddress().GetAddressString(), "127.0.0.1");
    // The local end of the accepted socket is the address the client dialled, which proves the
    // port used.
    EXPECT_EQ(peer->LocalPortNumber(), SocketClient::kDefaultPort);
}

TEST_F(SocketClientFixture, NewAttemptOverALiveConnectionClosesTheOldOne)
{
    startServer();
    ASSERT_TRUE(connect());
    ASSERT_TRUE(connect());
    ASSERT_TRUE(server.waitForConnections(2));
    // waitForConnections counts accepted connections, closed ones included, so the old one's
    // closing needs its own wait.
    ASSERT_TRUE(eng::test::waitUntil([&] { return server.openConnections() == 1; }));
    server.push(60, "x");
    ASSERT_TRUE(waitForQueued(1));
    step(5);
    // Exactly one post shows that the surviving connection alone delivers the frame.
    EXPECT_EQ(eng::Notifications::shared().postCount("cmd60"), 1u);
}

TEST_F(SocketClientFixture, AttemptOvertakenByANewerOneIsDiscarded)
{
    HangingListener hanging;
    startServer();
    // The client takes its target when an attempt starts, so the port is swapped to the hanging
    // listener for the first attempt and restored for the second.
    const int fakePort = serverPort;
    serverPort = hanging.port();
    client->initConnect(false);
    // The first attempt is stuck in its connect.
    EXPECT_FALSE(eng::test::waitUntil([&] { return client->getConnectResult() != SocketClient::kConnecting; },
                                      std::chrono::milliseconds(100)));
    serverPort = fakePort;
    ASSERT_TRUE(connect());

    // Let the first attempt through: it connects late and must close its socket.
    std::vector<int> accepted = hanging.acceptWithin(0);
    // The accept before this one took the filler and freed its place in the queue. The blocked
    // connect gets through only when the kernel retries it, hence the long bound.
    std::vector<int> late = hanging.acceptWithin(5000);
    ASSERT_EQ(late.size(), 1u);
    EXPECT_TRUE(HangingListener::closedByPeer(late[0], 5000));
    EXPECT_TRUE(eng::Log::shared().contains("abandoned attempt closed"));

    // The late attempt must not overwrite the result or replace the socket of the newer one.
    EXPECT_EQ(client->getConnectResult(), SocketClient::kConnected);
    EXPECT_TRUE(client->isConnected());
    server.push(61, "y");
    ASSERT_TRUE(waitForQueued(1));
    step(5);
    EXPECT_EQ(eng::Notifications::shared().postCount("cmd61"), 1u);
    (void)accepted;
}

TEST_F(SocketClientFixture, DisconnectAbandonsAnAttemptStillConnecting)
{
    HangingListener hanging;
    serverHost = "127.0.0.1";
    serverPort = hanging.port();
    client->initConnect(false);
    // Expecting false means the state stayed kConnecting for the whole 100 ms, so the attempt
    // really is blocked when disconnect() comes.
    EXPECT_FALSE(eng::test::waitUntil([&] { return client->getConnectResult() != SocketClient::kConnecting; },
                                      std::chrono::milliseconds(100)));
    client->disconnect();
    // Disconnecting settles the result at once, although the connecting thread is still blocked.
    EXPECT_EQ(client->getConnectResult(), SocketClient::kConnectFailed);

    // Takes the filler out of the queue so that the client's connect can complete.
    hanging.acceptWithin(0);
    std::vector<int> late = hanging.acceptWithin(5000);
    ASSERT_EQ(late.size(), 1u);
    EXPECT_TRUE(HangingListener::closedByPeer(late[0], 5000));
    // Checked again after the late socket has closed: the abandoned attempt neither installed it
    // nor changed the result.
    EXPECT_FALSE(client->hasConnection());
    EXPECT_EQ(client->getConnectResult(), SocketClient::kConnectFailed);
}

TEST_F(SocketClientFixture, DisconnectClosesAndForgetsQueuedFrames)
{
    startServer();
    ASSERT_TRUE(connect());
    server.push(70, "");
    // The frame has to be queued before the disconnect, otherwise an empty queue afterwards would
    // prove nothing.
    ASSERT_TRUE(waitForQueued(1));
    client->disconnect();
    EXPECT_FALSE(client->hasConnection());
    EXPECT_EQ(client->queuedResponses(), 0u);
    EXPECT_TRUE(server.waitForNoConnection());
    // Runs engine frames so that a frame left behind would have the chance to be posted.
    step(5);
    EXPECT_FALSE(eng::Notifications::shared().wasPosted("cmd70"));
}

}  // namespace
