#pragma once
#include <string>
#include <vector>

namespace eng::test {

/// Writes real zip archives for tests with minizip: files (stored or
/// deflated), folder entries, any names (hostile ones included), and
/// entries whose recorded size or checksum lie. Plain value.
class ZipBuilder {
public:
    enum class Method { Stored, Deflate };

    ZipBuilder& file(std::string name, std::string bytes, Method method = Method::Deflate);
    ZipBuilder& folder(std::string name);
    /// A stored entry whose central record claims `claimedSize` bytes and
    /// checksum `claimedCrc` whatever the data is.
    ZipBuilder& lyingEntry(std::string name, std::string bytes, unsigned long claimedSize, unsigned long claimedCrc);

    /// Writes the archive; throws std::runtime_error on failure.
    void write(const std::string& path) const;
    /// The archive's bytes.
    std::string bytes() const;

private:
    struct Entry {
        std::string name;
        std::string bytes;
        Method method = Method::Deflate;
        bool lying = false;
        unsigned long claimedSize = 0;
        unsigned long claimedCrc = 0;
    };
    std::vector<Entry> entries_;
};

}  // namespace eng::test
