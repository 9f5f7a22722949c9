#pragma once
#include <cstdio>
#include <functional>
#include <string>

#include "engine/http/HttpError.h"

namespace eng {

/// How a Transfer ended.
struct TransferResult {
    HttpError code = HttpError::Other;
    long status = 0;    ///< HTTP status, 0 when no answer came
    std::string error;  ///< empty when ok()
    bool ok() const { return code == HttpError::None; }
};

/// A blocking HTTP GET on the calling thread over one reusable libcurl
/// handle: the body goes to memory or to a caller's FILE*. The connect
/// time-out also bounds a stall: a transfer that receives nothing for that
/// long ends as TimedOut, so a silent server cannot block the caller for
/// ever. TLS peer and host verification are on; a status of 400 or above is
/// an error (HttpStatus). Plain value owned by its user; usable from any
/// one thread at a time (the patch worker downloads with it).
class Transfer {
public:
    /// (total, received) in bytes, total 0 while unknown; a non-zero return
    /// aborts the transfer (Aborted). Runs on the performing thread.
    using Progress = std::function<int(double total, double received)>;

    Transfer();
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    /// False when no libcurl handle could be made (perform then fails).
    bool valid() const { return easy_ != nullptr; }

    void setUrl(std::string url) { url_ = std::move(url); }
    /// Seconds; 0 means none.
    void setConnectTimeout(long seconds) { connectTimeout_ = seconds; }
    long connectTimeout() const { return connectTimeout_; }
    /// Body into memory (the default); see body().
    void writeToMemory() { file_ = nullptr; }
    /// Body appended to `file` (not owned, not closed).
    void writeToFile(std::FILE* file) { file_ = file; }
    /// Progress reports during perform(); empty for none.
    void setProgress(Progress progress) { progress_ = std::move(progress); }

    /// Runs the transfer to its end. The memory body is emptied first.
    [[nodiscard]] TransferResult perform();
    /// The body received into memory by the last perform().
    const std::string& body() const { return body_; }

private:
    void* easy_ = nullptr;  // CURL*
    std::string url_;
    long connectTimeout_ = 0;
    std::FILE* file_ = nullptr;
    Progress progress_;
    std::string body_;
};

}  // namespace eng
