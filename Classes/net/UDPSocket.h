#pragma once
#include "net/IPAddress.h"
#include "net/SocketBase.h"

/// A datagram socket that sends to and receives from any address. Owned by
/// whoever made it.
class UDPSocket : protected SocketBase {
public:
    explicit UDPSocket(bool ipv6 = false);

    /// One datagram to `address`:`port`; returns the bytes sent.
    int SendDatagram(const void* data, int length, IPAddress& address, int port, unsigned flags = 0);
    /// One datagram (blocking); fills in the sender.
    int ReceiveDatagram(void* buffer, int length, IPAddress& from, int& port, unsigned flags = 0);

    using SocketBase::Descriptor;
    using SocketBase::FCntl;
    using SocketBase::GetSockOpt;
    using SocketBase::IsIPv6;
    using SocketBase::SetSockOpt;
};
