#pragma once
#include <memory>

#include "net/TCPSocket.h"

/// A listening stream socket. Owned by whoever made it; AcceptClient hands
/// each accepted connection over to the caller.
class TCPServerSocket : public TCPSocket {
public:
    /// Listens on `address`:`port` (0: a free port).
    TCPServerSocket(IPAddress& address, int port, int backlog = 5);
    /// Listens on the IPv4 wildcard address.
    explicit TCPServerSocket(int port, int backlog = 5);

    /// Blocks until a client connects.
    std::unique_ptr<TCPSocket> AcceptClient();

private:
    void startListening(int backlog);
};
