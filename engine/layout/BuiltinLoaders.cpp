#include "engine/layout/BuiltinLoaders.h"

#include "engine/layout/LoaderLibrary.h"
#include "engine/layout/NodeKinds.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

/// The loader of one engine class: a factory, a property family and where
/// children go.
class BuiltinLoader : public NodeLoader {
public:
    using Factory = Node* (*)();
    using Holder = Node* (*)(Node*);

    bool init(const NodeKind* kind, Factory factory, Holder holder)
    {
        kind_ = kind;
        factory_ = factory;
        holder_ = holder;
        return true;
    }
    Node* createCCNode(Node*, LayoutReader*) override { return factory_(); }
    const NodeKind& kind() const override { return *kind_; }
    Node* childHolder(Node* created) const override { return holder_ ? holder_(created) : created; }

private:
    const NodeKind* kind_ = nullptr;
    Factory factory_ = nullptr;
    Holder holder_ = nullptr;
};

void add(LoaderLibrary& library, const NodeKind& kind, BuiltinLoader::Factory factory,
         BuiltinLoader::Holder holder = nullptr)
{
    library.add(kind.name, make<BuiltinLoader>(&kind, factory, holder));
}

}  // namespace

void addBuiltinLoaders(LoaderLibrary& library)
{
    add(library, NodeKinds::node(), [] { return Node::create(); });
    add(library, NodeKinds::layer(), []() -> Node* { return Layer::create(); });
    add(library, NodeKinds::colorLayer(), []() -> Node* { return ColorLayer::create(Rgba{}); });
}

}  // namespace eng
