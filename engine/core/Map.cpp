#include "engine/core/Map.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/core/Text.h"

namespace eng {

namespace {

// A lookup compares the cheap parts first: most misses differ in kind,
// number or length.
bool hasName(const MapKey& key, std::string_view name)
{
    return !key.isInt && key.name.size() == name.size() && std::memcmp(key.name.data(), name.data(), name.size()) == 0;
}

bool sameKey(const MapKey& a, const MapKey& b)
{
    if (a.isInt) return b.isInt && a.number == b.number;
    return hasName(b, a.name);
}

// Fibonacci hashing: spreads keys that share their low bits (ids in steps
// of 100, say) over the whole table.
std::size_t slotFor(std::size_t hash, unsigned shift)
{
    return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ULL) >> shift);
}

std::size_t slotOf(const MapKey& key, unsigned shift)
{
    return slotFor(MapKeyHash()(key), shift);
}

}  // namespace

Map::~Map()
{
    clear();
}

std::size_t Map::find(const MapKey& key) const
{
    if (slots_.empty()) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (sameKey(entries_[i].key, key)) return i;  // unindexed entries are never erased ones
        }
        return kNone;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = slotOf(key, shift_);; at = (at + 1) & mask) {
        const std::uint32_t slot = slots_[at];
        if (slot == 0) return kNone;
        const Entry& entry = entries_[slot - 1];
        if (entry.value != nullptr && sameKey(entry.key, key)) return slot - 1;
    }
}

std::size_t Map::findName(std::string_view name) const
{
    if (slots_.empty()) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (hasName(entries_[i].key, name)) return i;
        }
        return kNone;
    }
    // The same hash MapKeyHash gives the key's std::string.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = slotFor(std::hash<std::string_view>()(name), shift_);; at = (at + 1) & mask) {
        const std::uint32_t slot = slots_[at];
        if (slot == 0) return kNone;
        const Entry& entry = entries_[slot - 1];
        if (entry.value != nullptr && hasName(entry.key, name)) return slot - 1;
    }
}

void Map::indexEntry(std::size_t position)
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = slotOf(entries_[position].key, shift_);
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = static_cast<std::uint32_t>(position + 1);
}

void Map::rebuildIndex()
{
    slots_.clear();
    if (entries_.size() <= kLinearLimit) {
        slots_.shrink_to_fit();
        return;
    }
    // At most half full, so probes stay short.
    std::size_t capacity = 64;
    shift_ = 64 - 6;
    while (capacity < entries_.size() * 2) {
        capacity *= 2;
        --shift_;
    }
    slots_.assign(capacity, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].value != nullptr) indexEntry(i);
    }
}

// The key is copied (or moved) only when it is new.
template <class Key>
void Map::put(Key&& key, Object* value)
{
    if (!value) {
        erase(key);
        return;
    }
    value->retain();
    const std::size_t found = find(key);
    if (found != kNone) {
        Object* old = entries_[found].value;
        entries_[found].value = value;
        old->release();
        return;
    }
    entries_.push_back(Entry{std::forward<Key>(key), value});
    ++live_;
    if (slots_.empty() ? entries_.size() > kLinearLimit : entries_.size() * 2 > slots_.size()) {
        rebuildIndex();
    } else if (!slots_.empty()) {
        indexEntry(entries_.size() - 1);
    }
}

void Map::set(const MapKey& key, Object* value)
{
    put(key, value);
}

void Map::set(MapKey&& key, Object* value)
{
    put(std::move(key), value);
}

Object* Map::get(const MapKey& key) const
{
    const std::size_t found = find(key);
    return found == kNone ? nullptr : entries_[found].value;
}

Object* Map::named(std::string_view name) const
{
    const std::size_t found = findName(name);
    return found == kNone ? nullptr : entries_[found].value;
}

std::string Map::text(const MapKey& key) const
{
    auto* t = get<Text>(key);
    return t ? t->str() : std::string();
}

bool Map::erase(const MapKey& key)
{
    const std::size_t found = find(key);
    if (found == kNone) return false;
    Object* old = entries_[found].value;
    --live_;
    if (slots_.empty()) {
        // A few entries, none erased: closing the gap is cheap.
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(found));
    } else {
        entries_[found].value = nullptr;
        if (++erased_ * 2 >= entries_.size()) dropErased();
    }
    // Released only once the map is consistent: its destructor may look here.
    old->release();
    return true;
}

void Map::dropErased()
{
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.value == nullptr; }),
                   entries_.end());
    erased_ = 0;
    rebuildIndex();
}

void Map::clear()
{
    // Released only once the map is consistent: a value's destructor may
    // look at this map again.
    std::vector<Entry> old;
    old.swap(entries_);
    live_ = 0;
    erased_ = 0;
    slots_.clear();
    slots_.shrink_to_fit();
    for (Entry& e : old) {
        if (e.value != nullptr) e.value->release();
    }
}

std::vector<MapKey> Map::keys() const
{
    std::vector<MapKey> out;
    out.reserve(live_);
    for (const Entry& e : *this) out.push_back(e.key);
    return out;
}

}  // namespace eng
