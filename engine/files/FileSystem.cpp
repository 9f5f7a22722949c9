/*
 * Wraps POSIX calls so that callers get a bool, a descriptor or an optional, with most failures
 * logged where they happen. Durable replacement goes through writeFileAtomic, which uses writeAll
 * for the contents and syncDir for the folder entry. removeStaleTemporaries recognises an
 * interrupted replacement by the same infix and suffix length that writeFileAtomic builds its
 * names from. The one piece of state shared between calls is the injected sync error, which
 * syncDir checks before it touches the disk.
 */
#include "engine/files/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace eng::fs {

namespace {

// Gives a folder that can be opened whatever the form of the path: "a/b" gives "a", "b" gives "."
// and "/b" gives "/". The root needs its own case because cutting before a slash at position 0
// would leave an empty string.
std::string parentOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Zero means real syncs; any other value is the errno that syncDir reports without syncing.
std::atomic<int> folderSyncError{0};

// Writer and cleaner both build on these two constants. After a change here, temporaries left
// under the old naming are no longer recognised.
constexpr const char* kTemporaryInfix = ".tmp-";
constexpr std::size_t kTemporarySuffixLength = 6;  // mkostemp's XXXXXX

// A rename changes the folder's entries, not the file, so the folder's own descriptor is what has
// to be synced. O_DIRECTORY makes the open fail on anything but a folder.
bool syncDir(const std::string& dir)
{
    if (const int injected = folderSyncError.load()) {
        errno = injected;
        return false;
    }
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool writeAll(int fd, std::string_view bytes)
{
    // write may take fewer bytes than offered, so the view shrinks by what was taken: of 10 bytes
    // with 4 written, the next call offers the last 6. Empty input succeeds without a call. After
    // a failure, part of the bytes may already be in the file.
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

int createOwnerOnly(const std::string& path)
{
    // O_NOFOLLOW refuses a link only as the last part of the path; links among the parent folders
    // are still followed. The caller owns the returned descriptor and must close it.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Logging and closing may overwrite errno, so it is saved first and put back for the
        // caller.
        const int why = errno;
        log("fs: cannot create %s: %s", path.c_str(), std::strerror(why));
        errno = why;
        return -1;
    }
    // An existing file keeps its mode through O_TRUNC; owner-only must hold.
    if (::fchmod(fd, 0600) != 0) {
        const int why = errno;
        ::close(fd);
        log("fs: cannot set the mode of %s: %s", path.c_str(), std::strerror(why));
        errno = why;
        return -1;
    }
    return fd;
}

bool makeDir(const std::string& path)
{
    if (path.empty()) {
        log("fs: cannot create a folder with an empty name");
        return false;
    }
    std::string prefix;
    std::size_t pos = 0;
    // Each pass takes a longer prefix: "a/b" makes "a", then "a/b". A leading slash yields an
    // empty prefix, which is skipped. Folders made before a failure stay.
    while (pos <= path.size()) {
        std::size_t slash = path.find('/', pos);
        if (slash == std::string::npos) slash = path.size();
        prefix = path.substr(0, slash);
        pos = slash + 1;
        if (prefix.empty() || prefix == "." || prefix == "..") continue;
        if (::mkdir(prefix.c_str(), 0700) == 0) {
            // mkdir's mode passes through the umask; owner-only must hold exactly.
            if (::chmod(prefix.c_str(), 0700) != 0) {
                log("fs: cannot set the mode of %s: %s", prefix.c_str(), std::strerror(errno));
                return false;
            }
            continue;
        }
        // EEXIST also comes back when a plain file has the name, hence the folder check. A folder
        // that already existed keeps its mode.
        if (errno == EEXIST && isDirectory(prefix)) continue;
        log("fs: cannot create folder %s: %s", prefix.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool removeAll(const std::string& path)
{
    // The error_code overload reports a failure through ec where the other one would throw.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    if (ec) {
        log("fs: cannot remove %s: %s", path.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

bool removeFile(const std::string& path)
{
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    log("fs: cannot remove %s: %s", path.c_str(), std::strerror(errno));
    return false;
}

bool rename(const std::string& from, const std::string& to)
{
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    log("fs: cannot rename %s to %s: %s", from.c_str(), to.c_str(), std::strerror(errno));
    return false;
}

bool writeFileAtomic(const std::string& path, std::string_view bytes, mode_t mode)
{
    // The temporary must be in the target's folder because rename cannot cross file systems.
    // mkostemp replaces the X characters in place, so temp holds the real name afterwards.
    std::string temp = path + kTemporaryInfix + std::string(kTemporarySuffixLength, 'X');
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        log("fs: cannot create a temporary file beside %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // Names the first step that failed; null means all is well so far. Later steps are skipped
    // once it is set, and the log line is worded from it.
    const char* step = nullptr;
    if (::fchmod(fd, mode) != 0) {
        step = "set the mode of";
    } else if (!writeAll(fd, bytes)) {
        step = "write";
    } else if (::fsync(fd) != 0) {
        step = "sync";
    }
    // The close below runs on every path and may change errno, so the reason for an earlier
    // failure is kept here.
    int savedErrno = errno;
    if (::close(fd) != 0 && step == nullptr) {
        step = "close";
        savedErrno = errno;
    }
    // Renaming comes after the write, the sync and the close have all succeeded, so the final name
    // never refers to half-written contents.
    if (step == nullptr && ::rename(temp.c_str(), path.c_str()) != 0) {
        step = "rename over";
        savedErrno = errno;
    }
    if (step != nullptr) {
        ::unlink(temp.c_str());
        log("fs: cannot %s %s: %s", step, path.c_str(), std::strerror(savedErrno));
        return false;
    }
    // The rename is only durable once the folder itself is on disk. The
    // new contents are in place either way, so this is no failed write.
    if (!syncDir(parentOf(path))) {
        log("fs: replaced %s, but its folder cannot be synced (%s); the change may not survive a power cut",
            path.c_str(), std::strerror(errno));
    }
    return true;
}

// For "d/a.txt" the prefix is "a.txt.tmp-", 10 characters, so only names of exactly 16 characters
// in "d" qualify. A write still in progress has a name of the same shape, so call this when none
// is running for the path.
std::size_t removeStaleTemporaries(const std::string& path)
{
    const std::string folder = parentOf(path);
    const std::size_t slash = path.find_last_of('/');
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + kTemporaryInfix;
    std::optional<std::vector<std::string>> names = listDir(folder);
    if (!names) return 0;
    std::size_t removed = 0;
    for (const std::string& name : *names) {
        if (name.size() != prefix.size() + kTemporarySuffixLength || name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const std::string stale = join(folder, name);
        struct stat st {};
        // lstat looks at the entry itself, so a symbolic link with a matching name is left alone.
        if (::lstat(stale.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(stale.c_str()) != 0) {
            log("fs: cannot remove the stale temporary file %s: %s", stale.c_str(), std::strerror(errno));
            continue;
        }
        log("fs: removed the stale temporary file %s", stale.c_str());
        ++removed;
    }
    return removed;
}

void failFolderSyncsForTesting(int error)
{
    folderSyncError.store(error);
}

std::optional<std::string> readFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // Folders, pipes and devices are turned away here, since their reported size says nothing
    // about what a read would return.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // Read straight into the string: the size is known, and a table is
    // megabytes. A file that grew meanwhile is read on to its end.
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t filled = 0;
    char more[65536];
    for (;;) {
        // While the string has room, reads go straight into it; after that they go through the
        // side buffer. With 100 bytes reported and 150 present, the first 100 land in place and
        // the other 50 are appended. One further read must return 0 to prove the end.
        const bool inPlace = filled < bytes.size();
        ssize_t n = inPlace ? ::read(fd, bytes.data() + filled, bytes.size() - filled) : ::read(fd, more, sizeof more);
        if (n < 0) {
            if (errno == EINTR) continue;
            log("fs: cannot read %s: %s", path.c_str(), std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        if (inPlace) {
            filled += static_cast<std::size_t>(n);
        } else {
            bytes.append(more, static_cast<std::size_t>(n));
            filled = bytes.size();
        }
    }
    // Cuts the unused zero bytes when the file shrank after its size was taken.
    bytes.resize(filled);
    ::close(fd);
    return bytes;
}

std::optional<std::vector<std::string>> listDir(const std::string& path)
{
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) {
        log("fs: cannot list %s: %s", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        names.push_back(std::move(name));
    }
    ::closedir(dir);
    // readdir gives no particular order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// stat follows symbolic links, so a link to a regular file counts as a file.
bool isFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Leading slashes of the name are dropped, so "a/" and "/b" give "a/b". An empty dir adds no
// slash: the result is then the bare relative name.
std::string join(std::string_view dir, std::string_view name)
{
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    std::string out(dir);
    if (!out.empty() && out.back() != '/') out.push_back('/');
    out.append(name);
    return out;
}

std::string withTrailingSlash(std::string path)
{
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

}  // namespace eng::fs
