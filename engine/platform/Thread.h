#pragma once
#include <functional>
#include <thread>

namespace eng {

/// A joinable or detached OS thread running one function. Failures to
/// start are reported, not thrown. The destructor joins a thread still
/// joinable, so none is left running unowned. Plain value owned by the
/// thread that starts it.
class Thread {
public:
    Thread() = default;
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    /// Starts `body` on a new thread; false when one is already running
    /// here or the system cannot make a thread.
    [[nodiscard]] bool start(std::function<void()> body);
    /// Waits for the thread to end; false when there is none to wait for
    /// (never started, already joined or detached, or called from itself).
    bool join();
    /// Lets the thread run on its own; false when there is none.
    bool detach();
    bool joinable() const { return thread_.joinable(); }
    std::thread::id id() const { return thread_.get_id(); }

    /// True on the engine's main thread.
    static bool isMainThread();
    static std::thread::id currentId() { return std::this_thread::get_id(); }

private:
    std::thread thread_;
};

}  // namespace eng
