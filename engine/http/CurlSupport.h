#pragma once
// Internal to engine/http: what Http and Transfer share about libcurl.
#include <curl/curl.h>

#include <cstddef>
#include <string>

#include "engine/http/HttpError.h"

namespace eng::curl {

/// curl_global_init once per process, before any handle.
void ensureGlobal();
/// Options every transfer of ours gets: no signals (worker threads), only
/// http and https, TLS peer and host verification on.
void applyCommon(CURL* easy, char* errorBuffer);
/// Caps a body kept in memory: a declared length over
/// HttpLimits::kMaxMemoryBodyBytes stops the transfer before any byte.
void capMemoryBody(CURL* easy);
/// Appends to a body kept in memory; false, appending nothing, when that
/// would take it over the cap (a body sent without a declared length).
[[nodiscard]] bool appendCapped(std::string& body, const char* data, std::size_t size);
/// Our code for a finished transfer.
HttpError classify(CURL* easy, CURLcode rc, long status);
/// "<code name>: <detail>" for a finished transfer.
std::string message(HttpError error, CURLcode rc, const char* errorBuffer, long status);

}  // namespace eng::curl
