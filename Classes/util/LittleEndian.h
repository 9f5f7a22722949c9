/*
 * Converts signed 16- and 32-bit integers to and from bytes, lowest byte first. No function checks
 * a length: the caller provides 2 or 4 readable bytes, or 4 writable ones for storeI32.
 */
#pragma once
#include <cstdint>
#include <string>

/// Little-endian integers by shifts, so neither the machine's byte order nor
/// its alignment rules matter. The one place the wire's byte order lives.
struct LittleEndian {
    static std::int32_t loadI32(const char* p)
    {
        // Read as unsigned, since a plain char may be signed and a byte such as 0x80 would spread
        // its sign over the higher bits.
        auto b = reinterpret_cast<const unsigned char*>(p);
        std::uint32_t v = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                          static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
        return static_cast<std::int32_t>(v);
    }
    static std::int16_t loadI16(const char* p)
    {
        auto b = reinterpret_cast<const unsigned char*>(p);
        // The bytes FE FF combine to 0xFFFE, which is -2 as a signed value.
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | b[1] << 8));
    }
    static void appendI32(std::string& out, std::int32_t value)
    {
        auto v = static_cast<std::uint32_t>(value);
        const char bytes[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                               static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
        out.append(bytes, 4);
    }
    static void appendI16(std::string& out, std::int16_t value)
    {
        auto v = static_cast<std::uint16_t>(value);
        const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
        out.append(bytes, 2);
    }
    static void storeI32(char* p, std::int32_t value)
    {
        auto v = static_cast<std::uint32_t>(value);
        // Overwrites in place: 258 is stored as 02 01 00 00.
        for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xff);
    }
};
