#include "engine/layout/BuiltinLoaders.h"

#include "engine/layout/LoaderLibrary.h"
#include "engine/layout/NodeKinds.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/PictureItem.h"
#include "engine/ui/SpriteItem.h"

namespace eng {

namespace {

// A label's size when the layout gives none.
constexpr float kDefaultFontSize = 12;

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
    add(library, NodeKinds::sprite(), []() -> Node* { return Sprite::create(); });
    add(library, NodeKinds::textLabel(), []() -> Node* { return TextLabel::create("", "", kDefaultFontSize); });
    add(library, NodeKinds::menu(), []() -> Node* { return Menu::create(); });
    add(library, NodeKinds::spriteItem(), []() -> Node* { return SpriteItem::create(); });
    add(library, NodeKinds::pictureItem(), []() -> Node* { return PictureItem::create(); });
    add(library, NodeKinds::button(), []() -> Node* { return Button::create(); });
}

}  // namespace eng
