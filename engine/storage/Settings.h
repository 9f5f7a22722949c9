#pragma once
#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace eng {

/// The saved key-value settings: typed values (bool, int, float, double,
/// string) in one JSON file, settings.json in the writable path, mode 0600.
/// Loaded on first use. A missing key, or one stored with another type,
/// reads as the default. flush() replaces the file atomically, so a crash
/// or kill during it leaves the old or the new contents; the temporary
/// files of a flush that was killed are removed at the next load. A corrupt
/// or unreadable file is reported, kept aside and the store starts empty;
/// one that cannot even be set aside is never written over. Never store secrets
/// here (see SecretStore). Process-wide singleton; thread-safe (the patch
/// worker writes a key too).
class Settings {
public:
    static constexpr const char* kFileName = "settings.json";

    static Settings& shared();

    bool getBool(const std::string& key, bool fallback = false);
    int getInt(const std::string& key, int fallback = 0);
    float getFloat(const std::string& key, float fallback = 0);
    double getDouble(const std::string& key, double fallback = 0);
    std::string getString(const std::string& key, const std::string& fallback = {});

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, std::string value);

    /// Writes every value now, unless nothing changed since the file was
    /// last read or written (true, nothing touched); false (and one log line) when the file could
    /// not be replaced, in which case the old file is still whole (also when
    /// it was there but unusable and could not be set aside).
    [[nodiscard]] bool flush();
    /// Forgets what is in memory and reads the file again from the current
    /// writable path (a simulated restart, or a store pointed at a new path).
    void reload();
    /// Full path of the file.
    std::string filePath();

private:
    using Value = std::variant<bool, int, float, double, std::string>;

    Settings() = default;
    void ensureLoaded();
    template <class T>
    T get(const std::string& key, T fallback);
    void put(const std::string& key, Value value);

    std::mutex mutex_;
    bool loaded_ = false;
    /// The file is there, unusable and not set aside: flush() leaves it.
    bool keepOut_ = false;
    /// Something differs from the file (a changed value, or no readable file
    /// yet): flush() writes only then, so an unchanged store costs no sync.
    bool unwritten_ = false;
    std::string path_;
    std::map<std::string, Value> values_;
};

}  // namespace eng
