#pragma once

namespace eng {

/// How an HTTP transfer ended, shared by Http and Transfer.
enum class HttpError {
    None,             ///< a response with status below 400
    CouldNotResolve,  ///< the host name does not resolve
    Refused,          ///< nothing listens at the address
    ConnectFailed,    ///< no connection for another reason (unreachable, ...)
    TimedOut,         ///< the connect, overall or stall time-out passed
    HttpStatus,       ///< the server answered with status 400 or above
    WriteFailed,      ///< the body could not be stored (file not writable, ...)
    Tls,              ///< TLS handshake or certificate verification failed
    Dropped,          ///< the connection broke or closed before the whole body
    Aborted,          ///< stopped by the caller (progress callback, cancel)
    BadUrl,           ///< malformed address or a scheme other than http/https
    TooLarge,         ///< the body is over HttpLimits::kMaxMemoryBodyBytes
    Other,
};

/// Short English name of a code, for log lines and error texts.
const char* describe(HttpError error);

}  // namespace eng
