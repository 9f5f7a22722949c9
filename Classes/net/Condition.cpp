/*
 * Pairs a pthread condition variable with the object's own lock, so a waiter calls Lock(), tests
 * its state, calls Wait() and finally Unlock().
 */
#include "net/Condition.h"

#include <cerrno>

#include "net/ThreadException.h"

Condition::Condition()
{
    if (pthread_cond_init(&condition_, nullptr) != 0) throw ThreadException(ThreadException::errUnknown);
}

Condition::~Condition()
{
    // A condition with waiters cannot be destroyed: wake them first.
    while (pthread_cond_destroy(&condition_) == EBUSY) pthread_cond_broadcast(&condition_);
}

void Condition::Wait()
{
    // pthread_cond_wait may return without a signal, so callers retest their state in a loop.
    if (pthread_cond_wait(&condition_, lock_.native()) != 0) throw ThreadException(ThreadException::errUnknown);
}

void Condition::Signal()
{
    pthread_cond_signal(&condition_);
}

void Condition::Broadcast()
{
    pthread_cond_broadcast(&condition_);
}
