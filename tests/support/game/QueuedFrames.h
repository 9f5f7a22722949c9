#pragma once
#include <cstddef>

#include "engine/core/MainThread.h"
#include "engine/core/Scheduler.h"
#include "net/SocketClient.h"
#include "support/WaitUntil.h"

namespace eng::test {

/// Waits (real time, bounded) until `n` frames are queued for dispatch and
/// the dispatch step will see them in the next frames: the receive thread
/// queues a frame first and then posts the main-thread task that resumes
/// the step, so a queued frame alone may still lack its wake-up. Main
/// thread.
inline bool waitForQueuedFrames(SocketClient& client, std::size_t n)
{
    return waitUntil([&] {
        return client.queuedResponses() >= n && (MainThread::pending() > 0 || !Scheduler::shared().isPaused(&client));
    });
}

}  // namespace eng::test
