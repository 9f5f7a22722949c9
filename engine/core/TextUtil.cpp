/*
 * Parses numbers from byte strings, searches and edits them, and walks UTF-8 by whole characters.
 * Both integer conversions share one saturating parser and differ in the bounds they pass. The
 * UTF-8 functions take their step from the lead byte alone; since that step is at least 1, their
 * loops end even on malformed bytes. Nothing here keeps state between calls.
 */
#include "engine/core/TextUtil.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace eng::text {

namespace {

// Parses [blanks][sign]digits and saturates at the given bounds.
long long parseSaturated(std::string_view s, long long lo, long long hi)
{
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // Accumulate as a negative number so that the lowest value fits.
    long long value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        int digit = s[i] - '0';
        // Tests before multiplying, because signed overflow is undefined. The bound is the
        // smallest value for which value * 10 - digit still fits: at -922337203685477580 a digit 8
        // lands exactly on LLONG_MIN, while a 9 saturates.
        if (value < (LLONG_MIN + digit) / 10) {
            value = LLONG_MIN;
            for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            }
            break;
        }
        value = value * 10 - digit;
    }
    if (!negative) {
        // LLONG_MIN has no positive counterpart and negating it would overflow, so
        // 9223372036854775808 without a minus sign becomes LLONG_MAX.
        value = (value == LLONG_MIN) ? LLONG_MAX : -value;
    }
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}

}  // namespace

int toInt(std::string_view s)
{
    // The bounds make the narrowing cast lossless: "3000000000" comes back as INT_MAX.
    return static_cast<int>(parseSaturated(s, INT_MIN, INT_MAX));
}

long long toInt64(std::string_view s)
{
    return parseSaturated(s, LLONG_MIN, LLONG_MAX);
}

double toDouble(std::string_view s)
{
    // strtod needs a terminating NUL, which a view does not guarantee, hence the copy.
    std::string copy(s);
    return std::strtod(copy.c_str(), nullptr);
}

std::string replaceFirst(std::string s, std::string_view from, std::string_view to)
{
    if (from.empty()) return s;
    std::size_t at = s.find(from);
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

std::string replaceAll(std::string s, std::string_view from, std::string_view to)
{
    // An empty pattern matches at every position, so the loop below would never end.
    if (from.empty()) return s;
    std::size_t at = 0;
    while ((at = s.find(from, at)) != std::string::npos) {
        s.replace(at, from.size(), to);
        // Continues behind the inserted text, so a `to` that contains `from` is not replaced
        // again: "a" to "aa" turns "aba" into "aabaa".
        at += to.size();
    }
    return s;
}

bool contains(std::string_view s, std::string_view part)
{
    return s.find(part) != std::string_view::npos;
}

bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view s, std::string_view suffix)
{
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::string trim(std::string_view s)
{
    const char* blanks = " \n\r\t";
    std::size_t b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    // Cannot be npos here, since b already found a character that is no blank.
    std::size_t e = s.find_last_not_of(blanks);
    return std::string(s.substr(b, e - b + 1));
}

std::vector<std::string> split(std::string_view s, char sep)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
            // The rest after the last separator is always a field, so "a,,b" gives three fields,
            // "a," gives "a" and an empty one, and empty input gives one empty field.
            out.emplace_back(s.substr(start));
            return out;
        }
        out.emplace_back(s.substr(start, at - start));
        start = at + 1;
    }
}

std::size_t utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    // The high bits of the lead byte tell the length: 0xE2 & 0xF0 is 0xE0, so three bytes.
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

std::string firstCharacter(std::string_view s)
{
    if (s.empty()) return {};
    std::size_t n = utf8SequenceLength(static_cast<unsigned char>(s[0]));
    // A cut or broken sequence is only its lead byte, so the bytes after it
    // (which belong to the next character) are never swallowed.
    if (n > s.size()) return std::string(s.substr(0, 1));
    for (std::size_t i = 1; i < n; ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return std::string(s.substr(0, 1));
    }
    return std::string(s.substr(0, n));
}

std::size_t utf8Length(std::string_view s)
{
    std::size_t count = 0;
    // A sequence cut off at the end still counts as one; its step may pass the end, which just
    // stops the loop.
    for (std::size_t i = 0; i < s.size(); i += utf8SequenceLength(static_cast<unsigned char>(s[i]))) ++count;
    return count;
}

std::string utf8Prefix(std::string_view s, std::size_t maxChars)
{
    std::size_t i = 0;
    for (std::size_t n = 0; i < s.size() && n < maxChars; ++n) {
        i += utf8SequenceLength(static_cast<unsigned char>(s[i]));
    }
    // The last step may have passed the end on a cut sequence, so the length is clamped.
    return std::string(s.substr(0, i < s.size() ? i : s.size()));
}

std::string_view utf8TruncateBytes(std::string_view s, std::size_t maxBytes)
{
    if (s.size() <= maxBytes) return s;
    std::size_t end = 0;
    while (end < s.size()) {
        std::size_t n = utf8SequenceLength(static_cast<unsigned char>(s[end]));
        // Stops before a character that would not fit whole: "aé" is three bytes, and with
        // maxBytes 2 the result is "a".
        if (end + n > maxBytes) break;
        end += n;
    }
    return s.substr(0, end);
}

std::string expandLineBreaks(std::string s)
{
    return replaceAll(std::move(s), "\\n", "\n");
}

}  // namespace eng::text
