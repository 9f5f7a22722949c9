#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// File lookup by name through an ordered list of search paths, the package
/// root (read-only resources) and the writable folder W. A name is found in
/// the first search path that holds it as a file, so a patch folder put
/// first shadows the shipped files; relative search paths lie under the
/// resource root, and the resource root itself is searched last. There is
/// no lookup cache, so a file written or removed is seen at once.
/// Process-wide singleton; thread-safe (the patch worker resolves too).
class Files {
public:
    static Files& shared();

    /// The package root; default the repository's Resources/ folder.
    void setResourceRoot(std::string path);
    std::string resourceRoot() const;

    /// W: where settings, secrets, patches and unpacked tables live. Created
    /// (0700) when set and on first use. Always ends with "/".
    void setWritablePath(std::string path);
    std::string writablePath();

    /// Replaces the search paths, order kept.
    void setPaths(std::vector<std::string> paths);
    /// Adds one search path at the front or the back.
    void addPath(std::string path, bool front);
    std::vector<std::string> paths() const;

    /// Absolute names are returned as they are. Otherwise the full path of
    /// the first match; `name` unchanged when nothing holds it.
    std::string resolve(const std::string& name) const;
    /// True when `name` resolves to an existing file.
    bool exists(const std::string& name) const;
    /// The whole file `name` resolves to; nullopt when it is missing.
    [[nodiscard]] std::optional<std::string> readAll(const std::string& name) const;

    /// The default resource root (Resources/ of the source tree).
    static std::string defaultResourceRoot();

private:
    Files();
    std::string findLocked(const std::string& name) const;

    mutable std::mutex mutex_;
    std::string resourceRoot_;
    std::string writable_;
    bool writableMade_ = false;
    std::vector<std::string> paths_;
};

}  // namespace eng
