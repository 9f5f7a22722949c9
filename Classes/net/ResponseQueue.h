#pragma once
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

#include "net/WireFrame.h"

/// The hand-over of received frames from the receive thread to the main
/// thread: frames move in and out under its own mutex, and no reference to
/// its content is handed out. Plain value owned by the game connection.
/// A closed queue (no connection) drops what is pushed into it; an open one
/// holds at most WireLimits::kMaxQueuedBytes.
class ResponseQueue {
public:
    /// What became of a pushed frame.
    enum class Push {
        Queued,
        Closed,  ///< dropped: no connection
        Full,    ///< dropped: it would take the queue over its byte limit
    };

    /// A new, empty, open queue (what was queued before is dropped). // main thread
    void open();
    /// Drops everything and refuses later frames. // main thread
    void close();
    /// Appends one frame unless the queue is closed or would be over its
    /// byte limit. // receive thread
    [[nodiscard]] Push push(WireFrame&& frame);
    /// The oldest frame, if any. // main thread
    std::optional<WireFrame> take();
    /// Closed, or open and empty. // main thread
    bool idle() const;
    bool isOpen() const;
    std::size_t size() const;
    /// Bytes queued, headers included. // any thread
    std::size_t bytes() const;

private:
    mutable std::mutex mutex_;
    std::deque<WireFrame> frames_;
    std::size_t bytes_ = 0;
    bool open_ = false;
};
