/*
 * Collects entries in memory and turns them into a zip archive only when write or bytes is called.
 * The adding methods append in call order and return the builder so that calls chain, and write
 * passes the entries to minizip in that same order. Both output methods are const, so one builder
 * can produce its archive several times.
 */
#include "support/ZipBuilder.h"

#include <minizip/zip.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace eng::test {

ZipBuilder& ZipBuilder::file(std::string name, std::string bytes, Method method)
{
    entries_.push_back(Entry{std::move(name), std::move(bytes), method});
    return *this;
}

ZipBuilder& ZipBuilder::folder(std::string name)
{
    entries_.push_back(Entry{std::move(name), {}, Method::Stored});
    return *this;
}

ZipBuilder& ZipBuilder::lyingEntry(std::string name, std::string bytes, unsigned long claimedSize,
                                   unsigned long claimedCrc)
{
    entries_.push_back(Entry{std::move(name), std::move(bytes), Method::Stored, true, claimedSize, claimedCrc});
    return *this;
}

void ZipBuilder::write(const std::string& path) const
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) throw std::runtime_error("zipOpen64 failed for " + path);
    for (const Entry& e : entries_) {
        zip_fileinfo info{};
        int method = e.method == Method::Deflate ? Z_DEFLATED : 0;
        // Raw mode makes minizip take the size and checksum from the caller at close instead of
        // computing them, which is what lets the claims stand. The close call below must match
        // this flag.
        int raw = e.lying ? 1 : 0;
        if (zipOpenNewFileInZip2_64(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                    Z_DEFAULT_COMPRESSION, raw, 0) != ZIP_OK) {
            zipClose(zip, nullptr);
            throw std::runtime_error("cannot add entry " + e.name);
        }
        // Folders and empty files have no data to write, so they are only opened and closed.
        if (!e.bytes.empty() &&
            zipWriteInFileInZip(zip, e.bytes.data(), static_cast<unsigned>(e.bytes.size())) != ZIP_OK) {
            zipClose(zip, nullptr);
            throw std::runtime_error("cannot write entry " + e.name);
        }
        int rc = e.lying ? zipCloseFileInZipRaw(zip, e.claimedSize, e.claimedCrc) : zipCloseFileInZip(zip);
        if (rc != ZIP_OK) {
            zipClose(zip, nullptr);
            throw std::runtime_error("cannot close entry " + e.name);
        }
    }
    if (zipClose(zip, nullptr) != ZIP_OK) throw std::runtime_error("zipClose failed for " + path);
}

// Goes through a temporary file because write takes a path: mkstemp creates it under a unique
// name, and write then replaces its empty content.
std::string ZipBuilder::bytes() const
{
    char pattern[] = "/tmp/tk-zip-XXXXXX";
    int fd = ::mkstemp(pattern);
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    ::close(fd);
    write(pattern);
    std::ifstream in(pattern, std::ios::binary);
    std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(pattern);
    return out;
}

}  // namespace eng::test
