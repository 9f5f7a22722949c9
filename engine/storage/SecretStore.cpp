/*
 * Keeps named secrets as plain text in memory and as sealed base64 text in a JSON file, with the
 * key in a file beside it. The first access loads the key and then the values; set and erase
 * change memory only, and flush seals everything and replaces the file. Entries that do not open
 * stay sealed in unreadable_ and are written back as they were. The public methods take mutex_,
 * and the helpers they call rely on it being held.
 */
#include "engine/storage/SecretStore.h"

#include <sodium.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Files.h"
#include "engine/storage/JsonFile.h"

namespace eng {

namespace {

void initSodium()
{
    // The static makes this run once. sodium_init returns 1 when the library is already
    // initialised, so only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        // Without a working random source no key can be made; nothing
        // sensible can go on.
        log("secret store: libsodium cannot start");
        std::abort();
    }
}

// Bound into every sealed value so that one name's value cannot pass as
// another's.
std::string boundPlaintext(const std::string& name, const std::string& value)
{
    // The NUL marks where the name ends; without it "ab" with "c" and "a" with "bc" would give the
    // same bytes.
    std::string out = name;
    out.push_back('\0');
    out += value;
    return out;
}

void wipe(std::string& s)
{
    // clear() alone would leave the characters in the buffer.
    if (!s.empty()) sodium_memzero(s.data(), s.size());
    s.clear();
}

std::string toBase64(const std::string& bytes)
{
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);  // the terminating NUL
    return out;
}

std::optional<std::string> fromBase64(const std::string& text)
{
    // Four characters hold three bytes, and the extra 3 covers an incomplete last group: 8
    // characters get room for 9 bytes and need at most 6.
    std::string out(text.size() / 4 * 3 + 3, '\0');
    std::size_t length = 0;
    const char* end = nullptr;
    // Given an end pointer, libsodium stops at the first character it cannot use and still reports
    // success, so the end must be compared as well.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                          &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    out.resize(length);
    return out;
}

bool checkValues(const Json::Value& root, std::string& error)
{
    // One entry that is not a string rejects the whole file, which load() then sets aside.
    for (const std::string& name : root.getMemberNames()) {
        if (!root[name].isString()) {
            error = "entry \"" + name + "\" is not sealed text";
            return false;
        }
    }
    return true;
}

// Someone (a backup restore, a hand copy) may have widened the key file's
// mode; the key is only as private as the file.
void makeOwnerOnly(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || (st.st_mode & 07777) == 0600) return;
    const unsigned mode = static_cast<unsigned>(st.st_mode & 07777);
    // A mode that cannot be changed is only logged; the key that was read stays in use.
    if (::chmod(path.c_str(), 0600) != 0) {
        log("secret store: the key file %s has mode %03o and cannot be made owner-only: %s", path.c_str(), mode,
            std::strerror(errno));
        return;
    }
    log("secret store: the key file %s had mode %03o; made owner-only", path.c_str(), mode);
}

}  // namespace

SecretStore& SecretStore::shared()
{
    static SecretStore store;
    return store;
}

SecretStore::SecretStore()
{
    initSodium();
}

SecretStore::~SecretStore()
{
    wipeLocked();
}

// Clears the key, the values and the write block, but leaves loaded_, injected_ and folder_ for
// the caller to set.
void SecretStore::wipeLocked()
{
    sodium_memzero(key_.data(), key_.size());
    haveKey_ = false;
    for (auto& entry : values_) wipe(entry.second);
    values_.clear();
    unreadable_.clear();
    keepOut_.clear();
}

void SecretStore::ensureLoaded()
{
    if (loaded_) return;
    // Set before the work, so a failed load is not repeated on each access; reload() is the way to
    // try again.
    loaded_ = true;
    folder_ = Files::shared().writablePath();
    // The key comes first because loadLocked opens the values with it.
    if (!injected_) loadKeyLocked();
    loadLocked();
}

void SecretStore::loadKeyLocked()
{
    const std::string keyPath = folder_ + kKeyFile;
    std::string bytes;
    const jsonfile::LoadOutcome outcome = jsonfile::readBytes(keyPath, "secret store", bytes);
    // flush() refuses to write while keepOut_ names a file, which protects what could not be
    // moved.
    if (outcome == jsonfile::LoadOutcome::KeptInPlace) keepOut_ = keyPath;
    // Without a key the stored values all end up in unreadable_, and a new key is made only when
    // flush() has a value to seal.
    if (outcome != jsonfile::LoadOutcome::Loaded) return;
    if (bytes.size() == kKeyBytes) {
        std::copy(bytes.begin(), bytes.end(), key_.begin());
        haveKey_ = true;
        makeOwnerOnly(keyPath);
    } else {
        if (jsonfile::keepAside(keyPath, "secret store", "the key has the wrong length").empty()) keepOut_ = keyPath;
    }
    wipe(bytes);
}

void SecretStore::loadLocked()
{
    Json::Value root;
    const jsonfile::LoadOutcome outcome = jsonfile::load(folder_ + kValuesFile, "secret store", root, checkValues);
    if (outcome == jsonfile::LoadOutcome::KeptInPlace) keepOut_ = folder_ + kValuesFile;
    if (outcome != jsonfile::LoadOutcome::Loaded) return;
    for (const std::string& name : root.getMemberNames()) {
        std::string sealed = root[name].asString();
        if (std::optional<std::string> value = open(name, sealed)) {
            values_[name] = std::move(*value);
        } else {
            log("secret store: the value of \"%s\" cannot be opened (wrong key or altered file); it reads as absent",
                name.c_str());
            // Kept in its sealed form, so the next flush() does not lose it.
            unreadable_[name] = std::move(sealed);
        }
    }
}

std::optional<std::string> SecretStore::open(const std::string& name, const std::string& sealedText) const
{
    if (!haveKey_) return std::nullopt;
    std::optional<std::string> sealed = fromBase64(sealedText);
    // A 24-byte nonce and a 16-byte tag make 40 bytes the least possible; anything shorter would
    // make the size subtractions below wrap around.
    if (!sealed || sealed->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed->data());
    const auto* box = nonce + crypto_secretbox_NONCEBYTES;
    std::size_t boxSize = sealed->size() - crypto_secretbox_NONCEBYTES;
    std::string plain(boxSize - crypto_secretbox_MACBYTES, '\0');
    // The tag is checked here, so a wrong key or a changed byte fails instead of giving garbage.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), box, boxSize, nonce, key_.data()) !=
        0) {
        return std::nullopt;
    }
    std::string prefix = name;
    prefix.push_back('\0');
    // A value copied under another name opens correctly with the key but carries the old name, and
    // is refused here.
    if (plain.compare(0, prefix.size(), prefix) != 0) {
        wipe(plain);
        return std::nullopt;
    }
    std::string value = plain.substr(prefix.size());
    wipe(plain);
    return value;
}

std::string SecretStore::seal(const std::string& name, const std::string& value) const
{
    std::string plain = boundPlaintext(name, value);
    // Layout is nonce, tag, ciphertext. Name "hp" with value "7" is 4 bytes of plain text, 44
    // sealed and 60 in base64.
    std::string sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    // A nonce must not be used twice with one key, so each call draws a new one and equal values
    // seal to different text.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                          plain.size(), nonce, key_.data());
    wipe(plain);
    return toBase64(sealed);
}

bool SecretStore::ensureKeyLocked()
{
    if (haveKey_) return true;
    randombytes_buf(key_.data(), key_.size());
    std::string bytes(reinterpret_cast<const char*>(key_.data()), key_.size());
    // The key is stored before anything is sealed with it; otherwise a failed write could leave
    // values that no stored key opens.
    bool ok = fs::writeFileAtomic(folder_ + kKeyFile, bytes, 0600);
    wipe(bytes);
    if (!ok) {
        sodium_memzero(key_.data(), key_.size());
        log("secret store: cannot store a new key in %s", (folder_ + kKeyFile).c_str());
        return false;
    }
    haveKey_ = true;
    return true;
}

std::optional<std::string> SecretStore::get(const std::string& name)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

// Unreadable entries are left out, in step with get(), which reports them as absent.
std::vector<std::string> SecretStore::names()
{
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    std::vector<std::string> out;
    for (const auto& entry : values_) out.push_back(entry.first);
    return out;
}

void SecretStore::set(const std::string& name, std::string value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    // A name is in values_ or unreadable_, not both, so a new value replaces an entry that could
    // not be opened.
    unreadable_.erase(name);
    std::string& slot = values_[name];
    // Wiped before the move, which could otherwise release the old characters uncleared.
    wipe(slot);
    slot = std::move(value);
}

void SecretStore::erase(const std::string& name)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    // Without this, flush() would write the sealed entry back and the erased name would return.
    unreadable_.erase(name);
    auto it = values_.find(name);
    if (it == values_.end()) return;
    wipe(it->second);
    values_.erase(it);
}

bool SecretStore::flush()
{
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    if (!keepOut_.empty()) {
        log("secret store: %s is unusable and could not be set aside; nothing is written", keepOut_.c_str());
        return false;
    }
    // With no values there is nothing to seal, so unreadable entries can be written back without
    // making a key.
    if (!values_.empty() && !ensureKeyLocked()) return false;
    Json::Value root(Json::objectValue);
    for (const auto& entry : unreadable_) root[entry.first] = entry.second;
    for (const auto& entry : values_) root[entry.first] = seal(entry.first, entry.second);
    if (!jsonfile::save(folder_ + kValuesFile, root)) {
        log("secret store: flush to %s failed", (folder_ + kValuesFile).c_str());
        return false;
    }
    return true;
}

// Drops changes that were not flushed and any key given by useKey(), then reads both files again.
// The write block is cleared too and set anew if the trouble remains.
void SecretStore::reload()
{
    std::lock_guard<std::mutex> lock(mutex_);
    wipeLocked();
    injected_ = false;
    loaded_ = false;
    ensureLoaded();
}

void SecretStore::useKey(const Key& key)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Must come before the assignment, since it zeroes key_. Unflushed values are lost.
    wipeLocked();
    key_ = key;
    haveKey_ = true;
    injected_ = true;
    // Stops ensureLoaded() from reading the key file. With haveKey_ set, flush() does not write
    // one either.
    loaded_ = true;
    folder_ = Files::shared().writablePath();
    loadLocked();
}

}  // namespace eng
