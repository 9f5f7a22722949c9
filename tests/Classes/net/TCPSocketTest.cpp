#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/SocketException.h"
#include "net/TCPClientSocket.h"
#include "net/TCPServerSocket.h"

namespace {

int codeOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const SocketException& e) {
        return e.code();
    }
    return -1;
}

IPAddress loopback()
{
    IPAddress a;
    a = "127.0.0.1";
    return a;
}

/// A listening server on a free loopback port, a client connected to it and
/// the server's side of that connection, all on this one thread (a
/// blocking connect to a listening socket completes before the accept).
struct Pair {
    IPAddress address = loopback();
    TCPServerSocket server{address, 0};
    std::unique_ptr<TCPClientSocket> client;
    std::unique_ptr<TCPSocket> peer;
    Pair()
    {
        client = std::make_unique<TCPClientSocket>(address, server.LocalPortNumber());
        peer = server.AcceptClient();
    }
};

int closedPort()
{
    IPAddress address = loopback();
    TCPServerSocket probe(address, 0);
    return probe.LocalPortNumber();  // closed when `probe` goes
}

TEST(TCPClientSocket, ConnectToClosedPortIsRefused)
{
    IPAddress address = loopback();
    int port = closedPort();
    std::string text;
    try {
        TCPClientSocket client(address, port);
        FAIL() << "connected to a closed port";
    } catch (const SocketException& e) {
        EXPECT_EQ(e.code(), SocketException::errConnectionRefused);
        text = e.what();
    }
    EXPECT_EQ(text, "Server refused the Connection\n");
}

TEST(TCPClientSocket, KnowsBothEnds)
{
    Pair p;
    EXPECT_TRUE(p.client->IsConnected());
    EXPECT_EQ(p.client->RemotePortNumber(), p.server.LocalPortNumber());
    EXPECT_STREQ(p.client->RemoteIPAddress().GetAddressString(), "127.0.0.1");
    EXPECT_EQ(p.peer->RemotePortNumber(), p.client->LocalPortNumber());
    EXPECT_TRUE(p.peer->RemoteIPAddress() == p.client->LocalIPAddress());
}

TEST(TCPSocket, SendAndReceiveBytesIntegersAndText)
{
    Pair p;
    const char bytes[] = {'a', 0, 'b'};
    EXPECT_EQ(p.client->SendData(bytes, 3), 3);
    p.client->SendBinary16Bits(0x1234);
    p.client->SendBinary32Bits(0xdeadbeef);
    p.client->SendASCII("hello\nworld", '\n');
    char got[3] = {};
    int n = 0;
    while (n < 3) n += p.peer->RecvData(got + n, 3 - n);
    EXPECT_EQ(std::string(got, 3), std::string(bytes, 3));
    EXPECT_EQ(p.peer->RecvBinary16Bits(), 0x1234);
    EXPECT_EQ(p.peer->RecvBinary32Bits(), 0xdeadbeefu);
    EXPECT_EQ(p.peer->RecvASCII('\n'), "hello\n");
}

TEST(TCPSocket, EndOfStreamIsCode28)
{
    Pair p;
    p.peer.reset();
    char buffer[8];
    EXPECT_EQ(codeOf([&] { p.client->RecvData(buffer, sizeof buffer); }), SocketException::errNotConnected);
}

TEST(TCPSocket, ClearedFlagThrowsWithoutTouchingTheSocket)
{
    Pair p;
    p.client->ClearConnected();
    EXPECT_EQ(codeOf([&] { p.client->SendData("x", 1); }), SocketException::errNotConnected);
    // Nothing reached the peer...
    char buffer[8];
    EXPECT_EQ(codeOf([&] { p.peer->RecvData(buffer, sizeof buffer, MSG_DONTWAIT); }), SocketException::errWouldBlock);
    // ...and bytes waiting for the client are not read either.
    p.peer->SendData("y", 1);
    EXPECT_EQ(codeOf([&] { p.client->RecvData(buffer, sizeof buffer); }), SocketException::errNotConnected);
    EXPECT_EQ(codeOf([&] { p.client->RemoteIPAddress(); }), SocketException::errNotConnected);
}

TEST(TCPSocket, SendToClosedPeerThrowsInsteadOfSignalling)
{
    Pair p;
    p.peer.reset();
    // The first sends may still be accepted; the connection's reset then
    // turns into an error. A SIGPIPE would end this test program instead.
    int code = -1;
    for (int i = 0; i < 100 && code < 0; ++i) code = codeOf([&] { p.client->SendData("ping", 4); });
    EXPECT_TRUE(code == SocketException::errNotConnected || code == SocketException::errUnknown) << code;
}

TEST(TCPSocket, SendTimeOutIsWouldBlock)
{
    Pair p;
    timeval timeout{0, 50 * 1000};
    p.client->SetSockOpt(SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    std::vector<char> chunk(256 * 1024, 'z');
    int code = -1;
    // The peer never reads: the buffers fill, then a send makes no
    // progress for the time-out and fails.
    for (int i = 0; i < 1000 && code < 0; ++i) {
        code = codeOf([&] { p.client->SendData(chunk.data(), static_cast<int>(chunk.size())); });
    }
    EXPECT_EQ(code, SocketException::errWouldBlock);
}

TEST(TCPServerSocket, LocalAddressKnownAndWildcardForm)
{
    TCPServerSocket server(0);
    EXPECT_GT(server.LocalPortNumber(), 0);
    EXPECT_STREQ(server.LocalIPAddress().GetAddressString(), "0.0.0.0");
    int reuse = 0;
    socklen_t size = sizeof reuse;
    server.GetSockOpt(SOL_SOCKET, SO_REUSEADDR, &reuse, &size);
    EXPECT_EQ(reuse, 1);
}

TEST(TCPServerSocket, PortInUseIsCode17)
{
    IPAddress address = loopback();
    TCPServerSocket first(address, 0);
    int port = first.LocalPortNumber();
    EXPECT_EQ(codeOf([&] { TCPServerSocket second(address, port); }), SocketException::errAddressInUse);
}

}  // namespace
