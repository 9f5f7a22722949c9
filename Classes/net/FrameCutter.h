#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "net/WireFrame.h"

/// Cuts whole frames out of a byte stream that arrives in pieces of any
/// size. Plain value, used by one thread at a time (the receive thread of
/// the game connection; the test server). Frame: i32 length (header
/// included), i16 command, body; little-endian.
class FrameCutter {
public:
    enum class Result {
        NeedMore,   ///< no whole frame yet
        Ready,      ///< one frame was cut into the output
        Malformed,  ///< a declared length below 6 or above the maximum: the stream is unusable
    };

    /// Adds received bytes at the end.
    void append(std::string_view bytes);
    /// Cuts the next frame into `out` (untouched unless Ready). Once
    /// Malformed, it stays Malformed.
    Result next(WireFrame& out);

    /// Bytes received and not yet cut.
    std::size_t buffered() const { return buffer_.size() - head_; }
    /// The declared length that made the stream malformed.
    int badLength() const { return badLength_; }

private:
    std::string buffer_;
    std::size_t head_ = 0;  // bytes of buffer_ already cut
    bool malformed_ = false;
    int badLength_ = 0;
};
