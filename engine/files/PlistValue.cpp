/*
 * Turns property-list bytes or a named file into a tree of plain values, and gives that tree its
 * key lookup and update. The reader walks the XML and calls the builder from the inside out: an
 * item is complete before it is pushed or set into its container, and finishDict runs after a
 * dictionary's last entry. Repeated keys therefore exist only while a dictionary is being read.
 */
#include "engine/files/PlistValue.h"

#include <string_view>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/files/PlistReader.h"

namespace eng {

// Builds the plain tree. Repeated keys are folded once a dictionary is
// complete, so a row does not carry an index while it is read.
struct PlistValueBuilder {
    using Node = PlistValue;

    Node scalar(std::string&& text) { return PlistValue::scalar(std::move(text)); }
    Node array() { return PlistValue::array(); }
    Node dict() { return PlistValue::dict(); }
    void push(Node& array, Node item) { array.items_.push_back(std::move(item)); }
    void set(Node& dict, std::string&& key, Node item) { dict.entries_.emplace_back(std::move(key), std::move(item)); }
    // Nothing to reset: the builder has no fields, and the nodes of a failed walk go away with the
    // reader's locals.
    void startPass() {}

    // Keeps each key's first place and last value.
    void finishDict(Node& dict)
    {
        auto& entries = dict.entries_;
        if (entries.size() < 2) return;
        // Up to 16 entries, comparing with the kept keys needs no allocation; above that the hash
        // index keeps the work from growing with the square of the size.
        constexpr std::size_t kScanLimit = 16;
        std::unordered_map<std::string_view, std::size_t> firstAt;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Kept entries fill 0 to kept - 1, so a value of kept means the key is new.
            std::size_t earlier = kept;
            if (entries.size() <= kScanLimit) {
                for (std::size_t j = 0; j < kept; ++j) {
                    if (entries[j].first == entries[i].first) {
                        earlier = j;
                        break;
                    }
                }
            } else if (auto found = firstAt.find(entries[i].first); found != firstAt.end()) {
                earlier = found->second;
            }
            if (earlier != kept) {
                // With a=1, b=2, a=3, the third entry finds a at 0: the 3 moves there, kept stays
                // 2, and the result is a=3, b=2.
                entries[earlier].second = std::move(entries[i].second);
                continue;
            }
            // The test avoids moving an entry onto itself, which could lose its contents.
            if (kept != i) entries[kept] = std::move(entries[i]);
            // Viewed only once in its final place: the entry does not move again.
            if (entries.size() > kScanLimit) firstAt.emplace(entries[kept].first, kept);
            ++kept;
        }
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
    }
};

PlistValue PlistValue::scalar(std::string text)
{
    PlistValue v;
    v.text_ = std::move(text);
    return v;
}

PlistValue PlistValue::array()
{
    PlistValue v;
    v.kind_ = Kind::Array;
    return v;
}

PlistValue PlistValue::dict()
{
    PlistValue v;
    v.kind_ = Kind::Dict;
    return v;
}

const PlistValue* PlistValue::find(std::string_view key) const
{
    for (const auto& entry : entries_) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

// Replaces a known key's value where it stands, the same rule finishDict applies. The kind is left
// alone, so start from dict().
void PlistValue::set(std::string key, PlistValue value)
{
    for (auto& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

std::optional<PlistValue> PlistValue::parse(std::string_view bytes, std::string* error)
{
    PlistValueBuilder builder;
    PlistValue value;
    Kind kind = Kind::Scalar;
    std::string why;
    if (!plistread::readBytes(bytes, builder, value, kind, why)) {
        if (error != nullptr) *error = std::move(why);
        return std::nullopt;
    }
    return value;
}

std::optional<PlistValue> PlistValue::readFile(const std::string& name)
{
    PlistValueBuilder builder;
    PlistValue value;
    Kind kind = Kind::Scalar;
    std::string error;
    bool missing = false;
    if (!plistread::readFile(name, builder, value, kind, error, missing)) {
        // The exact pass reads the file again, so it can turn out missing even then; error is
        // empty in that case.
        if (missing) {
            log("plist: %s: no such file", name.c_str());
        } else {
            log("plist: %s: %s", name.c_str(), error.c_str());
        }
        return std::nullopt;
    }
    return value;
}

}  // namespace eng
