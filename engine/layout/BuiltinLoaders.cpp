/*
 * Fills a library with one loader for each of the built-in node kinds it lists. The loaders share
 * a single class and differ in the kind they report, the factory that makes the node and an
 * optional function that says where children go. Some factories read creation text through the
 * reader while the node is being made; the others make a plain node and leave its values to the
 * property pass that follows.
 */
#include "engine/layout/BuiltinLoaders.h"

#include "engine/draw/GlyphLabel.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/Particles.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/layout/NodeKinds.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/PictureItem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteItem.h"

namespace eng {

namespace {

// A label's size when the layout gives none.
constexpr float kDefaultFontSize = 12;

/// The loader of one engine class: a factory, a property family and where
/// children go.
class BuiltinLoader : public NodeLoader {
public:
    using Factory = Node* (*)(LayoutReader* reader);
    using Holder = Node* (*)(Node*);

    // Keeps the kind's address, not a copy, so the kind must outlive the loader. A null holder is
    // allowed, a null factory is not.
    bool init(const NodeKind* kind, Factory factory, Holder holder)
    {
        kind_ = kind;
        factory_ = factory;
        holder_ = holder;
        return true;
    }
    // The parent is ignored: the node comes back unattached, as the build refuses a node that
    // already has one.
    Node* createCCNode(Node*, LayoutReader* reader) override { return factory_(reader); }
    const NodeKind& kind() const override { return *kind_; }
    Node* childHolder(Node* created) const override { return holder_ ? holder_(created) : created; }

private:
    const NodeKind* kind_ = nullptr;
    Factory factory_ = nullptr;
    Holder holder_ = nullptr;
};

// A null reader, a missing property and a value that is no string all give an empty string, so
// callers test for emptiness alone.
std::string text(LayoutReader* reader, const char* name)
{
    return reader != nullptr ? reader->creationText(name) : std::string();
}

// A nine-slice of the named frame or picture; one without a picture (a
// sprite's way) when neither loads, so the read goes on.
Node* nineSliceFor(LayoutReader* reader)
{
    NineSlice* slice = nullptr;
    // The frame wins when both are named; the image is tried when no frame is given or the named
    // one yields null.
    if (std::string frame = text(reader, "frame"); !frame.empty()) slice = NineSlice::fromFrameName(frame);
    if (std::string image = text(reader, "image"); slice == nullptr && !image.empty()) slice = NineSlice::create(image);
    return slice != nullptr ? slice : NineSlice::fromFrame(Frame::fromTexture(nullptr, Rect()));
}

// Registers under the kind's own name, which is the name the build looks up for a node without a
// custom class.
void add(LoaderLibrary& library, const NodeKind& kind, BuiltinLoader::Factory factory,
         BuiltinLoader::Holder holder = nullptr)
{
    library.add(kind.name, make<BuiltinLoader>(&kind, factory, holder));
}

}  // namespace

void addBuiltinLoaders(LoaderLibrary& library)
{
    add(library, NodeKinds::node(), [](LayoutReader*) { return Node::create(); });
    add(library, NodeKinds::layer(), [](LayoutReader*) -> Node* { return Layer::create(); });
    add(library, NodeKinds::colorLayer(), [](LayoutReader*) -> Node* { return ColorLayer::create(Rgba{}); });
    add(library, NodeKinds::sprite(), [](LayoutReader*) -> Node* { return Sprite::create(); });
    add(library, NodeKinds::nineSlice(), [](LayoutReader* reader) -> Node* { return nineSliceFor(reader); });
    add(library, NodeKinds::textLabel(),
        [](LayoutReader*) -> Node* { return TextLabel::create("", "", kDefaultFontSize); });
    add(library, NodeKinds::glyphLabel(),
        [](LayoutReader* reader) -> Node* { return GlyphLabel::create(text(reader, "text"), text(reader, "font")); });
    add(library, NodeKinds::menu(), [](LayoutReader*) -> Node* { return Menu::create(); });
    add(library, NodeKinds::spriteItem(), [](LayoutReader*) -> Node* { return SpriteItem::create(); });
    add(library, NodeKinds::pictureItem(), [](LayoutReader*) -> Node* { return PictureItem::create(); });
    add(library, NodeKinds::button(), [](LayoutReader*) -> Node* { return Button::create(); });
    // Children go into the view's container, so their parent size is the container's. The
    // unchecked cast holds because the build passes childHolder the node this same loader made.
    add(
        library, NodeKinds::scrollView(),
        [](LayoutReader*) -> Node* { return ScrollView::create(SceneRunner::shared().windowSize()); },
        [](Node* view) { return static_cast<ScrollView*>(view)->container(); });
    add(library, NodeKinds::particles(),
        [](LayoutReader* reader) -> Node* { return Particles::create(text(reader, "file")); });
}

}  // namespace eng
