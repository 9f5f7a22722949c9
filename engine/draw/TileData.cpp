/*
 * Turns the text of a layer into exactly the expected number of gids or gives a reason for
 * refusing it. The decode function picks the path by encoding: csv is parsed directly, while
 * base64 becomes bytes, is inflated when compressed, and is then read as 32-bit values. Both paths
 * mask off the flag bits, and every failure is passed up through the error string.
 */
#include "engine/draw/TileData.h"

#include <sodium.h>
#include <zlib.h>

#include <limits>

#include "engine/core/TextUtil.h"

namespace eng::tiledata {
namespace {

// Stores the reason and returns false, so a caller can report and leave in one statement.
bool fail(std::string& error, std::string reason)
{
    error = std::move(reason);
    return false;
}

std::string countText(std::size_t found, std::size_t cells)
{
    return std::to_string(found) + " cells where the layer has " + std::to_string(cells);
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Parses the numbers in a single pass. The vector is cleared first and filled along the way, so
// after a failure it can hold the cells read before the fault.
bool decodeCsv(std::string_view text, std::size_t cells, std::vector<std::uint32_t>& gids, std::string& error)
{
    std::string trimmed = text::trim(text);
    // Some editors end the last row with a comma too.
    if (!trimmed.empty() && trimmed.back() == ',') trimmed.pop_back();
    gids.clear();
    if (trimmed.empty()) {
        if (cells == 0) return true;
        return fail(error, "csv data is empty");
    }
    std::uint64_t value = 0;
    bool digits = false;
    bool done = false;  // the number ended at a blank; only blanks and a comma may follow
    // The loop runs one step past the end and reads a comma there, so the last number is stored by
    // the same branch as the others.
    for (std::size_t i = 0; i <= trimmed.size(); ++i) {
        const char c = i < trimmed.size() ? trimmed[i] : ',';
        if (c == ',') {
            if (!digits) return fail(error, "csv data has an empty cell");
            // Tested before the push, so the vector never grows beyond the expected count, however
            // long the text is.
            if (gids.size() == cells) return fail(error, "csv data has more than " + std::to_string(cells) + " cells");
            // For example, 2147483649 is 0x80000001 and is stored as 1.
            gids.push_back(static_cast<std::uint32_t>(value) & ~kFlagBits);
            value = 0;
            digits = done = false;
        } else if (isSpace(c)) {
            // Blanks before a number leave this false, while blanks after it set it. So " 7 ," is
            // accepted, but in "1 2" the second digit is refused instead of being read as 12.
            done = digits;
        } else if (c >= '0' && c <= '9' && !done) {
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
            // Checking after each digit keeps the 64-bit value from overflowing, as it is at most
            // 4294967295 before the next multiplication.
            if (value > std::numeric_limits<std::uint32_t>::max())
                return fail(error, "csv data has a gid beyond 32 bits");
            digits = true;
        } else {
            return fail(error, "csv data holds a character that is no digit");
        }
    }
    if (gids.size() != cells) return fail(error, "csv data has " + countText(gids.size(), cells));
    return true;
}

bool decodeBase64(std::string_view text, std::string& bytes)
{
    // Four characters give three bytes, and the extra 3 covers an incomplete last group: 8
    // characters reserve 9 bytes. The string is cut to the real length after decoding.
    bytes.resize(text.size() / 4 * 3 + 3);
    std::size_t length = 0;
    const char* end = nullptr;
    const int rc = sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                                     text.size(), " \t\r\n", &length, &end, sodium_base64_VARIANT_ORIGINAL);
    // The decoder can stop at a foreign character and still return 0, so the end pointer must also
    // have reached the end of the text.
    if (rc != 0 || end != text.data() + text.size()) return false;
    bytes.resize(length);
    return true;
}

/// Inflates `packed` into exactly `out.size()` bytes; a stream that would
/// give more is refused without inflating the rest.
bool inflateExactly(const std::string& packed, bool gzip, std::string& out, std::string& error)
{
    // The input length must fit zlib's uInt, or the cast below would cut it short.
    if (packed.size() > std::numeric_limits<uInt>::max()) return fail(error, "compressed data is too long");
    z_stream stream{};
    // 15 is the largest window; adding 16 makes zlib expect a gzip header and trailer instead of
    // zlib ones.
    if (inflateInit2(&stream, gzip ? 15 + 16 : 15) != Z_OK) return fail(error, "zlib cannot start");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int rc = inflate(&stream, Z_FINISH);
    // Taken before the probe below, so the probe byte is not counted.
    const uLong produced = stream.total_out;
    bool tooLong = false;
    if ((rc == Z_BUF_ERROR || rc == Z_OK) && stream.avail_out == 0) {
        // The buffer is full: one byte more tells a longer stream from one
        // that is merely cut before its end.
        char probe = 0;
        stream.next_out = reinterpret_cast<Bytef*>(&probe);
        stream.avail_out = 1;
        // A stream of just the right length may still have its end marker and checksum unread;
        // this call then consumes them, writes nothing and returns Z_STREAM_END.
        rc = inflate(&stream, Z_FINISH);
        tooLong = stream.avail_out == 0;
    }
    // Read before the stream is released; no return lies between a successful start and
    // inflateEnd, so zlib's memory is freed on each path.
    const uInt unread = stream.avail_in;
    inflateEnd(&stream);
    const std::string kind = gzip ? "gzip" : "zlib";
    if (tooLong) return fail(error, kind + " data inflates to more than " + std::to_string(out.size()) + " bytes");
    if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT || rc == Z_STREAM_ERROR || rc == Z_MEM_ERROR) {
        return fail(error, kind + " data is corrupt");
    }
    if (rc != Z_STREAM_END) return fail(error, kind + " data ends early after " + std::to_string(produced) + " bytes");
    if (produced != out.size()) {
        return fail(error, kind + " data inflates to " + std::to_string(produced) + " bytes, not " +
                               std::to_string(out.size()));
    }
    // Input left over after a complete stream is refused, even though the output has the right
    // size.
    if (unread != 0) return fail(error, kind + " data has bytes after its end");
    return true;
}

void gidsFromBytes(const std::string& bytes, std::vector<std::uint32_t>& gids)
{
    gids.resize(bytes.size() / 4);
    for (std::size_t i = 0; i < gids.size(); ++i) {
        const auto byte = [&](std::size_t k) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i * 4 + k]));
        };
        // The lowest byte comes first: 01 02 00 00 gives 513. Going through unsigned char keeps
        // bytes from 0x80 up from being sign-extended.
        gids[i] = (byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24) & ~kFlagBits;
    }
}

bool decodeBase64Cells(std::string_view compression, std::string_view text, std::size_t cells,
                       std::vector<std::uint32_t>& gids, std::string& error)
{
    std::string bytes;
    if (!decodeBase64(text::trim(text), bytes)) return fail(error, "base64 data is malformed");
    if (compression.empty()) {
        // A 2 x 2 layer needs exactly 16 bytes.
        if (bytes.size() != cells * 4) {
            return fail(error, "base64 data has " + std::to_string(bytes.size()) + " bytes where the layer needs " +
                                   std::to_string(cells * 4));
        }
        gidsFromBytes(bytes, gids);
        return true;
    }
    if (compression != "zlib" && compression != "gzip") {
        return fail(error, "compression \"" + std::string(compression) + "\" is not supported");
    }
    // The output size follows from the cell count and not from the compressed data, which
    // therefore cannot enlarge it.
    std::string inflated(cells * 4, '\0');
    if (!inflateExactly(bytes, compression == "gzip", inflated, error)) return false;
    gidsFromBytes(inflated, gids);
    return true;
}

}  // namespace

bool decode(std::string_view encoding, std::string_view compression, std::string_view text, std::size_t cells,
            std::vector<std::uint32_t>& gids, std::string& error)
{
    if (encoding == "csv") {
        if (!compression.empty()) return fail(error, "csv data cannot be compressed");
        return decodeCsv(text, cells, gids, error);
    }
    if (encoding == "base64") return decodeBase64Cells(compression, text, cells, gids, error);
    if (encoding.empty()) return fail(error, "data without an encoding (one element per tile) is not supported");
    return fail(error, "encoding \"" + std::string(encoding) + "\" is not supported");
}

}  // namespace eng::tiledata
