#include "engine/core/Map.h"

#include "engine/core/Text.h"

namespace eng {

Map::~Map() { clear(); }

void Map::set(const MapKey& key, Object* value)
{
    if (!value) {
        erase(key);
        return;
    }
    value->retain();
    auto found = index_.find(key);
    if (found != index_.end()) {
        Object* old = found->second->value;
        found->second->value = value;
        old->release();
        return;
    }
    entries_.push_back(Entry{key, value});
    index_.emplace(key, std::prev(entries_.end()));
}

Object* Map::get(const MapKey& key) const
{
    auto found = index_.find(key);
    return found == index_.end() ? nullptr : found->second->value;
}

std::string Map::text(const MapKey& key) const
{
    auto* t = get<Text>(key);
    return t ? t->str() : std::string();
}

bool Map::erase(const MapKey& key)
{
    auto found = index_.find(key);
    if (found == index_.end()) return false;
    Object* old = found->second->value;
    entries_.erase(found->second);
    index_.erase(found);
    old->release();
    return true;
}

void Map::clear()
{
    std::list<Entry> old;
    old.swap(entries_);
    index_.clear();
    for (Entry& e : old) e.value->release();
}

std::vector<MapKey> Map::keys() const
{
    std::vector<MapKey> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.key);
    return out;
}

}  // namespace eng
