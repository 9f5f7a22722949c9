#include "engine/files/Zip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/files/FileSystem.h"
#include "engine/files/ZipReader.h"

namespace eng::zip {

namespace {

std::string quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

UnpackResult failed(UnpackResult result, std::string why)
{
    result.ok = false;
    result.error = std::move(why);
    log("zip: %s", result.error.c_str());
    return result;
}

}  // namespace

std::optional<std::string> refusal(const std::string& name)
{
    if (name.empty()) return std::string("empty name");
    if (name.size() > ZipReader::kMaxNameBytes) return std::string("name too long");
    if (name.find('\0') != std::string::npos) return std::string("NUL byte in the name");
    if (name.front() == '/') return std::string("absolute path");
    for (const std::string& part : text::split(name, '/')) {
        if (part == "..") return std::string("\"..\" component");
    }
    return std::nullopt;
}

UnpackResult unpackAll(const std::string& zipPath, const std::string& destDir)
{
    UnpackResult result;
    ZipReader reader;
    if (!reader.open(zipPath)) return failed(result, reader.error());

    // Every name first, so that a refused entry leaves the target untouched.
    std::vector<ZipEntryInfo> entries;
    for (ZipStep s = reader.first(); s != ZipStep::End; s = reader.next()) {
        if (s == ZipStep::Error) return failed(result, zipPath + ": " + reader.error());
        std::optional<ZipEntryInfo> info = reader.entryInfo();
        if (!info) return failed(result, zipPath + ": " + reader.error());
        if (std::optional<std::string> why = refusal(info->name)) {
            return failed(result, zipPath + ": refused entry " + quoted(info->name) + ": " + *why);
        }
        entries.push_back(std::move(*info));
    }
    if (entries.size() != reader.entryCount()) {
        return failed(result, zipPath + ": the central directory lists " + std::to_string(reader.entryCount()) +
                                  " entries, " + std::to_string(entries.size()) + " found");
    }

    if (!fs::makeDir(destDir)) return failed(result, "cannot create " + destDir);
    std::vector<char> buffer(8192);
    std::size_t index = 0;
    for (ZipStep s = reader.first(); s != ZipStep::End; s = reader.next(), ++index) {
        if (s == ZipStep::Error) return failed(result, zipPath + ": " + reader.error());
        if (index >= entries.size()) return failed(result, zipPath + ": more entries than on the first walk");
        const ZipEntryInfo& entry = entries[index];
        std::string target = fs::join(destDir, entry.name);
        if (entry.isFolder()) {
            target.pop_back();
            if (::mkdir(target.c_str(), 0700) == 0) {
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
        for (;;) {
            long n = reader.read(buffer.data(), buffer.size());
            if (n < 0) {
                why = reader.error();
                break;
            }
            if (n == 0) break;
            if (!fs::writeAll(fd, std::string_view(buffer.data(), static_cast<std::size_t>(n)))) {
                why = std::string("cannot write: ") + std::strerror(errno);
                break;
            }
        }
        if (::close(fd) != 0 && why.empty()) why = std::string("cannot close: ") + std::strerror(errno);
        if (!reader.closeEntry() && why.empty()) why = reader.error();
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
