#pragma once
#include "net/UDPSocket.h"

/// A datagram socket bound to an address or port. Owned by whoever made it.
class UDPServerSocket : public UDPSocket {
public:
    /// Bound to `address`:`port` (0: a free port).
    UDPServerSocket(IPAddress& address, int port);
    /// Bound to `port` on the wildcard address of the family.
    explicit UDPServerSocket(int port, bool ipv6 = false);

    /// The bound port (host order).
    int LocalPortNumber();
};
