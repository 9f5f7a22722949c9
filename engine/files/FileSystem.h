#pragma once
#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Plain file-system helpers over POSIX. Every failure logs one line and
/// returns false or nullopt; nothing throws. Thread-safe (no shared state).
namespace eng::fs {

/// Creates `path` and any missing parents, each new folder owner-only
/// (0700, whatever the umask). An existing folder is fine.
[[nodiscard]] bool makeDir(const std::string& path);
/// Removes a file or a folder with everything in it, never following
/// symbolic links. A missing path is fine.
[[nodiscard]] bool removeAll(const std::string& path);
/// Removes one file. A missing file is fine.
[[nodiscard]] bool removeFile(const std::string& path);
/// Renames within one file system, replacing `to` atomically.
[[nodiscard]] bool rename(const std::string& from, const std::string& to);
/// Replaces `path` so that a crash at any moment leaves either the old or
/// the new contents: a temporary file in the same folder, fsync, rename
/// over `path`, fsync of the folder. The file gets exactly `mode`. True
/// once the new contents are in place: a failed folder sync after the
/// rename is logged as such (the change may not survive a power cut) and
/// still returns true; false leaves the old file as it was.
[[nodiscard]] bool writeFileAtomic(const std::string& path, std::string_view bytes, mode_t mode = 0600);
/// Removes what writeFileAtomic(path) leaves when the process is killed
/// mid-write: regular files named `path` + ".tmp-" + six characters in
/// the same folder. Logs each one; returns how many went.
std::size_t removeStaleTemporaries(const std::string& path);
/// Tests: every folder sync fails with `error` from now on (0: real syncs
/// again), as a file system that cannot sync would.
void failFolderSyncsForTesting(int error);
/// Opens `path` for writing from its start, creating it owner-only (0600,
/// whatever the umask or the old file's mode) and never through a symbolic
/// link. Returns the descriptor, or -1 after logging why.
[[nodiscard]] int createOwnerOnly(const std::string& path);
/// Writes all of `bytes` to `fd`, going on after interrupted or short writes.
[[nodiscard]] bool writeAll(int fd, std::string_view bytes);
/// Reads a whole file by its path (no search-path lookup).
[[nodiscard]] std::optional<std::string> readFile(const std::string& path);
/// Names in a folder (without "." and ".."), sorted bytewise.
[[nodiscard]] std::optional<std::vector<std::string>> listDir(const std::string& path);

bool isFile(const std::string& path);
bool isDirectory(const std::string& path);
/// `dir` and `name` with exactly one "/" between them.
std::string join(std::string_view dir, std::string_view name);
/// The path with one trailing "/" (empty stays empty).
std::string withTrailingSlash(std::string path);

}  // namespace eng::fs
