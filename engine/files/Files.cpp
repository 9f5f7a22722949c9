/*
 * Turns names into full paths by probing folders on disk at every call, and guards the roots, the
 * search paths and the writable folder with one mutex. Lookups of relative names all go through
 * findLocked, which relies on its caller holding that mutex; it must not lock again, because
 * std::mutex is not recursive. Absolute names bypass both the search and the lock.
 */
#include "engine/files/Files.h"

#include <unistd.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

#ifndef TK_RESOURCE_ROOT
#error "TK_RESOURCE_ROOT must name the package root"
#endif

namespace eng {

namespace {

bool isAbsolute(const std::string& path)
{
    return !path.empty() && path.front() == '/';
}

// A variable counts only when it holds an absolute path; a relative or empty one falls through to
// the next choice. The last resort is relative to the working folder.
std::string defaultWritablePath()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return fs::join(data, "tk-client/");
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return fs::join(home, ".local/share/tk-client/");
    return "tk-client-data/";
}

}  // namespace

Files& Files::shared()
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static Files* const files = new Files();
    return *files;
}

// Only chooses the writable path; the folder itself is made by the first writablePath call.
Files::Files() : resourceRoot_(defaultResourceRoot()), writable_(defaultWritablePath()) {}

std::string Files::defaultResourceRoot()
{
    return fs::withTrailingSlash(TK_RESOURCE_ROOT);
}

void Files::setResourceRoot(std::string path)
{
    std::lock_guard<std::mutex> lock(mutex_);
    resourceRoot_ = fs::withTrailingSlash(std::move(path));
}

std::string Files::resourceRoot() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return resourceRoot_;
}

void Files::setWritablePath(std::string path)
{
    std::string made = fs::withTrailingSlash(std::move(path));
    // The folder is made before locking, so lookups on other threads do not wait for it. A failure
    // is remembered in writableMade_, and writablePath then tries again.
    bool ok = fs::makeDir(made);
    std::lock_guard<std::mutex> lock(mutex_);
    writable_ = std::move(made);
    writableMade_ = ok;
}

std::string Files::writablePath()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Retried on each call until it succeeds; the path is returned either way.
    if (!writableMade_) writableMade_ = fs::makeDir(writable_);
    return writable_;
}

void Files::setPaths(std::vector<std::string> paths)
{
    std::lock_guard<std::mutex> lock(mutex_);
    paths_ = std::move(paths);
}

void Files::addPath(std::string path, bool front)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (front) {
        paths_.insert(paths_.begin(), std::move(path));
    } else {
        paths_.push_back(std::move(path));
    }
}

std::vector<std::string> Files::paths() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return paths_;
}

// With root "/r/", search paths "patch" and "/x", and name "a", this tries "/r/patch/a", "/x/a"
// and then "/r/a". An empty result means that none is a file.
std::string Files::findLocked(const std::string& name) const
{
    for (const std::string& path : paths_) {
        std::string base = isAbsolute(path) ? path : fs::join(resourceRoot_, path);
        std::string candidate = fs::join(base, name);
        if (fs::isFile(candidate)) return candidate;
    }
    std::string candidate = fs::join(resourceRoot_, name);
    if (fs::isFile(candidate)) return candidate;
    return {};
}

std::string Files::resolve(const std::string& name) const
{
    if (name.empty() || isAbsolute(name)) return name;
    std::lock_guard<std::mutex> lock(mutex_);
    std::string found = findLocked(name);
    return found.empty() ? name : found;
}

bool Files::exists(const std::string& name) const
{
    if (name.empty()) return false;
    if (isAbsolute(name)) return fs::isFile(name);
    std::lock_guard<std::mutex> lock(mutex_);
    return !findLocked(name).empty();
}

std::optional<std::string> Files::readAll(const std::string& name) const
{
    if (name.empty()) return std::nullopt;
    if (isAbsolute(name)) return fs::readFile(name);
    // The lock covers the search but not the read, so a large file does not hold up other threads.
    std::string found;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        found = findLocked(name);
    }
    // An unresolved relative name must not fall back to the working folder.
    if (found.empty()) return std::nullopt;
    return fs::readFile(found);
}

}  // namespace eng
