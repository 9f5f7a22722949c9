#pragma once
#include <semaphore.h>

namespace eng {

/// Outcome of a semaphore operation.
enum class SemaphoreResult {
    Ok,
    WouldBlock,  ///< tryWait with a count of 0
    Overflow,    ///< post at the largest count
    Failed,
};

/// One unnamed POSIX counting semaphore, private to the process. Plain
/// value shared between threads.
class Semaphore {
public:
    explicit Semaphore(unsigned initial = 0);
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    /// Waits until the count is above 0, then takes one.
    SemaphoreResult wait();
    SemaphoreResult tryWait();
    SemaphoreResult post();
    int value();

private:
    sem_t sem_;
};

}  // namespace eng
