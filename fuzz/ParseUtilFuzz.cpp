// The payload readers on arbitrary bodies, and the str writer on arbitrary
// text. Input: byte 0 is the number of reads, the next bytes pick the field
// of each read, the rest is the body. Checks: a read never runs past the
// body; a failed read leaves body and output unchanged; a good read takes
// exactly its field's bytes, and writing the value back gives those bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "net/WireLimits.h"
#include "util/ParseUtil.h"

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

void readOnce(eng::Text& body, unsigned kind)
{
    const std::string before = body.str();
    const std::size_t offset = body.readOffset();
    std::string written;
    bool ok = false;
    switch (kind % 4) {
        case 0: {
            std::string out = "sentinel";
            ok = ParseUtil::readString(body, out);
            if (ok)
                ParseUtil::writeString(written, out);
            else
                check(out == "sentinel");
            break;
        }
        case 1: {
            int out = 12345;
            ok = ParseUtil::readInt(body, out);
            if (ok)
                ParseUtil::writeInt(written, out);
            else
                check(out == 12345);
            break;
        }
        case 2: {
            short out = 123;
            ok = ParseUtil::readShort(body, out);
            if (ok)
                ParseUtil::writeShort(written, out);
            else
                check(out == 123);
            break;
        }
        default: {
            unsigned char out = 7;
            ok = ParseUtil::readByte(body, out);
            if (ok)
                ParseUtil::writeByte(written, out);
            else
                check(out == 7);
            break;
        }
    }
    const std::size_t taken = body.readOffset() - offset;
    if (!ok) {
        check(taken == 0);
        check(body.str() == before);
        return;
    }
    check(taken == written.size());
    check(before.compare(0, taken, written) == 0);
    check(body.str() == before.substr(taken));
}

void writeAndReadBack(const std::string& text)
{
    std::string wire;
    ParseUtil::writeString(wire, text);
    eng::Ref<eng::Text> body = eng::Text::create(wire);
    std::string back;
    check(ParseUtil::readString(*body, back));
    check(body->empty());
    check(back.size() <= static_cast<std::size_t>(WireLimits::kMaxStringLength));
    check(text.compare(0, back.size(), back) == 0);
    if (text.size() <= static_cast<std::size_t>(WireLimits::kMaxStringLength)) check(back == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::size_t reads = data[0] % 64;
    const std::size_t script = reads < size - 1 ? reads : size - 1;
    const std::string body(reinterpret_cast<const char*>(data) + 1 + script, size - 1 - script);
    {
        eng::Ref<eng::Text> text = eng::Text::create(body);
        for (std::size_t i = 0; i < script; ++i) readOnce(*text, data[1 + i]);
        // Long texts: repeat the body past the str limit now and then.
        std::string longText = body;
        if (!body.empty() && (data[0] & 0x80) != 0) {
            while (longText.size() <= static_cast<std::size_t>(WireLimits::kMaxStringLength)) longText += body;
        }
        writeAndReadBack(longText);
    }
    eng::AutoreleasePool::shared().drain();
    return 0;
}
