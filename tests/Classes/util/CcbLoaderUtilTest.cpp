// The loader registry: the invariants of its table of 248 classes (each
// once, 193 layer and 55 node loaders, the kind that follows the class's
// base, the order at its ends), what the factories make and what
// loadCcbLoader registers, and the localisation of layout texts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/layout/NodeKinds.h"
#include "engine/layout/NodeLoader.h"
#include "engine/scene/Layer.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"
#include "util/CcbLoaderUtil.h"

namespace {

using Entry = CcbLoaderUtil::Entry;
using Kind = CcbLoaderUtil::Kind;

// Gathers pointers into the table, not copies, so the tests can loop over it and index it from the
// end.
std::vector<const Entry*> rows()
{
    std::vector<const Entry*> out;
    for (std::size_t k = 0; k < CcbLoaderUtil::entryCount(); ++k) out.push_back(&CcbLoaderUtil::entries()[k]);
    return out;
}

// The counts are exact, so adding or removing a class means changing the total and the count of
// its kind together.
TEST(CcbLoaderTable, HoldsEachClassOnceWith193LayerAnd55NodeLoaders)
{
    ASSERT_EQ(CcbLoaderUtil::entryCount(), 248u);
    int layers = 0;
    int nodes = 0;
    std::set<std::string> seen;
    for (const Entry* row : rows()) {
        // insert reports false in second when the name is already there, which catches a class
        // listed twice.
        EXPECT_TRUE(seen.insert(row->className).second) << row->className << " twice";
        (row->kind == Kind::Layer ? layers : nodes) += 1;
    }
    EXPECT_EQ(layers, 193);
    EXPECT_EQ(nodes, 55);
}

// The three layers that are registered with the node loader all the same;
// every other class has the loader of its own base.
const std::set<std::string> kLayersWithANodeLoader = {"NanbanGotoDefenseLayer", "ServerNode", "FiveMonsterInfoNode"};

TEST(CcbLoaderTable, StartsAndEndsInRegistrationOrder)
{
    const std::vector<std::string> head = {"AlertBoxLayer", "ArenaLayer", "ArenaSignUpLayer"};
    const std::vector<std::string> tail = {"StageActiveLayer", "GuidePicLayer", "SigninLayer"};
    const std::vector<const Entry*> all = rows();
    // Guards the indexing below. With 248 rows the tail check reads positions 245 to 247, and a
    // shorter table could be read out of range.
    ASSERT_EQ(all.size(), 248u);
    for (std::size_t k = 0; k < head.size(); ++k) EXPECT_EQ(all[k]->className, head[k]);
    for (std::size_t k = 0; k < tail.size(); ++k) EXPECT_EQ(all[all.size() - tail.size() + k]->className, tail[k]);
}

// Runs each factory outside the library and checks three things that have to agree: the loader's
// kind, the exact class of the node it makes, and whether that node is a Layer.
TEST(CcbLoaderTable, EveryFactoryMakesALoaderOfItsRowsKindForItsOwnClassOfThatBase)
{
    eng::test::Harness h;
    int filled = 0;
    for (const Entry* row : rows()) {
        // A row may have no factory. It still counts in the table but has nothing to make here.
        if (row->loader == nullptr) continue;
        ++filled;
        eng::Ref<eng::NodeLoader> loader(row->loader());
        ASSERT_NE(loader, nullptr) << row->className;
        const eng::NodeKind& kind = row->kind == Kind::Layer ? eng::NodeKinds::layer() : eng::NodeKinds::node();
        // Compares addresses, so the loader must return the shared kind object itself and not an
        // equal one.
        EXPECT_EQ(&loader->kind(), &kind) << row->className;
        eng::Node* made = loader->createCCNode(nullptr, nullptr);
        ASSERT_NE(made, nullptr) << row->className;
        // Uses the dynamic type, so a factory that makes a base class or a neighbouring row's
        // class fails even when its kind is right.
        EXPECT_EQ(eng::typeName(typeid(*made)), row->className);
        const bool layer = dynamic_cast<eng::Layer*>(made) != nullptr;
        // A node is expected to be a Layer if its row says so or if it is one of the three
        // exceptions. A row of kind Node that makes a Layer therefore fails until its class is
        // listed there.
        EXPECT_EQ(layer, row->kind == Kind::Layer || kLayersWithANodeLoader.count(row->className) > 0)
            << row->className;
        EXPECT_EQ(made->parent(), nullptr);
    }
    // The framework's own classes and the dialogs its scenes read.
    EXPECT_GE(filled, 15);
}

class CcbLoaderRegistration : public ::testing::Test {
protected:
    eng::test::Harness h;
};

// Checks that a row is registered exactly when it has a factory, and that a second loadCcbLoader
// changes neither the size of the library nor the kinds.
TEST_F(CcbLoaderRegistration, RegistersTheBuiltClassesOnlyAndAgainAlike)
{
    CcbLoaderUtil::loadCcbLoader();
    eng::LoaderLibrary& library = eng::LoaderLibrary::shared();
    std::vector<std::string> registered;
    for (const Entry* row : rows()) {
        eng::NodeLoader* loader = library.find(row->className);
        EXPECT_EQ(loader != nullptr, row->loader != nullptr) << row->className;
        if (loader != nullptr) registered.push_back(row->className);
    }
    // Table order is registration order.
    std::vector<std::string> inLibrary;
    // The library may hold names that are not in the table, so this keeps only the table's names,
    // in the library's order, before the two lists are compared.
    for (const std::string& name : library.names()) {
        for (const std::string& r : registered) {
            if (r == name) inLibrary.push_back(name);
        }
    }
    EXPECT_EQ(inLibrary, registered);

    // Size and kinds are taken before the second registration, as that call could replace the
    // loaders behind the same names.
    const std::size_t size = library.size();
    std::vector<const eng::NodeKind*> kinds;
    for (const std::string& name : registered) kinds.push_back(&library.find(name)->kind());
    CcbLoaderUtil::loadCcbLoader();
    EXPECT_EQ(library.size(), size);
    for (std::size_t k = 0; k < registered.size(); ++k) EXPECT_EQ(&library.find(registered[k])->kind(), kinds[k]);
}

// A class without a loader makes the whole read return null and leaves a log line naming both the
// layout and the class.
TEST_F(CcbLoaderRegistration, ALayoutNamingAnUnbuiltClassFailsWithALogLine)
{
    CcbLoaderUtil::loadCcbLoader();
    eng::test::LayoutFolder folder;
    folder.write("stageTypeProbe", R"({"version": 1, "root": {"class": "Layer", "customClass": "StageTypeLayer"}})");
    EXPECT_EQ(eng::LayoutReader().read("stageTypeProbe"), nullptr);
    EXPECT_TRUE(eng::Log::shared().contains("stageTypeProbe.ccbi: class StageTypeLayer is not registered"));
    folder.write("alertProbe", R"({"version": 1, "root": {"class": "Layer", "customClass": "AlertBoxLayer"}})");
    // The same layout shape with a registered class reads well, so the null above comes from the
    // missing loader and not from the form of the file.
    EXPECT_NE(dynamic_cast<AlertBoxLayer*>(eng::LayoutReader().read("alertProbe")), nullptr);
}

// --- parseText -------------------------------------------------------------

eng::TextLabel* label(const std::string& text)
{
    return eng::TextLabel::create(text, "FZCuYuan-M03S.ttf", 12);
}

// Columns: the tree (root and the label whose text is checked), the text
// that label ends with.
struct ParseRow {
    std::string name;
    // A function instead of ready nodes, because the parameters are set up before any test runs
    // and the nodes should be made inside the test, once the fixture exists.
    std::function<std::pair<eng::Node*, eng::TextLabel*>()> build;
    std::string expected;
};

class ParseText : public ::testing::TestWithParam<ParseRow> {
protected:
    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

// parseText gets the root, but the text is checked on the label the row names, which may be the
// root itself or lie deeper in the tree.
TEST_P(ParseText, LocalisesTheLabelsBelowTheNode)
{
    auto [root, checked] = GetParam().build();
    CcbLoaderUtil::parseText(root);
    EXPECT_EQ(checked->text(), GetParam().expected);
}

// Attaches the label and returns it with its parent. That pair is the whole row when the parent is
// the root, while deeper trees take only the label from it.
std::pair<eng::Node*, eng::TextLabel*> under(eng::Node* parent, eng::TextLabel* l)
{
    parent->add(l);
    return {parent, l};
}

// A text is treated as a key only when the key stands at its start: "ccb_ok" becomes "OK" but "x
// ccb_ok" stays as it is. A key without an entry ends as empty text and does not stay visible.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseText,
    ::testing::Values(
        ParseRow{"childKeyTakesTheLayoutText", [] { return under(eng::Layer::create(), label("ccb_ok")); }, "OK"},
        ParseRow{"missingKeyBecomesEmpty", [] { return under(eng::Layer::create(), label("ccb_no_such_key")); }, ""},
        ParseRow{"nestedLabelIsLocalised",
                 [] {
                     eng::Node* root = eng::Layer::create();
                     eng::Node* box = eng::Node::create();
                     root->add(box);
                     // Returns root and not box, so parseText has to go down two levels to reach
                     // the label.
                     return std::make_pair(root, under(box, label("ccb_cancel")).second);
                 },
                 "Cancel"},
        ParseRow{"labelUnderASpriteLikeNodeIsVisited",
                 [] {
                     eng::Node* root = eng::Node::create();
                     eng::Node* glyphs = eng::GlyphLabel::create("ccb_ok", "missing.fnt");
                     root->add(glyphs);
                     // The label hangs below another kind of label, so the walk must go on through
                     // nodes whose own text it doesn't change.
                     return std::make_pair(root, under(glyphs, label("ccb_close")).second);
                 },
                 "Close"},
        ParseRow{"keyLaterInTheTextIsLeft", [] { return under(eng::Layer::create(), label("x ccb_ok")); }, "x ccb_ok"},
        ParseRow{"theRootLabelItselfIsLeft",
                 [] {
                     eng::TextLabel* root = label("ccb_ok");
                     // Gives the root label a child, so the walk has something to visit while the
                     // root's own text must stay untouched.
                     root->add(label("ccb_cancel"));
                     return std::make_pair(static_cast<eng::Node*>(root), root);
                 },
                 "ccb_ok"},
        ParseRow{"aLabelWithoutChildrenChangesNothing",
                 [] {
                     eng::TextLabel* lone = label("ccb_ok");
                     return std::make_pair(static_cast<eng::Node*>(lone), lone);
                 },
                 "ccb_ok"}),
    eng::test::RowName());

// Borrows the fixture of the table test but runs once without a row, so it must not call GetParam.
TEST_F(ParseText, OtherLabelKindsKeepTheirText)
{
    eng::Node* root = eng::Node::create();
    auto* glyphs = eng::GlyphLabel::create("ccb_ok", "missing.fnt");
    // The font file doesn't exist, yet a label must still come back, or there would be no text to
    // check.
    ASSERT_NE(glyphs, nullptr);
    root->add(glyphs);
    CcbLoaderUtil::parseText(root);
    EXPECT_EQ(glyphs->text(), "ccb_ok");
}

}  // namespace
