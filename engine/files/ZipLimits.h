#pragma once
#include <cstddef>
#include <cstdint>

namespace eng {

/// What one archive may unpack to. Both are checked against the archive's
/// directory before anything is written, so a crafted archive cannot fill
/// the phone's storage or keep the unpacker busy for minutes.
struct ZipLimits {
    /// Sum of the entries' uncompressed sizes. The full configuration
    /// archive unpacks to about 33 MB and a resource patch to a few tens of
    /// MB; 256 MiB leaves several times the largest of them.
    static constexpr std::uint64_t kMaxTotalBytes = 256ull * 1024 * 1024;
    /// Entries, folders included. The configuration archive holds about a
    /// hundred tables and a patch at most a few thousand pictures.
    static constexpr std::size_t kMaxEntries = 20000;
};

}  // namespace eng
