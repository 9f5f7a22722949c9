#include "engine/files/PlistRows.h"

#include <algorithm>

#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/core/Owned.h"
#include "engine/core/Text.h"
#include "engine/files/PlistReader.h"

namespace eng::plist {

namespace {

// Hands the root array's elements out as they are read. A row's Map is kept
// for the next row, which in a table has the same columns in the same order:
// each cell then only rewrites the text of the one in its place. A row whose
// columns differ continues in a fresh Map, so what the caller sees is always
// what the whole-list reader would have given for that row.
class RowBuilder {
public:
    // A scalar stays a plain string until it is known where it goes.
    struct Node {
        Ref<Object> object;
        std::string text;
        bool isText = false;
    };

    RowBuilder(const std::function<void()>& start, const std::function<void(Object*)>& row) : start_(start), row_(row)
    {
    }

    void startPass()
    {
        root_ = nullptr;
        spare_.reset();
        refilling_ = nullptr;
        start_();
    }

    Node scalar(std::string&& text)
    {
        Node node;
        node.text = std::move(text);
        node.isText = true;
        return node;
    }

    Node array()
    {
        Node node;
        node.object = adopt<Object>(new List());
        noteRoot(node);
        return node;
    }

    Node dict()
    {
        Node node;
        if (root_ != nullptr && spare_ && refilling_ == nullptr) {
            node.object = std::move(spare_);
            refilling_ = static_cast<Map*>(node.object.get());
            cursor_ = 0;
            return node;
        }
        auto* map = new Map();
        map->reserve(std::min<std::size_t>(lastDictSize_, kReserveLimit));
        node.object = adopt<Object>(map);
        noteRoot(node);
        return node;
    }

    void push(Node& array, Node item)
    {
        Object* element = materialize(item);
        if (array.object.get() != root_) {
            static_cast<List*>(array.object.get())->push(element);
            return;
        }
        row_(element);
        // Reused only when nothing but this walk holds it.
        auto* map = dynamic_cast<Map*>(element);
        if (map != nullptr && map->useCount() == 1) spare_ = std::move(item.object);
    }

    void set(Node& dict, std::string&& key, Node item)
    {
        auto* map = static_cast<Map*>(dict.object.get());
        if (map == refilling_) {
            if (cursor_ < map->size()) {
                const Map::Entry& entry = map->entryAt(cursor_);
                if (!entry.key.isInt && entry.key.name == key) {
                    ++cursor_;
                    auto* text = item.isText ? dynamic_cast<Text*>(entry.value) : nullptr;
                    if (text != nullptr && text->useCount() == 1) {
                        text->assign(std::move(item.text));
                    } else {
                        map->set(entry.key, materialize(item));
                    }
                    return;
                }
                map = restart(dict);
            }
        }
        map->set(MapKey(std::move(key)), materialize(item));
        // Past the previous row's columns every entry is this row's own.
        if (map == refilling_) cursor_ = map->size();
    }

    void finishDict(Node& dict)
    {
        auto* map = static_cast<Map*>(dict.object.get());
        if (map == refilling_) {
            // Columns the previous row had and this one lacks go.
            if (cursor_ < map->size()) map = restart(dict);
            refilling_ = nullptr;
        }
        lastDictSize_ = map->size();
    }

private:
    static constexpr std::size_t kReserveLimit = 64;

    void noteRoot(const Node& node)
    {
        if (root_ == nullptr) root_ = node.object.get();
    }

    // The node's object; a scalar becomes a Text here.
    static Object* materialize(Node& item)
    {
        if (item.isText && !item.object) {
            auto* text = new Text();
            text->init(std::move(item.text));
            item.object = adopt<Object>(text);
            item.isText = false;
        }
        return item.object.get();
    }

    // Moves the row being refilled into a fresh Map holding the cells read
    // so far, and stops refilling.
    Map* restart(Node& dict)
    {
        auto* old = static_cast<Map*>(dict.object.get());
        auto* fresh = new Map();
        fresh->reserve(old->size());
        auto entry = old->begin();
        for (std::size_t i = 0; i < cursor_; ++i, ++entry) fresh->set(entry->key, entry->value);
        dict.object = adopt<Object>(fresh);
        refilling_ = nullptr;
        return fresh;
    }

    const std::function<void()>& start_;
    const std::function<void(Object*)>& row_;
    Object* root_ = nullptr;
    Ref<Object> spare_;
    Map* refilling_ = nullptr;
    std::size_t cursor_ = 0;
    std::size_t lastDictSize_ = 0;
};

}  // namespace

bool readRows(const std::string& name, const std::function<void()>& start, const std::function<void(Object* row)>& row)
{
    RowBuilder builder(start, row);
    RowBuilder::Node root;
    PlistValue::Kind kind = PlistValue::Kind::Scalar;
    std::string error;
    bool missing = false;
    const bool read = plistread::readFile(name, builder, root, kind, error, missing);
    if (missing) {
        log("plist: %s: no such file", name.c_str());
        return false;
    }
    if (!read) {
        log("plist: %s: %s", name.c_str(), error.c_str());
        return false;
    }
    if (kind != PlistValue::Kind::Array) {
        log("plist: %s: the root is %s, not %s", name.c_str(), plistread::kindName(kind),
            plistread::kindName(PlistValue::Kind::Array));
        return false;
    }
    return true;
}

}  // namespace eng::plist
