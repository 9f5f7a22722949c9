#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/http/HttpError.h"
#include "engine/http/HttpRequest.h"

namespace eng {

/// The outcome of an HttpRequest handed to its handler: the code, the HTTP
/// status (0 when no answer came), the body bytes (kept for error statuses
/// too; empty when the body went to a file) and an error text. Holds its
/// request. Reference-counted; main thread only.
class HttpResponse : public Object {
public:
    static HttpResponse* create(HttpRequest* request, HttpError code, long status, std::string body, std::string error)
    {
        return make<HttpResponse>(request, code, status, std::move(body), std::move(error));
    }
    bool init(HttpRequest* request, HttpError code, long status, std::string body, std::string error)
    {
        request_ = request;
        code_ = code;
        status_ = status;
        body_ = std::move(body);
        error_ = std::move(error);
        return true;
    }

    /// True when a response with status below 400 arrived whole.
    bool ok() const { return code_ == HttpError::None; }
    HttpError code() const { return code_; }
    long status() const { return status_; }
    const std::string& body() const { return body_; }
    /// Empty when ok(); else what went wrong, for the log.
    const std::string& error() const { return error_; }
    HttpRequest* request() const { return request_.get(); }

private:
    Ref<HttpRequest> request_;
    HttpError code_ = HttpError::Other;
    long status_ = 0;
    std::string body_;
    std::string error_;
};

}  // namespace eng
