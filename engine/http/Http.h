#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class HttpRequest;
struct HttpJob;

/// The asynchronous HTTP client over libcurl. Transfers run on one worker
/// thread (a curl multi handle, so several run at once); their progress and
/// completion reach the request's callbacks on the main thread through the
/// main-thread queue, always in a later frame, never inside send(). TLS
/// peer and host verification are on. Process-wide singleton; send(),
/// cancel() and pending() are main-thread calls; never destroyed.
class Http {
public:
    static Http& shared();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    /// Starts the request; it is retained until its handler ran. // main thread
    void send(HttpRequest* request);
    /// Stops the request: none of its callbacks runs after this, and its
    /// target is released now. Unknown or finished requests are ignored.
    /// // main thread
    void cancel(HttpRequest* request);
    /// Requests sent whose handler has not run yet (nor been cancelled).
    /// // main thread
    std::size_t pending() const { return live_.size(); }

private:
    Http();
    void workerLoop();                                   // worker thread
    void complete(const std::shared_ptr<HttpJob>& job);  // main thread
    void progress(const std::shared_ptr<HttpJob>& job);  // main thread

    struct Live {
        Ref<HttpRequest> request;
        std::shared_ptr<HttpJob> job;
        std::int64_t shownTotal = -1;
        std::int64_t shownReceived = -1;
    };
    // main thread only
    std::unordered_map<std::uint64_t, Live> live_;
    std::uint64_t nextId_ = 1;

    // shared with the worker, under mutex_
    std::mutex mutex_;
    std::vector<std::shared_ptr<HttpJob>> incoming_;
    bool stopping_ = false;
    void* multi_ = nullptr;  // CURLM*, woken by other threads
    std::thread worker_;
};

}  // namespace eng
