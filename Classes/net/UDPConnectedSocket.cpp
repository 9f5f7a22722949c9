/*
 * Exchanges datagrams with one peer fixed by Connect; sending and receiving throw errNotConnected
 * until that has succeeded and again after DisConnect.
 */
#include "net/UDPConnectedSocket.h"

#include <sys/socket.h>

#include <cerrno>

#include "net/SocketErrors.h"
#include "net/SocketException.h"

UDPConnectedSocket::UDPConnectedSocket(bool ipv6) : SocketBase(ipv6, SOCK_DGRAM) {}

void UDPConnectedSocket::Connect(IPAddress& address, int port)
{
    SocketBase::Connect(address, port);
    // Reached only if the base call did not throw, so a failed first attempt leaves the socket
    // unconnected.
    connected_ = true;
}

int UDPConnectedSocket::SendDatagram(const void* data, int length, unsigned flags)
{
    if (!connected_) throw SocketException(SocketException::errNotConnected);
    ssize_t n = ::send(descriptor_, data, static_cast<std::size_t>(length), static_cast<int>(flags) | MSG_NOSIGNAL);
    if (n < 0) throwSocketError(SocketCall::Send, errno);
    return static_cast<int>(n);
}

int UDPConnectedSocket::ReceiveDatagram(void* buffer, int length, unsigned flags)
{
    if (!connected_) throw SocketException(SocketException::errNotConnected);
    ssize_t n = ::recv(descriptor_, buffer, static_cast<std::size_t>(length), static_cast<int>(flags));
    if (n < 0) throwSocketError(SocketCall::Receive, errno);
    // Zero is returned as it is: it stands for an empty datagram, not for a closed peer as on a
    // stream.
    return static_cast<int>(n);
}
