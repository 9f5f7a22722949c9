#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class Text;

/// Key of a Map: an integer or a string. A map holds one kind in practice.
struct MapKey {
    bool isInt = false;
    long long number = 0;
    std::string name;

    MapKey(int v) : isInt(true), number(v) {}        // NOLINT: implicit on purpose
    MapKey(long long v) : isInt(true), number(v) {}  // NOLINT
    MapKey(std::string s) : name(std::move(s)) {}    // NOLINT
    MapKey(const char* s) : name(s) {}               // NOLINT
    bool operator==(const MapKey& o) const { return isInt == o.isInt && number == o.number && name == o.name; }
};

struct MapKeyHash {
    std::size_t operator()(const MapKey& k) const
    {
        return k.isInt ? std::hash<long long>()(k.number) : std::hash<std::string>()(k.name);
    }
};

/// Dictionary of objects by int or string key, walked in insertion order.
/// Retains its values; set() replaces (and releases) an old value in place.
/// Adding or erasing a key ends any walk in progress (walk keys() then).
/// Reference-counted.
class Map : public Object {
public:
    struct Entry {
        MapKey key;
        Object* value;  // null once erased, until the entries are compacted
    };

    /// Walks the entries in insertion order.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        Iterator(const Entry* at, const Entry* end) : at_(at), end_(end) { skipErased(); }
        reference operator*() const { return *at_; }
        pointer operator->() const { return at_; }
        Iterator& operator++()
        {
            ++at_;
            skipErased();
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& o) const { return at_ == o.at_; }
        bool operator!=(const Iterator& o) const { return at_ != o.at_; }

    private:
        void skipErased()
        {
            while (at_ != end_ && at_->value == nullptr) ++at_;
        }
        const Entry* at_;
        const Entry* end_;
    };

    /// Up to this many entries a lookup scans them (a config row has about
    /// ten); beyond, a hash index over the entries is kept.
    static constexpr std::size_t kLinearLimit = 16;

    static Map* create() { return make<Map>(); }
    bool init() { return true; }
    ~Map() override;

    void set(const MapKey& key, Object* value);
    void set(MapKey&& key, Object* value);
    /// The value, or null when absent.
    Object* get(const MapKey& key) const;
    template <class T>
    T* get(const MapKey& key) const
    {
        return dynamic_cast<T*>(get(key));
    }
    /// get() of a string key without building a MapKey, for lookups by name
    /// in hot loops (a config row's columns).
    Object* named(std::string_view name) const;
    /// A Text value as a string; empty when absent or not text.
    std::string text(const MapKey& key) const;
    bool has(const MapKey& key) const { return find(key) != kNone; }
    bool erase(const MapKey& key);
    void clear();
    /// Makes room for `n` entries in all.
    void reserve(std::size_t n) { entries_.reserve(n); }
    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    std::vector<MapKey> keys() const;

    /// The entry at `position` (< size()) in insertion order: constant time
    /// while no erased entry waits to be dropped, a walk otherwise.
    const Entry& entryAt(std::size_t position) const
    {
        return erased_ == 0 ? entries_[position] : *std::next(begin(), static_cast<std::ptrdiff_t>(position));
    }

    Iterator begin() const { return Iterator(entries_.data(), entries_.data() + entries_.size()); }
    Iterator end() const { return Iterator(entries_.data() + entries_.size(), entries_.data() + entries_.size()); }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    /// Position of `key` in entries_, or kNone.
    std::size_t find(const MapKey& key) const;
    std::size_t findName(std::string_view name) const;
    template <class Key>
    void put(Key&& key, Object* value);
    void rebuildIndex();
    void indexEntry(std::size_t position);
    void dropErased();

    // In insertion order. While indexed, an erased entry only loses its value
    // (positions in the index stay valid); they are dropped together once
    // they are half of the entries, so an erase costs constant time on average.
    std::vector<Entry> entries_;
    std::size_t live_ = 0;
    std::size_t erased_ = 0;
    // Open addressing over entries_: each slot holds a position + 1 (0 is
    // free); empty while the map is within kLinearLimit.
    std::vector<std::uint32_t> slots_;
    unsigned shift_ = 0;  // 64 - log2(slots_.size())
};

}  // namespace eng
