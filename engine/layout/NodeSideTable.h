#pragma once
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/scene/Node.h"

namespace eng {

/// Values kept beside nodes without a field in Node: an entry is seen only
/// while its node lives (a node made later at the same address does not
/// inherit it); entries of dead nodes are dropped from time to time.
/// Plain value; main thread only.
template <class V>
class NodeSideTable {
public:
    /// The node's value, or null.
    V* find(const Node* node)
    {
        auto it = map_.find(node);
        if (it == map_.end()) return nullptr;
        if (it->second.alive.get() != node) {
            map_.erase(it);
            return nullptr;
        }
        return &it->second.value;
    }
    /// The node's value, made when missing.
    V& at(Node* node)
    {
        if (V* v = find(node)) return *v;
        if (map_.size() >= pruneAt_) prune();
        Entry& e = map_[node];
        e.alive = node;
        e.value = V();
        return e.value;
    }
    void clear() { map_.clear(); }

private:
    struct Entry {
        WeakRef<Node> alive;
        V value;
    };
    void prune()
    {
        for (auto it = map_.begin(); it != map_.end();) {
            it = it->second.alive.get() == nullptr ? map_.erase(it) : std::next(it);
        }
        pruneAt_ = map_.size() * 2 + 64;
    }

    std::unordered_map<const Node*, Entry> map_;
    std::size_t pruneAt_ = 64;
};

}  // namespace eng
