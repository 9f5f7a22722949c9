#pragma once
#include <array>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameService.h"
#include "Session.h"
#include "net/FrameCutter.h"
#include "net/WireLimits.h"

namespace devserver {

/// One client connection of the game protocol: cuts the requests out of
/// its byte stream, hands each to the game rules and writes the frames they
/// return. Whatever the client sends or does, only this connection suffers:
/// a malformed frame, a read or write error, or an idle client closes it;
/// its buffers are bounded (one frame of the largest size being cut, and
/// answers up to that size waiting to be written: past that it stops
/// reading until the client reads). Shared-owned by the server and its own
/// pending operations; every function runs on the server's network thread.
class GameConnection : public std::enable_shared_from_this<GameConnection> {
public:
    using Closed = std::function<void(int id)>;
    /// Answers waiting to be written beyond which the connection stops
    /// reading requests.
    static constexpr std::size_t kMaxPendingBytes = WireLimits::kMaxFrameLength;

    /// `idleTimeout` 0 means never; `onClosed` runs once, when it closes.
    GameConnection(asio::ip::tcp::socket socket, int id, GameService& service, std::chrono::seconds idleTimeout,
                   Closed onClosed);

    void start();  // network thread
    void close();  // network thread
    /// Writes frames that no request of this connection asked for (another
    /// player's chat line); nothing once closed.
    void push(std::vector<WireFrame> frames);  // network thread
    const Session& session() const { return session_; }

private:
    void readSome();                                                  // network thread
    void onRead(const std::error_code& error, std::size_t bytes);     // network thread
    void queue(std::vector<WireFrame> frames);                        // network thread
    void writeNext();                                                 // network thread
    void onWritten(const std::error_code& error, std::size_t bytes);  // network thread
    void armIdleTimer();                                              // network thread

    asio::ip::tcp::socket socket_;
    asio::steady_timer idleTimer_;
    std::chrono::seconds idleTimeout_;
    GameService& service_;
    Closed onClosed_;
    Session session_;
    FrameCutter cutter_;
    std::array<char, WireLimits::kReadChunk> buffer_{};
    std::deque<std::string> outbox_;
    std::size_t pendingBytes_ = 0;
    bool reading_ = false;
    bool writing_ = false;
    bool closed_ = false;
};

}  // namespace devserver
