#include "engine/core/MainThread.h"

#include <deque>
#include <mutex>
#include <thread>

namespace eng {

namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> work;
    std::thread::id main;
    bool mainKnown = false;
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
    q.main = std::this_thread::get_id();
    q.mainKnown = true;
}

bool MainThread::isCurrent()
{
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    if (!q.mainKnown) {
        q.main = std::this_thread::get_id();
        q.mainKnown = true;
    }
    return q.main == std::this_thread::get_id();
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
