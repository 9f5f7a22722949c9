/*
 * Writes text behind a length prefix that readString can take back as a signed 16-bit number.
 */
#include "util/ParseUtil.h"

#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "net/WireLimits.h"

void ParseUtil::writeString(std::string& body, std::string_view text)
{
    if (text.size() > static_cast<std::size_t>(WireLimits::kMaxStringLength)) {
        std::string_view cut = eng::text::utf8TruncateBytes(text, WireLimits::kMaxStringLength);
        eng::log("ParseUtil::writeString: text of %zu bytes cut to %zu bytes", text.size(), cut.size());
        text = cut;
    }
    // The length counts bytes and is taken after the cut, so it matches what follows.
    LittleEndian::appendI16(body, static_cast<std::int16_t>(text.size()));
    body.append(text);
}
