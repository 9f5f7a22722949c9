#pragma once
#include <cstddef>

/// The protocol's named limits, shared by the connection, the payload codec
/// and the test server. A declared length is checked against these before
/// anything is allocated for it.
struct WireLimits {
    /// i32 length + i16 command.
    static constexpr int kHeaderSize = 6;
    /// Largest frame accepted or sent, header included. Far above the
    /// largest answer (the card list of a full account is well under 1 MiB),
    /// yet a garbled header cannot make the receiver allocate gigabytes.
    static constexpr int kMaxFrameLength = 16 * 1024 * 1024;
    static constexpr int kMaxBodyLength = kMaxFrameLength - kHeaderSize;
    /// A `str` field's length is read as a signed 16-bit value.
    static constexpr int kMaxStringLength = 32767;
    /// One read of the receive thread.
    static constexpr std::size_t kReadChunk = 65535;
};
