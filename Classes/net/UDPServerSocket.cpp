/*
 * Binds at construction and asks the system for the port, so binding to 0 still yields the real
 * number.
 */
#include "net/UDPServerSocket.h"

UDPServerSocket::UDPServerSocket(IPAddress& address, int port) : UDPSocket(address.IsIPv6())
{
    Bind(address, port);
}

UDPServerSocket::UDPServerSocket(int port, bool ipv6) : UDPSocket(ipv6)
{
    Bind(port);
}

int UDPServerSocket::LocalPortNumber()
{
    IPAddress local;
    int port = 0;
    GetSockName(local, port);
    return port;
}
