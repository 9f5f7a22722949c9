#pragma once
#include <netinet/in.h>
#include <sys/socket.h>

class IPAddress;

/// Storage for one IPv4 or IPv6 socket address (28 bytes), read in the
/// form its family says. Plain value. Ports are given in host order and
/// kept in network order.
class SocketAddress {
public:
    SocketAddress() { SetFamily(AF_INET); }

    /// Sets the family and the wildcard address.
    void SetFamily(int family);
    int GetFamily() const { return storage_.generic.sa_family; }
    void SetAddress(const IPAddress& address);
    void GetAddress(IPAddress& address) const;
    void SetPort(int port);
    int GetPort() const;
    /// 16 for IPv4, 28 for IPv6.
    socklen_t Size() const;

    sockaddr* Generic() { return &storage_.generic; }
    const sockaddr* Generic() const { return &storage_.generic; }
    socklen_t Capacity() const { return sizeof storage_; }

private:
    union {
        sockaddr generic;
        sockaddr_in v4;
        sockaddr_in6 v6;
    } storage_{};
};
