#pragma once
#include <pthread.h>

#include "net/MutualExclusion.h"

/// One condition variable with its own lock. Plain value; not copyable.
/// Wait() must be called with the lock held (Lock() first).
class Condition {
public:
    Condition();
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;
    virtual ~Condition();

    void Lock() { lock_.Lock(); }
    void Unlock() { lock_.Unlock(); }
    /// Releases the lock while waiting; holds it again on return.
    void Wait();
    void Signal();
    void Broadcast();

private:
    MutualExclusion lock_;
    pthread_cond_t condition_;
};
