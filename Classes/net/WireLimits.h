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
    /// Bytes of received frames (headers included) waiting for the main
    /// thread, which dispatches one frame per engine frame: a server that
    /// sends faster than that, or a main thread that stalls, must not grow
    /// the queue without end. Two of the largest frames fit; the burst of
    /// pushes after a login is well under a megabyte. Over it the
    /// connection is dropped, as for a malformed frame.
    static constexpr std::size_t kMaxQueuedBytes = 2 * static_cast<std::size_t>(kMaxFrameLength);
    /// One read of the receive thread.
    static constexpr std::size_t kReadChunk = 65535;
};
