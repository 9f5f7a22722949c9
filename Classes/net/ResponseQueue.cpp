#include "net/ResponseQueue.h"

void ResponseQueue::open()
{
    std::lock_guard<std::mutex> lock(mutex_);
    frames_.clear();
    open_ = true;
}

void ResponseQueue::close()
{
    std::deque<WireFrame> dropped;
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(frames_);
    open_ = false;
}

bool ResponseQueue::push(WireFrame&& frame)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!open_) return false;
    frames_.push_back(std::move(frame));
    return true;
}

std::optional<WireFrame> ResponseQueue::take()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (frames_.empty()) return std::nullopt;
    WireFrame frame = std::move(frames_.front());
    frames_.pop_front();
    return frame;
}

bool ResponseQueue::idle() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return !open_ || frames_.empty();
}

bool ResponseQueue::isOpen() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return open_;
}

std::size_t ResponseQueue::size() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_.size();
}
