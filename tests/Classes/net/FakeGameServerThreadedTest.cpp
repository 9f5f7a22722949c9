// The fake game server itself, driven by a plain client socket: what later
// tests rely on when they script it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/FrameCutter.h"
#include "net/SocketException.h"
#include "net/TCPClientSocket.h"
#include "support/game/Body.h"
#include "support/game/FakeGameServer.h"

namespace {

using eng::test::Body;
using eng::test::FakeGameServer;

// Connects in the constructor, so a refused connect surfaces here as a SocketException, which
// ClosedPortRefuses relies on.
std::unique_ptr<TCPClientSocket> connectTo(int port)
{
    IPAddress address;
    address = "127.0.0.1";
    return std::make_unique<TCPClientSocket>(address, port);
}

void sendAll(TCPClientSocket& socket, const std::string& bytes)
{
    // SendData may take fewer bytes than offered, so each pass resumes at the first unsent byte.
    // An empty string sends nothing.
    for (std::size_t sent = 0; sent < bytes.size();) {
        sent += static_cast<std::size_t>(socket.SendData(bytes.data() + sent, static_cast<int>(bytes.size() - sent)));
    }
}

/// Reads until `n` frames are cut or the stream ends; records the read sizes.
struct Reader {
    // Keeps the bytes of an unfinished frame between calls, so a frame may start in one readFrames
    // call and end in a later one.
    FrameCutter cutter;
    std::vector<WireFrame> frames;
    std::vector<int> reads;
    bool ended = false;
    void readFrames(TCPClientSocket& socket, std::size_t n)
    {
        char buffer[4096];
        // The target is a total over the reader's life, not a number of further frames: after one
        // frame, asking for 2 waits for one more. One read can also deliver more than `n`.
        while (frames.size() < n && !ended) {
            try {
                // The end of the stream arrives as an exception, not as a zero count, so `reads`
                // holds only reads that brought data.
                int got = socket.RecvData(buffer, sizeof buffer);
                reads.push_back(got);
                cutter.append(std::string_view(buffer, static_cast<std::size_t>(got)));
            } catch (const SocketException&) {
                ended = true;
            }
            WireFrame frame;
            while (cutter.next(frame) == FrameCutter::Result::Ready) frames.push_back(frame);
        }
    }
};

TEST(FakeGameServer, RecordsRequestsByteExactAndAnswersScriptedCommands)
{
    FakeGameServer server;
    ASSERT_TRUE(server.start());
    server.answer(3, Body().u8(1).str("p1"));
    // Two answers scripted for command 3 are both sent for one request, in scripting order; this
    // one goes out under its own command, 9002.
    server.answer(3, 9002, Body().i16(0));
    auto client = connectTo(server.port());
    const std::string request = FakeGameServer::frame(3, Body().str("p1"));
    sendAll(*client, request);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requests()[0].bytes, request);
    EXPECT_EQ(server.requests()[0].command, 3);
    // Connections are numbered from 1.
    EXPECT_EQ(server.requests()[0].connection, 1);
    Reader reader;
    reader.readFrames(*client, 2);
    ASSERT_EQ(reader.frames.size(), 2u);
    EXPECT_EQ(reader.frames[0].command, 3);
    EXPECT_EQ(reader.frames[0].body, Body().u8(1).str("p1").bytes());
    EXPECT_EQ(reader.frames[1].command, 9002);
}

TEST(FakeGameServer, TrickleSendsOneByteAtATime)
{
    FakeGameServer server;
    ASSERT_TRUE(server.start());
    auto client = connectTo(server.port());
    // The client's connect can finish before the server has accepted it, so wait until the server
    // knows the connection before pushing to it.
    ASSERT_TRUE(server.waitForConnections(1));
    // Pieces far enough apart that a loaded machine's scheduling pauses
    // rarely merge two of them.
    server.setTrickle(std::chrono::milliseconds(25));
    server.push(7, "abc");
    Reader reader;
    reader.readFrames(*client, 1);
    ASSERT_EQ(reader.frames.size(), 1u);
    EXPECT_EQ(reader.frames[0].body, "abc");
    // The pieces arrive as separate reads (a busy machine may merge a few,
    // never all nine).
    EXPECT_GE(reader.reads.size(), 3u);
    // The read buffer has room for the whole frame, so a first read of one byte shows that the
    // server split the writes.
    EXPECT_EQ(reader.reads.front(), 1);
}

TEST(FakeGameServer, CloseAfterPartOfAFrame)
{
    FakeGameServer server;
    ASSERT_TRUE(server.start());
    auto client = connectTo(server.port());
    ASSERT_TRUE(server.waitForConnections(1));
    // The full frame is 4 length bytes, 2 command bytes and 5 of body, 11 in all. Seven bytes are
    // the complete header and the "w".
    server.pushRaw(FakeGameServer::frame(5, "whole").substr(0, 7));
    server.closeClient();
    Reader reader;
    reader.readFrames(*client, 1);
    EXPECT_TRUE(reader.ended);
    EXPECT_TRUE(reader.frames.empty());
    // The header asks for 11 bytes, so the cutter holds on to its 7 and never hands out a
    // shortened frame.
    EXPECT_EQ(reader.cutter.buffered(), 7u);
    EXPECT_TRUE(server.waitForNoConnection());
}

TEST(FakeGameServer, SilentServerRecordsButDoesNotAnswer)
{
    FakeGameServer server;
    ASSERT_TRUE(server.start());
    server.answer(1, "x");
    server.setSilent(true);
    auto client = connectTo(server.port());
    sendAll(*client, FakeGameServer::frame(1, ""));
    // The request must be recorded while the server is still silent; lifting the silence earlier
    // could let it be answered.
    ASSERT_TRUE(server.waitForRequests(1));
    server.setSilent(false);
    // The next answer proves the first one never left: it is the only frame.
    sendAll(*client, FakeGameServer::frame(1, ""));
    Reader reader;
    reader.readFrames(*client, 1);
    ASSERT_TRUE(server.waitForRequests(2));
    // Closing gives the second readFrames an end to run into. It asks for a total of 2, so a
    // surplus answer would still be collected.
    server.closeClient();
    reader.readFrames(*client, 2);
    EXPECT_EQ(reader.frames.size(), 1u);
}

TEST(FakeGameServer, MalformedRequestClosesTheConnection)
{
    FakeGameServer server;
    ASSERT_TRUE(server.start());
    auto client = connectTo(server.port());
    // A declared length of 3 cannot even cover the 6-byte header that the length includes.
    sendAll(*client, FakeGameServer::header(3, 1));
    EXPECT_TRUE(server.waitForNoConnection());
    EXPECT_TRUE(server.requests().empty());
}

TEST(FakeGameServer, ClosedPortRefuses)
{
    // Stays -1 if the connect succeeds, so a missing exception fails the comparison below.
    int code = -1;
    try {
        connectTo(FakeGameServer::closedPort());
    } catch (const SocketException& e) {
        code = e.code();
    }
    EXPECT_EQ(code, SocketException::errConnectionRefused);
}

}  // namespace
