/*
 * Keeps typed key-value pairs in memory and mirrors them in one JSON file. The getters and setters
 * go through get() and put(), which take the mutex and load the file on first use. A change only
 * marks the store as unwritten; flush() is what puts it on disk. The load outcome decides whether
 * flush() may write at all and whether it has anything to write.
 */
#include "engine/storage/Settings.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Files.h"
#include "engine/storage/JsonFile.h"

namespace eng {

namespace {

// File form: {"key": {"type": "int", "value": 3}, ...}. The type is kept
// explicitly so that float and double, or int and a whole double, stay
// apart across a restart.
constexpr const char* kTypeNames[] = {"bool", "int", "float", "double", "string"};

// Tells whether a stored value can be read back as its named type. A whole number passes for float
// and double, so {"type": "double", "value": 3} loads as 3.0, while 2.5 under "int" fails. An
// unknown type name fits nothing.
bool valueFits(const std::string& type, const Json::Value& v)
{
    if (type == "bool") return v.isBool();
    if (type == "int") return v.isInt();
    if (type == "float" || type == "double") return v.isDouble() || v.isInt();
    if (type == "string") return v.isString();
    return false;
}

// Passed to jsonfile::load() as the check on the parsed root. One bad entry fails the whole check,
// so ensureLoaded() can convert the entries without testing them again.
bool checkFile(const Json::Value& root, std::string& error)
{
    for (const std::string& key : root.getMemberNames()) {
        const Json::Value& entry = root[key];
        // isObject() has to come first, since looking up a member by name is valid only on an
        // object or null.
        if (!entry.isObject() || !entry["type"].isString() || !entry.isMember("value") ||
            !valueFits(entry["type"].asString(), entry["value"])) {
            error = "entry \"" + key + "\" is not a typed value";
            return false;
        }
    }
    return true;
}

}  // namespace

Settings& Settings::shared()
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static Settings* const settings = new Settings();
    return *settings;
}

// Call with mutex_ held; it does not lock by itself, and std::mutex cannot be locked twice by one
// thread.
void Settings::ensureLoaded()
{
    if (loaded_) return;
    // Set before the work, so a failed load is not tried again on each access; only reload()
    // clears it.
    loaded_ = true;
    // The path is fixed here, so a later change of the writable path has no effect until reload().
    path_ = Files::shared().writablePath() + kFileName;
    values_.clear();
    // Nothing else writes beside our file under its name: these are flushes
    // of an earlier run that was killed before its rename.
    (void)fs::removeStaleTemporaries(path_);
    Json::Value root;
    const jsonfile::LoadOutcome outcome = jsonfile::load(path_, "settings", root, checkFile);
    keepOut_ = outcome == jsonfile::LoadOutcome::KeptInPlace;
    // Without a loaded file the store counts as unwritten, so the next flush() creates one even if
    // no value was set.
    unwritten_ = outcome != jsonfile::LoadOutcome::Loaded;
    if (outcome != jsonfile::LoadOutcome::Loaded) return;
    for (const std::string& key : root.getMemberNames()) {
        const std::string type = root[key]["type"].asString();
        const Json::Value& v = root[key]["value"];
        if (type == "bool") values_[key] = v.asBool();
        if (type == "int") values_[key] = v.asInt();
        if (type == "float") values_[key] = static_cast<float>(v.asDouble());
        if (type == "double") values_[key] = v.asDouble();
        if (type == "string") values_[key] = v.asString();
    }
}

// The type must match exactly and nothing is converted: after setInt("x", 3), getFloat("x", 1)
// returns 1.
template <class T>
T Settings::get(const std::string& key, T fallback)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return fallback;
}

void Settings::put(const std::string& key, Value value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    auto it = values_.find(key);
    // Variants are equal only when the type matches too, so replacing int 3 by float 3 counts as a
    // change.
    if (it != values_.end() && it->second == value) return;
    values_[key] = std::move(value);
    unwritten_ = true;
}

bool Settings::getBool(const std::string& key, bool fallback)
{
    return get<bool>(key, fallback);
}
int Settings::getInt(const std::string& key, int fallback)
{
    return get<int>(key, fallback);
}
float Settings::getFloat(const std::string& key, float fallback)
{
    return get<float>(key, fallback);
}
double Settings::getDouble(const std::string& key, double fallback)
{
    return get<double>(key, fallback);
}
std::string Settings::getString(const std::string& key, const std::string& fallback)
{
    return get<std::string>(key, fallback);
}

void Settings::setBool(const std::string& key, bool value)
{
    put(key, value);
}
void Settings::setInt(const std::string& key, int value)
{
    put(key, value);
}
void Settings::setFloat(const std::string& key, float value)
{
    put(key, value);
}
void Settings::setDouble(const std::string& key, double value)
{
    put(key, value);
}
void Settings::setString(const std::string& key, std::string value)
{
    put(key, std::move(value));
}

// The mutex is held through the write, so other callers wait until the file is done.
bool Settings::flush()
{
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    if (keepOut_) {
        log("settings: %s is unusable and could not be set aside; it is not written over", path_.c_str());
        return false;
    }
    if (!unwritten_) return true;
    Json::Value root(Json::objectValue);
    for (const auto& [key, value] : values_) {
        Json::Value entry(Json::objectValue);
        // index() is the position in the Value variant, so kTypeNames must list the names in the
        // same order: an int has index 1 and gets "int".
        entry["type"] = kTypeNames[value.index()];
        std::visit(
            [&entry](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, float>) {
                    // Widening a float to double is exact, so the cast back in ensureLoaded()
                    // gives the same float.
                    entry["value"] = static_cast<double>(v);
                } else {
                    entry["value"] = v;
                }
            },
            value);
        root[key] = std::move(entry);
    }
    if (!jsonfile::save(path_, root)) {
        log("settings: flush to %s failed", path_.c_str());
        return false;
    }
    // Cleared only after a successful save; after a failure the next flush() tries again.
    unwritten_ = false;
    return true;
}

// Changes that were not flushed are lost.
void Settings::reload()
{
    std::lock_guard<std::mutex> lock(mutex_);
    loaded_ = false;
    ensureLoaded();
}

std::string Settings::filePath()
{
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    return path_;
}

}  // namespace eng
