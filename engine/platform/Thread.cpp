/*
 * Runs one function on a std::thread and reports the outcome as bool.
 */
#include "engine/platform/Thread.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace eng {

// Destroying a std::thread that is still joinable ends the process, so the join comes first.
Thread::~Thread() { join(); }

bool Thread::start(std::function<void()> body)
{
    // A finished thread stays joinable until join() or detach(), so one of them must come before
    // another start.
    if (thread_.joinable()) return false;
    try {
        thread_ = std::thread(std::move(body));
    } catch (const std::system_error& e) {
        log("thread: cannot start a thread: %s", e.what());
        return false;
    }
    return true;
}

bool Thread::join()
{
    // A thread waiting for itself would never finish.
    if (!thread_.joinable() || thread_.get_id() == std::this_thread::get_id()) return false;
    thread_.join();
    return true;
}

bool Thread::detach()
{
    if (!thread_.joinable()) return false;
    thread_.detach();
    return true;
}

bool Thread::isMainThread() { return MainThread::isCurrent(); }

}  // namespace eng
