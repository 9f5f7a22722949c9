/*
 * Provides loopback TCP ports on which a client's connection attempt fails, either at once or by
 * hanging. Both classes get a kernel-chosen port from boundSocket and keep the socket open until
 * destruction, which keeps the port taken. They differ in what follows: one never listens, the
 * other listens and fills its own queue.
 */
#include "support/LoopbackPorts.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace eng::test {

namespace {

// The address leaves the port at 0, so the kernel picks a free one and getsockname reads it back.
// The caller owns the returned descriptor.
int boundSocket(int& port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

RefusingPort::RefusingPort()
{
    fd_ = boundSocket(port_);
}

RefusingPort::~RefusingPort()
{
    ::close(fd_);
}

SilentPort::SilentPort()
{
    listener_ = boundSocket(port_);
    if (::listen(listener_, 0) != 0) throw std::runtime_error("listen failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port_));
    // Never accepted: these fill the accept queue, after which the kernel
    // drops new connection attempts instead of answering them.
    for (int& fd : fillers_) {
        // Non-blocking, since a connect that the full queue leaves unanswered would otherwise
        // stall the constructor.
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        (void)::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    // Wait (bounded) for the handshakes the queue still takes to complete.
    for (int fd : fillers_) {
        // A socket turns writable when its handshake completes. Those left hanging cost 100 ms
        // each, so at most about 400 ms for the four.
        pollfd p{fd, POLLOUT, 0};
        (void)::poll(&p, 1, 100);
    }
}

SilentPort::~SilentPort()
{
    for (int fd : fillers_) {
        if (fd >= 0) ::close(fd);
    }
    ::close(listener_);
}

}  // namespace eng::test
