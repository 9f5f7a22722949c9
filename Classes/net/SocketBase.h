#pragma once
#include <sys/socket.h>

class IPAddress;

/// One operating-system socket. Owned by the object that made it; the
/// destructor closes the descriptor. Every failing call throws
/// SocketException with the code its error number maps to.
class SocketBase {
public:
    SocketBase(const SocketBase&) = delete;
    SocketBase& operator=(const SocketBase&) = delete;
    virtual ~SocketBase();

    int GetSockOpt(int level, int name, void* value, socklen_t* length);
    void SetSockOpt(int level, int name, const void* value, socklen_t length);
    int FCntl(int command, long argument);
    int Descriptor() const { return descriptor_; }
    bool IsIPv6() const { return ipv6_; }

protected:
    /// A new descriptor for IPv6 or IPv4 of `type` (SOCK_STREAM, SOCK_DGRAM).
    SocketBase(bool ipv6, int type);
    /// Wraps an accepted descriptor; a negative one is code 10.
    explicit SocketBase(int descriptor);

    /// One blocking connect, no time-out of its own.
    void Connect(IPAddress& address, int port);
    void Bind(IPAddress& address, int port);
    /// Binds the wildcard address of the socket's family.
    void Bind(int port);
    void Listen(int backlog);
    /// Accepts one connection; returns its descriptor and fills in the peer.
    int protAccept(IPAddress& remote, int& port);
    int RecvFrom(void* buffer, int length, unsigned flags, IPAddress& from, int& port);
    int SendTo(const void* data, int length, unsigned flags, IPAddress& to, int port);
    void GetSockName(IPAddress& address, int& port);
    void GetPeerName(IPAddress& address, int& port);
    /// shutdown(2) of both directions; a socket whose peer is gone is fine.
    void ShutdownBoth();

    int descriptor_ = -1;
    bool ipv6_ = false;
};
