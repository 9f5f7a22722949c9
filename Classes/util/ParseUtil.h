#pragma once
#include <string>
#include <string_view>

#include "engine/core/Text.h"
#include "util/LittleEndian.h"

/// Reads and writes the field forms of a message body (`str`, `i32`, `i16`,
/// `u8`, all little-endian). Static operations only.
///
/// Each reader takes one field from the front of `body` by advancing the
/// body's read position (the bytes stay where they are, so reading a whole
/// body is linear), and returns true. On a short body it returns false and
/// leaves both the body and `out` unchanged. Several observers of one
/// notification share its body: a later one sees what earlier ones left.
/// The results are deliberately not [[nodiscard]]: handlers read a
/// command's fields in order and keep their defaults when a body is short.
/// The readers are inline because they run once per field of every body.
class ParseUtil {
public:
    /// `str`: signed 16-bit length, then that many bytes into `out`. Fails
    /// when fewer than 2 bytes remain, the length is negative or the bytes
    /// are missing.
    static bool readString(eng::Text& body, std::string& out)
    {
        const std::size_t left = body.size();
        if (left < 2) return false;
        const char* at = body.data();
        int length = LittleEndian::loadI16(at);
        if (length < 0 || left < 2 + static_cast<std::size_t>(length)) return false;
        out.clear();
        out.append(at + 2, static_cast<std::size_t>(length));
        body.consume(2 + static_cast<std::size_t>(length));
        return true;
    }
    /// `i32`.
    static bool readInt(eng::Text& body, int& out)
    {
        if (body.size() < 4) return false;
        out = LittleEndian::loadI32(body.data());
        body.consume(4);
        return true;
    }
    /// `i16`.
    static bool readShort(eng::Text& body, short& out)
    {
        if (body.size() < 2) return false;
        out = LittleEndian::loadI16(body.data());
        body.consume(2);
        return true;
    }
    /// `u8`, 0 to 255.
    static bool readByte(eng::Text& body, unsigned char& out)
    {
        if (body.size() < 1) return false;
        out = static_cast<unsigned char>(*body.data());
        body.consume(1);
        return true;
    }

    /// Appends a `str`. A text longer than 32,767 bytes cannot be read back
    /// as a signed length, so it is cut at the last whole UTF-8 character
    /// within that limit (and the cut is logged).
    static void writeString(std::string& body, std::string_view text);
    /// Appends an `i32`.
    static void writeInt(std::string& body, int value) { LittleEndian::appendI32(body, value); }
    /// Appends an `i16`.
    static void writeShort(std::string& body, short value) { LittleEndian::appendI16(body, value); }
    /// Appends a `u8`: the low byte of `value`.
    static void writeByte(std::string& body, int value) { body.push_back(static_cast<char>(value & 0xff)); }
};
