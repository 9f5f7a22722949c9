#include "net/FrameCutter.h"

#include "net/WireLimits.h"
#include "util/LittleEndian.h"

void FrameCutter::append(std::string_view bytes)
{
    // Cut frames are dropped only here, so each byte still waiting moves at
    // most once, whatever the number of frames cut before it.
    if (head_ > 0) {
        buffer_.erase(0, head_);
        head_ = 0;
    }
    buffer_.append(bytes);
}

FrameCutter::Result FrameCutter::next(WireFrame& out)
{
    if (malformed_) return Result::Malformed;
    const std::size_t available = buffered();
    if (available < static_cast<std::size_t>(WireLimits::kHeaderSize)) return Result::NeedMore;
    const char* at = buffer_.data() + head_;
    const int length = LittleEndian::loadI32(at);
    // Checked before anything is reserved for the frame.
    if (length < WireLimits::kHeaderSize || length > WireLimits::kMaxFrameLength) {
        malformed_ = true;
        badLength_ = length;
        return Result::Malformed;
    }
    if (available < static_cast<std::size_t>(length)) {
        buffer_.reserve(head_ + static_cast<std::size_t>(length));
        return Result::NeedMore;
    }
    out.command = LittleEndian::loadI16(at + 4);
    out.body.assign(at + WireLimits::kHeaderSize, static_cast<std::size_t>(length - WireLimits::kHeaderSize));
    head_ += static_cast<std::size_t>(length);
    return Result::Ready;
}
