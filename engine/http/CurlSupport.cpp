/*
 * Holds the libcurl policy shared by the HTTP code: common handle options, the in-memory body cap
 * and the translation of results into HttpError and text. applyCommon() prepares a handle and its
 * error buffer before the transfer; afterwards classify() picks the code and message() words it,
 * using that same buffer. The memory cap has two halves, since a server may or may not declare the
 * body's length.
 */
#include "engine/http/CurlSupport.h"

#include <cerrno>
#include <mutex>

#include "engine/http/HttpLimits.h"

namespace eng {

const char* describe(HttpError error)
{
    switch (error) {
        case HttpError::None:
            return "ok";
        case HttpError::CouldNotResolve:
            return "host name does not resolve";
        case HttpError::Refused:
            return "connection refused";
        case HttpError::ConnectFailed:
            return "cannot connect";
        case HttpError::TimedOut:
            return "timed out";
        case HttpError::HttpStatus:
            return "HTTP error status";
        case HttpError::WriteFailed:
            return "cannot store the body";
        case HttpError::Tls:
            return "TLS failure";
        case HttpError::Dropped:
            return "connection dropped";
        case HttpError::Aborted:
            return "aborted";
        case HttpError::BadUrl:
            return "bad address";
        case HttpError::TooLarge:
            return "body over the size limit";
        case HttpError::Other:
            return "transfer failed";
    }
    // Reached only by a value outside the cases above; having no default lets the compiler warn
    // about an enumerator left out.
    return "?";
}

namespace curl {

// Concurrent first callers wait until the initialisation has finished, and later calls do nothing.
void ensureGlobal()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void applyCommon(CURL* easy, char* errorBuffer)
{
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    // libcurl writes the buffer only when it has a detail to give, and message() tests the first
    // byte, so it must start empty. The buffer must hold CURL_ERROR_SIZE bytes and outlive its use
    // by the handle.
    errorBuffer[0] = '\0';
}

void capMemoryBody(CURL* easy)
{
    // Exceeding this ends in CURLE_FILESIZE_EXCEEDED, which classify() reports as TooLarge.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(HttpLimits::kMaxMemoryBodyBytes));
}

bool appendCapped(std::string& body, const char* data, std::size_t size)
{
    // Subtracting avoids overflow in size + body.size(), but requires a body not already over the
    // cap. With 10 bytes left, a chunk of 10 fits and one of 11 is refused whole.
    if (size > static_cast<std::size_t>(HttpLimits::kMaxMemoryBodyBytes) - body.size()) return false;
    body.append(data, size);
    return true;
}

HttpError classify(CURL* easy, CURLcode rc, long status)
{
    switch (rc) {
        case CURLE_OK:
            // To libcurl a delivered error page is still a success, so the status decides: 404
            // becomes HttpStatus, 304 stays None.
            return status >= 400 ? HttpError::HttpStatus : HttpError::None;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpError::CouldNotResolve;
        case CURLE_COULDNT_CONNECT: {
            long osErrno = 0;
            // libcurl has one code for every failed connect; the socket's errno separates an
            // active refusal from other causes.
            curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osErrno);
            return osErrno == ECONNREFUSED ? HttpError::Refused : HttpError::ConnectFailed;
        }
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::TimedOut;
        // Also what libcurl returns when a write callback takes fewer bytes than offered, so a
        // caller that stopped for its own reason must check that first.
        case CURLE_WRITE_ERROR:
            return HttpError::WriteFailed;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return HttpError::Tls;
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
            return HttpError::Dropped;
        case CURLE_ABORTED_BY_CALLBACK:
            return HttpError::Aborted;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return HttpError::BadUrl;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpError::TooLarge;
        default:
            return HttpError::Other;
    }
}

std::string message(HttpError error, CURLcode rc, const char* errorBuffer, long status)
{
    std::string out = describe(error);
    if (error == HttpError::None) return out;
    // These two codes carry their own detail, for example "HTTP error status 404", and need no
    // libcurl text.
    if (error == HttpError::HttpStatus) return out + " " + std::to_string(status);
    if (error == HttpError::TooLarge) return out + " of " + std::to_string(HttpLimits::kMaxMemoryBodyBytes) + " bytes";
    out += ": ";
    // Falls back to the generic text for `rc` when the buffer is absent or empty.
    out += (errorBuffer != nullptr && errorBuffer[0] != '\0') ? errorBuffer : curl_easy_strerror(rc);
    return out;
}

}  // namespace curl
}  // namespace eng
