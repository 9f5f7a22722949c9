/*
 * Moves bytes, integers and delimited text over a connected stream. Everything passes through
 * SendData and RecvData, which check the connected flag and turn system errors into exceptions, so
 * the helpers above them need no checks of their own. Derived and accepting code must call
 * SetLocal and SetConnected before the address getters or transfers work.
 */
#include "net/TCPSocket.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "net/SocketErrors.h"
#include "net/SocketException.h"

TCPSocket::TCPSocket(bool ipv6) : SocketBase(ipv6, SOCK_STREAM) {}

TCPSocket::TCPSocket(int descriptor) : SocketBase(descriptor) {}

int TCPSocket::SendData(const void* data, int length, unsigned flags)
{
    if (!connected_.load()) throw SocketException(SocketException::errNotConnected);
    ssize_t n = ::send(descriptor_, data, static_cast<std::size_t>(length), static_cast<int>(flags) | MSG_NOSIGNAL);
    if (n < 0) throwSocketError(SocketCall::Send, errno);
    return static_cast<int>(n);
}

int TCPSocket::RecvData(void* buffer, int length, unsigned flags)
{
    if (!connected_.load()) throw SocketException(SocketException::errNotConnected);
    ssize_t n = ::recv(descriptor_, buffer, static_cast<std::size_t>(length), static_cast<int>(flags));
    if (n < 0) throwSocketError(SocketCall::Receive, errno);
    // Zero means the peer closed the stream. Throwing keeps the receive loops from spinning, but
    // `length` must be at least 1, as an empty request returns 0 too.
    if (n == 0) throw SocketException(SocketException::errNotConnected);
    return static_cast<int>(n);
}

void TCPSocket::sendWhole(const void* data, int length)
{
    // A partial send is not resumed: if 2 of 4 bytes are accepted this throws, with those 2
    // already in the stream.
    if (SendData(data, length) != length) throw SocketException(SocketException::errUnknown);
}

void TCPSocket::receiveWhole(void* buffer, int length)
{
    auto* at = static_cast<char*>(buffer);
    // A value may arrive in pieces: for 4 bytes, a first read of 1 is followed by a request for
    // the other 3 at offset 1.
    for (int got = 0; got < length;) got += RecvData(at + got, length - got);
}

void TCPSocket::SendBinary16Bits(std::uint16_t value)
{
    std::uint16_t wire = htons(value);
    sendWhole(&wire, sizeof wire);
}

void TCPSocket::SendBinary32Bits(std::uint32_t value)
{
    std::uint32_t wire = htonl(value);
    sendWhole(&wire, sizeof wire);
}

void TCPSocket::SendASCII(const char* text, char end)
{
    // The search includes the terminator, so the default `end` finds it and "ab" goes out as 3
    // bytes. Without a match only the characters are sent, with no terminator.
    const char* stop = static_cast<const char*>(std::memchr(text, end, std::strlen(text) + 1));
    int length = stop ? static_cast<int>(stop - text) + 1 : static_cast<int>(std::strlen(text));
    for (int sent = 0; sent < length;) sent += SendData(text + sent, length - sent);
}

std::uint16_t TCPSocket::RecvBinary16Bits()
{
    std::uint16_t wire = 0;
    receiveWhole(&wire, sizeof wire);
    return ntohs(wire);
}

std::uint32_t TCPSocket::RecvBinary32Bits()
{
    std::uint32_t wire = 0;
    receiveWhole(&wire, sizeof wire);
    return ntohl(wire);
}

std::string TCPSocket::RecvASCII(char end)
{
    std::string text;
    char c = 0;
    do {
        // Reading single bytes leaves whatever follows `end` in the stream for the next call.
        RecvData(&c, 1);
        text.push_back(c);
    } while (c != end);
    return text;
}

IPAddress& TCPSocket::LocalIPAddress()
{
    if (!localKnown_) throw SocketException(SocketException::errNotBound);
    return localAddress_;
}

int TCPSocket::LocalPortNumber()
{
    if (!localKnown_) throw SocketException(SocketException::errNotBound);
    return localPort_;
}

IPAddress& TCPSocket::RemoteIPAddress()
{
    if (!connected_.load()) throw SocketException(SocketException::errNotConnected);
    return remoteAddress_;
}

int TCPSocket::RemotePortNumber()
{
    if (!connected_.load()) throw SocketException(SocketException::errNotConnected);
    return remotePort_;
}

void TCPSocket::SetLocal()
{
    GetSockName(localAddress_, localPort_);
    localKnown_ = true;
}

void TCPSocket::SetConnected()
{
    GetPeerName(remoteAddress_, remotePort_);
    // Set last, so a thread that sees the flag also sees the peer address and port filled in.
    connected_.store(true);
}
