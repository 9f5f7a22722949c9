// A screen read from a layout with a custom root class, its members bound,
// its buttons bound to handlers and tapped through the real dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw/GlyphLabel.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/Particles.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/MemberBinder.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/PictureItem.h"
#include "engine/ui/ScrollView.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/Png.h"

namespace {

using eng::Node;
using eng::Object;
using Log = std::vector<std::string>;

/// An alert box in the manner of the game's: labels and menus bound by
/// name, "onClickOK" and "onClickCancel" bound on the root.
class SelectorAlert : public eng::Layer,
                      public eng::MemberAssigner,
                      public eng::SelectorResolver,
                      public eng::NodeLoadedListener {
public:
    static SelectorAlert* create() { return eng::make<SelectorAlert>(); }
    bool init() { return Layer::init(); }

    bool onAssignCCBMemberVariable(Object* target, const std::string& name, Node* node) override
    {
        eng::MemberBinder bind(this, target, name, node);
        return bind("_infoLabel", _infoLabel) || bind("_alertMenu1", _alertMenu1) || bind("_okItem", _okItem);
    }
    eng::MenuSelector onResolveCCBCCMenuItemSelector(Object* target, const std::string& name) override
    {
        // The table maps layout names to handlers. A name outside it, such as onClickNothing,
        // resolves to nothing; the reader logs that and still builds the item.
        return eng::selectorFor(
            this, target, name,
            {{"onClickOK", &SelectorAlert::onClickOK}, {"onClickCancel", &SelectorAlert::onClickCancel}});
    }
    eng::ControlSelector onResolveCCBCCControlSelector(Object* target, const std::string& name) override
    {
        // A null result tells the reader that the name is not handled here, as happens for
        // onClickButton.
        if (target != this || name != "onClickControl") return nullptr;
        // The cast turns a handler of this class into the general selector type. Calling it is
        // valid only on an object that really is a SelectorAlert, which the target check above
        // ensures.
        return static_cast<eng::ControlSelector>(&SelectorAlert::onControl);
    }
    void onNodeLoaded(Node*, eng::NodeLoader*) override
    {
        // Works because members are bound before this callback runs. The null check covers a
        // layout in which no menu has that name.
        if (_alertMenu1 != nullptr) _alertMenu1->setPriority(-150);
    }
    void onControl(Object*, eng::ControlEvent event)
    {
        // Everything except TouchDown is recorded as up. That is enough here, because the layout
        // asks for touchDown and touchUpInside alone.
        log.push_back(event == eng::ControlEvent::TouchDown ? "control down" : "control up");
    }

    // The tag identifies the sender, so "ok 1" proves both that the right handler ran and that it
    // received the item that was tapped. The cast is unchecked and relies on the senders being
    // nodes.
    void onClickOK(Object* sender) { log.push_back("ok " + std::to_string(static_cast<Node*>(sender)->tag())); }
    void onClickCancel(Object* sender) { log.push_back("cancel " + std::to_string(static_cast<Node*>(sender)->tag())); }

    eng::TextLabel* _infoLabel = nullptr;
    eng::Menu* _alertMenu1 = nullptr;
    eng::PictureItem* _okItem = nullptr;
    Log log;
};

/// The screen's owner: takes a handler bound to the owner.
class SelectorOwner : public Object, public eng::SelectorResolver {
public:
    bool init() { return true; }
    eng::MenuSelector onResolveCCBCCMenuItemSelector(Object* target, const std::string& name) override
    {
        return eng::selectorFor(this, target, name, {{"onClickHelp", &SelectorOwner::onClickHelp}});
    }
    void onClickHelp(Object*) { log.push_back("help"); }
    // Separate from the alert's log, so a handler that ran on the wrong target would be noticed.
    Log log;
};

// The positions double as tap coordinates in the tests below, so an item moved here must be moved
// there too. The items with onClickOK and onClickNothing give no selectorTarget, which means the
// root. The selectors onClickNothing and onClickButton are left without a handler on purpose, and
// onClickHelp resolves only when an owner is given.
const char* kAlert = R"({"version": 1, "root": {"class": "Layer", "customClass": "SelectorAlert", "children": [
  {"class": "TextLabel", "member": "_infoLabel",
   "properties": {"text": "ccb_alert", "font": "FZCuYuan-M03S.ttf", "fontSize": 14, "position": [160, 300]}},
  {"class": "Menu", "member": "_alertMenu1", "children": [
    {"class": "PictureItem", "member": "_okItem", "selector": "onClickOK",
     "properties": {"normalImage": "btn.png", "selectedImage": "btn_on.png", "position": [100, 200], "tag": 1}},
    {"class": "SpriteItem", "selector": "onClickCancel", "selectorTarget": "root",
     "properties": {"normalFrame": "cancel.png", "position": [220, 200], "tag": 2}},
    {"class": "SpriteItem", "selector": "onClickHelp", "selectorTarget": "owner",
     "properties": {"normalFrame": "cancel.png", "position": [160, 100], "tag": 3}},
    {"class": "SpriteItem", "selector": "onClickNothing",
     "properties": {"normalFrame": "cancel.png", "position": [160, 30], "tag": 4, "enabled": false}}]},
  {"class": "Button", "selector": "onClickButton",
   "properties": {"backgroundFrame": "cancel.png", "position": [40, 40], "controlEvents": ["touchUpInside"]}},
  {"class": "Button", "selector": "onClickControl",
   "properties": {"backgroundFrame": "cancel.png", "position": [280, 40], "controlEvents": ["touchDown", "touchUpInside"]}},
  {"class": "Sprite", "properties": {"frame": "cancel.png", "position": [300, 460], "flipX": true, "blend": "additive"}}
]}})";

// Prepares the pictures, the frame and the layout that the tests share, and puts the alert on a
// running scene so that it can receive taps.
class LayoutSelectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.writeFile("btn.png", eng::test::pngBytes(120, 60));
        folder.writeFile("btn_on.png", eng::test::pngBytes(120, 60));
        folder.writeFile("sheet.png", eng::test::pngBytes(64, 64));
        // The name cancel.png exists only as a frame, a 60 × 30 part of sheet.png. It must be
        // registered before the layout is read, because the layout's items look it up by that
        // name.
        eng::SpriteFrames::shared().add(eng::Frame::create("sheet.png", eng::Rect(0, 0, 60, 30)), "cancel.png");
        folder.write("alert", kAlert);
        eng::LoaderLibrary::shared().add("SelectorAlert", eng::LayerLoaderFor<SelectorAlert>::loader());
    }
    // The readers here are built without a library and use the shared one, which outlives the
    // fixture, so the registration has to be taken back by hand.
    void TearDown() override { eng::LoaderLibrary::shared().remove("SelectorAlert"); }

    SelectorAlert* show(Object* owner)
    {
        // Null when the read fails or the root is of another class. Callers assert on the result
        // before they touch the alert.
        auto* alert = eng::LayoutReader().readAs<SelectorAlert>("alert", owner);
        if (alert == nullptr) return nullptr;
        eng::Scene* scene = eng::Scene::create();
        scene->add(alert);
        // The scene now holds the alert, so the raw pointer returned below stays usable through
        // later steps.
        eng::SceneRunner::shared().start(scene);
        h.step();
        return alert;
    }

    eng::test::Harness h;
    eng::test::LayoutFolder folder;
};

TEST_F(LayoutSelectorTest, TappingBoundItemsRunsTheirHandlersWithTheSender)
{
    // The Ref keeps the owner alive across the steps below, since its handler is called long after
    // the read.
    eng::Ref<SelectorOwner> owner(eng::make<SelectorOwner>());
    SelectorAlert* alert = show(owner.get());
    ASSERT_NE(alert, nullptr);
    ASSERT_NE(alert->_okItem, nullptr);
    EXPECT_EQ(alert->_infoLabel->text(), "ccb_alert");
    EXPECT_EQ(eng::test::labelText(alert, "_infoLabel"), "ccb_alert");
    EXPECT_EQ(alert->_alertMenu1->priority(), -150);
    // The item takes its size from btn.png, which was written as 120 × 60; the layout gives none.
    EXPECT_EQ(alert->_okItem->contentSize(), eng::Size(120, 60));

    // Finds the item by its member name, whereas the taps below use the coordinates from kAlert:
    // (220, 200) is cancel, (160, 100) is help.
    EXPECT_TRUE(eng::test::tapMember(h, alert, "_okItem"));
    h.step(h.tap(220, 200));
    h.step(h.tap(160, 100));
    h.step(h.tap(160, 30));  // disabled, and without a handler
    EXPECT_EQ(alert->log, (Log{"ok 1", "cancel 2"}));
    // The help tap is missing from the alert's log and present here, so the selector went to the
    // owner as the layout asked.
    EXPECT_EQ(owner->log, (Log{"help"}));
    EXPECT_TRUE(eng::Log::shared().contains("alert.ccbi: selector onClickNothing was not resolved by SelectorAlert"));
    EXPECT_TRUE(eng::Log::shared().contains("alert.ccbi: selector onClickButton was not resolved by SelectorAlert"));

    // The button's control selector resolves to nothing: tapping it is harmless.
    h.step(h.tap(40, 40));
    // Still the two entries from before: the button was built and can be tapped, but it has no
    // handler to call.
    EXPECT_EQ(alert->log.size(), 2u);
    // A resolved one hears the events its layout names.
    h.step(h.tap(280, 40));
    // One tap produces two entries, because the layout lists both touchDown and touchUpInside for
    // this button.
    EXPECT_EQ(alert->log, (Log{"ok 1", "cancel 2", "control down", "control up"}));
}

TEST_F(LayoutSelectorTest, TheDriverFiresSelectorsAndFindsTheirItems)
{
    SelectorAlert* alert = show(nullptr);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(eng::test::menuItemFor(alert, "onClickOK"), alert->_okItem);
    // The name does belong to a node, but that node is a Button and not a menu item. The more
    // general selectorNode on the next line finds it.
    EXPECT_EQ(eng::test::menuItemFor(alert, "onClickButton"), nullptr);
    EXPECT_NE(dynamic_cast<eng::Button*>(eng::test::selectorNode(alert, "onClickButton")), nullptr);
    // Fired in the reverse of the layout's order, so the log compared below follows the calls and
    // not the position of the items.
    EXPECT_TRUE(eng::test::fireSelector(alert, "onClickCancel"));
    EXPECT_TRUE(eng::test::fireSelector(alert, "onClickOK"));
    EXPECT_FALSE(eng::test::fireSelector(alert, "onClickMissing"));
    EXPECT_EQ(alert->log, (Log{"cancel 2", "ok 1"}));
    // No owner was given: the owner-bound selector is logged, not bound.
    EXPECT_TRUE(eng::Log::shared().contains("alert.ccbi: selector onClickHelp: no owner was given"));
    // True although no handler is bound, because the layout has an item with this selector;
    // onClickMissing above names none. A true result therefore does not prove that a handler ran,
    // and the log has to show that.
    EXPECT_TRUE(eng::test::fireSelector(alert, "onClickHelp"));
}

TEST_F(LayoutSelectorTest, SpritesTakeTheirFrameAndRecords)
{
    SelectorAlert* alert = show(nullptr);
    ASSERT_NE(alert, nullptr);
    eng::Sprite* sprite = nullptr;
    for (Node* child : alert->children()) {
        // The sprite has no member name, so it is searched by type. The last match wins, and the
        // Sprite is the last child in kAlert.
        if (auto* s = dynamic_cast<eng::Sprite*>(child)) sprite = s;
    }
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->frameName(), "cancel.png");
    // The size is that of the frame, 60 × 30, not of the 64 × 64 sheet behind it.
    EXPECT_EQ(sprite->contentSize(), eng::Size(60, 30));
    // The layout sets no anchor, so this checks a sprite's default.
    EXPECT_EQ(sprite->anchorPoint(), eng::Point(0.5f, 0.5f));
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_EQ(sprite->blend(), eng::BlendFunc::additive());
}

TEST_F(LayoutSelectorTest, ReadsNineSlicesGlyphLabelsParticlesAndScrollViews)
{
    // A minimal emitter file. Its duration of 0.5 is checked below to show that the file was
    // really read.
    folder.writeFile(
        "star.plist",
        "<plist version=\"1.0\"><dict><key>duration</key><real>0.5</real>"
        "<key>particleLifespan</key><real>1</real><key>maxParticles</key><integer>20</integer></dict></plist>");
    folder.write("kinds", R"({"version": 1, "root": {"class": "Layer", "children": [
      {"class": "NineSlice", "member": "_frame", "properties": {"frame": "cancel.png", "preferredSize": [100, 20]}},
      {"class": "NineSlice", "member": "_plain", "properties": {"frame": "cancel.png"}},
      {"class": "NineSlice", "member": "_missing", "properties": {"frame": "nothing.png"}},
      {"class": "GlyphLabel", "member": "_number", "properties": {"font": "flyNumber.fnt", "text": "123"}},
      {"class": "Particles", "member": "_stars", "properties": {"file": "star.plist", "blend": "additive"}},
      {"class": "ScrollView", "member": "_rules", "properties": {"contentSize": [220, 190], "direction": "vertical",
        "containerSize": [220, 400], "bounces": false, "clipsToBounds": false, "priority": -144},
       "children": [{"class": "TextLabel", "member": "_ruleText", "properties": {"text": "rules"}}]}]}})");
    eng::Node* root = eng::LayoutReader().read("kinds");
    ASSERT_NE(root, nullptr);
    // The root is a plain Layer that takes no members, yet the names can still be looked up, so
    // findMember does not depend on a successful binding.
    auto* frame = dynamic_cast<eng::NineSlice*>(eng::test::findMember(root, "_frame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->contentSize(), eng::Size(100, 20));
    EXPECT_EQ(frame->frame(), eng::SpriteFrames::shared().find("cancel.png"));
    // Without a preferredSize the slice falls back to the size of its frame, while _frame above
    // was stretched to 100 × 20.
    EXPECT_EQ(eng::test::findMember(root, "_plain")->contentSize(), eng::Size(60, 30));
    auto* missing = dynamic_cast<eng::NineSlice*>(eng::test::findMember(root, "_missing"));
    ASSERT_NE(missing, nullptr);  // kept without a picture, as a sprite would be
    EXPECT_EQ(missing->contentSize(), eng::Size());
    auto* number = dynamic_cast<eng::GlyphLabel*>(eng::test::findMember(root, "_number"));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->fontFile(), "flyNumber.fnt");
    EXPECT_EQ(eng::test::labelText(root, "_number"), "123");
    auto* stars = dynamic_cast<eng::Particles*>(eng::test::findMember(root, "_stars"));
    ASSERT_NE(stars, nullptr);
    EXPECT_FLOAT_EQ(stars->duration(), 0.5f);
    EXPECT_EQ(stars->blend(), eng::BlendFunc::additive());
    auto* rules = dynamic_cast<eng::ScrollView*>(eng::test::findMember(root, "_rules"));
    ASSERT_NE(rules, nullptr);
    // For a ScrollView the layout's contentSize is the visible window and containerSize is the
    // area that moves behind it: 190 points show out of a height of 400.
    EXPECT_EQ(rules->viewSize(), eng::Size(220, 190));
    EXPECT_EQ(rules->containerSize(), eng::Size(220, 400));
    EXPECT_EQ(rules->direction(), eng::ScrollDirection::Vertical);
    EXPECT_FALSE(rules->bounces());
    EXPECT_FALSE(rules->clipsToBounds());
    EXPECT_EQ(rules->touchPriority(), -144);
    // Children written under a ScrollView go into its container, so they move when it scrolls.
    // Code that looks for them among the direct children would miss them.
    EXPECT_EQ(eng::test::findMember(root, "_ruleText")->parent(), rules->container());

    // A missing particle file fails the whole read, unlike the missing frame above, which left an
    // empty node in the tree.
    folder.write("noParticles", R"({"version": 1, "root": {"class": "Node", "children": [
      {"class": "Particles", "properties": {"file": "gone.plist"}}]}})");
    EXPECT_EQ(eng::LayoutReader().read("noParticles"), nullptr);
    EXPECT_TRUE(eng::Log::shared().contains("noParticles.ccbi: the loader of Particles made no usable node"));
}

}  // namespace
