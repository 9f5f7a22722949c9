#pragma once
// A blocking test client of the game protocol over a plain socket, for
// byte streams the real client never sends (garbage, cut frames, floods)
// and for clients that vanish. Every wait is bounded.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>

#include "net/FrameCutter.h"
#include "net/FrameWriter.h"

namespace devserver::test {

/// One connection to 127.0.0.1:port. Plain value owned by the test.
class RawClient {
public:
    using Millis = std::chrono::milliseconds;

    explicit RawClient(int port)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) close();
        int one = 1;
        if (fd_ >= 0) ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~RawClient() { close(); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return fd_ >= 0; }

    bool send(const std::string& bytes)
    {
        std::size_t sent = 0;
        while (fd_ >= 0 && sent < bytes.size()) {
            ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return fd_ >= 0;
    }
    bool sendFrame(short command, const std::string& body = std::string())
    {
        return send(FrameWriter::encode(command, body).value_or(std::string()));
    }

    /// The next whole frame, or nothing when none came within `bound` or the
    /// stream ended.
    std::optional<WireFrame> readFrame(Millis bound = Millis(20000))
    {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        for (;;) {
            WireFrame frame;
            if (cutter_.next(frame) == FrameCutter::Result::Ready) return frame;
            if (!readSome(deadline)) return std::nullopt;
        }
    }
    /// Waits for the frame `command`, skipping others (pushes).
    std::optional<WireFrame> readUntil(short command, Millis bound = Millis(20000))
    {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        for (;;) {
            auto left = std::chrono::duration_cast<Millis>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            std::optional<WireFrame> frame = readFrame(left);
            if (!frame || frame->command == command) return frame;
        }
    }
    /// Whether the server closed the connection within `bound` (what was
    /// still on its way is read and dropped).
    bool waitClosed(Millis bound = Millis(20000))
    {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (readSome(deadline)) {
        }
        return ended_;
    }

    /// Closes as a client that vanishes does: at once, with a reset, whatever
    /// was on its way.
    void vanish()
    {
        if (fd_ < 0) return;
        linger off{1, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &off, sizeof off);
        close();
    }
    void close()
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    // False when nothing came before the deadline or the stream ended.
    bool readSome(std::chrono::steady_clock::time_point deadline)
    {
        if (fd_ < 0 || ended_) return false;
        auto left = std::chrono::duration_cast<Millis>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
        char buffer[65536];
        ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) {
            ended_ = true;
            return false;
        }
        cutter_.append(std::string_view(buffer, static_cast<std::size_t>(n)));
        return true;
    }

    int fd_ = -1;
    bool ended_ = false;
    FrameCutter cutter_;
};

}  // namespace devserver::test
