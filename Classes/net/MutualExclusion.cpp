/*
 * Wraps a pthread mutex whose kind is chosen at construction, and reports pthread failures as
 * ThreadException through one shared helper. The kind decides what a second Lock() by the owner
 * does: error checking reports EDEADLK, recursive counts it and needs a matching Unlock(), and
 * normal blocks forever.
 */
#include "net/MutualExclusion.h"

#include <cerrno>

#include "net/ThreadException.h"

namespace {

// Being noreturn lets TryLock() end with this call without a return value.
[[noreturn]] void throwLockError(int error)
{
    switch (error) {
        case EDEADLK:
            throw ThreadException(ThreadException::errMutexAlreadyLocked);
        case EPERM:
            throw ThreadException(ThreadException::errMutexNotOwned);
        default:
            throw ThreadException(ThreadException::errMutexUnknown);
    }
}

}  // namespace

MutualExclusion::MutualExclusion(int type)
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    // An unlisted type clears this flag, and the mutex is then created with null attributes,
    // meaning the platform's default kind.
    bool typed = true;
    switch (type) {
        case normal:
            pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_NORMAL);
            break;
        case recursive:
            pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
            break;
        case errorChecking:
            pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_ERRORCHECK);
            break;
        default:
            typed = false;
            break;
    }
    int error = pthread_mutex_init(&mutex_, typed ? &attributes : nullptr);
    // Destroying the attributes does not affect a mutex already initialised from them, and doing
    // it before the check covers the failure path too.
    pthread_mutexattr_destroy(&attributes);
    if (error != 0) throwLockError(error);
}

MutualExclusion::~MutualExclusion()
{
    // A mutex still held elsewhere cannot be destroyed: wait for it to be free.
    while (pthread_mutex_destroy(&mutex_) == EBUSY) {
        pthread_mutex_lock(&mutex_);
        pthread_mutex_unlock(&mutex_);
    }
}

void MutualExclusion::Lock()
{
    int error = pthread_mutex_lock(&mutex_);
    if (error != 0) throwLockError(error);
}

void MutualExclusion::Unlock()
{
    int error = pthread_mutex_unlock(&mutex_);
    if (error != 0) throwLockError(error);
}

bool MutualExclusion::TryLock()
{
    int error = pthread_mutex_trylock(&mutex_);
    if (error == 0) return true;
    // A mutex already held is an ordinary answer here, not an error.
    if (error == EBUSY) return false;
    throwLockError(error);
}
