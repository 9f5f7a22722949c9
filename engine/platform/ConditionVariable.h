#pragma once
#include <pthread.h>

namespace eng {

class Mutex;

/// One POSIX condition variable on the monotonic clock (a wall-clock jump
/// does not stretch a timed wait). Plain value shared between threads.
class ConditionVariable {
public:
    ConditionVariable();
    ~ConditionVariable();
    ConditionVariable(const ConditionVariable&) = delete;
    ConditionVariable& operator=(const ConditionVariable&) = delete;

    /// Waits with `mutex` held by the caller (released while waiting).
    void wait(Mutex& mutex);
    /// The same for at most `millis`; false when the time ran out.
    bool waitFor(Mutex& mutex, long millis);
    void signal();
    void broadcast();

private:
    pthread_cond_t cond_;
};

}  // namespace eng
