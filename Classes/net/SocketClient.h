#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Object.h"
#include "net/IPAddress.h"
#include "net/ResponseQueue.h"
#include "net/SocketClientHooks.h"

class TCPClientSocket;

/// The client's one connection to the game server. Process-wide singleton
/// (reference-counted, created on first use, never destroyed by the game).
///
/// Threads: everything public runs on the main thread except
/// getConnectResult, which any thread may poll. One connect thread per
/// attempt opens the connection; one receive thread per connection cuts
/// frames and hands them over through a mutex-guarded queue; the dispatch
/// step posts one frame per engine frame: "cmd" + id with the body (an
/// eng::Text whose read position the ParseUtil readers advance), then
/// "l" + "cmd" + id. Socket errors never leave this class.
///
/// A model sends with `sendData(cmd, body)`, body built with the ParseUtil
/// writers, and observes "cmd" + id to read the answer with the readers.
class SocketClient : public eng::Object {
public:
    /// Values of getConnectResult().
    enum ConnectResult { kConnecting = 0, kConnected = 1, kConnectFailed = 2 };
    /// Port of the default-address road (`initConnect(true)`).
    static constexpr int kDefaultPort = 18888;
    /// A write that makes no progress for this long kills the connection.
    static constexpr int kDefaultSendTimeoutMillis = 5000;

    static SocketClient* shareSocketClient();
    /// Tests only: disconnects, waits for every thread of the connection and
    /// drops the singleton, so that the next shareSocketClient() builds a
    /// fresh one registered with the current scheduler.
    static void resetForTesting();

    /// Registers the dispatch step with the scheduler (every frame), paused.
    bool init();
    ~SocketClient() override;

    /// Starts one connect attempt, first tearing down any connection there
    /// is: a fresh response queue, the address (the default one with port
    /// 18888 when `useDefaultAddress`, else the chosen server's) resolved
    /// here, then a connect thread. A failed resolution is a failed attempt
    /// (result 2, no thread). Always true.
    bool initConnect(bool useDefaultAddress);
    /// 0 connecting, 1 connected, 2 failed. Any thread.
    int getConnectResult() const { return connectResult_.load(); }
    /// Connections made since the process started; a poller that sees it
    /// grow by more than one saw a connection close and another open in
    /// between. Any thread.
    int connectionCount() const { return connectionCount_.load(); }
    /// Nothing while the connection is alive; otherwise releases what is
    /// left of it, starts a new attempt and the reconnect watcher.
    void reconnect();
    /// Closes the connection (waiting for its receive thread) and drops the
    /// queue. An attempt still connecting is abandoned and counts as failed.
    void disconnect();
    /// Sends one request. No connection object: dropped, and a reconnect
    /// started once the session has entered the game (unless an attempt is
    /// under way). A dead connection: reconnect, dropped. A request that
    /// starts a reconnect counts as the last request sent. Otherwise the whole frame is written (blocking,
    /// bounded by the send time-out); a write error leaves the connection
    /// dead so that the next request reconnects (at once when the session
    /// keeps the request, see SocketClientHooks::requestDropped). Every
    /// dropped request is offered to that hook. After a good write every
    /// command but 0 puts up the wait overlay for "cmd" + id.
    void sendData(short cmd, const std::string& body);
    void sendData(short cmd) { sendData(cmd, std::string()); }
    /// The per-frame dispatch step (scheduled by init).
    void dispatchResponse(float dt);

    /// The seams filled by the classes above (see SocketClientHooks).
    SocketClientHooks& hooks() { return hooks_; }

    /// There is a connection object (connected or dead).
    bool hasConnection() const;
    /// There is a connection object and its connected flag is set.
    bool isConnected() const;
    /// Frames received and not yet dispatched.
    std::size_t queuedResponses() const { return queue_.size(); }
    /// Applies to connections opened from now on.
    void setSendTimeoutMillis(int millis) { sendTimeoutMillis_.store(millis); }

private:
    struct Link;
    struct Attempt {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    void connectThreadMain(unsigned generation, IPAddress address, std::string host, int port, int sendTimeoutMillis,
                           std::shared_ptr<std::atomic<bool>> done);                // connect thread
    void receiveThreadMain(TCPClientSocket* socket);                                // receive thread
    void signalResponse();                                                          // receive thread
    void closeLink();                                                               // main thread
    void reapAttempts(bool all);                                                    // main thread
    bool writeWhole(TCPClientSocket& socket, short cmd, const std::string& frame);  // main thread
    TCPClientSocket* currentSocket() const;                                         // main thread
    bool keepDropped(short cmd, const std::string& body);                           // main thread

    static SocketClient* instance_;

    SocketClientHooks hooks_;
    ResponseQueue queue_;
    std::atomic<int> connectResult_{kConnecting};
    std::atomic<int> connectionCount_{0};
    std::atomic<int> sendTimeoutMillis_{kDefaultSendTimeoutMillis};
    std::atomic<bool> signalPending_{false};

    // The connection object and the attempt generation, shared with the
    // connect threads. An attempt installs its socket only while its
    // generation is current, so a late or abandoned attempt never leaves a
    // stale socket (or a second receive thread) behind.
    mutable std::mutex linkMutex_;
    std::unique_ptr<Link> link_;
    unsigned generation_ = 0;

    std::vector<Attempt> attempts_;  // main thread
};
