#pragma once
#include <cstddef>
#include <functional>

namespace eng {

/// Queues work for the main thread from any thread. The queue is run FIFO
/// at the first step of the next frame. Thread-safe.
void runOnMainThread(std::function<void()> work);

/// The main thread's side of the queue.
class MainThread {
public:
    /// Marks the calling thread as the main thread: done by the thread that
    /// runs the engine (the renderer-start entry, tools, test harnesses).
    /// Until then the thread that started the process is the main thread.
    static void adoptCurrentThread();
    /// Back to the state before any adoption (tests of the rule).
    static void forgetAdoption();
    /// True on the main thread; asking never changes which thread that is.
    static bool isCurrent();
    /// Runs what was queued before this call; work queued meanwhile waits for
    /// the next drain. Main thread only.
    static void drain();
    /// Items waiting.
    static std::size_t pending();
    /// Drops what is queued without running it (test isolation).
    static void discardPending();
};

}  // namespace eng
