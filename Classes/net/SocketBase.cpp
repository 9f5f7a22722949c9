/*
 * Puts the operating system's socket calls behind one owned descriptor and turns their failures
 * into exceptions. A constructor either creates the descriptor or takes one over, and the
 * destructor closes it. Addresses pass through a SocketAddress on the stack: outgoing calls fill
 * it from an IPAddress and a port, incoming ones let the kernel fill it and then unpack it. Errors
 * are thrown before any unpacking, so a failed call leaves the caller's address and port
 * unchanged.
 */
#include "net/SocketBase.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "net/IPAddress.h"
#include "net/SocketAddress.h"
#include "net/SocketErrors.h"
#include "net/SocketException.h"

SocketBase::SocketBase(bool ipv6, int type) : ipv6_(ipv6)
{
    // SOCK_CLOEXEC is set in the same call, so no other thread can start a program that inherits
    // the descriptor in between.
    descriptor_ = ::socket(ipv6 ? AF_INET6 : AF_INET, type | SOCK_CLOEXEC, 0);
    if (descriptor_ < 0) throwSocketError(SocketCall::Create, errno);
}

SocketBase::SocketBase(int descriptor) : descriptor_(descriptor)
{
    // Throwing from a constructor skips this class's destructor, so close is not called on the bad
    // value.
    if (descriptor < 0) throw SocketException(SocketException::errBadDescriptor);
    sockaddr_storage local{};
    socklen_t size = sizeof local;
    // The family comes from the socket itself, as the caller passes only a number. If the query
    // fails, ipv6_ keeps its default of false.
    if (::getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &size) == 0) {
        ipv6_ = local.ss_family == AF_INET6;
    }
}

SocketBase::~SocketBase()
{
    if (descriptor_ >= 0) ::close(descriptor_);
}

void SocketBase::Connect(IPAddress& address, int port)
{
    SocketAddress target;
    target.SetAddress(address);
    target.SetPort(port);
    if (::connect(descriptor_, target.Generic(), target.Size()) != 0) throwSocketError(SocketCall::Connect, errno);
}

void SocketBase::Bind(IPAddress& address, int port)
{
    SocketAddress local;
    local.SetAddress(address);
    local.SetPort(port);
    if (::bind(descriptor_, local.Generic(), local.Size()) != 0) throwSocketError(SocketCall::Bind, errno);
}

void SocketBase::Bind(int port)
{
    SocketAddress local;
    // The family must match the one the socket was created with; SetFamily also supplies the
    // wildcard address.
    local.SetFamily(ipv6_ ? AF_INET6 : AF_INET);
    local.SetPort(port);
    if (::bind(descriptor_, local.Generic(), local.Size()) != 0) throwSocketError(SocketCall::Bind, errno);
}

void SocketBase::Listen(int backlog)
{
    if (::listen(descriptor_, backlog) != 0) throwSocketError(SocketCall::Listen, errno);
}

int SocketBase::protAccept(IPAddress& remote, int& port)
{
    SocketAddress peer;
    // Size goes in as the room available and comes back as the length written. Capacity covers the
    // larger IPv6 form, whereas Size() of a fresh IPv4 address would cut an IPv6 peer short.
    socklen_t size = peer.Capacity();
    int accepted = ::accept4(descriptor_, peer.Generic(), &size, SOCK_CLOEXEC);
    if (accepted < 0) throwSocketError(SocketCall::Accept, errno);
    peer.GetAddress(remote);
    port = peer.GetPort();
    // The caller takes over this descriptor and has to close it or wrap it; nothing here keeps it.
    return accepted;
}

int SocketBase::RecvFrom(void* buffer, int length, unsigned flags, IPAddress& from, int& port)
{
    SocketAddress peer;
    socklen_t size = peer.Capacity();
    ssize_t n = ::recvfrom(descriptor_, buffer, static_cast<std::size_t>(length), static_cast<int>(flags),
                           peer.Generic(), &size);
    // Zero is not an error: it is an empty datagram or, on a stream, the peer's end of sending.
    if (n < 0) throwSocketError(SocketCall::Receive, errno);
    peer.GetAddress(from);
    port = peer.GetPort();
    return static_cast<int>(n);
}

int SocketBase::SendTo(const void* data, int length, unsigned flags, IPAddress& to, int port)
{
    SocketAddress target;
    target.SetAddress(to);
    target.SetPort(port);
    // Without MSG_NOSIGNAL, sending on a broken stream would raise SIGPIPE, which by default ends
    // the process, rather than return an error. The count returned can be less than length on a
    // stream.
    ssize_t n = ::sendto(descriptor_, data, static_cast<std::size_t>(length), static_cast<int>(flags) | MSG_NOSIGNAL,
                         target.Generic(), target.Size());
    if (n < 0) throwSocketError(SocketCall::Send, errno);
    return static_cast<int>(n);
}

void SocketBase::GetSockName(IPAddress& address, int& port)
{
    SocketAddress local;
    socklen_t size = local.Capacity();
    if (::getsockname(descriptor_, local.Generic(), &size) != 0) throwSocketError(SocketCall::Name, errno);
    local.GetAddress(address);
    port = local.GetPort();
}

void SocketBase::GetPeerName(IPAddress& address, int& port)
{
    SocketAddress peer;
    socklen_t size = peer.Capacity();
    if (::getpeername(descriptor_, peer.Generic(), &size) != 0) throwSocketError(SocketCall::Name, errno);
    peer.GetAddress(address);
    port = peer.GetPort();
}

int SocketBase::GetSockOpt(int level, int name, void* value, socklen_t* length)
{
    int result = ::getsockopt(descriptor_, level, name, value, length);
    if (result != 0) throwSocketError(SocketCall::Option, errno);
    // Always 0 here, since failures have thrown; the option itself is in value and length.
    return result;
}

void SocketBase::SetSockOpt(int level, int name, const void* value, socklen_t length)
{
    if (::setsockopt(descriptor_, level, name, value, length) != 0) throwSocketError(SocketCall::Option, errno);
}

int SocketBase::FCntl(int command, long argument)
{
    int result = ::fcntl(descriptor_, command, argument);
    // Only negative results are errors, because commands such as F_GETFL return their answer as
    // the result.
    if (result < 0) throwSocketError(SocketCall::Control, errno);
    return result;
}

void SocketBase::ShutdownBoth()
{
    if (::shutdown(descriptor_, SHUT_RDWR) != 0 && errno != ENOTCONN) throwSocketError(SocketCall::Shutdown, errno);
}
