#include "engine/files/Plist.h"

#include <optional>

#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"

namespace eng::plist {

namespace {

// Builds without the autorelease pool: every intermediate is owned here and
// handed over once, so a large table does not fill the pool.
Object* build(const PlistValue& value)
{
    switch (value.kind()) {
    case PlistValue::Kind::Scalar: {
        auto* text = new Text();
        text->init(value.text());
        return text;
    }
    case PlistValue::Kind::Array: {
        auto* list = new List();
        for (const PlistValue& item : value.items()) {
            Object* child = build(item);
            list->push(child);
            child->release();
        }
        return list;
    }
    case PlistValue::Kind::Dict: {
        auto* map = new Map();
        for (const auto& entry : value.entries()) {
            Object* child = build(entry.second);
            map->set(entry.first, child);
            child->release();
        }
        return map;
    }
    }
    return nullptr;
}

const char* kindName(PlistValue::Kind kind)
{
    switch (kind) {
    case PlistValue::Kind::Scalar: return "a scalar";
    case PlistValue::Kind::Array: return "an array";
    case PlistValue::Kind::Dict: return "a dictionary";
    }
    return "?";
}

template <class T>
T* rootAs(const std::optional<PlistValue>& value, PlistValue::Kind want, const std::string& origin)
{
    if (!value) return nullptr;
    if (value->kind() != want) {
        log("plist: %s: the root is %s, not %s", origin.c_str(), kindName(value->kind()), kindName(want));
        return nullptr;
    }
    return static_cast<T*>(toObject(*value));
}

std::optional<PlistValue> fromBytes(std::string_view bytes)
{
    std::string error;
    std::optional<PlistValue> value = PlistValue::parse(bytes, &error);
    if (!value) log("plist: (bytes): %s", error.c_str());
    return value;
}

}  // namespace

Object* toObject(const PlistValue& value)
{
    Object* object = build(value);
    object->autorelease();
    return object;
}

Map* readMap(const std::string& name)
{
    return rootAs<Map>(PlistValue::readFile(name), PlistValue::Kind::Dict, name);
}

List* readList(const std::string& name)
{
    return rootAs<List>(PlistValue::readFile(name), PlistValue::Kind::Array, name);
}

Map* readMapFromBytes(std::string_view bytes)
{
    return rootAs<Map>(fromBytes(bytes), PlistValue::Kind::Dict, "(bytes)");
}

List* readListFromBytes(std::string_view bytes)
{
    return rootAs<List>(fromBytes(bytes), PlistValue::Kind::Array, "(bytes)");
}

}  // namespace eng::plist
