/*
 * Writes a body as hex with its secrets left out. hiddenRanges finds the login token by parsing
 * the request and the stored secrets by searching the bytes, then sorts and merges what it found.
 * hex walks the body once with a cursor that only moves forward, so it depends on ranges that are
 * in order and do not overlap.
 */
#include "Redactor.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "net/Command.h"
#include "util/ParseUtil.h"

namespace tkclient {

namespace {

using Range = std::pair<std::size_t, std::size_t>;

/// Where the login request's token bytes lie, if the body reads that far.
bool loginTokenRange(const std::string& body, Range& out)
{
    eng::Ref<eng::Text> reader(eng::Text::create(body));
    std::string account;
    unsigned char type = 0;
    std::string uid;
    // The token is the fourth field, so these three are read only to get past them.
    if (!ParseUtil::readString(*reader, account) || !ParseUtil::readByte(*reader, type) ||
        !ParseUtil::readString(*reader, uid)) {
        return false;
    }
    // Reading shortens the reader, so the offset is the body size less what is left: with 40 bytes
    // and 30 left, the token's length is at 10 and its bytes start at 12.
    const std::size_t lengthAt = body.size() - reader->size();
    std::string token;
    if (!ParseUtil::readString(*reader, token)) {
        // A token cut short: whatever follows its length is hidden.
        if (body.size() <= lengthAt + 2) return false;
        out = Range(lengthAt + 2, body.size());
        return true;
    }
    const std::size_t end = body.size() - reader->size();
    out = Range(end - token.size(), end);
    // An empty token has nothing to hide and yields no range.
    return !token.empty();
}

}  // namespace

Redactor::Redactor(std::vector<std::string> secrets)
{
    for (std::string& secret : secrets) {
        // An empty string would be found at every position of a body.
        if (!secret.empty()) secrets_.push_back(std::move(secret));
    }
}

std::vector<Range> Redactor::hiddenRanges(short cmd, bool request, const std::string& body) const
{
    std::vector<Range> ranges;
    Range token;
    if (request && cmd == kCmdLogin && loginTokenRange(body, token)) ranges.push_back(token);
    for (const std::string& secret : secrets_) {
        // Moving on by one byte also finds overlapping matches: "aa" in "aaa" gives [0,2) and
        // [1,3), merged below into [0,3).
        for (std::size_t at = body.find(secret); at != std::string::npos; at = body.find(secret, at + 1)) {
            ranges.emplace_back(at, at + secret.size());
        }
    }
    std::sort(ranges.begin(), ranges.end());
    std::vector<Range> merged;
    for (const Range& r : ranges) {
        if (!merged.empty() && r.first <= merged.back().second) {
            // Touching ranges join too, and the larger end is kept in case the earlier range
            // contains the later one.
            merged.back().second = std::max(merged.back().second, r.second);
        } else {
            merged.push_back(r);
        }
    }
    return merged;
}

std::string Redactor::hex(short cmd, bool request, const std::string& body) const
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    std::size_t at = 0;
    auto bytes = [&](std::size_t end) {
        for (; at < end; ++at) {
            const auto byte = static_cast<unsigned char>(body[at]);
            out.push_back(kDigits[byte >> 4]);
            out.push_back(kDigits[byte & 0x0f]);
        }
    };
    for (const Range& hidden : hiddenRanges(cmd, request, body)) {
        bytes(hidden.first);
        out += "<hidden " + std::to_string(hidden.second - hidden.first) + " bytes>";
        at = hidden.second;
    }
    bytes(body.size());
    return out;
}

}  // namespace tkclient
