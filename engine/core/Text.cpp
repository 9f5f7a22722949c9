/*
 * Compares, formats and converts the engine's byte-string objects. Both printf-style entry points
 * collect their arguments and hand them to one formatter, while equality and the number
 * conversions work on the unread view, so bytes already consumed no longer count.
 */
#include "engine/core/Text.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Int.h"
#include "engine/core/TextUtil.h"

namespace eng {

bool Int::isEqual(const Object* other) const
{
    auto* o = dynamic_cast<const Int*>(other);
    return o != nullptr && o->value_ == value_;
}

std::string vformat(const char* fmt, va_list args)
{
    // The first vsnprintf uses up the list it is given, so it gets a copy and `args` stays fresh
    // for a second pass.
    va_list copy;
    va_copy(copy, args);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) {
        return {};
    }
    // n leaves out the terminator: 255 characters still fit the 256-byte buffer, while 256 take
    // the second pass with 257 bytes.
    if (static_cast<std::size_t>(n) < sizeof small) {
        return std::string(small, static_cast<std::size_t>(n));
    }
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, args);
    return std::string(big.data(), static_cast<std::size_t>(n));
}

std::string formatString(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(fmt, args);
    va_end(args);
    return s;
}

Text* Text::fromBytes(const void* bytes, std::size_t n)
{
    return create(std::string(static_cast<const char*>(bytes), n));
}

Text* Text::format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(fmt, args);
    va_end(args);
    return create(std::move(s));
}

bool Text::isEqual(const Object* other) const
{
    auto* o = dynamic_cast<const Text*>(other);
    return o != nullptr && o->view() == view();
}

int Text::toInt() const
{
    return text::toInt(view());
}
long long Text::toInt64() const
{
    return text::toInt64(view());
}
double Text::toDouble() const
{
    return text::toDouble(view());
}

}  // namespace eng
