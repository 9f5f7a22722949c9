/*
 * Wraps a POSIX semaphore and maps its outcomes to SemaphoreResult.
 */
#include "engine/platform/Semaphore.h"

#include <cerrno>

namespace eng {

namespace {

// Must run directly after the semaphore call, since these functions return -1 and leave the reason
// in errno.
SemaphoreResult resultOf(int rc)
{
    if (rc == 0) return SemaphoreResult::Ok;
    if (errno == EAGAIN) return SemaphoreResult::WouldBlock;
    if (errno == EOVERFLOW) return SemaphoreResult::Overflow;
    return SemaphoreResult::Failed;
}

}  // namespace

Semaphore::Semaphore(unsigned initial) { sem_init(&sem_, 0, initial); }

Semaphore::~Semaphore() { sem_destroy(&sem_); }

SemaphoreResult Semaphore::wait()
{
    int rc = 0;
    do {
        rc = sem_wait(&sem_);
    } while (rc != 0 && errno == EINTR);
    return resultOf(rc);
}

SemaphoreResult Semaphore::tryWait() { return resultOf(sem_trywait(&sem_)); }

SemaphoreResult Semaphore::post() { return resultOf(sem_post(&sem_)); }

int Semaphore::value()
{
    // The count may already have changed when the caller sees it.
    int v = 0;
    sem_getvalue(&sem_, &v);
    return v;
}

}  // namespace eng
