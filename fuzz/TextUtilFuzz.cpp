// The text helpers read outside input (server bodies, config tables, edit
// boxes): the number parsers must agree with the C library's within range
// and saturate beyond it; the UTF-8 cutters must keep to the input and to
// character boundaries.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/TextUtil.h"

namespace {

[[noreturn]] void fail()
{
    std::abort();
}

// strtoll on the leading blanks, sign and digits only (it also accepts
// other bases' prefixes, which atoi semantics do not).
long long reference(std::string_view s, bool& overflow)
{
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
    std::size_t j = i;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
    std::string number(s.substr(i, j - i));
    errno = 0;
    long long value = std::strtoll(number.c_str(), nullptr, 10);
    overflow = errno == ERANGE;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view s(reinterpret_cast<const char*>(data), size);

    bool overflow = false;
    long long want = reference(s, overflow);
    long long got64 = eng::text::toInt64(s);
    if (got64 != want) fail();  // strtoll saturates on overflow too
    int got = eng::text::toInt(s);
    long long clamped = want < INT_MIN ? INT_MIN : want > INT_MAX ? INT_MAX : want;
    if (got != clamped) fail();

    std::size_t chars = eng::text::utf8Length(s);
    if (chars > size) fail();
    std::size_t limit = size == 0 ? 0 : data[0] % 16;
    std::string prefix = eng::text::utf8Prefix(s, limit);
    if (s.substr(0, prefix.size()) != prefix || eng::text::utf8Length(prefix) > limit) fail();
    std::string_view cut = eng::text::utf8TruncateBytes(s, limit);
    if (cut.size() > limit || s.substr(0, cut.size()) != cut) fail();
    if (cut.size() < s.size() && cut.size() < limit) {
        // Stopped early: only because the next character would not fit.
        std::size_t next = eng::text::utf8SequenceLength(static_cast<unsigned char>(s[cut.size()]));
        if (cut.size() + next <= limit) fail();
    }
    std::string first = eng::text::firstCharacter(s);
    if (s.substr(0, first.size()) != first) fail();
    return 0;
}
