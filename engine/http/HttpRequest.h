#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace eng {

class Http;
class HttpResponse;

/// One HTTP GET for Http::send: the address, time-outs, where the body
/// goes, and the callbacks, which run on the main thread. The request keeps
/// its response target alive (retained) until the handler ran or the
/// request was cancelled. Reference-counted; main thread only.
class HttpRequest : public Object {
public:
    using Handler = std::function<void(Http*, HttpResponse*)>;
    using Progress = std::function<void(std::int64_t total, std::int64_t received)>;

    static HttpRequest* create() { return make<HttpRequest>(); }
    bool init() { return true; }
    ~HttpRequest() override;

    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& url() const { return url_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& tag() const { return tag_; }
    void setUserData(void* data) { userData_ = data; }
    void* userData() const { return userData_; }

    /// `handler(client, response)` runs once, on the main thread in a later
    /// frame; `target` (may be null) is retained until then.
    void setResponseCallback(Object* target, Handler handler);
    template <class T>
    void setResponseCallback(T* target, void (T::*fn)(Http*, HttpResponse*))
    {
        setResponseCallback(static_cast<Object*>(target),
                            [target, fn](Http* client, HttpResponse* response) { (target->*fn)(client, response); });
    }
    Object* target() const { return target_; }

    /// `progress(total, received)` on the main thread while the body comes
    /// in (total is 0 while unknown); bursts are coalesced to the latest.
    void setProgressCallback(Progress progress) { progress_ = std::move(progress); }

    /// Seconds to establish the connection (default 30) and for the whole
    /// transfer (default 60); 0 means no limit.
    void setConnectTimeout(double seconds) { connectTimeout_ = seconds; }
    double connectTimeout() const { return connectTimeout_; }
    void setTimeout(double seconds) { timeout_ = seconds; }
    double timeout() const { return timeout_; }

    /// Store the body in this file (created 0600, replaced) instead of in
    /// memory; a failed transfer removes what was written.
    void setOutputFile(std::string path) { outputFile_ = std::move(path); }
    const std::string& outputFile() const { return outputFile_; }

private:
    friend class Http;
    void releaseTarget();

    std::string url_;
    std::string tag_;
    void* userData_ = nullptr;
    Object* target_ = nullptr;
    Handler handler_;
    Progress progress_;
    double connectTimeout_ = 30;
    double timeout_ = 60;
    std::string outputFile_;
};

}  // namespace eng
