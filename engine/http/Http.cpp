/*
 * Runs HTTP transfers on one worker thread and delivers progress and results on the main thread.
 * send() copies the request's settings into an HttpJob, records it in live_ and queues it under
 * mutex_; workerLoop() drives the jobs through a curl multi handle and posts progress() and
 * complete() back. live_ belongs to the main thread and decides whether a request still hears
 * anything: cancel() removes the entry at once, and whatever the worker posts later finds no
 * match.
 */
#include "engine/http/Http.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/http/CurlSupport.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"

namespace eng {

/// One transfer as the worker sees it: copies of the request's settings,
/// the results, and the few values both threads touch (atomics). The
/// results are written by the worker before it queues the completion and
/// read on the main thread after, so the queue orders them.
struct HttpJob {
    // Key into live_. Each send takes a new one, so a late callback from an earlier send of the
    // same request cannot hit the newer one.
    std::uint64_t id = 0;
    std::string url;
    std::string outputFile;
    long connectTimeoutMs = 0;
    long timeoutMs = 0;
    bool wantsProgress = false;

    std::atomic<bool> cancelled{false};
    std::atomic<std::int64_t> total{0};
    std::atomic<std::int64_t> received{0};
    // True while a progress() call waits on the main thread, which limits the queue to one per
    // job.
    std::atomic<bool> progressQueued{false};

    HttpError code = HttpError::Other;
    long status = 0;
    std::string body;
    std::string error;

    // worker only
    CURL* easy = nullptr;
    // Negative means the body goes to memory; onBody and the size cap both depend on this.
    int fd = -1;
    bool writeFailed = false;
    bool tooLarge = false;
    // Last counts seen by the curl callback. Starting at -1 makes even a first report of 0 of 0
    // count as a change.
    std::int64_t queuedTotal = -1;
    std::int64_t queuedReceived = -1;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Http* client = nullptr;
    // Lets the curl callback, which holds a raw pointer, obtain a shared owner. It is weak because
    // a shared_ptr to itself would keep the job alive forever.
    std::weak_ptr<HttpJob> self;
};

namespace {

long toMillis(double seconds)
{
    // Rounds to the nearest millisecond, so 0.0126 s becomes 13. Zero and negative values give 0,
    // which libcurl takes as no overall limit, or as its default connect timeout.
    return seconds > 0 ? static_cast<long>(seconds * 1000.0 + 0.5) : 0L;
}

// worker thread
size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* job = static_cast<HttpJob*>(user);
    size_t n = size * count;
    if (job->fd < 0) {
        if (!curl::appendCapped(job->body, data, n)) {
            // Returning 0 makes libcurl fail with its generic write error; the flag lets finish()
            // report TooLarge instead.
            job->tooLarge = true;
            return 0;
        }
        return n;
    }
    // write() may accept only part of the chunk, so it repeats from `done`; an interrupted call is
    // retried and not counted as a failure.
    for (size_t done = 0; done < n;) {
        ssize_t w = ::write(job->fd, data + done, n - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            job->writeFailed = true;
            return 0;
        }
        done += static_cast<size_t>(w);
    }
    return n;
}

}  // namespace

Http& Http::shared()
{
    // Never destroyed: a scene that ends while the process exits may still
    // cancel its transfer. The worker thread then ends with the process.
    static Http* const http = new Http();
    return *http;
}

Http::Http()
{
    curl::ensureGlobal();
    multi_ = curl_multi_init();
}

void Http::send(HttpRequest* request)
{
    if (request == nullptr) return;
    if (!MainThread::isCurrent()) {
        log("http: send() called off the main thread; request \"%s\" dropped", request->tag().c_str());
        return;
    }
    auto job = std::make_shared<HttpJob>();
    job->id = nextId_++;
    job->url = request->url();
    job->outputFile = request->outputFile();
    job->connectTimeoutMs = toMillis(request->connectTimeout());
    job->timeoutMs = toMillis(request->timeout());
    job->wantsProgress = static_cast<bool>(request->progress_);
    job->client = this;
    job->self = job;
    // Registered before the worker can see the job, so its completion will find the entry.
    live_[job->id] = Live{request, job};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        incoming_.push_back(job);
        // The worker starts with the first request, under the lock that it must itself take before
        // reading incoming_.
        if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
    }
    // Ends the worker's poll early; otherwise the job could wait up to a second.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

// Drops the request without running its handler. The worker notices the flag later and still
// cleans up its handle and file; its completion is then ignored. A request that is not live is
// left alone.
void Http::cancel(HttpRequest* request)
{
    for (auto it = live_.begin(); it != live_.end(); ++it) {
        if (it->second.request.get() != request) continue;
        it->second.job->cancelled = true;
        // Erasing the entry could release the last reference, and the request is still used below.
        Ref<HttpRequest> keep = it->second.request;
        live_.erase(it);
        keep->releaseTarget();
        keep->handler_ = nullptr;
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
        return;
    }
}

void Http::progress(const std::shared_ptr<HttpJob>& job)
{
    // Cleared before the counts are read: an update arriving after this line queues a fresh call,
    // and an earlier one is picked up below. Clearing it afterwards could lose the last update.
    job->progressQueued = false;
    auto it = live_.find(job->id);
    if (it == live_.end()) return;
    Live& live = it->second;
    std::int64_t total = job->total;
    std::int64_t received = job->received;
    // complete() also calls this directly, so the same counts may come up twice; the callback
    // hears them once.
    if (total == live.shownTotal && received == live.shownReceived) return;
    live.shownTotal = total;
    live.shownReceived = received;
    Ref<HttpRequest> request = live.request;  // the callback may cancel it
    if (request->progress_) request->progress_(total, received);
}

void Http::complete(const std::shared_ptr<HttpJob>& job)
{
    auto it = live_.find(job->id);
    if (it == live_.end()) return;  // cancelled meanwhile
    // The last counts reach the progress callback before the handler runs.
    progress(job);
    it = live_.find(job->id);
    if (it == live_.end()) return;  // cancelled by the progress callback
    Ref<HttpRequest> request = it->second.request;
    // Removed before the handler runs, so that a new send() from inside it creates the only live
    // entry for this request.
    live_.erase(it);
    if (job->code != HttpError::None) {
        log("http: request \"%s\" failed: %s", request->tag().c_str(), job->error.c_str());
    }
    HttpResponse* response =
        HttpResponse::create(request.get(), job->code, job->status, std::move(job->body), std::move(job->error));
    // A copy, because the handler may change or clear the request's own handler_ while it is
    // running.
    HttpRequest::Handler handler = request->handler_;
    if (handler) handler(this, response);
    // A handler that sent the same request again keeps its target for that
    // send.
    for (const auto& entry : live_) {
        if (entry.second.request.get() == request.get()) return;
    }
    request->releaseTarget();
    request->handler_ = nullptr;
}

// worker thread
void Http::workerLoop()
{
    auto* multi = static_cast<CURLM*>(multi_);
    std::vector<std::shared_ptr<HttpJob>> active;

    // Settles a job that has ended for whatever reason: derives code and text, closes the file,
    // frees the handle and posts the completion. The easy handle must already be out of the multi
    // handle, and is freed only after its status and size have been read.
    auto finish = [this](const std::shared_ptr<HttpJob>& job, CURLcode rc) {
        if (job->easy != nullptr) {
            long status = 0;
            curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &status);
            job->status = status;
            curl_off_t size = 0;
            if (curl_easy_getinfo(job->easy, CURLINFO_SIZE_DOWNLOAD_T, &size) == CURLE_OK) job->received = size;
            // The job's own flags come first because libcurl reports both causes as the same write
            // error.
            job->code = job->writeFailed ? HttpError::WriteFailed
                        : job->tooLarge  ? HttpError::TooLarge
                                         : curl::classify(job->easy, rc, status);
            job->error =
                job->code == HttpError::None ? std::string() : curl::message(job->code, rc, job->errorBuffer, status);
        }
        if (job->fd >= 0) {
            // A delayed write error may surface only at close, so a transfer that looked
            // successful can still become WriteFailed here.
            if (::close(job->fd) != 0 && job->code == HttpError::None) {
                job->code = HttpError::WriteFailed;
                job->error = std::string(describe(job->code)) + ": " + std::strerror(errno);
            }
            job->fd = -1;
            // A failed transfer leaves no output file. This includes a 404, whose error page was
            // written to it in full.
            if (job->code != HttpError::None) ::unlink(job->outputFile.c_str());
        }
        if (job->easy != nullptr) {
            curl_easy_cleanup(job->easy);
            job->easy = nullptr;
        }
        // The lambda's shared_ptr keeps the job alive until the main thread has handled it.
        runOnMainThread([this, job] { complete(job); });
    };

    auto start = [&](const std::shared_ptr<HttpJob>& job) {
        if (!job->outputFile.empty()) {
            // O_TRUNC empties an existing file before the transfer begins, so its old content is
            // gone even if the request then fails.
            job->fd = ::open(job->outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (job->fd < 0) {
                job->code = HttpError::WriteFailed;
                job->error = std::string(describe(job->code)) + ": cannot create " + job->outputFile + ": " +
                             std::strerror(errno);
                // With no handle yet, finish() keeps the code and text set above and does not use
                // `rc` for them.
                finish(job, CURLE_WRITE_ERROR);
                return;
            }
        }
        CURL* easy = curl_easy_init();
        if (easy == nullptr) {
            job->code = HttpError::Other;
            job->error = "cannot create a transfer handle";
            finish(job, CURLE_FAILED_INIT);
            return;
        }
        job->easy = easy;
        curl::applyCommon(easy, job->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_URL, job->url.c_str());
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, job->connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job->timeoutMs);
        // Only bodies kept in memory are capped; a file download has no size limit here.
        if (job->fd < 0) curl::capMemoryBody(easy);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
        // A raw pointer suffices because `active` holds the job for as long as its handle is in
        // the multi handle.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, job.get());
        // Needed even without a progress callback, since this is also how a cancelled transfer is
        // stopped during curl_multi_perform.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, job.get());
        curl_easy_setopt(
            easy, CURLOPT_XFERINFOFUNCTION,
            +[](void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) -> int {
                auto* j = static_cast<HttpJob*>(user);
                if (j->cancelled) return 1;
                if (j->wantsProgress && (total != j->queuedTotal || now != j->queuedReceived)) {
                    j->queuedTotal = total;
                    j->queuedReceived = now;
                    j->total = total;
                    j->received = now;
                    // Only the caller that turns the flag from false to true posts. If ten updates
                    // come before the main thread runs, it gets one call and reads the newest
                    // counts.
                    if (!j->progressQueued.exchange(true)) {
                        Http* client = j->client;
                        std::shared_ptr<HttpJob> self = j->self.lock();
                        runOnMainThread([client, self] { client->progress(self); });
                    }
                }
                return 0;
            });
        curl_multi_add_handle(multi, easy);
        active.push_back(job);
    };

    for (;;) {
        std::vector<std::shared_ptr<HttpJob>> fresh;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Leaves with the lock released by scope exit; the cleanup after the loop touches only
            // the worker's own list.
            if (stopping_) break;
            fresh.swap(incoming_);
        }
        // Runs outside the lock, so opening files does not hold up send() on the main thread.
        for (const auto& job : fresh) start(job);
        for (auto it = active.begin(); it != active.end();) {
            // Catches a cancelled job before more network work is done, including one cancelled
            // while it was still queued.
            if ((*it)->cancelled) {
                curl_multi_remove_handle(multi, (*it)->easy);
                finish(*it, CURLE_ABORTED_BY_CALLBACK);
                it = active.erase(it);
            } else {
                ++it;
            }
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Copied out first, because removing the handle invalidates the message.
            CURL* easy = msg->easy_handle;
            CURLcode rc = msg->data.result;
            for (auto it = active.begin(); it != active.end(); ++it) {
                if ((*it)->easy != easy) continue;
                curl_multi_remove_handle(multi, easy);
                // Keeps the job alive past the erase, which drops the list's reference.
                std::shared_ptr<HttpJob> job = *it;
                active.erase(it);
                finish(job, rc);
                break;
            }
        }
        // Sleeps until there is socket activity, a curl timer is due, a wakeup arrives or one
        // second passes. A wakeup sent before the poll begins still ends it, so a job queued after
        // the swap is not left waiting.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // On stopping, transfers still active are dropped without a completion, and their partial
    // files are removed.
    for (const auto& job : active) {
        curl_multi_remove_handle(multi, job->easy);
        curl_easy_cleanup(job->easy);
        job->easy = nullptr;
        if (job->fd >= 0) {
            ::close(job->fd);
            ::unlink(job->outputFile.c_str());
        }
    }
}

}  // namespace eng
