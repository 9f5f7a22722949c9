#pragma once
#include <string>

namespace eng::test {

/// A fresh private folder under $TMPDIR (or /tmp), removed with everything
/// in it when the object goes. path() ends with "/". Plain value.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    /// path() + name.
    std::string file(const std::string& name) const { return path_ + name; }
    /// Writes `bytes` to path() + name (folders on the way are created).
    void write(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

/// Per-test writable folder: points eng::Files' writable path at a fresh
/// TempDir for the object's life and puts the previous path back after.
class ScopedWritablePath {
public:
    ScopedWritablePath();
    ~ScopedWritablePath();
    ScopedWritablePath(const ScopedWritablePath&) = delete;
    ScopedWritablePath& operator=(const ScopedWritablePath&) = delete;

    const std::string& path() const { return dir_.path(); }
    std::string file(const std::string& name) const { return dir_.file(name); }
    void write(const std::string& name, const std::string& bytes) const { dir_.write(name, bytes); }

private:
    TempDir dir_;
    std::string previous_;
};

/// File mode bits (permissions only) of a path, or -1 when it is missing.
int fileMode(const std::string& path);

}  // namespace eng::test
