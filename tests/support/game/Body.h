#pragma once
#include <string>
#include <string_view>

#include "util/ParseUtil.h"

namespace eng::test {

/// Builds a message body field by field with the game's own writers, for
/// scripted answers and expected requests. Plain value.
///   Body().str("p1").i32(5).u8(1).bytes()
class Body {
public:
    Body& str(std::string_view text)
    {
        ParseUtil::writeString(bytes_, text);
        return *this;
    }
    Body& i32(int value)
    {
        ParseUtil::writeInt(bytes_, value);
        return *this;
    }
    Body& i16(short value)
    {
        ParseUtil::writeShort(bytes_, value);
        return *this;
    }
    Body& u8(int value)
    {
        ParseUtil::writeByte(bytes_, value);
        return *this;
    }
    /// Bytes as they stand (a field form the writers do not have).
    Body& raw(std::string_view bytes)
    {
        bytes_.append(bytes);
        return *this;
    }
    const std::string& bytes() const { return bytes_; }
    operator std::string() const { return bytes_; }  // NOLINT: implicit on purpose

private:
    std::string bytes_;
};

}  // namespace eng::test
