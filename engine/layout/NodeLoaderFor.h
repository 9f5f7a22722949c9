#pragma once
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/layout/NodeKinds.h"
#include "engine/layout/NodeLoader.h"
#include "engine/scene/Node.h"

namespace eng {

/// The loader of a custom node class T: createCCNode returns T::create()
/// and the reader applies the common node properties only (a layer class
/// registered with it keeps its layer settings from code). A class names
/// it in its header:
///
///   using ServerNodeLoader = eng::NodeLoaderFor<ServerNode>;
///
/// Reference-counted.
template <class T>
class NodeLoaderFor : public NodeLoader {
public:
    /// A fresh loader, autoreleased.
    static NodeLoaderFor* loader() { return make<NodeLoaderFor>(); }
    bool init() { return true; }

    Node* createCCNode(Node* /*parent*/, LayoutReader* /*reader*/) override
    {
        static_assert(std::is_base_of_v<Node, T>, "a node loader makes nodes");
        static_assert(std::is_same_v<decltype(T::create()), T*>, "T needs its own static T* create()");
        return T::create();
    }
    const NodeKind& kind() const override { return NodeKinds::node(); }
};

}  // namespace eng
