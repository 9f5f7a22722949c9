/*
 * Gives tests private folders on disk and can point the shared Files writable path at one for a
 * limited time.
 */
#include "support/TempDir.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/files/Files.h"

namespace eng::test {

TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/tk-test-XXXXXX";
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern + "/";
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which would end the
    // program inside a destructor.
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& bytes) const
{
    std::filesystem::path target(path_ + name);
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + target.string());
}

ScopedWritablePath::ScopedWritablePath() : previous_(Files::shared().writablePath())
{
    Files::shared().setWritablePath(dir_.path());
}

ScopedWritablePath::~ScopedWritablePath()
{
    // The path is restored before dir_ is destroyed and its folder deleted.
    Files::shared().setWritablePath(previous_);
}

int fileMode(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    // Masks off the file type: a regular file's 0100644 becomes 0644.
    return static_cast<int>(st.st_mode & 07777);
}

}  // namespace eng::test
