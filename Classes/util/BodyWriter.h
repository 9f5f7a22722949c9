#pragma once
#include <string>
#include <string_view>

#include "util/ParseUtil.h"

/// Builds a message body field by field with the ParseUtil writers, for
/// code that writes whole bodies: the development game server's answers
/// and the tests' scripted answers and expected requests. Plain value.
///   BodyWriter().str("p1").i32(5).u8(1).bytes()
class BodyWriter {
public:
    BodyWriter& str(std::string_view text)
    {
        ParseUtil::writeString(bytes_, text);
        return *this;
    }
    BodyWriter& i32(int value)
    {
        ParseUtil::writeInt(bytes_, value);
        return *this;
    }
    BodyWriter& i16(short value)
    {
        ParseUtil::writeShort(bytes_, value);
        return *this;
    }
    BodyWriter& u8(int value)
    {
        ParseUtil::writeByte(bytes_, value);
        return *this;
    }
    /// Bytes as they stand (a nested record built elsewhere, or a field
    /// form the writers do not have).
    BodyWriter& raw(std::string_view bytes)
    {
        bytes_.append(bytes);
        return *this;
    }
    const std::string& bytes() const { return bytes_; }
    operator std::string() const { return bytes_; }  // NOLINT: implicit on purpose

private:
    std::string bytes_;
};
