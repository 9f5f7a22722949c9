/*
 * Passes frames between threads in arrival order, within a byte budget. The frames, the byte count
 * and the open flag are touched only under one mutex, so they change together. A queue starts
 * closed and keeps nothing until open has run; take gives back the bytes that push counted.
 */
#include "net/ResponseQueue.h"

#include "net/WireLimits.h"

namespace {

std::size_t queuedSize(const WireFrame& frame)
{
    return frame.body.size() + WireLimits::kHeaderSize;
}

}  // namespace

void ResponseQueue::open()
{
    std::lock_guard<std::mutex> lock(mutex_);
    frames_.clear();
    bytes_ = 0;
    open_ = true;
}

void ResponseQueue::close()
{
    // Declared before the lock and so destroyed after it: the dropped frames are freed with the
    // mutex already released.
    std::deque<WireFrame> dropped;
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(frames_);
    bytes_ = 0;
    open_ = false;
}

ResponseQueue::Push ResponseQueue::push(WireFrame&& frame)
{
    const std::size_t size = queuedSize(frame);
    std::lock_guard<std::mutex> lock(mutex_);
    if (!open_) return Push::Closed;
    // bytes_ never exceeds the limit, so the subtraction cannot wrap, while adding size to bytes_
    // might. With 100 bytes left, a frame of 100 is queued and one of 101 is Full.
    if (size > WireLimits::kMaxQueuedBytes - bytes_) return Push::Full;
    bytes_ += size;
    frames_.push_back(std::move(frame));
    return Push::Queued;
}

std::optional<WireFrame> ResponseQueue::take()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (frames_.empty()) return std::nullopt;
    WireFrame frame = std::move(frames_.front());
    frames_.pop_front();
    bytes_ -= queuedSize(frame);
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

std::size_t ResponseQueue::bytes() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return bytes_;
}
