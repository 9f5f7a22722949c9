#pragma once
#include <string>

/// A failed lock, semaphore or thread call: one code of the fixed table and
/// its text. Plain value, thrown by value and caught by reference.
class ThreadException {
public:
    enum ErrorCodes : int {
        errMutexUnknown = 0,
        errMutexAlreadyLocked = 1,
        errMutexNotOwned = 2,
        errSemaphoreUnknown = 3,
        errSemaphoreOverflow = 4,
        errThreadCreate = 5,
        errUnknown = 6,
    };

    explicit ThreadException(ErrorCodes code);

    ErrorCodes code() const { return code_; }
    /// The code's text, ending in a line feed; empty for a code outside the table.
    const char* what() const { return message_.c_str(); }

private:
    ErrorCodes code_;
    std::string message_;
};
