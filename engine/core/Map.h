#pragma once
#include <list>
#include <string>
#include <unordered_map>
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
/// Reference-counted.
class Map : public Object {
public:
    struct Entry {
        MapKey key;
        Object* value;
    };

    static Map* create() { return make<Map>(); }
    bool init() { return true; }
    ~Map() override;

    void set(const MapKey& key, Object* value);
    /// The value, or null when absent.
    Object* get(const MapKey& key) const;
    template <class T>
    T* get(const MapKey& key) const { return dynamic_cast<T*>(get(key)); }
    /// A Text value as a string; empty when absent or not text.
    std::string text(const MapKey& key) const;
    bool has(const MapKey& key) const { return index_.count(key) != 0; }
    bool erase(const MapKey& key);
    void clear();
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<MapKey> keys() const;

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::list<Entry> entries_;
    std::unordered_map<MapKey, std::list<Entry>::iterator, MapKeyHash> index_;
};

}  // namespace eng
