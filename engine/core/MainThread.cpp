#include "engine/core/MainThread.h"

#include <deque>
#include <mutex>
#include <thread>

namespace eng {

namespace {

// The thread that starts the process (it runs the static initialisers):
// the main thread until the engine adopts its own.
const std::thread::id processThread = std::this_thread::get_id();

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> work;
    std::thread::id adopted;  // no thread until one is adopted
};

Queue& queue()
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static Queue* const q = new Queue();
    return *q;
}

}  // namespace

void runOnMainThread(std::function<void()> work)
{
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.work.push_back(std::move(work));
}

void MainThread::adoptCurrentThread()
{
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.adopted = std::this_thread::get_id();
}

void MainThread::forgetAdoption()
{
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.adopted = std::thread::id();
}

bool MainThread::isCurrent()
{
    // Only asks: whichever thread asks first, it never becomes the main thread.
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    const std::thread::id main = q.adopted != std::thread::id() ? q.adopted : processThread;
    return main == std::this_thread::get_id();
}

void MainThread::drain()
{
    Queue& q = queue();
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        batch.swap(q.work);
    }
    for (auto& work : batch) {
        work();
    }
}

std::size_t MainThread::pending()
{
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.work.size();
}

void MainThread::discardPending()
{
    Queue& q = queue();
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        dropped.swap(q.work);
    }
}

}  // namespace eng
