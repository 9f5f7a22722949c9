#pragma once
#include <semaphore.h>

/// One unnamed counting semaphore, private to the process. Plain value;
/// not copyable. Errors throw ThreadException 3 (any) or 4 (count overflow).
class Semaphore {
public:
    explicit Semaphore(unsigned count = 0);
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;
    virtual ~Semaphore();

    void Wait();
    void Post();
    /// False when the count is zero (the wait would block).
    bool TryWait();
    int GetValue();

private:
    sem_t semaphore_;
};
