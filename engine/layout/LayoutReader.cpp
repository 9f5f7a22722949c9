/*
 * Builds a node tree from a layout file in two passes. The first reads and checks the file and its
 * sub-files, so a bad document or an unregistered class stops the read before a node exists. The
 * second makes nodes depth first: a node gets its properties, selector and custom values before
 * its children, and its loaded callback after them. A node that cannot be made fails the whole
 * build, and what the owner was given is then taken back; a binding or property that does not fit
 * is just warned about.
 */
#include "engine/layout/LayoutReader.h"

#include <json/value.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/files/Files.h"
#include "engine/layout/LayoutMark.h"
#include "engine/layout/LayoutValidator.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeKinds.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneRunner.h"

namespace eng {

namespace {

// Sub-files nested deeper than this are refused (and so are cycles).
constexpr std::size_t kMaxSubFileDepth = 16;
// Used when a button names no events or its list does not parse.
constexpr unsigned kDefaultControlEvents = static_cast<unsigned>(ControlEvent::TouchUpInside);

void fail(const std::string& file, const std::string& problem)
{
    logTagged(LogPriority::Error, "layout", "%s: %s", file.c_str(), problem.c_str());
}

void warn(const std::string& file, const std::string& problem)
{
    logTagged(LogPriority::Warn, "layout", "%s: %s", file.c_str(), problem.c_str());
}

// Dereferencing inside typeid gives the object's dynamic class, so a message names the derived
// class and not Object.
std::string className(const Object* object)
{
    return object ? typeName(typeid(*object)) : "null";
}

// A missing value, or one other than the string "owner", means the root.
BindTarget targetOf(const Json::Value& value)
{
    return value.isString() && value.asString() == "owner" ? BindTarget::Owner : BindTarget::Root;
}

}  // namespace

/// One read: the documents it needs, checked first, then the build.
class LayoutBuild {
public:
    LayoutBuild(LoaderLibrary& library, LayoutReader* reader, Object* owner)
        : library_(library), reader_(reader), owner_(owner)
    {
    }

    /// Loads and checks `file` and, recursively, its sub-files.
    bool load(const std::string& file)
    {
        // A file enters docs_ once its sub-files have passed too, so one used by several nodes is
        // read and checked a single time.
        if (docs_.count(file)) return true;
        // stack_ holds the files still being checked, outermost first. If a includes b and b
        // includes a, the stack is {a, b} when a is asked for again; a is not in docs_ yet, so
        // this loop is what ends the recursion.
        for (const std::string& open : stack_) {
            if (open == file) {
                fail(stack_.front(), "sub-file " + file + " includes itself");
                return false;
            }
        }
        // The outermost file counts as well: with 16 files open, the seventeenth is refused.
        if (stack_.size() >= kMaxSubFileDepth) {
            fail(stack_.front(), "sub-files nested deeper than " + std::to_string(kMaxSubFileDepth));
            return false;
        }
        std::optional<std::string> bytes = Files::shared().readAll(file);
        if (!bytes) {
            fail(file, stack_.empty() ? "file not found" : "file not found (sub-file of " + stack_.back() + ")");
            return false;
        }
        std::string error;
        std::optional<Json::Value> json = LayoutValidator::parse(*bytes, error);
        if (!json) {
            fail(file, "not valid JSON: " + error);
            return false;
        }
        // The build dereferences kind lookups and keyframe values untested, so a document with
        // errors must not get into docs_.
        std::vector<std::string> errors = LayoutValidator::checkDocument(*json);
        if (!errors.empty()) {
            // Three errors are logged as the first one followed by "(and 2 more)".
            std::string more = errors.size() > 1 ? " (and " + std::to_string(errors.size() - 1) + " more)" : "";
            fail(file, errors.front() + more);
            return false;
        }
        // Sub-files load from within checkClasses, so the file is on the stack for just that call.
        // It is popped before the result is tested, which keeps the stack right on failure too.
        stack_.push_back(file);
        bool ok = checkClasses(file, (*json)["root"]);
        stack_.pop_back();
        if (!ok) return false;
        // The move comes after the check, which reads the document by reference. A std::map does
        // not relocate its elements, so pointers into a stored document stay valid as others are
        // added.
        docs_.emplace(file, std::move(*json));
        return true;
    }

    /// After a failed build: the owner's members bound by it are cleared and
    /// the items it gave the owner's handlers lose them, so nothing the
    /// owner keeps points into the nodes about to be destroyed.
    void takeBackOwnerBindings()
    {
        // With a null owner, or one that takes no members, the cast gives null and the step is
        // skipped.
        if (auto* assigner = dynamic_cast<MemberAssigner*>(owner_)) {
            for (const std::string& member : ownerMembers_) {
                // Cleared unconditionally; a refusal leaves nothing pointing anywhere new.
                static_cast<void>(assigner->onAssignCCBMemberVariable(owner_, member, nullptr));
            }
        }
        for (const OwnerSelector& bound : ownerSelectors_) {
            // The failed build may already have let the node go; the weak reference then gives
            // null and there is nothing to unhook.
            Node* node = bound.node.get();
            if (node == nullptr) continue;
            if (!bound.kind->controlSelector) {
                static_cast<void>(bound.kind->setMenuSelector(*node, nullptr, nullptr));
            } else if (auto* button = dynamic_cast<Button*>(node)) {
                button->clearHandlers();  // a layout button has no handler but its selector
            }
        }
        ownerMembers_.clear();
        ownerSelectors_.clear();
    }

    // Needs a file that load accepted. Each call has its own Doc, so a sub-file used twice shares
    // its JSON but gets a separate root, bindings and timelines each time.
    Node* buildDocument(const std::string& file, Node* parent, Size parentSize)
    {
        Doc doc;
        doc.file = file;
        doc.json = &docs_.at(file);
        return buildNode((*doc.json)["root"], parent, parentSize, doc);
    }

private:
    struct Doc {
        std::string file;
        const Json::Value* json = nullptr;
        Node* root = nullptr;
        // A node with keyframes and the document kind whose rules its property names are looked up
        // in. For a sub-file that is the sub-file kind, not the kind of the root it loaded.
        struct Animated {
            Node* node;
            const NodeKind* kind;
            const Json::Value* animations;
        };
        std::vector<Animated> animated;
    };

    // Follows the same path as the build: a sub-file node leads into its file and its own children
    // are not visited, as buildSubFile does not build them either.
    bool checkClasses(const std::string& file, const Json::Value& node)
    {
        const std::string cls = node["class"].asString();
        if (cls == NodeKinds::subFile().name) {
            return load(LayoutReader::fileNameOf(node["properties"]["file"].asString()));
        }
        const std::string name = node.isMember("customClass") ? node["customClass"].asString() : cls;
        if (library_.find(name) == nullptr) {
            fail(file, "class " + name + " is not registered");
            return false;
        }
        const Json::Value& children = node["children"];
        for (Json::ArrayIndex k = 0; k < children.size(); ++k) {
            if (!checkClasses(file, children[k])) return false;
        }
        return true;
    }

    // Returns the node unattached, for the caller to add; null makes every enclosing call return
    // null as well.
    Node* buildNode(const Json::Value& json, Node* parent, Size parentSize, Doc& doc)
    {
        const NodeKind& kind = *NodeKinds::find(json["class"].asString());
        if (&kind == &NodeKinds::subFile()) return buildSubFile(json, parent, parentSize, doc);

        // A custom class chooses just the loader. The property rules and the type of selector
        // still come from the kind named by "class".
        const std::string name = json.isMember("customClass") ? json["customClass"].asString() : kind.name;
        NodeLoader* loader = library_.find(name);
        // creationText reads through this pointer, so it is set for the factory call and cleared
        // right after it.
        reader_->creating_ = &json["properties"];
        Node* node = loader ? loader->createCCNode(parent, reader_) : nullptr;
        reader_->creating_ = nullptr;
        // A node that already has a parent belongs to another tree and could not be added to this
        // one.
        if (node == nullptr || node->parent() != nullptr) {
            fail(doc.file, "the loader of " + name + " made no usable node");
            return nullptr;
        }
        // Holds the node through the callbacks and child builds below, before a parent has it.
        Ref<Node> keep(node);
        // The first node made for a document is its root. It is stored before the children are
        // built because their members and selectors may bind to it.
        const bool isRoot = doc.root == nullptr;
        if (isRoot) doc.root = node;

        applyProperties(*node, kind, &loader->kind(), json["properties"], parentSize, doc);
        LayoutMark& mark = LayoutMark::ensure(node);
        mark.file = doc.file;
        mark.member = json["member"].asString();
        mark.memberTarget = targetOf(json["memberTarget"]);
        if (!bindSelector(*node, kind, json, doc)) return nullptr;
        applyCustom(*node, json["custom"], doc);
        if (json.isMember("animations")) doc.animated.push_back({node, &kind, &json["animations"]});

        // Children may belong in an inner node. Their parent size is that holder's content size,
        // so this node's properties have to be applied first.
        Node* holder = loader->childHolder(node);
        const Json::Value& children = json["children"];
        for (Json::ArrayIndex k = 0; k < children.size(); ++k) {
            Node* child = buildNode(children[k], holder, holder->contentSize(), doc);
            if (child == nullptr) return nullptr;
            holder->add(child);
        }

        // Tracks point at nodes from the whole document, so they are attached once the root's
        // children exist. The root's listener can then find its timelines, and auto-play starts
        // after the listener has run.
        if (isRoot) attachTimelines(doc);
        if (auto* listener = dynamic_cast<NodeLoadedListener*>(node)) listener->onNodeLoaded(node, loader);
        // A root's member is not bound here. For a sub-file, the node that loads it does so in
        // buildSubFile, against the outer document.
        if (isRoot) {
            if (Timelines* timelines = Timelines::of(node); timelines && !timelines->autoPlayName().empty()) {
                timelines->run(timelines->autoPlayName());
            }
        } else {
            bindMember(node, json, doc);
        }
        return node;
    }

    // The loaded root takes the place of the loading node. Bindings inside the sub-file have by
    // now gone to its own root or the owner; the member given here is bound in the outer document.
    Node* buildSubFile(const Json::Value& json, Node* parent, Size parentSize, Doc& doc)
    {
        const std::string file = LayoutReader::fileNameOf(json["properties"]["file"].asString());
        Node* node = buildDocument(file, parent, parentSize);
        if (node == nullptr) return nullptr;
        Ref<Node> keep(node);
        // The loading node's own properties place the loaded root.
        applyProperties(*node, NodeKinds::subFile(), &NodeKinds::node(), json["properties"], parentSize, doc);
        // Replaces the member recorded from the sub-file's root, while the mark's file remains the
        // sub-file.
        LayoutMark& mark = LayoutMark::ensure(node);
        mark.member = json["member"].asString();
        mark.memberTarget = targetOf(json["memberTarget"]);
        // These keyframes go to the outer document's timelines, though the node came from the
        // sub-file.
        if (json.isMember("animations")) doc.animated.push_back({node, &NodeKinds::subFile(), &json["animations"]});
        bindMember(node, json, doc);
        return node;
    }

    void applyProperties(Node& node, const NodeKind& docKind, const NodeKind* loaderKind, const Json::Value& props,
                         Size parentSize, const Doc& doc)
    {
        if (!props.isObject()) return;
        ApplyContext context{parentSize};
        // The order is the kind's, not the JSON's, so a property that depends on another can be
        // applied after it.
        for (const PropertyRule* rule : docKind.inApplyOrder()) {
            if (!props.isMember(rule->name) || rule->apply == nullptr) continue;
            // Rules are compared by address, so the loader's kind must share the very same rule.
            // When a custom loader makes another sort of node, a rule it does not share is skipped
            // and the rest still apply.
            if (loaderKind->find(rule->name) != rule) {
                warn(doc.file, "property " + rule->name + " skipped: the loader of " + className(&node) + " reads " +
                                   loaderKind->name + " properties");
                continue;
            }
            std::string error;
            std::optional<PropValue> value = parsePropValue(rule->type, props[rule->name], rule->choices, error);
            if (!value || !rule->apply(node, *value, context)) {
                warn(doc.file, "property " + rule->name + " could not be applied to a " + className(&node));
            }
        }
    }

    // The root is the current document's, so names inside a sub-file do not reach the outer root.
    // Null means the owner was asked for and none was given.
    Object* targetObject(BindTarget target, const Doc& doc) const
    {
        return target == BindTarget::Owner ? owner_ : static_cast<Object*>(doc.root);
    }

    void bindMember(Node* node, const Json::Value& json, const Doc& doc)
    {
        const std::string member = json["member"].asString();
        if (member.empty()) return;
        const BindTarget which = targetOf(json["memberTarget"]);
        Object* target = targetObject(which, doc);
        if (target == nullptr) {
            warn(doc.file, "member " + member + " is bound to the owner, and none was given");
            return;
        }
        auto* assigner = dynamic_cast<MemberAssigner*>(target);
        if (assigner == nullptr) {
            warn(doc.file, "member " + member + ": " + className(target) + " takes no members");
        } else if (!assigner->onAssignCCBMemberVariable(target, member, node)) {
            warn(doc.file, "member " + member + " (" + className(node) + ") was not taken by " + className(target));
        } else if (which == BindTarget::Owner) {
            // Only accepted owner bindings are noted. A root target is part of the build itself
            // and needs no undoing.
            ownerMembers_.push_back(member);
        }
    }

    // A selector nobody resolves is warned about and does not stop the build. The mark is filled
    // in before the lookup, so it names the selector even then.
    bool bindSelector(Node& node, const NodeKind& kind, const Json::Value& json, const Doc& doc)
    {
        const std::string selector = json["selector"].asString();
        if (selector.empty()) return true;
        LayoutMark& mark = LayoutMark::ensure(&node);
        mark.selector = selector;
        mark.selectorTarget = targetOf(json["selectorTarget"]);
        Object* target = targetObject(mark.selectorTarget, doc);
        auto* resolver = dynamic_cast<SelectorResolver*>(target);
        if (target == nullptr || resolver == nullptr) {
            warn(doc.file,
                 "selector " + selector + ": " +
                     (target ? className(target) + " resolves no selectors" : std::string("no owner was given")));
            return true;
        }
        bool taken = false;
        if (kind.controlSelector) {
            ControlSelector handler = resolver->onResolveCCBCCControlSelector(target, selector);
            // A null handler, a kind without a setter and a setter that refuses all count as not
            // taken.
            taken = handler && kind.setControlSelector &&
                    kind.setControlSelector(node, target, handler, controlEvents(kind, json["properties"]));
        } else {
            MenuSelector handler = resolver->onResolveCCBCCMenuItemSelector(target, selector);
            taken = handler && kind.setMenuSelector && kind.setMenuSelector(node, target, handler);
        }
        if (!taken) {
            warn(doc.file, "selector " + selector + " was not resolved by " + className(target));
        } else if (mark.selectorTarget == BindTarget::Owner) {
            ownerSelectors_.push_back({&node, &kind});
        }
        return true;
    }

    /// The events a button's control selector is for: its "controlEvents",
    /// else touch up inside.
    static unsigned controlEvents(const NodeKind& kind, const Json::Value& props)
    {
        // The rule is needed to parse the list; without it, the property or a valid value, the
        // default applies.
        const PropertyRule* rule = kind.find("controlEvents");
        if (rule == nullptr || !props.isMember("controlEvents")) return kDefaultControlEvents;
        std::string error;
        std::optional<PropValue> value = parsePropValue(rule->type, props["controlEvents"], rule->choices, error);
        return value ? static_cast<unsigned>(value->i) : kDefaultControlEvents;
    }

    void applyCustom(Node& node, const Json::Value& custom, const Doc& doc)
    {
        if (!custom.isObject()) return;
        auto* assigner = dynamic_cast<MemberAssigner*>(&node);
        // JsonCpp gives member names in its sorted key order, so custom values do not arrive in
        // file order.
        for (const std::string& key : custom.getMemberNames()) {
            const Json::Value& v = custom[key];
            CustomValue value;
            if (v.isBool()) {
                value = v.asBool();
            } else if (v.isString()) {
                // JsonCpp's isInt also accepts a whole real number, so the stored type is tested
                // too: 2 arrives as an int, 2.0 as a float. An integer too large for int, such as
                // 3000000000, becomes a float as well.
                value = v.asString();
            } else if (v.isInt() && (v.type() == Json::intValue || v.type() == Json::uintValue)) {
                value = v.asInt();
            } else {
                value = static_cast<float>(v.asDouble());
            }
            if (assigner == nullptr || !assigner->onAssignCCBCustomProperty(&node, key, value)) {
                warn(doc.file, "custom property " + key + " was not taken by " + className(&node));
            }
        }
    }

    void attachTimelines(const Doc& doc)
    {
        const Json::Value& declared = (*doc.json)["timelines"];
        // Without declared timelines nothing is attached, and keyframes on the nodes have no
        // effect.
        if (!declared.isArray() || declared.empty()) return;
        std::vector<Timeline> timelines;
        for (Json::ArrayIndex k = 0; k < declared.size(); ++k) {
            Timeline t;
            t.name = declared[k]["name"].asString();
            // Seconds become whole microseconds: 1.5 gives 1500000. Rounding keeps a product that
            // falls just under a whole number from losing a microsecond.
            t.durationMicros = std::llround(declared[k]["duration"].asDouble() * 1e6);
            t.autoPlay = declared[k]["autoPlay"].asBool();
            for (const Doc::Animated& animated : doc.animated) {
                // A node's keyframes are grouped by timeline name; one with no entry for this
                // timeline gives null and adds no tracks.
                const Json::Value& tracks = (*animated.animations)[t.name];
                if (!tracks.isObject()) continue;
                for (const std::string& property : tracks.getMemberNames()) {
                    Timeline::Track track;
                    track.node = animated.node;
                    track.property = animated.kind->find(property);
                    const Json::Value& frames = tracks[property];
                    for (Json::ArrayIndex f = 0; f < frames.size(); ++f) {
                        Timeline::Keyframe kf;
                        kf.timeMicros = std::llround(frames[f]["time"].asDouble() * 1e6);
                        std::string error;
                        // Keyframes parse as the rule's animatedType, which need not be the type
                        // its plain property value has. The value must parse, as there is no
                        // fallback here.
                        kf.value = *parsePropValue(track.property->animatedType, frames[f]["value"],
                                                   track.property->choices, error);
                        if (frames[f].isMember("easing"))
                            kf.easing = *parseKeyframeEasing(frames[f]["easing"].asString());
                        track.keyframes.push_back(std::move(kf));
                    }
                    t.tracks.push_back(std::move(track));
                }
            }
            timelines.push_back(std::move(t));
        }
        Timelines::attach(doc.root, std::move(timelines));
    }

    LoaderLibrary& library_;
    LayoutReader* reader_;
    Object* owner_;
    // What the build handed the owner, taken back when it fails.
    std::vector<std::string> ownerMembers_;
    // Held weakly so the undo list does not keep a failed build's nodes alive.
    struct OwnerSelector {
        WeakRef<Node> node;
        const NodeKind* kind;
    };
    std::vector<OwnerSelector> ownerSelectors_;
    // Keyed by full file name. Doc holds pointers into these values, so entries must stay put
    // during the build.
    std::map<std::string, Json::Value> docs_;
    std::vector<std::string> stack_;
};

LayoutReader::LayoutReader(LoaderLibrary& library) : library_(library) {}

LayoutReader::LayoutReader() : library_(LoaderLibrary::shared()) {}

// "menu" and "menu.ccbi" both give "menu.ccbi", so either spelling finds the same entry in docs_
// and on the stack.
std::string LayoutReader::fileNameOf(const std::string& name)
{
    return text::endsWith(name, ".ccbi") ? name : name + ".ccbi";
}

Node* LayoutReader::read(const std::string& name, Object* owner, std::optional<Size> parentSize)
{
    const std::string file = fileNameOf(name);
    // Saved and put back so that a read started inside another on the same reader leaves the outer
    // one its owner.
    Object* previousOwner = owner_;
    owner_ = owner;
    LayoutBuild build(library_, this, owner);
    Node* root = nullptr;
    if (build.load(file)) {
        root = build.buildDocument(file, nullptr, parentSize.value_or(SceneRunner::shared().windowSize()));
        // A failed load needs no undo, since nothing is bound before the build starts.
        if (root == nullptr) build.takeBackOwnerBindings();
    }
    owner_ = previousOwner;
    return root;
}

std::string LayoutReader::creationText(const std::string& name) const
{
    if (creating_ == nullptr) return {};
    const Json::Value& props = *static_cast<const Json::Value*>(creating_);
    // The object test comes first because JsonCpp does not allow lookup by name in an array or a
    // string.
    const Json::Value& value = props.isObject() ? props[name] : Json::Value::nullSingleton();
    return value.isString() ? value.asString() : std::string();
}

// Logs and nothing more; the caller decides what becomes of the root.
void LayoutReader::logWrongRoot(const std::string& name, const std::string& actual, const std::string& wanted)
{
    fail(fileNameOf(name), "the root is a " + actual + ", not a " + wanted);
}

}  // namespace eng
