/*
 * Builds the tables that tie a class name in a layout document to the properties it accepts and to
 * the functions that write them into a live node. The helpers prop, choice, animated and required
 * shape one rule each; makeKind gathers the rules and links the kind to its base, so a derived
 * kind lists only what it adds. Setters take an already parsed PropValue and return false when the
 * node is of the wrong class or a resource is not found. Tables are function-local statics built
 * on first use, so pointers to them stay good.
 */
#include "engine/layout/NodeKinds.h"

#include "engine/draw/GlyphLabel.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/Particles.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/PictureItem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteItem.h"

namespace eng {

namespace {

// --- setters: each casts to the class its property belongs to -----------

template <class T, class Fn>
bool with(Node& node, Fn fn)
{
    // The pointer form of dynamic_cast gives null for a node of another class, where the reference
    // form would throw. In that case fn never runs, so a rule applied to the wrong class changes
    // nothing and reports false.
    T* typed = dynamic_cast<T*>(&node);
    if (typed == nullptr) return false;
    fn(*typed);
    return true;
}

bool setPosition(Node& n, const PropValue& v, const ApplyContext& c)
{
    // The parsed value still holds the document's own numbers and reference corner; they become
    // coordinates only here, where the parent's size is known. With a parent of 400 by 300, a
    // topLeft position of (10, 20) is set as (10, 280).
    n.setPosition(v.resolvePosition(c.parentSize));
    return true;
}
bool setAnchor(Node& n, const PropValue& v, const ApplyContext&)
{
    n.setAnchorPoint(Point(v.x, v.y));
    return true;
}
bool setContentSize(Node& n, const PropValue& v, const ApplyContext& c)
{
    // A percent size is worked out against the parent at the moment of the call: 50 by 100 percent
    // of a 400 by 300 parent gives 200 by 300.
    n.setContentSize(v.resolveSize(c.parentSize));
    return true;
}
bool setScale(Node& n, const PropValue& v, const ApplyContext&)
{
    // Both axes can be read without a check, because the parser copies a single number into y as
    // well: a scale of 2 arrives as x = 2, y = 2.
    n.setScaleX(v.x);
    n.setScaleY(v.y);
    return true;
}
bool setRotation(Node& n, const PropValue& v, const ApplyContext&)
{
    // A Float value travels in x alone; y has no meaning for it.
    n.setRotation(v.x);
    return true;
}
bool setVisible(Node& n, const PropValue& v, const ApplyContext&)
{
    n.setVisible(v.b);
    return true;
}
bool setTag(Node& n, const PropValue& v, const ApplyContext&)
{
    n.setTag(v.i);
    return true;
}
bool setZOrder(Node& n, const PropValue& v, const ApplyContext&)
{
    n.setZOrder(v.i);
    return true;
}
bool setOpacity(Node& n, const PropValue& v, const ApplyContext&)
{
    // The narrowing cast would wrap 256 to 0, so it relies on the rule being of type Byte: the
    // parser refuses anything outside 0 to 255, and interpolate clamps to the same range.
    n.setOpacity(static_cast<std::uint8_t>(v.i));
    return true;
}
bool setColor(Node& n, const PropValue& v, const ApplyContext&)
{
    n.setColor(v.rgb);
    return true;
}
bool setIgnoreAnchor(Node& n, const PropValue& v, const ApplyContext&)
{
    n.setIgnoreAnchorForPosition(v.b);
    return true;
}
bool setTouchEnabled(Node& n, const PropValue& v, const ApplyContext&)
{
    // Listed by the layer kind, and so inherited by the kinds based on it; a node that is not a
    // Layer gets false.
    return with<Layer>(n, [&](Layer& l) { l.setTouchEnabled(v.b); });
}

// --- sprites ---------------------------------------------------------------

BlendFunc blendOf(const std::string& name)
{
    // The last return serves "normal" and any name not tested here, so an unknown name is not
    // reported. A new mode needs a test here and an entry in the "blend" choices of the sprite,
    // nine-slice and particle kinds.
    if (name == "additive") return BlendFunc::additive();
    if (name == "alphaAdditive") return BlendFunc::alphaAdditive();
    return BlendFunc::normal();
}
bool setSpriteFrame(Node& n, const PropValue& v, const ApplyContext&)
{
    auto* sprite = dynamic_cast<Sprite*>(&n);
    // The null test must come first, as it guards the call. A wrong class and a frame name that
    // setFrameName refuses both come back as the same false.
    return sprite != nullptr && sprite->setFrameName(v.s);
}
bool setSpriteImage(Node& n, const PropValue& v, const ApplyContext&)
{
    auto* sprite = dynamic_cast<Sprite*>(&n);
    return sprite != nullptr && sprite->setImage(v.s);
}
bool setFlipX(Node& n, const PropValue& v, const ApplyContext&)
{
    return with<Sprite>(n, [&](Sprite& s) { s.setFlippedX(v.b); });
}
bool setFlipY(Node& n, const PropValue& v, const ApplyContext&)
{
    return with<Sprite>(n, [&](Sprite& s) { s.setFlippedY(v.b); });
}
bool setBlend(Node& n, const PropValue& v, const ApplyContext&)
{
    // Casts to Drawable instead of one node class, which lets sprites, nine-slices and particles
    // share this setter.
    auto* drawable = dynamic_cast<Drawable*>(&n);
    if (drawable == nullptr) return false;
    drawable->setBlend(blendOf(v.s));
    return true;
}

// --- nine-slices, bitmap-font labels ---------------------------------------------

bool setPreferredSize(Node& n, const PropValue& v, const ApplyContext& c)
{
    return with<NineSlice>(n, [&](NineSlice& s) { s.setPreferredSize(v.resolveSize(c.parentSize)); });
}
bool setGlyphText(Node& n, const PropValue& v, const ApplyContext&)
{
    return with<GlyphLabel>(n, [&](GlyphLabel& l) { l.setText(v.s); });
}

// --- TrueType labels ----------------------------------------------------------

bool setText(Node& n, const PropValue& v, const ApplyContext&)
{
    return with<TextLabel>(n, [&](TextLabel& l) { l.setText(v.s); });
}
bool setFont(Node& n, const PropValue& v, const ApplyContext&)
{
    return with<TextLabel>(n, [&](TextLabel& l) { l.setFontName(v.s); });
}
bool setFontSize(Node& n, const PropValue& v, const ApplyContext&)
{
    return with<TextLabel>(n, [&](TextLabel& l) { l.setFontSize(v.x); });
}
bool setBox(Node& n, const PropValue& v, const ApplyContext& c)
{
    return with<TextLabel>(n, [&](TextLabel& l) { l.setBox(v.resolveSize(c.parentSize)); });
}
bool setHAlign(Node& n, const PropValue& v, const ApplyContext&)
{
    return with<TextLabel>(n, [&](TextLabel& l) {
        // "center" has no test of its own: whatever is neither "left" nor "right" ends as Center.
        // The rule's choice list keeps other names from getting this far.
        l.setHAlign(v.s == "left" ? HAlign::Left : v.s == "right" ? HAlign::Right : HAlign::Center);
    });
}
bool setVAlign(Node& n, const PropValue& v, const ApplyContext&)
{
    return with<TextLabel>(n, [&](TextLabel& l) {
        // The fallback here is Top, not Center as in the horizontal case, so "top" is the name
        // without a test.
        l.setVAlign(v.s == "center" ? VAlign::Center : v.s == "bottom" ? VAlign::Bottom : VAlign::Top);
    });
}

// --- menus and items ----------------------------------------------------------

bool setMenuEnabled(Node& n, const PropValue& v, const ApplyContext&)
{
    return with<Menu>(n, [&](Menu& m) { m.setEnabled(v.b); });
}
bool setMenuPriority(Node& n, const PropValue& v, const ApplyContext&)
{
    return with<Menu>(n, [&](Menu& m) { m.setPriority(v.i); });
}
bool setItemEnabled(Node& n, const PropValue& v, const ApplyContext&)
{
    // Asks only for the MenuItem base, so the same setter works for sprite items and for the
    // picture items that inherit this rule.
    return with<MenuItem>(n, [&](MenuItem& i) { i.setEnabled(v.b); });
}
// The setter to call is a template argument, so each of the normal, selected and disabled states
// gets its own plain function. That is what a rule needs, since its apply pointer cannot carry
// extra data.
template <void (SpriteItem::*set)(Frame*)>
bool setItemFrame(Node& n, const PropValue& v, const ApplyContext&)
{
    auto* item = dynamic_cast<SpriteItem*>(&n);
    Frame* frame = SpriteFrames::shared().find(v.s);
    // Both tests come before the call, so a frame name that is not found leaves the item with the
    // picture it had.
    if (item == nullptr || frame == nullptr) return false;
    (item->*set)(frame);
    return true;
}
template <bool (PictureItem::*set)(const std::string&)>
bool setItemImage(Node& n, const PropValue& v, const ApplyContext&)
{
    auto* item = dynamic_cast<PictureItem*>(&n);
    // Unlike the frame version there is no lookup here; the item's own setter takes the text and
    // its result is passed on.
    return item != nullptr && (item->*set)(v.s);
}
// Not a property setter: it is stored in the kind's setMenuSelector, because a handler needs a
// target object and a selector, which a PropValue does not hold.
bool setItemHandler(Node& n, Object* target, MenuSelector selector)
{
    return with<MenuItem>(n, [&](MenuItem& i) { i.setHandler(target, selector); });
}

// --- buttons ------------------------------------------------------------------

bool setButtonEnabled(Node& n, const PropValue& v, const ApplyContext&)
{
    return with<Button>(n, [&](Button& b) { b.setEnabled(v.b); });
}
bool setButtonFrame(Node& n, const PropValue& v, const ApplyContext&)
{
    auto* button = dynamic_cast<Button*>(&n);
    Sprite* background = Sprite::fromFrameName(v.s);
    // The sprite is made before either test, so one check covers the wrong class and a frame that
    // gave no sprite. On failure the old background stays.
    if (button == nullptr || background == nullptr) return false;
    button->setBackground(background);
    return true;
}
bool setButtonImage(Node& n, const PropValue& v, const ApplyContext&)
{
    auto* button = dynamic_cast<Button*>(&n);
    Sprite* background = Sprite::create(v.s);
    // Same pattern as setButtonFrame, with the sprite made from an image instead of a named frame.
    if (button == nullptr || background == nullptr) return false;
    button->setBackground(background);
    return true;
}
bool setButtonPriority(Node& n, const PropValue& v, const ApplyContext&)
{
    return with<Button>(n, [&](Button& b) { b.setTouchPriority(v.i); });
}
// --- scroll views ---------------------------------------------------------------

bool setScrollDirection(Node& n, const PropValue& v, const ApplyContext&)
{
    return with<ScrollView>(n, [&](ScrollView& s) {
        // "both" is reached by falling through the two tests, so any other name would also give
        // Both.
        s.setDirection(v.s == "horizontal" ? ScrollDirection::Horizontal
                       : v.s == "vertical" ? ScrollDirection::Vertical
                                           : ScrollDirection::Both);
    });
}
bool setBounces(Node& n, const PropValue& v, const ApplyContext&)
{
    return with<ScrollView>(n, [&](ScrollView& s) { s.setBounces(v.b); });
}
bool setClips(Node& n, const PropValue& v, const ApplyContext&)
{
    return with<ScrollView>(n, [&](ScrollView& s) { s.setClipsToBounds(v.b); });
}
bool setContainerSize(Node& n, const PropValue& v, const ApplyContext& c)
{
    // The percent base is the parentSize of the context, the same one contentSize uses, and not a
    // size asked of the scroll view.
    return with<ScrollView>(n, [&](ScrollView& s) { s.setContainerSize(v.resolveSize(c.parentSize)); });
}
bool setScrollPriority(Node& n, const PropValue& v, const ApplyContext&)
{
    return with<ScrollView>(n, [&](ScrollView& s) { s.setPriority(v.i); });
}

// The counterpart of setItemHandler for buttons, with one more argument: events goes to onEvents
// unchanged and says which events the handler is for.
bool setButtonHandler(Node& n, Object* target, ControlSelector selector, unsigned events)
{
    return with<Button>(n, [&](Button& b) { b.onEvents(target, selector, events); });
}

// The base form of a rule, which the helpers below refine. A null apply is allowed and marks a
// property with no setter, one that is used while the node is being made or read, such as "file"
// or "font".
PropertyRule prop(const char* name, PropType type, bool (*apply)(Node&, const PropValue&, const ApplyContext&))
{
    PropertyRule rule;
    rule.name = name;
    rule.type = type;
    rule.apply = apply;
    return rule;
}

// The order of the names matters when type is ChoiceSet: the parser turns the name at index k into
// bit k, so reordering such a list changes the resulting mask. For a plain Choice the order shows
// only in the error text.
PropertyRule choice(const char* name, std::vector<std::string> choices,
                    bool (*apply)(Node&, const PropValue&, const ApplyContext&), PropType type = PropType::Choice)
{
    PropertyRule rule = prop(name, type, apply);
    rule.choices = std::move(choices);
    return rule;
}

// The animated type is given apart from the document type because the two can differ: "position"
// is a Position in a document but a Point when animated. The rule is taken and returned by value,
// so the helpers can be nested.
PropertyRule animated(PropertyRule rule, PropType animatedType)
{
    rule.animatable = true;
    rule.animatedType = animatedType;
    return rule;
}

PropertyRule required(PropertyRule rule)
{
    rule.required = true;
    return rule;
}

// Only the pointer to the base is kept, so the base must outlive the kind; the static tables below
// meet that. Nothing is copied from the base, neither its rules nor its flags, so a flag that a
// derived kind needs has to be set again.
NodeKind makeKind(const char* name, const NodeKind* base, std::vector<PropertyRule> properties)
{
    NodeKind kind;
    kind.name = name;
    kind.base = base;
    kind.properties = std::move(properties);
    return kind;
}

}  // namespace

// The root of the base chain, hence the null base. Its setters call Node directly and need no
// cast, so they work on any node.
const NodeKind& NodeKinds::node()
{
    // The lambda lets the flag be set before the table becomes const. The language runs a static's
    // initializer once, even if several threads arrive together.
    static const NodeKind kind = [] {
        NodeKind k = makeKind("Node", nullptr,
                              {
                                  animated(prop("position", PropType::Position, setPosition), PropType::Point),
                                  prop("anchor", PropType::Point, setAnchor),
                                  prop("contentSize", PropType::Size, setContentSize),
                                  animated(prop("scale", PropType::Scale, setScale), PropType::Scale),
                                  animated(prop("rotation", PropType::Float, setRotation), PropType::Float),
                                  animated(prop("visible", PropType::Bool, setVisible), PropType::Bool),
                                  prop("tag", PropType::Int, setTag),
                                  prop("zOrder", PropType::Int, setZOrder),
                                  animated(prop("opacity", PropType::Byte, setOpacity), PropType::Byte),
                                  animated(prop("color", PropType::Color, setColor), PropType::Color),
                                  prop("ignoreAnchor", PropType::Bool, setIgnoreAnchor),
                              });
        k.takesCustomClass = true;
        return k;
    }();
    return kind;
}

const NodeKind& NodeKinds::layer()
{
    static const NodeKind kind = [] {
        // Calling node() inside this initializer builds the base table first, so the order in
        // which the accessors are first used does not matter. Bases must not form a cycle, or an
        // initializer would enter itself.
        NodeKind k = makeKind("Layer", &node(), {prop("touchEnabled", PropType::Bool, setTouchEnabled)});
        // Set again although node() has it, since makeKind takes no flags from the base.
        k.takesCustomClass = true;
        return k;
    }();
    return kind;
}

const NodeKind& NodeKinds::colorLayer()
{
    // Adds no rules of its own; position, colour, opacity and the rest come through the base
    // chain. No flag is set either, so those stay at the defaults of NodeKind.
    static const NodeKind kind = makeKind("ColorLayer", &layer(), {});
    return kind;
}

const NodeKind& NodeKinds::subFile()
{
    static const NodeKind kind = [] {
        // The reader reads the file name itself: no setter.
        NodeKind k = makeKind("SubFile", &node(), {required(prop("file", PropType::String, nullptr))});
        // The content of this node comes from another document, so children written under it here
        // are refused a place.
        k.takesChildren = false;
        return k;
    }();
    return kind;
}

const NodeKind& NodeKinds::sprite()
{
    // Of these rules only "frame" can be animated, so a frame-by-frame animation works with frame
    // names and not with image files.
    static const NodeKind kind =
        makeKind("Sprite", &node(),
                 {
                     animated(prop("frame", PropType::String, setSpriteFrame), PropType::String),
                     prop("image", PropType::String, setSpriteImage),
                     prop("flipX", PropType::Bool, setFlipX),
                     prop("flipY", PropType::Bool, setFlipY),
                     choice("blend", {"normal", "additive", "alphaAdditive"}, setBlend),
                 });
    return kind;
}

const NodeKind& NodeKinds::nineSlice()
{
    // The frame or picture is read when the nine-slice is made.
    static const NodeKind kind = makeKind("NineSlice", &node(),
                                          {
                                              prop("frame", PropType::String, nullptr),
                                              prop("image", PropType::String, nullptr),
                                              prop("preferredSize", PropType::Size, setPreferredSize),
                                              choice("blend", {"normal", "additive", "alphaAdditive"}, setBlend),
                                          });
    return kind;
}

const NodeKind& NodeKinds::glyphLabel()
{
    // The font is read when the label is made.
    static const NodeKind kind = makeKind("GlyphLabel", &node(),
                                          {
                                              required(prop("font", PropType::String, nullptr)),
                                              animated(prop("text", PropType::String, setGlyphText), PropType::String),
                                          });
    return kind;
}

const NodeKind& NodeKinds::particles()
{
    // The particle file is read when the system is made: one that does not
    // load fails the read.
    static const NodeKind kind = makeKind("Particles", &node(),
                                          {
                                              required(prop("file", PropType::String, nullptr)),
                                              choice("blend", {"normal", "additive", "alphaAdditive"}, setBlend),
                                          });
    return kind;
}

const NodeKind& NodeKinds::textLabel()
{
    // The alignment names must match the ones setHAlign and setVAlign compare with. A name added
    // here alone would pass the parser and then silently become Center or Top.
    static const NodeKind kind = makeKind("TextLabel", &node(),
                                          {
                                              prop("font", PropType::String, setFont),
                                              prop("fontSize", PropType::Float, setFontSize),
                                              prop("box", PropType::Size, setBox),
                                              choice("hAlign", {"left", "center", "right"}, setHAlign),
                                              choice("vAlign", {"top", "center", "bottom"}, setVAlign),
                                              animated(prop("text", PropType::String, setText), PropType::String),
                                          });
    return kind;
}

const NodeKind& NodeKinds::menu()
{
    // "enabled" and "priority" also appear in other kinds, but each has its own setter, as the
    // classes behind them differ.
    static const NodeKind kind = makeKind("Menu", &layer(),
                                          {
                                              prop("enabled", PropType::Bool, setMenuEnabled),
                                              prop("priority", PropType::Int, setMenuPriority),
                                          });
    return kind;
}

const NodeKind& NodeKinds::spriteItem()
{
    static const NodeKind kind = [] {
        NodeKind k = makeKind("SpriteItem", &node(),
                              {
                                  prop("normalFrame", PropType::String, setItemFrame<&SpriteItem::setNormalFrame>),
                                  prop("selectedFrame", PropType::String, setItemFrame<&SpriteItem::setSelectedFrame>),
                                  prop("disabledFrame", PropType::String, setItemFrame<&SpriteItem::setDisabledFrame>),
                                  prop("enabled", PropType::Bool, setItemEnabled),
                              });
        k.takesSelector = true;
        // This pointer goes with takesSelector: the flag says a handler may be named, the function
        // attaches it.
        k.setMenuSelector = setItemHandler;
        return k;
    }();
    return kind;
}

const NodeKind& NodeKinds::pictureItem()
{
    static const NodeKind kind = [] {
        // Based on the sprite item, so the three frame rules and "enabled" remain usable beside
        // the image rules.
        NodeKind k = makeKind("PictureItem", &spriteItem(),
                              {
                                  prop("normalImage", PropType::String, setItemImage<&PictureItem::setNormalImage>),
                                  prop("selectedImage", PropType::String, setItemImage<&PictureItem::setSelectedImage>),
                                  prop("disabledImage", PropType::String, setItemImage<&PictureItem::setDisabledImage>),
                              });
        // The selector fields repeat those of spriteItem() because they are not inherited through
        // makeKind.
        k.takesSelector = true;
        k.setMenuSelector = setItemHandler;
        return k;
    }();
    return kind;
}

const NodeKind& NodeKinds::button()
{
    static const NodeKind kind = [] {
        // The six event names become bits 0 to 5 in list order, so ["touchDown", "touchUpInside"]
        // parses to 1 | 8 = 9. Keep new names at the end to leave the existing bits alone.
        NodeKind k = makeKind(
            "Button", &layer(),
            {
                prop("backgroundFrame", PropType::String, setButtonFrame),
                prop("backgroundImage", PropType::String, setButtonImage),
                prop("enabled", PropType::Bool, setButtonEnabled),
                prop("priority", PropType::Int, setButtonPriority),
                // Read with the selector: the events its handler is for.
                choice("controlEvents",
                       {"touchDown", "dragInside", "dragOutside", "touchUpInside", "touchUpOutside", "touchCancel"},
                       nullptr, PropType::ChoiceSet),
            });
        k.takesSelector = true;
        // Buttons use the control form of a handler, which carries an event mask, so
        // setControlSelector is filled here instead of setMenuSelector.
        k.controlSelector = true;
        k.setControlSelector = setButtonHandler;
        return k;
    }();
    return kind;
}

const NodeKind& NodeKinds::scrollView()
{
    // The names for "direction" must agree with the tests in setScrollDirection, where "both" is
    // the fallback.
    static const NodeKind kind =
        makeKind("ScrollView", &layer(),
                 {
                     choice("direction", {"horizontal", "vertical", "both"}, setScrollDirection),
                     prop("bounces", PropType::Bool, setBounces),
                     prop("clipsToBounds", PropType::Bool, setClips),
                     prop("containerSize", PropType::Size, setContainerSize),
                     prop("priority", PropType::Int, setScrollPriority),
                 });
    return kind;
}

std::vector<const NodeKind*> NodeKinds::all()
{
    // A new kind must be added here too, or find will not see it. Each call makes a fresh vector,
    // but the pointers in it lead to the same static tables, and the first call builds whichever
    // tables do not exist yet.
    return {&node(),      &layer(), &colorLayer(), &sprite(),      &nineSlice(), &textLabel(),  &glyphLabel(),
            &particles(), &menu(),  &spriteItem(), &pictureItem(), &button(),    &scrollView(), &subFile()};
}

const NodeKind* NodeKinds::find(std::string_view className)
{
    // A linear scan with an exact, case-sensitive comparison: "sprite" does not find "Sprite". The
    // list is rebuilt on each call, so callers that look up one class repeatedly can keep the
    // pointer, which stays good for the process.
    for (const NodeKind* kind : all()) {
        if (kind->name == className) return kind;
    }
    return nullptr;
}

}  // namespace eng
