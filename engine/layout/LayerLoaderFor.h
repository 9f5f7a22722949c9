#pragma once
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/layout/NodeKinds.h"
#include "engine/layout/NodeLoader.h"
#include "engine/scene/Layer.h"

namespace eng {

/// The loader of a custom layer class T: createCCNode returns T::create()
/// and the reader applies the common node and the layer properties. A
/// screen names it in its header:
///
///   using AlertBoxLayerLoader = eng::LayerLoaderFor<AlertBoxLayer>;
///
/// Reference-counted.
template <class T>
class LayerLoaderFor : public NodeLoader {
public:
    /// A fresh loader, autoreleased.
    static LayerLoaderFor* loader() { return make<LayerLoaderFor>(); }
    bool init() { return true; }

    Node* createCCNode(Node* /*parent*/, LayoutReader* /*reader*/) override
    {
        static_assert(std::is_base_of_v<Layer, T>, "a layer loader makes layers");
        static_assert(std::is_same_v<decltype(T::create()), T*>, "T needs its own static T* create()");
        return T::create();
    }
    const NodeKind& kind() const override { return NodeKinds::layer(); }
};

}  // namespace eng
