#pragma once
#include <chrono>
#include <functional>

#include "support/Harness.h"
#include "support/WaitUntil.h"

namespace eng::test {

/// Steps the harness one frame at a time until `done` holds (checked first,
/// so nothing is stepped when it already does); returns whether it held.
/// For what real threads (sockets, downloads) bring in: the bound is real
/// time, waitUntil's, generous enough for ThreadSanitizer on a loaded
/// machine, not a count of frames.
inline bool stepUntil(Harness& harness, const std::function<bool()>& done,
                      std::chrono::milliseconds bound = std::chrono::milliseconds(20000))
{
    if (done()) return true;
    return waitUntil(
        [&] {
            harness.step(1);
            return done();
        },
        bound);
}

}  // namespace eng::test
