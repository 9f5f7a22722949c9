#pragma once
#include <cstdint>

namespace eng {

/// Caps on HTTP transfers, shared by Http and Transfer.
struct HttpLimits {
    /// Largest response body kept in memory for one request. The bodies
    /// read into memory are the server list and the patch version file, a
    /// few kilobytes each; 8 MiB leaves room for any list a server could
    /// mean to send, while a broken or hostile one cannot exhaust the
    /// phone's memory. Bodies written to a file (the patch package, tens of
    /// MB) are not capped here. Over the cap the transfer stops with
    /// HttpError::TooLarge.
    static constexpr std::int64_t kMaxMemoryBodyBytes = 8 * 1024 * 1024;
};

}  // namespace eng
