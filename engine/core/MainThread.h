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
    /// Marks the calling thread as the main thread (done by the scene runner
    /// and by test harnesses; the first caller of isMainThread() otherwise).
    static void adoptCurrentThread();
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
