/*
 * Wraps a POSIX semaphore: Post raises the count, Wait and TryWait lower it, and unexpected
 * failures become ThreadException. The sem_ calls leave their reason in errno, so it is read
 * straight after the failing call.
 */
#include "net/Semaphore.h"

#include <cerrno>

#include "net/ThreadException.h"

namespace {

[[noreturn]] void throwSemaphoreError(int error)
{
    // sem_init reports a start count above the system maximum as EINVAL, sem_post a full count as
    // EOVERFLOW; both mean the count is too large.
    if (error == EOVERFLOW || error == EINVAL) throw ThreadException(ThreadException::errSemaphoreOverflow);
    throw ThreadException(ThreadException::errSemaphoreUnknown);
}

}  // namespace

Semaphore::Semaphore(unsigned count)
{
    if (sem_init(&semaphore_, 0, count) != 0) throwSemaphoreError(errno);
}

Semaphore::~Semaphore()
{
    // A semaphore with waiters cannot be destroyed: release them first.
    while (sem_destroy(&semaphore_) != 0 && errno == EBUSY) sem_post(&semaphore_);
}

void Semaphore::Wait()
{
    while (sem_wait(&semaphore_) != 0) {
        // A signal handler can end the wait without a unit being taken, so EINTR waits again.
        if (errno != EINTR) throw ThreadException(ThreadException::errSemaphoreUnknown);
    }
}

void Semaphore::Post()
{
    if (sem_post(&semaphore_) != 0) throwSemaphoreError(errno);
}

bool Semaphore::TryWait()
{
    if (sem_trywait(&semaphore_) == 0) return true;
    if (errno == EAGAIN) return false;
    throw ThreadException(ThreadException::errSemaphoreUnknown);
}

int Semaphore::GetValue()
{
    int value = 0;
    if (sem_getvalue(&semaphore_, &value) != 0) throw ThreadException(ThreadException::errSemaphoreUnknown);
    return value;
}
