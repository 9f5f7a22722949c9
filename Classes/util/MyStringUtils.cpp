/*
 * Works on UTF-8 text byte by byte, finding where characters begin by telling continuation bytes
 * from the rest, and cuts text into pieces at delimiter bytes.
 */
#include "util/MyStringUtils.h"

#include <cstring>

#include "engine/core/TextUtil.h"

namespace {

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

}  // namespace

std::string MyStringUtils::get1stChar(const char* text)
{
    if (text == nullptr || text[0] == '\0') return {};
    std::size_t width = eng::text::utf8SequenceLength(static_cast<unsigned char>(text[0]));
    // Starting at 1 means that a stray or broken lead byte still comes back as one byte.
    std::size_t n = 1;
    // Only continuation bytes belong to the character: a truncated sequence
    // must not swallow the start of the next one.
    while (n < width && text[n] != '\0' && isContinuation(static_cast<unsigned char>(text[n]))) ++n;
    return std::string(text, n);
}

int MyStringUtils::calcStringCount(const char* text)
{
    if (text == nullptr) return 0;
    int count = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (!isContinuation(static_cast<unsigned char>(*p))) ++count;
    }
    return count;
}

std::vector<std::string> MyStringUtils::split(const std::string& text, const char* delimiters)
{
    std::vector<std::string> pieces;
    const char* set = delimiters ? delimiters : "";
    std::size_t start = 0;
    while (start < text.size()) {
        // With "a,,b" and the delimiter "," the second comma gives end == start, so no empty piece
        // is added. Zero bytes stay inside a piece because strchr would otherwise match the set's
        // own terminator.
        std::size_t end = start;
        while (end < text.size() && (text[end] == '\0' || std::strchr(set, text[end]) == nullptr)) ++end;
        if (end > start) pieces.emplace_back(text, start, end - start);
        start = end + 1;
    }
    return pieces;
}
