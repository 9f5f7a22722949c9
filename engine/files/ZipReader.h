#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace eng {

/// What the central directory says about one entry.
struct ZipEntryInfo {
    std::string name;
    std::uint64_t compressedSize = 0;
    std::uint64_t uncompressedSize = 0;
    int method = 0;  ///< 0 stored, 8 deflate
    bool encrypted = false;
    /// A name ending in "/".
    bool isFolder() const { return !name.empty() && name.back() == '/'; }
};

/// Where first()/next() landed.
enum class ZipStep { Entry, End, Error };

/// Sequential reader of a zip archive over minizip: walk the entries in
/// archive order, read one in chunks. Every failure returns false (or
/// Error / a negative count) and leaves a reason in error(); nothing is
/// logged, the caller decides. Plain value owned by its user; one thread at
/// a time.
class ZipReader {
public:
    /// Longest entry name accepted, in bytes.
    static constexpr std::size_t kMaxNameBytes = 512;

    ZipReader();
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    /// Opens the archive at a file-system path (no search-path lookup).
    [[nodiscard]] bool open(const std::string& path);
    /// Opens an archive held in memory.
    [[nodiscard]] bool openBytes(std::string bytes);
    bool isOpen() const;
    void close();

    std::uint64_t entryCount() const;
    ZipStep first();
    ZipStep next();
    /// The current entry; nullopt when it cannot be read or its name is
    /// longer than kMaxNameBytes or holds a NUL byte.
    [[nodiscard]] std::optional<ZipEntryInfo> entryInfo();

    /// Starts reading the current entry (stored or deflate, not encrypted).
    [[nodiscard]] bool openEntry();
    /// Up to `size` bytes of the entry: > 0 bytes read, 0 at its end, < 0 on
    /// corrupt data.
    long read(void* buffer, std::size_t size);
    /// Ends reading; after read() reached the end, false when the data does
    /// not match the entry's recorded size or checksum (an entry left
    /// unfinished is not checked). first()/next() close an open entry.
    [[nodiscard]] bool closeEntry();

    const std::string& error() const { return error_; }

private:
    struct State;
    bool fail(std::string why);
    ZipStep step(int rc, const char* what);

    std::unique_ptr<State> state_;
    std::string error_;
};

}  // namespace eng
