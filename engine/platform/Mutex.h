#pragma once
#include <pthread.h>

namespace eng {

/// How a mutex behaves when its owner locks it again or another thread
/// unlocks it.
enum class MutexKind {
    Normal,         ///< relocking by the owner deadlocks
    Recursive,      ///< the owner may lock it again (and unlocks as often)
    ErrorChecking,  ///< relocking or a foreign unlock is refused
};

/// Outcome of a lock operation.
enum class LockResult {
    Ok,
    Busy,          ///< tryLock: another thread holds it
    AlreadyOwned,  ///< an error-checking mutex relocked by its owner
    NotOwner,      ///< unlocked by a thread that does not hold it
    Failed,        ///< any other error
};

/// One POSIX mutex of the given kind. lock()/unlock() make it usable with
/// std::lock_guard. Plain value shared by reference between threads.
class Mutex {
public:
    explicit Mutex(MutexKind kind = MutexKind::Normal);
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    LockResult lock();
    LockResult unlock();
    LockResult tryLock();
    MutexKind kind() const { return kind_; }
    pthread_mutex_t* native() { return &mutex_; }

private:
    pthread_mutex_t mutex_;
    MutexKind kind_;
};

}  // namespace eng
