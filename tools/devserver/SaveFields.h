#pragma once
#include <json/json.h>

#include <string>

namespace devserver::saves {

/// Records `why` in `error` and answers false, for a reader's refusal.
inline bool fail(std::string& error, const char* why)
{
    error = why;
    return false;
}

/// Reads the whole number `key` of `in` into `value` when present; false
/// when it is there but no whole number.
inline bool readInt(const Json::Value& in, const char* key, int& value)
{
    if (!in.isMember(key)) return true;
    if (!in[key].isInt()) return false;
    value = in[key].asInt();
    return true;
}

}  // namespace devserver::saves
