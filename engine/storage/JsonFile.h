#pragma once
#include <json/value.h>

#include <string>

/// The on-disk form shared by the settings and secret stores: one JSON
/// object per file, replaced atomically. Thread-safe (no shared state).
namespace eng::jsonfile {

/// What load() found.
enum class LoadOutcome {
    Loaded,
    Missing,
    /// There was something unusable, now renamed aside; start empty.
    Corrupt,
    /// Something unusable is there and cannot be renamed aside: the store
    /// starts empty and must not write over it.
    KeptInPlace,
};

/// Reads the JSON object at `path` into `out`. A file that is not a JSON
/// object, or that `check` rejects, and anything at `path` that cannot be
/// read (a folder, a device, a read error) is Corrupt: it is renamed aside
/// (to `path` + ".corrupt", or ".corrupt-N" when that exists) and one line
/// naming `what` is logged. When that rename fails the outcome is
/// KeptInPlace. `out` is empty unless Loaded.
template <class Check>
LoadOutcome load(const std::string& path, const char* what, Json::Value& out, Check check);

/// Compact UTF-8 text of `value`.
std::string write(const Json::Value& value);
/// Writes `value` atomically with mode 0600.
[[nodiscard]] bool save(const std::string& path, const Json::Value& value);

/// Untemplated part of load(): parse only; `error` says why on failure.
bool parseObject(const std::string& bytes, Json::Value& out, std::string& error);
/// Renames a corrupt file aside and logs it; returns the new name, empty
/// when it could not be renamed.
std::string keepAside(const std::string& path, const char* what, const std::string& why);
/// The whole file at `path` (Loaded), Missing, or what load() says for a
/// file that cannot be read.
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
        return keepAside(path, what, error).empty() ? LoadOutcome::KeptInPlace : LoadOutcome::Corrupt;
    }
    out = std::move(parsed);
    return LoadOutcome::Loaded;
}

}  // namespace eng::jsonfile
