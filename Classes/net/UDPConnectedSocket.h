#pragma once
#include "net/IPAddress.h"
#include "net/SocketBase.h"

/// A datagram socket with a fixed peer. Owned by whoever made it.
class UDPConnectedSocket : protected SocketBase {
public:
    explicit UDPConnectedSocket(bool ipv6 = false);

    void Connect(IPAddress& address, int port);
    /// Clears the connected flag only; the system's peer stays set.
    void DisConnect() { connected_ = false; }
    bool IsConnected() const { return connected_; }
    /// Code 28 when not connected.
    int SendDatagram(const void* data, int length, unsigned flags = 0);
    int ReceiveDatagram(void* buffer, int length, unsigned flags = 0);

    using SocketBase::Descriptor;
    using SocketBase::FCntl;
    using SocketBase::GetSockOpt;
    using SocketBase::IsIPv6;
    using SocketBase::SetSockOpt;

private:
    bool connected_ = false;
};
