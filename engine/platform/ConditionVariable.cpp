/*
 * Wraps a pthread condition variable and turns relative timeouts into absolute deadlines on the
 * monotonic clock.
 */
#include "engine/platform/ConditionVariable.h"

#include <cerrno>
#include <ctime>

#include "engine/platform/Mutex.h"

namespace eng {

ConditionVariable::ConditionVariable()
{
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    // Must name the same clock as waitFor reads, or its deadlines would be compared with another
    // time scale.
    pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    pthread_cond_init(&cond_, &attributes);
    pthread_condattr_destroy(&attributes);
}

ConditionVariable::~ConditionVariable() { pthread_cond_destroy(&cond_); }

void ConditionVariable::wait(Mutex& mutex) { pthread_cond_wait(&cond_, mutex.native()); }

bool ConditionVariable::waitFor(Mutex& mutex, long millis)
{
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += millis / 1000;
    deadline.tv_nsec += (millis % 1000) * 1000000L;
    // Nanoseconds must stay below one second. At 10.7 s a wait of 2500 ms gives 12 s and
    // 1200000000 ns, carried over to 13 s and 200000000 ns.
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    // True can also mean a spurious wake-up, so callers must check their condition again.
    return pthread_cond_timedwait(&cond_, mutex.native(), &deadline) != ETIMEDOUT;
}

void ConditionVariable::signal() { pthread_cond_signal(&cond_); }

void ConditionVariable::broadcast() { pthread_cond_broadcast(&cond_); }

}  // namespace eng
