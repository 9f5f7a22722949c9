#pragma once
#include <optional>
#include <string>
#include <string_view>

/// Builds frames for the wire: i32 length (body + 6), i16 command, body,
/// little-endian. Static operations only; shared by the game connection
/// and the test server so both speak one encoding.
class FrameWriter {
public:
    /// The whole frame; nothing when it would exceed WireLimits::kMaxFrameLength.
    static std::optional<std::string> encode(short command, std::string_view body);
    /// A bare header declaring `declaredLength` (any value, also invalid ones).
    static std::string header(int declaredLength, short command);
};
