/*
 * Checks the table that maps class names in layouts to the loaders that create their nodes.
 * Loaders come from the LayerLoaderFor and NodeLoaderFor templates, are added under a name, and
 * are then looked up, replaced and removed. The tests work on the fixture's own library, except
 * for the last, which uses the process-wide one and has to take its entry out again.
 */
#include <gtest/gtest.h>

#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/layout/NodeKinds.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/ColorLayer.h"
#include "support/Harness.h"

namespace {

class LibraryScreen : public eng::Layer {
public:
    static LibraryScreen* create() { return eng::make<LibraryScreen>(); }
    bool init() { return Layer::init(); }
};

class LibraryRow : public eng::Node {
public:
    static LibraryRow* create() { return eng::make<LibraryRow>(); }
    bool init() { return Node::init(); }
};

using LibraryScreenLoader = eng::LayerLoaderFor<LibraryScreen>;
using LibraryRowLoader = eng::NodeLoaderFor<LibraryRow>;

class LoaderLibraryTest : public ::testing::Test {
protected:
    eng::test::Harness h;
    eng::LoaderLibrary library;
};

TEST_F(LoaderLibraryTest, StartsWithTheEngineClasses)
{
    // Whole vectors are compared, so the order counts as well as the set. A new built-in loader
    // has to be entered here at its place.
    EXPECT_EQ(library.names(),
              (std::vector<std::string>{"Node", "Layer", "ColorLayer", "Sprite", "NineSlice", "TextLabel", "GlyphLabel",
                                        "Menu", "SpriteItem", "PictureItem", "Button", "ScrollView", "Particles"}));
    eng::Node* mask = library.find("ColorLayer")->createCCNode(nullptr, nullptr);
    EXPECT_NE(dynamic_cast<eng::ColorLayer*>(mask), nullptr);
    EXPECT_EQ(&library.find("Layer")->kind(), &eng::NodeKinds::layer());
    // SubFile is a class in layouts but has no loader, and find answers null for it.
    EXPECT_EQ(library.find("SubFile"), nullptr);
}

TEST_F(LoaderLibraryTest, TemplateLoadersMakeTheirClassWithTheirKind)
{
    eng::NodeLoader* screenLoader = LibraryScreenLoader::loader();
    eng::NodeLoader* rowLoader = LibraryRowLoader::loader();
    EXPECT_NE(dynamic_cast<LibraryScreen*>(screenLoader->createCCNode(nullptr, nullptr)), nullptr);
    EXPECT_NE(dynamic_cast<LibraryRow*>(rowLoader->createCCNode(nullptr, nullptr)), nullptr);
    EXPECT_EQ(&screenLoader->kind(), &eng::NodeKinds::layer());
    EXPECT_EQ(&rowLoader->kind(), &eng::NodeKinds::node());
    // loader() hands over an autoreleased loader; the library keeps it.
    library.add("LibraryRow", rowLoader);
    h.step();
    EXPECT_EQ(library.find("LibraryRow"), rowLoader);
    // The one reference left after the step is the library's own.
    EXPECT_EQ(rowLoader->useCount(), 1u);
}

TEST_F(LoaderLibraryTest, ReAddingReplacesInPlaceAndRemoveForgets)
{
    library.add("LibraryScreen", LibraryScreenLoader::loader());
    library.add("LibraryRow", LibraryRowLoader::loader());
    eng::NodeLoader* second = LibraryScreenLoader::loader();
    library.add("LibraryScreen", second);
    // A null loader must leave no entry, or "Nothing" would turn up among the last two names
    // below.
    library.add("Nothing", nullptr);
    EXPECT_EQ(library.find("LibraryScreen"), second);
    std::vector<std::string> names = library.names();
    ASSERT_GE(names.size(), 2u);
    // The replaced loader keeps its place ahead of LibraryRow and does not move to the end.
    EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()),
              (std::vector<std::string>{"LibraryScreen", "LibraryRow"}));
    const std::size_t before = library.size();
    library.remove("LibraryScreen");
    // Removing an unknown name changes nothing, which is why the size drops by one and not by two.
    library.remove("Unknown");
    EXPECT_EQ(library.find("LibraryScreen"), nullptr);
    EXPECT_NE(library.find("LibraryRow"), nullptr);
    EXPECT_EQ(library.size(), before - 1);
    EXPECT_EQ(library.names().back(), "LibraryRow");
}

TEST_F(LoaderLibraryTest, TheSharedLibraryIsOneForTheProcess)
{
    eng::LoaderLibrary::shared().add("LibraryRow", LibraryRowLoader::loader());
    EXPECT_NE(eng::LoaderLibrary::shared().find("LibraryRow"), nullptr);
    EXPECT_EQ(&eng::LoaderLibrary::shared(), &eng::LoaderLibrary::shared());
    // The shared library outlives this test, so an entry left in it would be visible to later
    // tests in the process.
    eng::LoaderLibrary::shared().remove("LibraryRow");
}

}  // namespace
