#pragma once
#include <json/value.h>

#include <string>

/// The on-disk form shared by the settings and secret stores: one JSON
/// object per file, replaced atomically. Thread-safe (no shared state).
namespace eng::jsonfile {

/// What load() found.
enum class LoadOutcome { Loaded, Missing, Corrupt };

/// Reads the JSON object at `path` into `out`. A file that is not a JSON
/// object, or that `check` rejects, is Corrupt: it is renamed aside (to
/// `path` + ".corrupt", or ".corrupt-N" when that exists) and one line
/// naming `what` is logged; `out` is then empty.
template <class Check>
LoadOutcome load(const std::string& path, const char* what, Json::Value& out, Check check);

/// Compact UTF-8 text of `value`.
std::string write(const Json::Value& value);
/// Writes `value` atomically with mode 0600.
[[nodiscard]] bool save(const std::string& path, const Json::Value& value);

/// Untemplated part of load(): parse only; `error` says why on failure.
bool parseObject(const std::string& bytes, Json::Value& out, std::string& error);
/// Renames a corrupt file aside and logs it; returns the new name.
std::string keepAside(const std::string& path, const char* what, const std::string& why);
LoadOutcome readBytes(const std::string& path, const char* what, std::string& bytes);

template <class Check>
LoadOutcome load(const std::string& path, const char* what, Json::Value& out, Check check)
{
    out = Json::Value(Json::objectValue);
    std::string bytes;
    LoadOutcome read = readBytes(path, what, bytes);
    if (read != LoadOutcome::Loaded) return read;
    std::string error;
    Json::Value parsed;
    if (!parseObject(bytes, parsed, error) || !check(parsed, error)) {
        keepAside(path, what, error);
        return LoadOutcome::Corrupt;
    }
    out = std::move(parsed);
    return LoadOutcome::Loaded;
}

}  // namespace eng::jsonfile
