#include "engine/files/Plist.h"

#include <algorithm>
#include <optional>

#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/core/Owned.h"
#include "engine/core/Text.h"
#include "engine/files/PlistReader.h"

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
            map->reserve(value.entries().size());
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

// Builds engine objects straight from the document, outside the autorelease
// pool as above. Map::set already keeps a repeated key's first place and
// last value.
class ObjectBuilder {
public:
    using Node = Ref<Object>;

    Node scalar(std::string&& text)
    {
        auto* made = new Text();
        made->init(std::move(text));
        return adopt<Object>(made);
    }
    Node array() { return adopt<Object>(new List()); }
    Node dict()
    {
        auto* map = new Map();
        // The rows of a table share their columns: room for as many as the
        // last dictionary had saves the regrowth (capped, for the row after
        // a large dictionary).
        map->reserve(std::min<std::size_t>(lastDictSize_, kReserveLimit));
        return adopt<Object>(map);
    }
    void push(Node& array, Node item) { static_cast<List*>(array.get())->push(item.get()); }
    void set(Node& dict, std::string&& key, Node item)
    {
        static_cast<Map*>(dict.get())->set(MapKey(std::move(key)), item.get());
    }
    void finishDict(Node& dict) { lastDictSize_ = static_cast<Map*>(dict.get())->size(); }
    void startPass() {}

private:
    static constexpr std::size_t kReserveLimit = 64;
    std::size_t lastDictSize_ = 0;
};

// The value read as a T, autoreleased; null and one log line when the read
// failed or the root is another kind.
template <class T>
T* rootAs(bool read, Ref<Object>& object, PlistValue::Kind kind, const std::string& error, PlistValue::Kind want,
          const std::string& origin)
{
    if (!read) {
        log("plist: %s: %s", origin.c_str(), error.c_str());
        return nullptr;
    }
    if (kind != want) {
        log("plist: %s: the root is %s, not %s", origin.c_str(), plistread::kindName(kind), plistread::kindName(want));
        return nullptr;
    }
    // The pool takes over from the Ref.
    object->retain();
    object->autorelease();
    return static_cast<T*>(object.get());
}

template <class T>
T* fromFile(const std::string& name, PlistValue::Kind want)
{
    ObjectBuilder builder;
    Ref<Object> object;
    PlistValue::Kind kind = PlistValue::Kind::Scalar;
    std::string error;
    bool missing = false;
    const bool read = plistread::readFile(name, builder, object, kind, error, missing);
    if (missing) {
        log("plist: %s: no such file", name.c_str());
        return nullptr;
    }
    return rootAs<T>(read, object, kind, error, want, name);
}

template <class T>
T* fromBytes(std::string_view bytes, PlistValue::Kind want)
{
    ObjectBuilder builder;
    Ref<Object> object;
    PlistValue::Kind kind = PlistValue::Kind::Scalar;
    std::string error;
    const bool read = plistread::readBytes(bytes, builder, object, kind, error);
    return rootAs<T>(read, object, kind, error, want, "(bytes)");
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
    return fromFile<Map>(name, PlistValue::Kind::Dict);
}

List* readList(const std::string& name)
{
    return fromFile<List>(name, PlistValue::Kind::Array);
}

Map* readMapFromBytes(std::string_view bytes)
{
    return fromBytes<Map>(bytes, PlistValue::Kind::Dict);
}

List* readListFromBytes(std::string_view bytes)
{
    return fromBytes<List>(bytes, PlistValue::Kind::Array);
}

}  // namespace eng::plist
