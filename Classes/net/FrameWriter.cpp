/*
 * Builds outgoing frames as byte strings, either a complete frame or a bare header whose length is
 * written unchecked.
 */
#include "net/FrameWriter.h"

#include "net/WireLimits.h"
#include "util/LittleEndian.h"

std::optional<std::string> FrameWriter::encode(short command, std::string_view body)
{
    if (body.size() > static_cast<std::size_t>(WireLimits::kMaxBodyLength)) return std::nullopt;
    std::string frame;
    frame.reserve(WireLimits::kHeaderSize + body.size());
    // The length is filled in once the body is in place.
    frame.append(4, '\0');
    LittleEndian::appendI16(frame, command);
    frame.append(body);
    // The size now covers the six header bytes as well: a 10-byte body gives 16, stored over the
    // four placeholder bytes.
    LittleEndian::storeI32(frame.data(), static_cast<std::int32_t>(frame.size()));
    return frame;
}

std::string FrameWriter::header(int declaredLength, short command)
{
    std::string bytes;
    LittleEndian::appendI32(bytes, declaredLength);
    LittleEndian::appendI16(bytes, command);
    return bytes;
}
