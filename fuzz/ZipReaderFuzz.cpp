// Archive bytes through the zip reader: walk every entry, check its name,
// read it to the end in chunks and verify it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/files/Zip.h"
#include "engine/files/ZipReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    eng::ZipReader zip;
    if (!zip.openBytes(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    char buffer[8192];
    int entries = 0;
    for (eng::ZipStep s = zip.first(); s == eng::ZipStep::Entry && entries < 4096; s = zip.next(), ++entries) {
        std::optional<eng::ZipEntryInfo> info = zip.entryInfo();
        if (!info) continue;
        (void)eng::zip::refusal(info->name);
        if (!zip.openEntry()) continue;
        // Bounded so that a tiny archive claiming gigabytes stays quick.
        std::size_t total = 0;
        long n = 0;
        while (total < (16u << 20) && (n = zip.read(buffer, sizeof buffer)) > 0) total += static_cast<std::size_t>(n);
        (void)zip.closeEntry();
    }
    zip.close();
    return 0;
}
