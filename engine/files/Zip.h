#pragma once
#include <optional>
#include <string>
#include <vector>

/// Unpacking zip archives into a folder. Thread-safe (no shared state):
/// the patch worker unpacks with it.
namespace eng::zip {

/// Why an entry name may not be unpacked: empty, absolute, holding a ".."
/// component, or longer than ZipReader::kMaxNameBytes. nullopt when the
/// name stays inside any target folder.
std::optional<std::string> refusal(const std::string& name);

/// Outcome of unpackAll: ok, or the reason it failed, plus the full paths
/// of the files written (in archive order).
struct UnpackResult {
    bool ok = false;
    std::string error;
    std::vector<std::string> files;
};

/// What unpackAll does with a folder entry (a name ending in "/").
enum class FolderEntries {
    Create,  ///< made 0700 (an existing folder is fine)
    Skip,    ///< nothing is made; files inside need the folder to exist
};

/// Unpacks every entry of the archive at `zipPath` into `destDir` (made
/// 0700 when missing). Every name, the entry count and the total
/// uncompressed size (ZipLimits) are checked before anything is written: a
/// refused archive fails the whole unpack and writes nothing. A file's
/// folder must be the target, exist already or come from an earlier folder
/// entry. Files are written 0600, never through an existing symbolic link.
/// Corrupt data fails the unpack and removes the file it was writing; files
/// written before stay and are listed. Logs one line on failure.
[[nodiscard]] UnpackResult unpackAll(const std::string& zipPath, const std::string& destDir,
                                     FolderEntries folders = FolderEntries::Create);

}  // namespace eng::zip
