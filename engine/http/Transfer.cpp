/*
 * Runs one blocking GET per perform() call on a curl handle kept between calls. Each run resets
 * the handle, sets its options anew, lets curl feed the body to toMemory or toFile and the
 * progress to onProgress, then turns curl's result and the HTTP status into a TransferResult. The
 * memory target lives on perform()'s stack, so the options that point at it hold only for that
 * call.
 */
#include "engine/http/Transfer.h"

#include "engine/core/Log.h"
#include "engine/http/CurlSupport.h"

namespace eng {

namespace {

struct MemoryTarget {
    std::string* body = nullptr;
    bool tooLarge = false;
};

size_t toMemory(char* data, size_t size, size_t count, void* user)
{
    auto* target = static_cast<MemoryTarget*>(user);
    if (!curl::appendCapped(*target->body, data, size * count)) {
        // Taking fewer bytes than offered makes curl stop with a write error; the flag records
        // that the cap was the cause.
        target->tooLarge = true;
        return 0;
    }
    return size * count;
}

size_t toFile(char* data, size_t size, size_t count, void* user)
{
    // A short count, as on a full disk, makes curl fail the transfer.
    return std::fwrite(data, 1, size * count, static_cast<std::FILE*>(user));
}

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    const auto& progress = *static_cast<const Transfer::Progress*>(user);
    return progress(static_cast<double>(total), static_cast<double>(now));
}

}  // namespace

Transfer::Transfer()
{
    curl::ensureGlobal();
    easy_ = curl_easy_init();
}

Transfer::~Transfer()
{
    if (easy_ != nullptr) curl_easy_cleanup(static_cast<CURL*>(easy_));
}

TransferResult Transfer::perform()
{
    TransferResult result;
    body_.clear();
    auto* easy = static_cast<CURL*>(easy_);
    if (easy == nullptr) {
        result.error = "no transfer handle";
        return result;
    }
    char errorBuffer[CURL_ERROR_SIZE];
    // Reset clears the last run's options but keeps live connections and the DNS cache, so a run
    // to memory inherits no file callback.
    curl_easy_reset(easy);
    curl::applyCommon(easy, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, connectTimeout_);
    if (connectTimeout_ > 0) {
        // Less than one byte a second for that long counts as a stall.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, connectTimeout_);
    }
    MemoryTarget memory{&body_};
    if (file_ != nullptr) {
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, toFile);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, file_);
    } else {
        curl::capMemoryBody(easy);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, toMemory);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &memory);
    }
    if (progress_) {
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &progress_);
    }
    CURLcode rc = curl_easy_perform(easy);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
    // The flag is checked first because curl's own code for this case says only that a write
    // failed.
    result.code = memory.tooLarge ? HttpError::TooLarge : curl::classify(easy, rc, result.status);
    if (!result.ok()) result.error = curl::message(result.code, rc, errorBuffer, result.status);
    if (result.code == HttpError::TooLarge) log("transfer: %s refused: %s", url_.c_str(), result.error.c_str());
    // The handle must not point at this frame's buffer after we return.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);
    return result;
}

}  // namespace eng
