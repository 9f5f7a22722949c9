#pragma once
#include "net/TCPSocket.h"

/// A stream socket connected to a server at construction. Owned by whoever
/// made it (the game connection holds its one connection this way).
class TCPClientSocket : public TCPSocket {
public:
    /// Connects (blocking, no time-out of its own beyond the system's) to
    /// `address`:`port` in the address's family. Throws SocketException;
    /// a half-built socket is closed.
    TCPClientSocket(IPAddress& address, int port);
};
