/*
 * Fills and reads one union of IPv4 and IPv6 address layouts, where the stored family picks the
 * member used. A family other than AF_INET6 goes through the IPv4 layout. SetFamily wipes the
 * whole storage, so a port must be set after it, while SetAddress carries the port across.
 */
#include "net/SocketAddress.h"

#include <arpa/inet.h>

#include <cstdint>
#include <cstring>

#include "net/IPAddress.h"

void SocketAddress::SetFamily(int family)
{
    // Also clears the port and any IPv6 flow information or scope id left from earlier use.
    std::memset(&storage_, 0, sizeof storage_);
    if (family == AF_INET6) {
        storage_.v6.sin6_family = AF_INET6;
        storage_.v6.sin6_addr = in6addr_any;
    } else {
        storage_.v4.sin_family = static_cast<sa_family_t>(family);
        storage_.v4.sin_addr.s_addr = htonl(INADDR_ANY);
    }
}

void SocketAddress::SetAddress(const IPAddress& address)
{
    // Read before SetFamily zeroes the storage; otherwise a port of 8080 set earlier would come
    // back as 0.
    int port = GetPort();
    SetFamily(address.GetAddressFamily());
    if (address.IsIPv6()) {
        std::memcpy(&storage_.v6.sin6_addr, address.GetAddressBytes(), 16);
    } else {
        std::memcpy(&storage_.v4.sin_addr, address.GetAddressBytes(), 4);
    }
    SetPort(port);
}

void SocketAddress::GetAddress(IPAddress& address) const
{
    if (GetFamily() == AF_INET6) {
        address = storage_.v6.sin6_addr;
    } else {
        address = storage_.v4.sin_addr;
    }
}

void SocketAddress::SetPort(int port)
{
    auto networkPort = htons(static_cast<std::uint16_t>(port));
    if (GetFamily() == AF_INET6) {
        storage_.v6.sin6_port = networkPort;
    } else {
        storage_.v4.sin_port = networkPort;
    }
}

int SocketAddress::GetPort() const
{
    return ntohs(GetFamily() == AF_INET6 ? storage_.v6.sin6_port : storage_.v4.sin_port);
}

socklen_t SocketAddress::Size() const
{
    return GetFamily() == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
}
