#pragma once
#include <pthread.h>

#include "net/Condition.h"

/// A thread with three stages a derived class supplies: Initialise, then
/// Execute (only when Initialise returned 0), then always Cleanup. Owned by
/// whoever declares the derived object, which must outlive the thread:
/// WaitThread (or the destructor) waits for it.
class ThreadBase {
public:
    ThreadBase() = default;
    ThreadBase(const ThreadBase&) = delete;
    ThreadBase& operator=(const ThreadBase&) = delete;
    virtual ~ThreadBase();

    /// Starts the thread; throws ThreadException 5 when it cannot start.
    void LaunchThread();
    /// Returns once the thread has run its stages (at once when not launched).
    void WaitThread();
    bool IsRunning();

protected:
    virtual int Initialise() = 0;
    virtual void Execute() = 0;
    virtual void Cleanup() = 0;

private:
    static void* entry(void* self);
    Condition state_;
    pthread_t thread_{};
    bool running_ = false;
    bool joinable_ = false;
};
