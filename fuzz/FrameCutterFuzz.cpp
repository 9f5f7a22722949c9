// The frame cutter on arbitrary streams cut into arbitrary pieces.
// Input: byte 0 picks the piece sizes, the rest is the stream. Checks: every
// frame cut is exactly the bytes at its place in the stream; pieces do not
// change the outcome; a malformed stream stays malformed and its bad
// length is the one at the place where cutting stopped.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "net/FrameCutter.h"
#include "net/FrameWriter.h"
#include "net/WireLimits.h"
#include "util/LittleEndian.h"

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

struct Outcome {
    std::vector<WireFrame> frames;
    FrameCutter::Result last = FrameCutter::Result::NeedMore;
    int badLength = 0;
    std::size_t buffered = 0;
};

Outcome cut(const std::string& stream, unsigned seed)
{
    static const std::size_t kPieces[] = {1, 2, 3, 5, 6, 7, 64, 4096};
    FrameCutter cutter;
    Outcome out;
    std::size_t at = 0;
    unsigned step = seed;
    while (at < stream.size() || at == 0) {
        std::size_t piece = seed == 0 ? stream.size() : kPieces[step++ % 8];
        if (piece > stream.size() - at) piece = stream.size() - at;
        cutter.append(std::string_view(stream).substr(at, piece));
        at += piece;
        WireFrame frame;
        while ((out.last = cutter.next(frame)) == FrameCutter::Result::Ready) out.frames.push_back(frame);
        if (out.last == FrameCutter::Result::Malformed || at >= stream.size()) break;
    }
    out.badLength = cutter.badLength();
    out.buffered = cutter.buffered();
    if (out.last == FrameCutter::Result::Malformed) {
        WireFrame frame;
        cutter.append(*FrameWriter::encode(1, ""));
        check(cutter.next(frame) == FrameCutter::Result::Malformed);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::string stream(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Outcome whole = cut(stream, 0);
    const Outcome pieces = cut(stream, data[0] | 1u);

    std::size_t offset = 0;
    for (const WireFrame& frame : whole.frames) {
        std::string bytes = *FrameWriter::encode(frame.command, frame.body);
        check(stream.compare(offset, bytes.size(), bytes) == 0);
        offset += bytes.size();
    }
    if (whole.last == FrameCutter::Result::Malformed) {
        check(stream.size() - offset >= static_cast<std::size_t>(WireLimits::kHeaderSize));
        check(LittleEndian::loadI32(stream.data() + offset) == whole.badLength);
        check(whole.badLength < WireLimits::kHeaderSize || whole.badLength > WireLimits::kMaxFrameLength);
    } else {
        check(whole.buffered == stream.size() - offset);
    }

    check(pieces.frames.size() == whole.frames.size());
    for (std::size_t i = 0; i < whole.frames.size(); ++i) {
        check(pieces.frames[i].command == whole.frames[i].command);
        check(pieces.frames[i].body == whole.frames[i].body);
    }
    check(pieces.last == whole.last);
    return 0;
}
