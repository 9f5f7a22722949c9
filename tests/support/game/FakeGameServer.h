#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/FrameCutter.h"

namespace eng::test {

/// One request the server received.
struct ReceivedRequest {
    int connection = 0;  ///< 1 for the first accepted connection, then 2, ...
    short command = 0;
    std::string body;
    std::string bytes;  ///< the whole frame exactly as received
};

/// A scriptable game server on 127.0.0.1 for tests: real TCP on a free
/// port, started and stopped by the test, with the game's own frame codec.
/// It records every frame it receives, answers scripted commands, pushes
/// on demand and injects faults. Owned by the test (a plain member or
/// local); its own thread serves every connection. All operations are
/// thread-safe; pushes go to the newest open connection.
///
///   FakeGameServer server;
///   ASSERT_TRUE(server.start());
///   server.answer(3, Body().u8(1).str("p1"));   // request 3 → frame (3, body)
///   ... connect the client to server.port(), send, step frames ...
///   ASSERT_TRUE(server.waitForRequests(1));
///   EXPECT_EQ(server.requests()[0].bytes, expectedBytes);
///   server.push(9002, Body().i16(0));           // a push, now
class FakeGameServer {
public:
    using Millis = std::chrono::milliseconds;
    using Micros = std::chrono::microseconds;

    FakeGameServer();
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    /// Listens on 127.0.0.1 on a free port and starts serving.
    [[nodiscard]] bool start();
    /// Closes every connection and the listening socket; waits for the thread.
    void stop();
    int port() const { return port_; }
    /// A loopback port nothing listens on (a connect there is refused).
    static int closedPort();

    /// A well-formed frame; the body must fit the maximum frame length.
    static std::string frame(short command, const std::string& body);
    /// A bare header declaring any length, for malformed streams.
    static std::string header(int declaredLength, short command);

    // Scripting. Answers are sent in the order they were scripted, all in
    // one write (subject to the write chunks below).
    /// Every request `command` is answered with the frame (command, body).
    void answer(short command, const std::string& body) { answer(command, command, body); }
    /// Every request `command` is answered with the frame (replyCommand, body).
    void answer(short command, short replyCommand, const std::string& body);
    /// Every request `command` is answered with these bytes as they stand.
    void answerRaw(short command, std::string bytes);
    /// Every request `command` is answered with what `reply` returns (raw bytes).
    void onRequest(short command, std::function<std::string(const ReceivedRequest&)> reply);
    void clearScript();
    /// Silent: requests are recorded but nothing is answered.
    void setSilent(bool silent);

    // Sending now, to the newest open connection (dropped when there is none).
    void push(short command, const std::string& body) { pushRaw(frame(command, body)); }
    /// Any bytes: several frames at once, part of a frame, a bad header.
    void pushRaw(std::string bytes);
    /// Closes the newest connection once what was queued before is written
    /// (after a partial frame: a close in the middle of a frame).
    void closeClient();

    // Delivery faults.
    /// Writes the outgoing byte stream in pieces of these sizes, cycled,
    /// regardless of frame boundaries, with `pause` between pieces so that
    /// the client sees separate reads. Empty: whatever is queued goes in one write.
    void setWriteChunks(std::vector<std::size_t> sizes, Micros pause = Micros(3000));
    /// One byte per write.
    void setTrickle(Micros pause = Micros(1000)) { setWriteChunks({1}, pause); }
    /// Off: the server stops reading (the client's sends fill the buffers
    /// and then block).
    void setReading(bool reading);
    /// At most `bytesPerRead` per read, with `pause` between reads (a slow reader).
    void setReadPace(std::size_t bytesPerRead, Micros pause);
    /// SO_RCVBUF of the listening socket, inherited by connections; call before start().
    void setReceiveBuffer(int bytes) { receiveBuffer_ = bytes; }

    // Inspection.
    std::vector<ReceivedRequest> requests() const;
    /// Every byte received, over all connections, in arrival order.
    std::string receivedBytes() const;
    /// Connections accepted so far.
    std::size_t connectionCount() const;
    std::size_t openConnections() const;
    /// Waits (real time, bounded) until at least `n` requests were received.
    bool waitForRequests(std::size_t n, Millis bound = Millis(20000)) const;
    /// Waits until at least `n` connections were accepted.
    bool waitForConnections(std::size_t n, Millis bound = Millis(20000)) const;
    /// Waits until no connection is open.
    bool waitForNoConnection(Millis bound = Millis(20000)) const;

private:
    using Clock = std::chrono::steady_clock;
    struct Outgoing {
        std::string bytes;
        bool close = false;
    };
    struct Client {
        int id = 0;
        int fd = -1;
        FrameCutter cutter;
        std::deque<Outgoing> outbox;
        std::string stream;  // received bytes from the start of the first uncut frame or earlier
        std::size_t chunkIndex = 0;
        std::size_t chunkLeft = 0;
        Clock::time_point nextWrite{};
        Clock::time_point nextRead{};
        bool closed = false;
    };
    struct Script {
        std::string fixed;
        std::function<std::string(const ReceivedRequest&)> computed;
    };

    void run();                        // server thread
    void acceptClient();               // server thread
    void readFrom(Client& client);     // server thread
    void writeTo(Client& client);      // server thread
    void closeLocked(Client& client);  // server thread, lock held
    void wake();
    Client* newestLocked();

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::thread thread_;
    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    int port_ = 0;
    int receiveBuffer_ = 0;
    bool stopping_ = false;

    // Guarded by mutex_.
    std::vector<std::unique_ptr<Client>> clients_;
    std::map<short, Script> script_;
    bool silent_ = false;
    std::vector<std::size_t> writeChunks_;
    Micros writePause_{0};
    bool reading_ = true;
    std::size_t readLimit_ = 0;
    Micros readPause_{0};
    std::vector<ReceivedRequest> requests_;
    std::string received_;
    std::size_t accepted_ = 0;
};

}  // namespace eng::test
