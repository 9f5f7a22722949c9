#pragma once
#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// Values that must not rest in clear (the channel login token, store
/// receipts). Each value is sealed with libsodium's secretbox (XSalsa20 and
/// Poly1305, fresh random nonce per write) under a random per-install key,
/// bound to its name so that sealed values cannot be swapped between names.
/// The key lives in its own file, secret.key (0600) in the writable path,
/// standing in for a platform keystore; there is no built-in key. The
/// sealed values live in secrets.json (0600), written atomically. A value
/// that fails to open reads as absent and is reported by its name only;
/// values are never logged. Process-wide singleton; thread-safe.
class SecretStore {
public:
    static constexpr std::size_t kKeyBytes = 32;
    using Key = std::array<unsigned char, kKeyBytes>;
    static constexpr const char* kKeyFile = "secret.key";
    static constexpr const char* kValuesFile = "secrets.json";

    static SecretStore& shared();

    [[nodiscard]] std::optional<std::string> get(const std::string& name);
    /// The names of the values get() can read, in name order (so that a
    /// trace can keep every secret out of what it shows).
    std::vector<std::string> names();
    void set(const std::string& name, std::string value);
    void erase(const std::string& name);
    /// Seals and writes every value now (creating the key on first use);
    /// false and one log line on failure, the old files then still whole.
    [[nodiscard]] bool flush();
    /// Forgets what is in memory (and any injected key) and reads the key
    /// and the values again from the current writable path.
    void reload();
    /// Tests: from now on this key seals and opens, in place of the key
    /// file (which is left alone); the values are read again with it.
    void useKey(const Key& key);

private:
    SecretStore();
    ~SecretStore();
    void ensureLoaded();
    void loadLocked();
    bool ensureKeyLocked();
    void loadKeyLocked();
    void wipeLocked();
    std::optional<std::string> open(const std::string& name, const std::string& sealed) const;
    std::string seal(const std::string& name, const std::string& value) const;

    std::mutex mutex_;
    bool loaded_ = false;
    bool haveKey_ = false;
    bool injected_ = false;
    Key key_{};
    std::string folder_;
    std::map<std::string, std::string> values_;
    // Sealed values that did not open: written back unchanged until they
    // are set or erased, so a key mix-up does not destroy them.
    std::map<std::string, std::string> unreadable_;
    /// A file that is there, unusable and not set aside: flush() writes
    /// nothing while it is set, so that it is never replaced.
    std::string keepOut_;
};

}  // namespace eng
