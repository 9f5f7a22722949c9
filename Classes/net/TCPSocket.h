#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "net/IPAddress.h"
#include "net/SocketBase.h"

/// A connected stream socket, made by TCPClientSocket (connect) or
/// TCPServerSocket::AcceptClient. Owned by whoever made it. One thread may
/// receive while another sends; the connected flag is atomic for that.
/// SIGPIPE is never raised: a send on a closed connection throws instead.
class TCPSocket : protected SocketBase {
public:
    /// One send call; returns the bytes the system accepted (possibly fewer
    /// than `length`, e.g. when a send time-out hits after partial progress).
    /// Code 28 when not connected.
    int SendData(const void* data, int length, unsigned flags = 0);
    /// One receive call; returns at least 1 byte. End of stream and a
    /// socket that is not connected are code 28.
    int RecvData(void* buffer, int length, unsigned flags = 0);

    /// In network byte order; a short send is code 35.
    void SendBinary16Bits(std::uint16_t value);
    void SendBinary32Bits(std::uint32_t value);
    /// The text up to and including the first `end` character.
    void SendASCII(const char* text, char end = '\0');
    /// Read until complete; returned in host order.
    std::uint16_t RecvBinary16Bits();
    std::uint32_t RecvBinary32Bits();
    /// One byte at a time up to and including `end`.
    std::string RecvASCII(char end = '\0');

    /// Code 33 until the local address is known.
    IPAddress& LocalIPAddress();
    int LocalPortNumber();
    /// Code 28 when not connected.
    IPAddress& RemoteIPAddress();
    int RemotePortNumber();

    bool IsConnected() const { return connected_.load(); }
    /// Marks the connection dead (its owner found it unusable).
    void ClearConnected() { connected_.store(false); }
    /// Shuts both directions down, which makes a blocked receive return.
    void Shutdown() { ShutdownBoth(); }

    using SocketBase::Descriptor;
    using SocketBase::FCntl;
    using SocketBase::GetSockOpt;
    using SocketBase::IsIPv6;
    using SocketBase::SetSockOpt;

protected:
    explicit TCPSocket(bool ipv6);
    /// An accepted connection.
    explicit TCPSocket(int descriptor);

    /// Reads the local address and port from the system.
    void SetLocal();
    /// Reads the peer's address and port and sets the connected flag.
    void SetConnected();

    friend class TCPServerSocket;

private:
    void sendWhole(const void* data, int length);
    void receiveWhole(void* buffer, int length);

    std::atomic<bool> connected_{false};
    bool localKnown_ = false;
    IPAddress localAddress_;
    IPAddress remoteAddress_;
    int localPort_ = 0;
    int remotePort_ = 0;
};
