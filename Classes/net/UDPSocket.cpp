/*
 * Passes each datagram to the base class with its address, keeping no peer between calls, so one
 * socket can serve many.
 */
#include "net/UDPSocket.h"

#include <sys/socket.h>

UDPSocket::UDPSocket(bool ipv6) : SocketBase(ipv6, SOCK_DGRAM) {}

int UDPSocket::SendDatagram(const void* data, int length, IPAddress& address, int port, unsigned flags)
{
    return SendTo(data, length, flags, address, port);
}

int UDPSocket::ReceiveDatagram(void* buffer, int length, IPAddress& from, int& port, unsigned flags)
{
    return RecvFrom(buffer, length, flags, from, port);
}
