#pragma once
#include <pthread.h>

/// One POSIX mutex. Plain value owned by whoever declares it; not copyable.
/// Lock errors throw ThreadException (1: already locked by the caller,
/// 2: not owned by the caller, 0: anything else).
class MutualExclusion {
public:
    enum MutExType { normal = 0, recursive = 1, errorChecking = 2 };

    /// Any type outside the enumeration keeps the default attributes.
    explicit MutualExclusion(int type = normal);
    MutualExclusion(const MutualExclusion&) = delete;
    MutualExclusion& operator=(const MutualExclusion&) = delete;
    virtual ~MutualExclusion();

    void Lock();
    void Unlock();
    /// True when taken, false when another holder has it.
    bool TryLock();

    pthread_mutex_t* native() { return &mutex_; }

private:
    pthread_mutex_t mutex_;
};
