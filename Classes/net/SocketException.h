#pragma once
#include <string>

/// A failed socket or resolver call: one code of the fixed table and its
/// text. Plain value, thrown by value and caught by reference; it never
/// leaves the socket layer (SocketClient catches everything).
class SocketException {
public:
    enum ErrorCodes : int {
        errBadHostName = 0,
        errNoIPAddress = 1,
        errDNSError = 2,
        errNoProtocolSupport = 3,
        errKernelMemory = 4,
        errCannotConvertToIPv4 = 5,
        errNoDescriptors = 6,
        errPermissionDenied = 7,
        errMemory = 8,
        errInvalidProtocol = 9,
        errBadDescriptor = 10,
        errIllegalPointer = 11,
        errAlreadyConnected = 12,
        errConnectionRefused = 13,
        errConnectionTimedOut = 14,
        errNetUnreachable = 15,
        errHostUnreachable = 16,
        errAddressInUse = 17,
        errOpInProgress = 18,
        errAlreadyConnecting = 19,
        errIncorrectAddrFamily = 20,
        errBroadcastNotEnabled = 21,
        errAlreadyBound = 22,
        errPortPermissionDenied = 23,
        errListenNotSupported = 24,
        errAcceptNotSupported = 25,
        errNoPendingConnections = 26,
        errFirewall = 27,
        errNotConnected = 28,
        errWouldBlock = 29,
        errInterrupted = 30,
        errInvalidArgument = 31,
        errMessageTooBig = 32,
        errNotBound = 33,
        errOptionNotSupported = 34,
        errUnknown = 35,
    };

    /// `errorNumber` only shows in the text of errUnknown (0: not given).
    explicit SocketException(ErrorCodes code, int errorNumber = 0);

    ErrorCodes code() const { return code_; }
    /// The code's text, ending in a line feed; empty for a code outside the table.
    const char* what() const { return message_.c_str(); }
    const std::string& message() const { return message_; }

private:
    ErrorCodes code_;
    std::string message_;
};
