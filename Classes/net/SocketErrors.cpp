/*
 * Turns the errno of a failed socket call into the SocketException that the socket classes throw.
 * throwSocketError picks one table by the kind of call that failed, looks the number up there and
 * throws the resulting code. The tables are separate because the same errno means different things
 * to different calls: EINVAL is an invalid protocol for Create, an invalid argument for Send and
 * an already bound socket for Bind. A number without a case becomes errUnknown, and only then does
 * the exception carry the raw errno.
 */
#include "net/SocketErrors.h"

#include <cerrno>

#include "net/SocketException.h"

namespace {

using E = SocketException;

// The two descriptor limits differ here: the process limit (EMFILE) gives errNoDescriptors, the
// system-wide one (ENFILE) gives errKernelMemory. acceptCode maps both to errNoDescriptors.
E::ErrorCodes createCode(int error)
{
    switch (error) {
        case ENFILE:
            return E::errKernelMemory;
        case EACCES:
            return E::errPermissionDenied;
        case EINVAL:
            return E::errInvalidProtocol;
        case ENOMEM:
        case ENOBUFS:
            return E::errMemory;
        case EPROTONOSUPPORT:
        case EAFNOSUPPORT:
            return E::errNoProtocolSupport;
        case EMFILE:
            return E::errNoDescriptors;
        default:
            return E::errUnknown;
    }
}

E::ErrorCodes connectCode(int error)
{
    switch (error) {
        case EBADF:
        case ENOTSOCK:
            return E::errBadDescriptor;
        case EFAULT:
            return E::errIllegalPointer;
        case EISCONN:
            return E::errAlreadyConnected;
        case ECONNREFUSED:
            return E::errConnectionRefused;
        case ETIMEDOUT:
            return E::errConnectionTimedOut;
        case ENETUNREACH:
            return E::errNetUnreachable;
        case EHOSTUNREACH:
            return E::errHostUnreachable;
        case EADDRINUSE:
            return E::errAddressInUse;
        // On a non-blocking descriptor this means the attempt has just started, and EALREADY that
        // an earlier one is still pending; neither says that the connection failed.
        case EINPROGRESS:
            return E::errOpInProgress;
        case EALREADY:
            return E::errAlreadyConnecting;
        // The address belongs to another family than the socket. For Create the same errno gives
        // errNoProtocolSupport, as there is no address yet.
        case EAFNOSUPPORT:
            return E::errIncorrectAddrFamily;
        case EACCES:
        case EPERM:
            return E::errBroadcastNotEnabled;
        default:
            return E::errUnknown;
    }
}

E::ErrorCodes sendCode(int error)
{
    switch (error) {
        case EINVAL:
            return E::errInvalidArgument;
        // A blocking socket reports this too, when its send time-out runs out before any byte was
        // accepted.
        case EAGAIN:
            return E::errWouldBlock;
        case EINTR:
            return E::errInterrupted;
        case EBADF:
        case ENOTSOCK:
            return E::errBadDescriptor;
        case ENOMEM:
        case ENOBUFS:
            return E::errKernelMemory;
        case EFAULT:
            return E::errIllegalPointer;
        case EMSGSIZE:
            return E::errMessageTooBig;
        // Arrives as a plain errno because TCPSocket and UDPConnectedSocket send with
        // MSG_NOSIGNAL; otherwise SIGPIPE would be raised first.
        case EPIPE:
        case ECONNREFUSED:
            return E::errNotConnected;
        case EHOSTUNREACH:
            return E::errHostUnreachable;
        case EACCES:
            return E::errBroadcastNotEnabled;
        default:
            return E::errUnknown;
    }
}

// Covers failed calls only. A peer that closes in an orderly way makes recv return 0 without an
// errno, which TCPSocket::RecvData handles itself.
E::ErrorCodes receiveCode(int error)
{
    switch (error) {
        case EBADF:
        case ENOTSOCK:
            return E::errBadDescriptor;
        case EAGAIN:
            return E::errWouldBlock;
        case EINTR:
            return E::errInterrupted;
        case EFAULT:
            return E::errIllegalPointer;
        case EINVAL:
            return E::errInvalidArgument;
        case ENOTCONN:
        case ECONNREFUSED:
            return E::errNotConnected;
        default:
            return E::errUnknown;
    }
}

E::ErrorCodes bindCode(int error)
{
    switch (error) {
        case EBADF:
        case ENOTSOCK:
            return E::errBadDescriptor;
        case EFAULT:
            return E::errIllegalPointer;
        case EADDRINUSE:
            return E::errAddressInUse;
        // The system gives EINVAL when the socket already has an address, hence not
        // errInvalidArgument as in the send and receive tables.
        case EINVAL:
            return E::errAlreadyBound;
        // Typically a port reserved for privileged processes, so it has a code apart from the
        // errPermissionDenied of createCode.
        case EACCES:
            return E::errPortPermissionDenied;
        case EAFNOSUPPORT:
            return E::errIncorrectAddrFamily;
        default:
            return E::errUnknown;
    }
}

E::ErrorCodes listenCode(int error)
{
    switch (error) {
        case EBADF:
        case ENOTSOCK:
            return E::errBadDescriptor;
        case EADDRINUSE:
            return E::errAddressInUse;
        case EOPNOTSUPP:
            return E::errListenNotSupported;
        default:
            return E::errUnknown;
    }
}

E::ErrorCodes acceptCode(int error)
{
    switch (error) {
        case EBADF:
        case ENOTSOCK:
            return E::errBadDescriptor;
        case EFAULT:
            return E::errIllegalPointer;
        case EOPNOTSUPP:
            return E::errAcceptNotSupported;
        // For a non-blocking listener this means that no client is waiting, so it is kept apart
        // from the errWouldBlock of sending and receiving.
        case EAGAIN:
            return E::errNoPendingConnections;
        case EPERM:
            return E::errFirewall;
        case EINTR:
            return E::errInterrupted;
        case EINVAL:
            return E::errInvalidArgument;
        case ENOMEM:
        case ENOBUFS:
            return E::errKernelMemory;
        case EMFILE:
        case ENFILE:
            return E::errNoDescriptors;
        default:
            return E::errUnknown;
    }
}

E::ErrorCodes nameCode(int error)
{
    switch (error) {
        case EBADF:
        case ENOTSOCK:
            return E::errBadDescriptor;
        case EFAULT:
            return E::errIllegalPointer;
        // Comes from asking for the peer of an unconnected socket; the query for the local address
        // does not need a connection.
        case ENOTCONN:
            return E::errNotConnected;
        case ENOBUFS:
            return E::errKernelMemory;
        default:
            return E::errUnknown;
    }
}

E::ErrorCodes optionCode(int error)
{
    switch (error) {
        case EBADF:
        case ENOTSOCK:
            return E::errBadDescriptor;
        case EFAULT:
            return E::errIllegalPointer;
        case ENOPROTOOPT:
            return E::errOptionNotSupported;
        case EINVAL:
            return E::errInvalidArgument;
        default:
            return E::errUnknown;
    }
}

// Serves both Control and Shutdown; ENOTCONN is the answer to shutting down a socket without a
// peer.
E::ErrorCodes controlCode(int error)
{
    switch (error) {
        case EBADF:
            return E::errBadDescriptor;
        case EINVAL:
            return E::errInvalidArgument;
        case EFAULT:
            return E::errIllegalPointer;
        case ENOTCONN:
            return E::errNotConnected;
        default:
            return E::errUnknown;
    }
}

}  // namespace

// Pass errno straight from the failed call, since any library call in between may overwrite it.
void throwSocketError(SocketCall call, int error)
{
    // Stays in force if `call` holds a value outside the enum, as the switch has no default.
    E::ErrorCodes code = E::errUnknown;
    switch (call) {
        case SocketCall::Create:
            code = createCode(error);
            break;
        case SocketCall::Connect:
            code = connectCode(error);
            break;
        case SocketCall::Send:
            code = sendCode(error);
            break;
        case SocketCall::Receive:
            code = receiveCode(error);
            break;
        case SocketCall::Bind:
            code = bindCode(error);
            break;
        case SocketCall::Listen:
            code = listenCode(error);
            break;
        case SocketCall::Accept:
            code = acceptCode(error);
            break;
        case SocketCall::Name:
            code = nameCode(error);
            break;
        case SocketCall::Option:
            code = optionCode(error);
            break;
        case SocketCall::Control:
        case SocketCall::Shutdown:
            code = controlCode(error);
            break;
    }
    // The number is kept only where the code says nothing: EPIPE on Send throws code 28 with
    // number 0, while ECONNRESET on Receive has no case and throws code 35 with its errno.
    throw SocketException(code, code == E::errUnknown ? error : 0);
}
