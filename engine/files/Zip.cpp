/*
 * Unpacks an archive into a folder in two walks over its entries. The first walk writes nothing:
 * it checks names, sizes and counts and records each entry. The second walk goes through the
 * entries again in step with that record, creating folders and streaming each file to disk. Any
 * failure ends the work through one helper that logs the reason and returns it in the result.
 */
#include "engine/files/Zip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/files/FileSystem.h"
#include "engine/files/ZipLimits.h"
#include "engine/files/ZipReader.h"

namespace eng::zip {

namespace {

std::string quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

// Takes the result by value, so a failure partway still carries the files completed before it;
// those stay on disk.
UnpackResult failed(UnpackResult result, std::string why)
{
    result.ok = false;
    result.error = std::move(why);
    log("zip: %s", result.error.c_str());
    return result;
}

}  // namespace

// Gives the reason a name is turned down, or nullopt when it may be used.
std::optional<std::string> refusal(const std::string& name)
{
    if (name.empty()) return std::string("empty name");
    if (name.size() > ZipReader::kMaxNameBytes) return std::string("name too long");
    if (name.find('\0') != std::string::npos) return std::string("NUL byte in the name");
    if (name.front() == '/') return std::string("absolute path");
    // Whole components are compared: "a/../b" is refused, while "a..b" passes.
    for (const std::string& part : text::split(name, '/')) {
        if (part == "..") return std::string("\"..\" component");
    }
    return std::nullopt;
}

UnpackResult unpackAll(const std::string& zipPath, const std::string& destDir, FolderEntries folders)
{
    UnpackResult result;
    ZipReader reader;
    if (!reader.open(zipPath)) return failed(result, reader.error());
    // The declared count is tested before the walk, so an oversized one costs no entry reads.
    if (reader.entryCount() > ZipLimits::kMaxEntries) {
        return failed(result, zipPath + ": " + std::to_string(reader.entryCount()) + " entries, more than the " +
                                  std::to_string(ZipLimits::kMaxEntries) + " allowed");
    }

    // Every name and size first, so that a refused archive leaves the
    // target untouched.
    std::vector<ZipEntryInfo> entries;
    std::uint64_t totalBytes = 0;
    for (ZipStep s = reader.first(); s != ZipStep::End; s = reader.next()) {
        if (s == ZipStep::Error) return failed(result, zipPath + ": " + reader.error());
        std::optional<ZipEntryInfo> info = reader.entryInfo();
        if (!info) return failed(result, zipPath + ": " + reader.error());
        if (std::optional<std::string> why = refusal(info->name)) {
            return failed(result, zipPath + ": refused entry " + quoted(info->name) + ": " + *why);
        }
        // Compares the joined path with zipPath as text, so both must be spelled alike to match.
        if (fs::join(destDir, info->name) == zipPath) {
            return failed(result,
                          zipPath + ": refused entry " + quoted(info->name) + ": it would overwrite the archive");
        }
        // The walk may yield more entries than the archive declares, so the list being built has
        // its own bound.
        if (entries.size() >= ZipLimits::kMaxEntries) {
            return failed(result,
                          zipPath + ": more than the " + std::to_string(ZipLimits::kMaxEntries) + " entries allowed");
        }
        // Subtracting from the limit cannot wrap, because totalBytes never exceeds it, whereas
        // adding a huge recorded size to the total could. With a limit of 100 and 90 counted, 10
        // more bytes pass and 11 are refused.
        if (info->uncompressedSize > ZipLimits::kMaxTotalBytes - totalBytes) {
            return failed(result, zipPath + ": unpacks to more than the " + std::to_string(ZipLimits::kMaxTotalBytes) +
                                      " bytes allowed (at entry " + quoted(info->name) + ")");
        }
        totalBytes += info->uncompressedSize;
        entries.push_back(std::move(*info));
    }
    if (entries.size() != reader.entryCount()) {
        return failed(result, zipPath + ": the central directory lists " + std::to_string(reader.entryCount()) +
                                  " entries, " + std::to_string(entries.size()) + " found");
    }

    if (!fs::makeDir(destDir)) return failed(result, "cannot create " + destDir);
    std::vector<char> buffer(8192);
    // Position in the recorded list. It advances in the loop header, so the continue statements
    // for folders keep it in step too.
    std::size_t index = 0;
    for (ZipStep s = reader.first(); s != ZipStep::End; s = reader.next(), ++index) {
        if (s == ZipStep::Error) return failed(result, zipPath + ": " + reader.error());
        if (index >= entries.size()) return failed(result, zipPath + ": more entries than on the first walk");
        const ZipEntryInfo& entry = entries[index];
        std::string target = fs::join(destDir, entry.name);
        if (entry.isFolder()) {
            if (folders == FolderEntries::Skip) continue;
            // Drops the name's trailing slash, leaving the folder's own path for mkdir and the
            // messages.
            target.pop_back();
            if (::mkdir(target.c_str(), 0700) == 0) {
                // The umask can take bits away from the mode given to mkdir; chmod sets exactly
                // 0700. A folder that was already there is accepted and keeps its mode.
                if (::chmod(target.c_str(), 0700) != 0) {
                    return failed(result, "cannot set the mode of " + target + ": " + std::strerror(errno));
                }
            } else if (errno != EEXIST || !fs::isDirectory(target)) {
                return failed(result, "cannot create folder " + target + ": " + std::strerror(errno));
            }
            continue;
        }
        if (!reader.openEntry()) return failed(result, zipPath + ": " + reader.error());
        int fd = fs::createOwnerOnly(target);
        if (fd < 0) {
            return failed(result,
                          "cannot create " + target + " for entry " + quoted(entry.name) + ": " + std::strerror(errno));
        }
        std::string why;
        std::uint64_t written = 0;
        for (;;) {
            long n = reader.read(buffer.data(), buffer.size());
            if (n < 0) {
                why = reader.error();
                break;
            }
            if (n == 0) break;
            // The sizes were checked against the directory; data beyond its
            // entry's recorded size would slip past that check.
            written += static_cast<std::uint64_t>(n);
            // Tested before the write, so the chunk that crosses the recorded size never reaches
            // the disk. With 10000 bytes recorded, reads of 8192 and 1808 pass and one further
            // byte fails.
            if (written > entry.uncompressedSize) {
                why = "more data than the recorded " + std::to_string(entry.uncompressedSize) + " bytes";
                break;
            }
            if (!fs::writeAll(fd, std::string_view(buffer.data(), static_cast<std::size_t>(n)))) {
                why = std::string("cannot write: ") + std::strerror(errno);
                break;
            }
        }
        // The file and the entry are both closed even after an error, and the first reason is the
        // one reported. A failed close counts as a failure because the system may report a delayed
        // write error only there.
        if (::close(fd) != 0 && why.empty()) why = std::string("cannot close: ") + std::strerror(errno);
        if (!reader.closeEntry() && why.empty()) why = reader.error();
        // An incomplete file is removed, so result.files lists only files written to their end.
        // Folders are not listed.
        if (!why.empty()) {
            ::unlink(target.c_str());
            return failed(result, zipPath + ": entry " + quoted(entry.name) + ": " + why);
        }
        result.files.push_back(target);
    }
    result.ok = true;
    return result;
}

}  // namespace eng::zip
