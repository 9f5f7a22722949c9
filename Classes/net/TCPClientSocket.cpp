/*
 * Connects during construction, then records both endpoints before the object counts as connected.
 */
#include "net/TCPClientSocket.h"

TCPClientSocket::TCPClientSocket(IPAddress& address, int port) : TCPSocket(address.IsIPv6())
{
    Connect(address, port);
    SetLocal();
    SetConnected();
}
