/*
 * Loads layout documents for tests and finds nodes in the resulting trees through the LayoutMark
 * attached to them. Most lookups share one recursive walk, collect, and differ only in the
 * predicate they pass; findByPath instead goes down one level per step. The text, tap and
 * activation helpers build on those lookups and turn a missing node into an empty string or false.
 * LayoutFolder changes the search paths of the shared Files object, so its effect reaches
 * everything that uses that object while the folder lives.
 */
#include "support/Layouts.h"

#include <typeinfo>

#include "engine/core/TextUtil.h"
#include "engine/core/TypeName.h"
#include "engine/draw/Label.h"
#include "engine/files/Files.h"
#include "engine/layout/LayoutMark.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/scene/Node.h"
#include "engine/ui/MenuItem.h"
#include "support/Harness.h"

namespace eng::test {

namespace {

template <class Match>
void collect(Node* node, const Match& match, std::vector<Node*>& out, bool firstOnly)
{
    // With firstOnly, out doubles as the stop flag: once it holds a match, the calls for the
    // remaining siblings return here. Callers must therefore pass it in empty.
    if (node == nullptr || (firstOnly && !out.empty())) return;
    if (match(node)) {
        out.push_back(node);
        if (firstOnly) return;
    }
    for (Node* child : node->children()) collect(child, match, out, firstOnly);
}

void dumpInto(const Node& node, int depth, std::string& out)
{
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    // typeid on a reference gives the node's dynamic class, not Node.
    out += typeName(typeid(node));
    if (const LayoutMark* mark = LayoutMark::of(&node); mark != nullptr && !mark->member.empty())
        out += " " + mark->member;
    out += " " + node.describe() + "\n";
    for (const Node* child : node.children()) dumpInto(*child, depth + 1, out);
}

auto memberIs(const std::string& member)
{
    // Captures the name by value because the lambda outlives this call.
    return [member](const Node* n) {
        const LayoutMark* mark = LayoutMark::of(n);
        return mark != nullptr && mark->member == member;
    };
}

}  // namespace

LayoutFolder::LayoutFolder() : previous_(Files::shared().paths())
{
    std::vector<std::string> paths = previous_;
    paths.insert(paths.begin(), dir_.path());
    Files::shared().setPaths(paths);
}

LayoutFolder::~LayoutFolder()
{
    // Runs before dir_ is destroyed, so the search paths stop naming the folder before it is
    // deleted. The whole saved list is put back, so nested instances must end in reverse order.
    Files::shared().setPaths(previous_);
}

void LayoutFolder::write(const std::string& name, const std::string& json) const
{
    dir_.write(LayoutReader::fileNameOf(name), json);
}

Node* loadLayout(const std::string& name, Object* owner, std::optional<Size> parentSize)
{
    return LayoutReader().read(name, owner, parentSize);
}

Node* loadLayout(LoaderLibrary& library, const std::string& name, Object* owner)
{
    return LayoutReader(library).read(name, owner);
}

Node* findMember(Node* root, const std::string& member)
{
    std::vector<Node*> out;
    collect(root, memberIs(member), out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<Node*> findAllMembers(Node* root, const std::string& member)
{
    std::vector<Node*> out;
    collect(root, memberIs(member), out, false);
    return out;
}

Node* findByPath(Node* root, const std::string& path)
{
    Node* node = root;
    // For example, "0/_title" takes the first child of root, then that node's child bound under
    // "_title". Empty steps are skipped, so an empty path gives root itself.
    for (const std::string& step : text::split(path, '/')) {
        if (node == nullptr) return nullptr;
        if (step.empty()) continue;
        // A step made only of digits is taken as an index, so a member with such a name can't be
        // reached here; "-1" counts as a name.
        const bool numeric = step.find_first_not_of("0123456789") == std::string::npos;
        Node* next = nullptr;
        if (numeric) {
            std::size_t index = static_cast<std::size_t>(text::toInt(step));
            if (index < node->children().size()) next = node->children()[index];
        } else {
            for (Node* child : node->children()) {
                const LayoutMark* mark = LayoutMark::of(child);
                if (mark != nullptr && mark->member == step) {
                    next = child;
                    break;
                }
            }
        }
        // A failed step leaves null here, which ends the next round or becomes the result after
        // the last step.
        node = next;
    }
    return node;
}

Node* selectorNode(Node* root, const std::string& selector)
{
    std::vector<Node*> out;
    collect(
        root,
        [&](const Node* n) {
            const LayoutMark* mark = LayoutMark::of(n);
            return mark != nullptr && mark->selector == selector;
        },
        out, true);
    return out.empty() ? nullptr : out.front();
}

std::string dumpLayout(const Node* root)
{
    std::string out;
    if (root != nullptr) dumpInto(*root, 0, out);
    return out;
}

MenuItem* menuItemFor(Node* root, const std::string& selector)
{
    std::vector<Node*> out;
    collect(
        root,
        [&](const Node* n) {
            const LayoutMark* mark = LayoutMark::of(n);
            // The type test belongs in the predicate: another kind of node with the same selector
            // is passed over instead of ending the search, and the static_cast below is valid.
            return mark != nullptr && mark->selector == selector && dynamic_cast<const MenuItem*>(n) != nullptr;
        },
        out, true);
    return out.empty() ? nullptr : static_cast<MenuItem*>(out.front());
}

bool fireSelector(Node* root, const std::string& selector)
{
    MenuItem* item = menuItemFor(root, selector);
    if (item == nullptr) return false;
    // The result tells that an item was found, not that activating it had an effect.
    item->activate();
    return true;
}

std::string labelText(Node* root, const std::string& member)
{
    // The cast gives null both for a missing node and for one that is not a Label. Only the first
    // match is tried, so a later label under the same name is not reached.
    auto* label = dynamic_cast<Label*>(findMember(root, member));
    return label ? label->text() : std::string();
}

bool tapMember(Harness& h, Node* root, const std::string& member)
{
    Node* node = findMember(root, member);
    if (node == nullptr) return false;
    h.step(h.tapNode(node));
    return true;
}

}  // namespace eng::test
