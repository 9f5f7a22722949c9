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
    const std::string writable = eng::Files::shared().writablePath();
    const std::string copy = writable + "confData.zip";

    std::optional<std::string> bytes = eng::Files::shared().readAll(archivePath);
    if (!bytes) {
        eng::log("config: archive %s cannot be read", archivePath.c_str());
        return {};
    }
    if (!writeScratchCopy(copy, *bytes)) {
        eng::log("config: archive copy %s cannot be written", copy.c_str());
        return {};
    }

    // The archive may come with a downloaded patch: the unpacker refuses
    // names that would land outside the writable folder, and oversized
    // archives, before it writes anything. The archive is flat, so folder
    // entries make nothing.
    eng::zip::UnpackResult result = eng::zip::unpackAll(copy, writable, eng::zip::FolderEntries::Skip);
    if (!result.ok) {
        eng::log("config: archive %s stopped after %zu tables", archivePath.c_str(), result.files.size());
    }
    if (!eng::fs::removeFile(copy)) {
        eng::log("config: archive copy %s cannot be deleted", copy.c_str());
    }
    return std::move(result.files);
}

void MyFileUtils::removeConfDataPatch()
{
    removeConfTables(getPatchPath());
}
