/*
 * Reads a picture's size from the first bytes of a PNG without decoding it. The length is checked
 * before any byte is read, then the signature, the first chunk and the two sides; any mismatch
 * gives no size.
 */
#include "engine/draw/PngHeader.h"

#include <cstdint>

namespace eng {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at)
{
    std::uint32_t v = 0;
    // The cast keeps bytes from 0x80 up from being sign-extended where char is signed. Bytes 0, 0,
    // 1, 0 give 256.
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

}  // namespace

std::optional<PixelSize> readPngSize(std::string_view bytes)
{
    if (bytes.size() < kPngHeaderBytes) return std::nullopt;
    for (std::size_t i = 0; i < sizeof kSignature; ++i) {
        if (static_cast<unsigned char>(bytes[i]) != kSignature[i]) return std::nullopt;
    }
    // The first chunk must be IHDR with its fixed 13-byte body.
    if (bigEndian32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    std::uint32_t width = bigEndian32(bytes, 16);
    std::uint32_t height = bigEndian32(bytes, 20);
    constexpr std::uint32_t kMaxSide = 0x7fffffffu;
    // The upper limit makes both sides fit the int casts below.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace eng
