#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "util/ParseUtil.h"

/// Reads one record field into the form a record keeps it in, leaving the
/// field as it was when the body is too short (records never reject a
/// body). Static operations only; main thread.
class RecordFields {
public:
    /// `str` into a string object (a new one on success).
    static bool text(eng::Text& body, eng::Ref<eng::Text>& field)
    {
        std::string value;
        if (!ParseUtil::readString(body, value)) return false;
        field = eng::Text::create(std::move(value));
        return true;
    }
    /// `u8` into a flag: true when not zero.
    static bool flag(eng::Text& body, bool& field)
    {
        unsigned char value = 0;
        if (!ParseUtil::readByte(body, value)) return false;
        field = value != 0;
        return true;
    }
    /// `u8` into an int, 0 to 255.
    static bool byte(eng::Text& body, int& field)
    {
        unsigned char value = 0;
        if (!ParseUtil::readByte(body, value)) return false;
        field = value;
        return true;
    }
    /// `i32`.
    static bool i32(eng::Text& body, int& field) { return ParseUtil::readInt(body, field); }
    /// `i32` widened with its sign.
    static bool i32(eng::Text& body, long long& field)
    {
        int value = 0;
        if (!ParseUtil::readInt(body, value)) return false;
        field = value;
        return true;
    }
    /// A signed 16-bit count; 0 when the body is too short.
    static int count(eng::Text& body)
    {
        short value = 0;
        ParseUtil::readShort(body, value);
        return value;
    }
};
