/*
 * Sends datagrams over loopback between a bound server socket and two kinds of client, one that
 * names the address on each send and one that connects first. Everything runs on one thread: a
 * datagram waits in the receiver's socket buffer, so each send comes before its blocking receive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "net/SocketException.h"
#include "net/UDPConnectedSocket.h"
#include "net/UDPServerSocket.h"

namespace {

IPAddress loopback()
{
    IPAddress a;
    a = "127.0.0.1";
    return a;
}

TEST(UDPSocket, DatagramToServerAndBack)
{
    IPAddress address = loopback();
    // Port 0 lets the system choose a free port, which is read back below, so parallel runs do not
    // collide.
    UDPServerSocket server(address, 0);
    UDPSocket client;
    int port = server.LocalPortNumber();
    EXPECT_EQ(client.SendDatagram("ping", 4, address, port), 4);
    char buffer[16] = {};
    IPAddress from;
    int fromPort = 0;
    // Fills in the sender's address and port. The client never bound a port itself, so this is how
    // the server learns where to reply.
    EXPECT_EQ(server.ReceiveDatagram(buffer, sizeof buffer, from, fromPort), 4);
    EXPECT_EQ(std::string(buffer, 4), "ping");
    EXPECT_TRUE(from == address);
    server.SendDatagram("pong", 4, from, fromPort);
    EXPECT_EQ(client.ReceiveDatagram(buffer, sizeof buffer, from, fromPort), 4);
    EXPECT_EQ(std::string(buffer, 4), "pong");
    EXPECT_EQ(fromPort, port);
}

TEST(UDPConnectedSocket, SendsToItsPeerUntilDisconnected)
{
    IPAddress address = loopback();
    UDPServerSocket server(address, 0);
    UDPConnectedSocket client;
    client.Connect(address, server.LocalPortNumber());
    EXPECT_EQ(client.SendDatagram("abc", 3), 3);
    char buffer[8] = {};
    IPAddress from;
    int fromPort = 0;
    EXPECT_EQ(server.ReceiveDatagram(buffer, sizeof buffer, from, fromPort), 3);
    client.DisConnect();
    // Stays -1 if the send does not throw, so a send that still worked after DisConnect would fail
    // the check.
    int code = -1;
    try {
        client.SendDatagram("x", 1);
    } catch (const SocketException& e) {
        code = e.code();
    }
    EXPECT_EQ(code, SocketException::errNotConnected);
}

}  // namespace
