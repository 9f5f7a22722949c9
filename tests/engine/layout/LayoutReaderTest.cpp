/*
 * Writes small JSON layouts to a test folder, reads them back through LayoutReader, and checks the
 * node tree, the member bindings, the order of callbacks and the log. The custom classes at the
 * top stand in for screens, rows and owners; their callbacks append to one process-wide event
 * list, which the fixture clears before each test. Class names in the JSON reach those classes
 * through the fixture's LoaderLibrary, so a class must be registered there before a layout can
 * name it. Failures are checked twice, by the null result and by the log text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/LayoutMark.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/MemberBinder.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/TableTest.h"

namespace {

using eng::Node;
using eng::Object;

/// What the custom classes below saw, in order.
std::vector<std::string>& events()
{
    // A function-local static lives for the whole process, so entries from one test would show up
    // in the next if SetUp did not clear it.
    static std::vector<std::string> e;
    return e;
}

/// A screen: members on itself, a load callback.
class ReaderScreen : public eng::Layer, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static ReaderScreen* create() { return eng::make<ReaderScreen>(); }
    bool init() { return Layer::init(); }

    bool onAssignCCBMemberVariable(Object* target, const std::string& name, Node* node) override
    {
        // Recorded before any bind is tried, so the list also holds names that no member takes.
        events().push_back("screen gets " + name);
        eng::MemberBinder bind(this, target, name, node);
        // The chain stops at the first bind that reports true. For a name such as _unknown all
        // four report false, and the reader then logs that ReaderScreen did not take it.
        return bind("_contentNode", _contentNode) || bind("_mask", _mask) || bind("_panel", _panel) ||
               bind("_row", _row);
    }
    void onNodeLoaded(Node*, eng::NodeLoader*) override
    {
        // The text depends on _contentNode, so this event also proves that the members were bound
        // before the root's callback ran.
        events().push_back(std::string("screen loaded with ") + (_contentNode ? "content" : "no content"));
    }

    Node* _contentNode = nullptr;
    // The declared type is part of the test: a plain Node offered under this name is refused and
    // the pointer stays null.
    eng::ColorLayer* _mask = nullptr;
    eng::Layer* _panel = nullptr;
    Node* _row = nullptr;
};

/// A list row read from its own file: members on itself.
class ReaderRow : public Node, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static ReaderRow* create() { return eng::make<ReaderRow>(); }
    bool init() { return Node::init(); }

    bool onAssignCCBMemberVariable(Object* target, const std::string& name, Node* node) override
    {
        events().push_back("row gets " + name);
        eng::MemberBinder bind(this, target, name, node);
        return bind("_nameNode", _nameNode);
    }
    bool onAssignCCBCustomProperty(Object* target, const std::string& name, const eng::CustomValue& value) override
    {
        // The value is meant for the object named as target; a row refuses it when that is some
        // other object.
        if (target != this) return false;
        // Both the name and the held type must match. Testing the type first matters because
        // std::get throws when the variant holds another alternative.
        if (name == "level" && std::holds_alternative<int>(value)) {
            level = std::get<int>(value);
            return true;
        }
        if (name == "title" && std::holds_alternative<std::string>(value)) {
            title = std::get<std::string>(value);
            return true;
        }
        // Reached by an unknown name and by a known name with the wrong type. The property speed =
        // 1.5 ends here, and the reader logs it as not taken.
        return false;
    }
    void onNodeLoaded(Node*, eng::NodeLoader*) override { events().push_back("row loaded"); }

    Node* _nameNode = nullptr;
    int level = 0;
    std::string title;
};

/// A custom node nested in a document (not a sub-file root).
class ReaderBadge : public Node, public eng::NodeLoadedListener {
public:
    static ReaderBadge* create() { return eng::make<ReaderBadge>(); }
    bool init() { return Node::init(); }
    void onNodeLoaded(Node*, eng::NodeLoader*) override { events().push_back("badge loaded"); }
};

/// A layer class registered with the node loader (as some game rows are).
class ReaderLayerAsNode : public eng::Layer {
public:
    static ReaderLayerAsNode* create() { return eng::make<ReaderLayerAsNode>(); }
    bool init() { return Layer::init(); }
};

/// A class whose init fails.
class ReaderBroken : public Node {
public:
    static ReaderBroken* create() { return eng::make<ReaderBroken>(); }
    // A false result makes the loader yield no usable node, which turns the whole read into a null
    // result. The failed-read tests rely on this happening after the layout has passed its checks.
    bool init() { return false; }
};

/// An owner (a dialog helper's caller) taking owner-bound members.
class ReaderOwner : public Object, public eng::MemberAssigner {
public:
    bool init() { return true; }
    bool onAssignCCBMemberVariable(Object* target, const std::string& name, Node* node) override
    {
        // A null node means the reader is withdrawing a binding it made earlier, so one list shows
        // both directions and their order.
        heard.push_back(name + (node != nullptr ? " bound" : " cleared"));
        eng::MemberBinder bind(this, target, name, node);
        // The same chain serves both cases: with a null node, bind writes null back into the
        // member that the name selects.
        return bind("_ownerNode", ownerNode) || bind("_rowNode", rowNode);
    }
    Node* ownerNode = nullptr;
    Node* rowNode = nullptr;
    // Kept per owner rather than in events(), so the owner's bindings can be compared without the
    // callbacks of the nodes mixed in.
    std::vector<std::string> heard;
};

// Gives each test its own folder and loader library, so layouts and class registrations do not
// leak from one test to the next.
class LayoutReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        events().clear();
        library.add("ReaderScreen", eng::LayerLoaderFor<ReaderScreen>::loader());
        library.add("ReaderRow", eng::NodeLoaderFor<ReaderRow>::loader());
        library.add("ReaderBadge", eng::NodeLoaderFor<ReaderBadge>::loader());
        // The same C++ class is registered twice, under two names and with two kinds of loader.
        // Only the loader differs, so a difference in the properties applied must come from it.
        library.add("ReaderLayerAsNode", eng::NodeLoaderFor<ReaderLayerAsNode>::loader());
        library.add("ReaderScreenAsLayer", eng::LayerLoaderFor<ReaderLayerAsNode>::loader());
        library.add("ReaderBroken", eng::NodeLoaderFor<ReaderBroken>::loader());
    }

    // Builds a new reader for each call, so two reads in one test share the library and the files
    // but no reader object. Without an owner, members aimed at the owner are logged and left
    // unbound.
    Node* read(const std::string& name, Object* owner = nullptr)
    {
        return eng::LayoutReader(library).read(name, owner);
    }

    // Matches a part of the log text, so callers can leave out details such as the parser's exact
    // wording.
    bool logged(const std::string& part) const { return eng::Log::shared().contains(part); }

    // Members are built from top to bottom and destroyed in reverse, so the harness is there
    // before the folder and the library and outlives both.
    eng::test::Harness h;
    eng::test::LayoutFolder folder;
    eng::LoaderLibrary library;
};

// --- node kinds and properties --------------------------------------------

TEST_F(LayoutReaderTest, ReadsTheEngineNodeKindsWithTheirProperties)
{
    folder.write("kinds", R"({"version": 1, "root": {"class": "Layer", "properties": {"touchEnabled": true},
      "children": [
        {"class": "Node", "properties": {"position": [10, 20], "anchor": [0.5, 0.5], "contentSize": [30, 40],
          "scale": [2, 3], "rotation": 45, "visible": false, "tag": 7, "opacity": 128, "color": [1, 2, 3],
          "ignoreAnchor": true}},
        {"class": "ColorLayer", "properties": {"color": [0, 0, 0], "opacity": 160, "contentSize": [320, 100]}},
        {"class": "Node", "properties": {"scale": 0.5}}
      ]}})");
    auto* root = dynamic_cast<eng::Layer*>(read("kinds"));
    // ASSERT rather than EXPECT, because the following lines dereference the result. The same
    // pattern guards the casts in the later tests.
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->isTouchEnabled());
    // The layout gives the root no contentSize, so this is the size a Layer has by default.
    EXPECT_EQ(root->contentSize(), eng::Size(320, 480));
    ASSERT_EQ(root->childCount(), 3u);

    Node* n = root->children()[0];
    EXPECT_EQ(n->position(), eng::Point(10, 20));
    EXPECT_EQ(n->anchorPoint(), eng::Point(0.5f, 0.5f));
    EXPECT_EQ(n->contentSize(), eng::Size(30, 40));
    EXPECT_EQ(n->scaleX(), 2);
    EXPECT_EQ(n->scaleY(), 3);
    EXPECT_EQ(n->rotation(), 45);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->tag(), 7);
    EXPECT_EQ(n->opacity(), 128);
    EXPECT_EQ(n->color(), (eng::Rgb{1, 2, 3}));
    EXPECT_TRUE(n->ignoresAnchorForPosition());

    auto* mask = dynamic_cast<eng::ColorLayer*>(root->children()[1]);
    ASSERT_NE(mask, nullptr);
    // A ColorLayer joins the two properties into one fill: color [0, 0, 0] with opacity 160
    // becomes {0, 0, 0, 160}.
    EXPECT_EQ(mask->fill(), (eng::Rgba{0, 0, 0, 160}));
    EXPECT_EQ(mask->contentSize(), eng::Size(320, 100));
    // A single number for scale applies to both axes, whereas the pair [2, 3] above set them
    // apart.
    EXPECT_EQ(root->children()[2]->scaleX(), 0.5f);
    EXPECT_EQ(root->children()[2]->scaleY(), 0.5f);
    // The mark holds the full file name, although the read was asked for "kinds" without the
    // extension.
    EXPECT_EQ(eng::LayoutMark::of(n)->file, "kinds.ccbi");
}

TEST_F(LayoutReaderTest, ChildrenKeepDocumentOrderWithinTheirZ)
{
    folder.write("order", R"({"version": 1, "root": {"class": "Node", "children": [
        {"class": "Node", "properties": {"tag": 1, "zOrder": 2}},
        {"class": "Node", "properties": {"tag": 2}},
        {"class": "Node", "properties": {"tag": 3, "zOrder": -1}},
        {"class": "Node", "properties": {"tag": 4}}]}})");
    Node* root = read("order");
    ASSERT_NE(root, nullptr);
    std::vector<int> tags;
    for (Node* c : root->children()) tags.push_back(c->tag());
    // Tags 2 and 4 have no zOrder and count as 0. Sorting -1, 0, 0, 2 gives 3, 2, 4, 1, and the
    // two equal ones must keep their document order, so an unstable sort could fail here.
    EXPECT_EQ(tags, (std::vector<int>{3, 2, 4, 1}));
    EXPECT_EQ(root->children()[0]->zOrder(), -1);
}

/// Position forms: (name, position json, expected point) in a 200 × 100 parent.
struct PositionRow {
    std::string name;
    // Spliced into the layout text as it stands, so it must be one complete JSON value, either an
    // array or an object.
    std::string json;
    eng::Point expected;
};

class LayoutReaderPositionTest : public LayoutReaderTest, public ::testing::WithParamInterface<PositionRow> {};

TEST_P(LayoutReaderPositionTest, MeasuresThePositionInTheParent)
{
    // The parent needs an explicit size, because the percent and corner forms are worked out from
    // it.
    folder.write("pos", R"({"version": 1, "root": {"class": "Node", "properties": {"contentSize": [200, 100]},
      "children": [{"class": "Node", "properties": {"position": )" +
                            GetParam().json + "}}]}}");
    Node* root = read("pos");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->children()[0]->position(), GetParam().expected);
}

// Percent takes shares of the parent: 50% of 200 is 100, and 25% of 100 is 25. The corner forms
// measure inward from their corner: topRight gives 200 - 10 = 190 and 100 - 20 = 80. The
// bottomRight form flips x alone, and topLeft flips y alone.
INSTANTIATE_TEST_SUITE_P(
    Forms, LayoutReaderPositionTest,
    ::testing::Values(PositionRow{"points", "[10, 20]", {10, 20}},
                      PositionRow{"explicitPoints", R"({"x": 10, "y": 20, "type": "points"})", {10, 20}},
                      PositionRow{"percent", R"({"x": 50, "y": 25, "type": "percent"})", {100, 25}},
                      PositionRow{"topLeft", R"({"x": 10, "y": 20, "type": "topLeft"})", {10, 80}},
                      PositionRow{"topRight", R"({"x": 10, "y": 20, "type": "topRight"})", {190, 80}},
                      PositionRow{"bottomRight", R"({"x": 10, "y": 20, "type": "bottomRight"})", {190, 20}}),
    eng::test::RowName());

TEST_F(LayoutReaderTest, RootSizesInPercentOfTheGivenParentSize)
{
    folder.write("full", R"({"version": 1, "root": {"class": "Node", "properties":
      {"contentSize": {"width": 100, "height": 50, "type": "percent"}, "position": {"x": 0, "y": 10, "type": "topLeft"}}}})");
    // A root has no parent node to measure against, so the caller passes the size: 100% of 300 is
    // 300, 50% of 200 is 100, and 10 below the top is 200 - 10 = 190.
    Node* root = eng::LayoutReader(library).read("full", nullptr, eng::Size(300, 200));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->contentSize(), eng::Size(300, 100));
    EXPECT_EQ(root->position(), eng::Point(0, 190));
    // Without a given size the root is measured against 320 × 480, so the same file now yields a
    // height of 240.
    Node* windowed = eng::LayoutReader(library).read("full");
    EXPECT_EQ(windowed->contentSize(), eng::Size(320, 240));
}

TEST_F(LayoutReaderTest, AddsTheExtensionOnlyWhenMissing)
{
    folder.write("plain", R"({"version": 1, "root": {"class": "Node"}})");
    EXPECT_NE(read("plain"), nullptr);
    // Appending the extension blindly would look for plain.ccbi.ccbi, which was not written, and
    // give null.
    EXPECT_NE(read("plain.ccbi"), nullptr);
}

// --- member binding --------------------------------------------------------

TEST_F(LayoutReaderTest, BindsMembersToTheRootAndTheOwner)
{
    // The three bindings cover each way to name a target: none given, which means the root, then
    // "root" spelled out, and "owner". The _mask node sits one level deeper, so binding must reach
    // the root from below a nested node.
    folder.write("screen", R"({"version": 1, "root": {"class": "Layer", "customClass": "ReaderScreen", "children": [
        {"class": "Node", "member": "_contentNode", "children": [
          {"class": "ColorLayer", "member": "_mask", "memberTarget": "root"}]},
        {"class": "Node", "member": "_ownerNode", "memberTarget": "owner"}]}})");
    eng::Ref<ReaderOwner> owner(eng::make<ReaderOwner>());
    auto* screen = dynamic_cast<ReaderScreen*>(read("screen", owner.get()));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_contentNode, screen->children()[0]);
    EXPECT_EQ(screen->_mask, screen->children()[0]->children()[0]);
    EXPECT_EQ(owner->ownerNode, screen->children()[1]);
    // Members are not retained: after the drain only the tree holds them.
    eng::Ref<ReaderScreen> keep(screen);
    // The step drains the pending releases. The screen has no parent, so without the Ref above it
    // would be destroyed here and the checks below would read freed memory.
    h.step();
    // The one remaining reference is the parent's. A member that retained its node would make this
    // 2.
    EXPECT_EQ(screen->_contentNode->useCount(), 1u);
    EXPECT_EQ(eng::test::findMember(screen, "_mask"), screen->_mask);
    // A path step is either a member name or a child index, taken relative to the node reached so
    // far.
    EXPECT_EQ(eng::test::findByPath(screen, "_contentNode/0"), screen->_mask);
    EXPECT_EQ(eng::test::findByPath(screen, "1"), owner->ownerNode);
    EXPECT_EQ(eng::test::findByPath(screen, "_contentNode/_nothing"), nullptr);
    const std::string dump = eng::test::dumpLayout(screen);
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test that does not scan the whole dump.
    EXPECT_EQ(dump.rfind("ReaderScreen ", 0), 0u) << dump;
    // Each level of the tree adds two spaces: the root's child has two, the grandchild below has
    // four. The leading newline ties the indent to the start of a line.
    EXPECT_NE(dump.find("\n  Node _contentNode "), std::string::npos) << dump;
    EXPECT_NE(dump.find("\n    ColorLayer _mask "), std::string::npos) << dump;
}

TEST_F(LayoutReaderTest, AFailedReadClearsTheOwnerMembersItBound)
{
    // The owner's members are bound (one in a sub-file) before the last
    // node's loader fails; the read must not leave them on the dead nodes.
    folder.write("ownedRow", R"({"version": 1, "root": {"class": "Node", "children": [
        {"class": "Node", "member": "_rowNode", "memberTarget": "owner"}]}})");
    // ReaderBroken comes last on purpose, since a failure before the other two children would
    // leave nothing to undo. The sub-file's member shows that an owner given to the outer read
    // also reaches the inner one.
    folder.write("halfBuilt", R"({"version": 1, "root": {"class": "Layer", "customClass": "ReaderScreen", "children": [
        {"class": "Node", "member": "_ownerNode", "memberTarget": "owner"},
        {"class": "SubFile", "properties": {"file": "ownedRow"}},
        {"class": "Node", "customClass": "ReaderBroken"}]}})");
    eng::Ref<ReaderOwner> owner(eng::make<ReaderOwner>());
    EXPECT_EQ(read("halfBuilt", owner.get()), nullptr);
    // Each binding is withdrawn once, in the order in which it was made, and the sub-file's
    // binding is included.
    EXPECT_EQ(owner->heard, (std::vector<std::string>{"_ownerNode bound", "_rowNode bound", "_ownerNode cleared",
                                                      "_rowNode cleared"}));
    h.step();  // the half-built nodes are destroyed at the drain
    // Checked after the drain, when the nodes are gone: a pointer that had not been cleared would
    // now dangle.
    EXPECT_EQ(owner->ownerNode, nullptr);
    EXPECT_EQ(owner->rowNode, nullptr);
    EXPECT_TRUE(logged("the loader of ReaderBroken made no usable node"));
}

TEST_F(LayoutReaderTest, AGoodReadAfterAFailedOneBindsAgain)
{
    folder.write("halfBuilt", R"({"version": 1, "root": {"class": "Node", "children": [
        {"class": "Node", "member": "_ownerNode", "memberTarget": "owner"},
        {"class": "Node", "customClass": "ReaderBroken"}]}})");
    folder.write("whole", R"({"version": 1, "root": {"class": "Node", "children": [
        {"class": "Node", "member": "_ownerNode", "memberTarget": "owner"}]}})");
    eng::Ref<ReaderOwner> owner(eng::make<ReaderOwner>());
    // The same owner serves both reads, so the clearing done by this failed one must not disturb
    // the binding made by the next.
    EXPECT_EQ(read("halfBuilt", owner.get()), nullptr);
    Node* root = read("whole", owner.get());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(owner->ownerNode, root->children()[0]);
}

TEST_F(LayoutReaderTest, AMemberOfTheWrongKindStaysNullAndLogsWhereTheBindingIs)
{
    // Two members are offered a plain Node where they need a ColorLayer and a Layer. The valid one
    // stands between them, which shows that a refusal does not stop the bindings after it.
    folder.write("wrong", R"({"version": 1, "root": {"class": "Layer", "customClass": "ReaderScreen", "children": [
        {"class": "Node", "member": "_mask"},
        {"class": "Node", "member": "_contentNode"},
        {"class": "Node", "member": "_panel"}]}})");
    auto* screen = dynamic_cast<ReaderScreen*>(read("wrong"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_mask, nullptr);
    EXPECT_EQ(screen->_panel, nullptr);
    EXPECT_EQ(screen->_contentNode, screen->children()[1]);
    int bindingLines = 0;
    for (const eng::LogLine& line : h.logs()) {
        // Counts the binder's own lines, one for each refused type. They must name the function
        // that holds the bind calls, so a maintainer can find the member. The reader's "was not
        // taken" lines carry another tag, or they would fail the location check.
        if (line.tag == "ccb") {
            ++bindingLines;
            EXPECT_NE(line.message.find("LayoutReaderTest.cpp function:onAssignCCBMemberVariable line:"),
                      std::string::npos)
                << line.message;
        }
    }
    EXPECT_EQ(bindingLines, 2);
    EXPECT_TRUE(logged("wrong.ccbi: member _mask (Node) was not taken by ReaderScreen"));
}

TEST_F(LayoutReaderTest, UnboundMembersAreLoggedAndTheReadGoesOn)
{
    // The two strays come before the valid member, so its binding proves that the read went on
    // after both.
    folder.write("stray", R"({"version": 1, "root": {"class": "Layer", "customClass": "ReaderScreen", "children": [
        {"class": "Node", "member": "_unknown"},
        {"class": "Node", "member": "_forTheOwner", "memberTarget": "owner"},
        {"class": "Node", "member": "_contentNode"}]}})");
    auto* screen = dynamic_cast<ReaderScreen*>(read("stray"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_contentNode, screen->children()[2]);
    EXPECT_TRUE(logged("stray.ccbi: member _unknown (Node) was not taken by ReaderScreen"));
    EXPECT_TRUE(logged("stray.ccbi: member _forTheOwner is bound to the owner, and none was given"));

    // A plain engine Layer does not implement MemberAssigner, so there is nobody to ask. That case
    // has its own message, apart from a class that was asked and declined.
    folder.write("plainRoot", R"({"version": 1, "root": {"class": "Layer", "children": [
        {"class": "Node", "member": "_contentNode"}]}})");
    EXPECT_NE(read("plainRoot"), nullptr);
    EXPECT_TRUE(logged("plainRoot.ccbi: member _contentNode: Layer takes no members"));
}

// --- node-loaded order and sub-files ---------------------------------------

TEST_F(LayoutReaderTest, CallsNodeLoadedChildrenFirstAndTheRootLast)
{
    folder.write("row", R"({"version": 1, "root": {"class": "Node", "customClass": "ReaderRow", "children": [
        {"class": "Node", "member": "_nameNode"}]}})");
    folder.write("list", R"({"version": 1, "root": {"class": "Layer", "customClass": "ReaderScreen", "children": [
        {"class": "Node", "member": "_contentNode", "children": [
          {"class": "Node", "customClass": "ReaderBadge"}]},
        {"class": "SubFile", "member": "_row", "properties": {"file": "row", "position": [5, 6]}}]}})");
    auto* screen = dynamic_cast<ReaderScreen*>(read("list"));
    ASSERT_NE(screen, nullptr);
    // A node's children are finished before the node itself is assigned, so the badge comes before
    // _contentNode. The row file is then read to its end, with its own member and callback, before
    // the screen receives _row. The screen hears its callback last, with its members in place.
    EXPECT_EQ(events(), (std::vector<std::string>{"badge loaded", "screen gets _contentNode", "row gets _nameNode",
                                                  "row loaded", "screen gets _row", "screen loaded with content"}));
    auto* row = dynamic_cast<ReaderRow*>(screen->_row);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->parent(), screen);
    // The position is written on the SubFile entry in the outer layout and lands on the root node
    // of the inner one.
    EXPECT_EQ(row->position(), eng::Point(5, 6));
    EXPECT_EQ(row->_nameNode, row->children()[0]);
    // A sub-file's root carries facts from both documents: its file is the inner one, while its
    // member name comes from the outer entry.
    EXPECT_EQ(eng::LayoutMark::of(row)->file, "row.ccbi");
    EXPECT_EQ(eng::LayoutMark::of(row)->member, "_row");
    EXPECT_EQ(eng::LayoutMark::of(row->_nameNode)->file, "row.ccbi");
}

TEST_F(LayoutReaderTest, DeliversCustomPropertiesToTheNode)
{
    folder.write("custom", R"({"version": 1, "root": {"class": "Node", "customClass": "ReaderRow",
        "custom": {"level": 12, "title": "lord", "speed": 1.5}}})");
    auto* row = dynamic_cast<ReaderRow*>(read("custom"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->level, 12);
    EXPECT_EQ(row->title, "lord");
    // The refused property leaves a log line but does not fail the read, and the other two are
    // still delivered.
    EXPECT_TRUE(logged("custom.ccbi: custom property speed was not taken by ReaderRow"));
}

TEST_F(LayoutReaderTest, TheLoaderKindDecidesWhichPropertiesApply)
{
    // The layout says Layer and the C++ class is a Layer, yet the registered loader is a node
    // loader. The property tag belongs to every Node and applies; touchEnabled belongs to Layer
    // and is skipped with a log line.
    folder.write("asNode", R"({"version": 1, "root": {"class": "Layer", "customClass": "ReaderLayerAsNode",
        "properties": {"touchEnabled": true, "tag": 3}}})");
    auto* row = dynamic_cast<eng::Layer*>(read("asNode"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->tag(), 3);
    EXPECT_FALSE(row->isTouchEnabled());
    EXPECT_TRUE(
        logged("asNode.ccbi: property touchEnabled skipped: the loader of ReaderLayerAsNode reads Node properties"));

    folder.write("asLayer", R"({"version": 1, "root": {"class": "Layer", "customClass": "ReaderScreenAsLayer",
        "properties": {"touchEnabled": true}}})");
    auto* layer = dynamic_cast<eng::Layer*>(read("asLayer"));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isTouchEnabled());
}

TEST_F(LayoutReaderTest, ReadAsChecksTheRootClass)
{
    folder.write("screen", R"({"version": 1, "root": {"class": "Layer", "customClass": "ReaderScreen"}})");
    eng::LayoutReader reader(library);
    EXPECT_NE(reader.readAs<ReaderScreen>("screen"), nullptr);
    // The file itself reads well; null comes from the root's class not matching the one asked for.
    EXPECT_EQ(reader.readAs<ReaderRow>("screen"), nullptr);
    EXPECT_TRUE(logged("screen.ccbi: the root is a ReaderScreen, not a ReaderRow"));
}

// --- failures ----------------------------------------------------------------

/// Reads that must fail: (name, files written, the file read, expected log part).
struct FailureRow {
    // Also read by the test body, which treats the row "initFails" differently, so renaming that
    // row changes what is checked.
    std::string name;
    // Pairs of layout name and JSON text, written before the read. An empty list means that the
    // file asked for does not exist.
    std::vector<std::pair<std::string, std::string>> files;
    std::string read;
    std::string logPart;
};

class LayoutReaderFailureTest : public LayoutReaderTest, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(LayoutReaderFailureTest, GivesNullAndOneClearLine)
{
    for (const auto& [name, json] : GetParam().files) folder.write(name, json);
    // Drops what was logged during setup, so the count of errors below covers this read alone.
    eng::Log::shared().clear();
    EXPECT_EQ(read(GetParam().read), nullptr);
    EXPECT_TRUE(logged(GetParam().logPart)) << (h.logs().empty() ? "no log" : h.logs().back().message);
    std::size_t errors = 0;
    for (const eng::LogLine& line : h.logs()) errors += line.priority == eng::LogPriority::Error ? 1 : 0;
    // Exactly one error per failed read: a fault in a sub-file must not be reported again by the
    // file that includes it.
    EXPECT_EQ(errors, 1u);
    // Checks run before any node is made: no custom class saw anything.
    if (GetParam().name != "initFails") {
        EXPECT_TRUE(events().empty());
    }
}

// Names a sub-file "row" without supplying it. Each case decides what row is: absent, cut off in
// the middle, or using an unregistered class.
const char* kScreenWithRow = R"({"version": 1, "root": {"class": "Layer", "customClass": "ReaderScreen", "children": [
    {"class": "SubFile", "properties": {"file": "row"}}]}})";

// The messages name the file at fault, which for sub-files is the inner one. In subFileCycle, a
// includes b, and b includes a.ccbi; the loop is found only if "a" and "a.ccbi" count as the same
// file. In unregisteredClass the root's class is known and the child's is not, so the empty event
// list shows that the whole tree is checked before the root is built.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutReaderFailureTest,
    ::testing::Values(
        FailureRow{"missingFile", {}, "nothing", "nothing.ccbi: file not found"},
        FailureRow{
            "brokenJson", {{"broken", R"({"version": 1, "root": )"}}, "broken", "broken.ccbi: not valid JSON: Line 1"},
        FailureRow{"duplicateKey",
                   {{"dup", R"({"version": 1, "version": 1, "root": {"class": "Node"}})"}},
                   "dup",
                   "dup.ccbi: not valid JSON"},
        FailureRow{"schema",
                   {{"bad", R"({"version": 1, "root": {"class": "Node", "properties": {"tag": "x"}}})"}},
                   "bad",
                   "bad.ccbi: root.properties.tag: expected an integer"},
        FailureRow{"unregisteredClass",
                   {{"alien", R"({"version": 1, "root": {"class": "Layer", "customClass": "ReaderScreen", "children": [
                       {"class": "Node", "customClass": "NobodyKnowsMe"}]}})"}},
                   "alien",
                   "alien.ccbi: class NobodyKnowsMe is not registered"},
        FailureRow{
            "missingSubFile", {{"list", kScreenWithRow}}, "list", "row.ccbi: file not found (sub-file of list.ccbi)"},
        FailureRow{"brokenSubFile", {{"list", kScreenWithRow}, {"row", "[1, 2"}}, "list", "row.ccbi: not valid JSON"},
        FailureRow{
            "unregisteredInSubFile",
            {{"list", kScreenWithRow}, {"row", R"({"version": 1, "root": {"class": "Node", "customClass": "Ghost"}})"}},
            "list",
            "row.ccbi: class Ghost is not registered"},
        FailureRow{
            "subFileCycle",
            {{"a",
              R"({"version": 1, "root": {"class": "Node", "children": [{"class": "SubFile", "properties": {"file": "b"}}]}})"},
             {"b",
              R"({"version": 1, "root": {"class": "Node", "children": [{"class": "SubFile", "properties": {"file": "a.ccbi"}}]}})"}},
            "a",
            "a.ccbi: sub-file a.ccbi includes itself"},
        FailureRow{"initFails",
                   {{"broken", R"({"version": 1, "root": {"class": "Layer", "customClass": "ReaderScreen", "children": [
                       {"class": "Node", "customClass": "ReaderBroken"}]}})"}},
                   "broken",
                   "broken.ccbi: the loader of ReaderBroken made no usable node"}),
    eng::test::RowName());

}  // namespace
