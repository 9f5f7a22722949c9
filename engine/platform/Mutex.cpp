/*
 * Wraps a pthread mutex and translates its return codes into LockResult. The kind chosen at
 * construction decides whether misuse is reported, tolerated or left to block.
 */
#include "engine/platform/Mutex.h"

#include <cerrno>

namespace eng {

namespace {

// The pthread mutex functions return the error number itself and do not report it through errno.
LockResult resultOf(int rc)
{
    switch (rc) {
    case 0: return LockResult::Ok;
    case EBUSY: return LockResult::Busy;
    case EDEADLK: return LockResult::AlreadyOwned;
    case EPERM: return LockResult::NotOwner;
    default: return LockResult::Failed;
    }
}

}  // namespace

Mutex::Mutex(MutexKind kind) : kind_(kind)
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    int type = PTHREAD_MUTEX_NORMAL;
    if (kind == MutexKind::Recursive) type = PTHREAD_MUTEX_RECURSIVE;
    if (kind == MutexKind::ErrorChecking) type = PTHREAD_MUTEX_ERRORCHECK;
    // The type is read by pthread_mutex_init, so the attributes can be destroyed right after it.
    pthread_mutexattr_settype(&attributes, type);
    pthread_mutex_init(&mutex_, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

Mutex::~Mutex() { pthread_mutex_destroy(&mutex_); }

LockResult Mutex::lock() { return resultOf(pthread_mutex_lock(&mutex_)); }

LockResult Mutex::unlock() { return resultOf(pthread_mutex_unlock(&mutex_)); }

// An owner trying again also gets Busy, unless the mutex is Recursive.
LockResult Mutex::tryLock() { return resultOf(pthread_mutex_trylock(&mutex_)); }

}  // namespace eng
