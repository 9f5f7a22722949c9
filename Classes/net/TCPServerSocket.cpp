/*
 * Binds and listens during construction, then turns each accepted descriptor into a connected
 * TCPSocket owned by the caller.
 */
#include "net/TCPServerSocket.h"

#include <sys/socket.h>

TCPServerSocket::TCPServerSocket(IPAddress& address, int port, int backlog) : TCPSocket(address.IsIPv6())
{
    int reuse = 1;
    // Must precede Bind, or a restart could fail while old connections linger on the port.
    SetSockOpt(SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    Bind(address, port);
    startListening(backlog);
}

TCPServerSocket::TCPServerSocket(int port, int backlog) : TCPSocket(false)
{
    int reuse = 1;
    SetSockOpt(SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    Bind(port);
    startListening(backlog);
}

void TCPServerSocket::startListening(int backlog)
{
    // Runs after Bind, so a requested port 0 is already replaced by the assigned one.
    SetLocal();
    Listen(backlog);
}

std::unique_ptr<TCPSocket> TCPServerSocket::AcceptClient()
{
    IPAddress peer;
    int peerPort = 0;
    int descriptor = protAccept(peer, peerPort);
    std::unique_ptr<TCPSocket> client(new TCPSocket(descriptor));
    client->SetLocal();
    client->SetConnected();
    return client;
}
