/*
 * Builds a PNG in memory: the signature, then a header chunk, one chunk of zlib-compressed rows
 * and an empty end chunk. The chunk helper frames each of them with its length and checksum.
 */
#include "support/Png.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace eng::test {

namespace {

// Most significant byte first, as PNG requires: 0x01020304 is appended as 01 02 03 04.
void put32(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// The length counts the body alone while the checksum covers type and body, so the empty IEND has
// length 0 but still a checksum over its four letters.
void chunk(std::string& out, const char* type, const std::string& body)
{
    put32(out, static_cast<std::uint32_t>(body.size()));
    std::string typed = std::string(type, 4) + body;
    out += typed;
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    put32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::string pngBytes(int width, int height)
{
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, deflate, no filter, no interlace
    chunk(out, "IHDR", header);

    // Every row: filter byte 0, then transparent pixels.
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');
        // A picture 2 wide and 3 high gives 3 * (1 + 8) = 27 raw bytes.
        raw.append(static_cast<std::size_t>(width) * 4, '\0');
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<Bytef> packed(packedSize);
    // Overwrites packedSize, until now the buffer's capacity, with the real compressed length used
    // below.
    compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
    chunk(out, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
    chunk(out, "IEND", std::string());
    return out;
}

}  // namespace eng::test
