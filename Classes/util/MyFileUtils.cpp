#include "util/MyFileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Files.h"
#include "engine/files/Zip.h"
#include "engine/files/ZipReader.h"

namespace {

bool canOpenForReading(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    std::fclose(file);
    return true;
}

// Copies the current archive entry to `target`, owner-only and never
// through a link planted in the writable folder; a half-written table is
// removed rather than left to be read as a whole one. The chunks are large:
// a table is a megabyte or two, and each chunk is one write call.
bool writeEntry(eng::ZipReader& zip, const std::string& target, std::vector<char>& buffer)
{
    if (!zip.openEntry()) {
        return false;
    }
    const int fd = eng::fs::createOwnerOnly(target);
    bool ok = fd >= 0;
    while (ok) {
        const long n = zip.read(buffer.data(), buffer.size());
        if (n == 0) {
            break;
        }
        ok = n > 0 && eng::fs::writeAll(fd, std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    }
    if (fd >= 0) {
        ok = (::close(fd) == 0) && ok;
    }
    ok = zip.closeEntry() && ok;
    if (!ok && fd >= 0) {
        (void)eng::fs::removeFile(target);
    }
    return ok;
}

void makeFolder(const std::string& folder)
{
    if (!eng::fs::isDirectory(folder) && !eng::fs::makeDir(folder)) {
        eng::log("patch: the folder %s could not be made", folder.c_str());
    }
}

void removeConfTables(const std::string& patchFolder)
{
    const std::string folder = patchFolder + "/confDataPatch";
    if (eng::fs::isDirectory(folder) && !eng::fs::removeAll(folder)) {
        eng::log("config: could not delete %s", folder.c_str());
    }
}

// The archive's working copy: a scratch file deleted after the unpack, so
// it is written plainly, without the syncs of an atomic replace. Like that
// replace, it takes the place of whatever was there (never writing through
// a link) and is owner-only.
bool writeScratchCopy(const std::string& path, const std::string& bytes)
{
    if (!eng::fs::removeFile(path)) {
        return false;
    }
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    bool ok = ::fchmod(fd, 0600) == 0 && eng::fs::writeAll(fd, bytes);
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        (void)eng::fs::removeFile(path);
    }
    return ok;
}

constexpr std::size_t kEntryChunkBytes = 256 * 1024;

}  // namespace

std::string MyFileUtils::getPatchPath()
{
    return eng::Files::shared().writablePath() + "torvPatch";
}

void MyFileUtils::createDownloadedDir()
{
    makeFolder(getPatchPath());
}

std::string MyFileUtils::wrapFullpath4Patch(const std::string& name)
{
    return getPatchPath() + "/" + name;
}

eng::Text* MyFileUtils::wrapConfFullpath(const std::string& name)
{
    return eng::Text::create(wrapConfFullpathThreadSafe(name));
}

std::string MyFileUtils::getPatchBasePath()
{
    return eng::Files::shared().writablePath() + "torvBasePatch";
}

void MyFileUtils::createDownloadedBaseDir()
{
    makeFolder(getPatchBasePath());
}

void MyFileUtils::removeConfDataBasePatch()
{
    removeConfTables(getPatchBasePath());
}

std::string MyFileUtils::wrapPlistFullpathThreadSafe(const std::string& name)
{
    std::string patched = getPatchPath() + "/" + name;
    return canOpenForReading(patched) ? patched : name;
}

std::string MyFileUtils::wrapConfFullpathThreadSafe(const std::string& name)
{
    std::string patched = getPatchPath() + "/confDataPatch/" + name;
    return canOpenForReading(patched) ? patched : eng::Files::shared().writablePath() + name;
}

std::vector<std::string> MyFileUtils::uncompressZipfile(const std::string& archivePath)
{
    std::vector<std::string> unpacked;
    const std::string writable = eng::Files::shared().writablePath();
    const std::string copy = writable + "confData.zip";

    std::optional<std::string> bytes = eng::Files::shared().readAll(archivePath);
    if (!bytes) {
        eng::log("config: archive %s cannot be read", archivePath.c_str());
        return unpacked;
    }
    if (!writeScratchCopy(copy, *bytes)) {
        eng::log("config: archive copy %s cannot be written", copy.c_str());
        return unpacked;
    }

    std::vector<char> buffer(kEntryChunkBytes);
    eng::ZipReader zip;
    if (!zip.open(copy)) {
        eng::log("config: archive %s cannot be opened: %s", archivePath.c_str(), zip.error().c_str());
        return unpacked;
    }
    for (eng::ZipStep at = zip.first(); at != eng::ZipStep::End; at = zip.next()) {
        std::optional<eng::ZipEntryInfo> info;
        if (at == eng::ZipStep::Error || !(info = zip.entryInfo())) {
            eng::log("config: archive %s is damaged: %s", archivePath.c_str(), zip.error().c_str());
            return unpacked;
        }
        if (info->isFolder()) {
            continue;
        }
        // The archive may come with a downloaded patch: a name that would
        // land outside the writable folder stops the unpack.
        if (std::optional<std::string> why = eng::zip::refusal(info->name)) {
            eng::log("config: archive entry \"%s\" refused: %s", info->name.c_str(), why->c_str());
            return unpacked;
        }
        const std::string target = writable + info->name;
        if (!writeEntry(zip, target, buffer)) {
            eng::log("config: archive entry \"%s\" cannot be unpacked: %s", info->name.c_str(), zip.error().c_str());
            return unpacked;
        }
        unpacked.push_back(target);
    }
    zip.close();
    if (!eng::fs::removeFile(copy)) {
        eng::log("config: archive copy %s cannot be deleted", copy.c_str());
    }
    return unpacked;
}

void MyFileUtils::removeConfDataPatch()
{
    removeConfTables(getPatchPath());
}
