#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "support/TempDir.h"

namespace eng {
class LoaderLibrary;
class MenuItem;
class Node;
class Object;
}  // namespace eng

namespace eng::test {

/// A private folder of layout documents put first on the search paths for
/// the object's life (the previous paths come back after). Tests write
/// their fixtures into it. Plain value.
class LayoutFolder {
public:
    LayoutFolder();
    ~LayoutFolder();
    LayoutFolder(const LayoutFolder&) = delete;
    LayoutFolder& operator=(const LayoutFolder&) = delete;

    /// Writes `json` as the file `name` (".ccbi" added when missing).
    void write(const std::string& name, const std::string& json) const;
    /// Writes another file (a picture, a sheet) under its own name.
    void writeFile(const std::string& name, const std::string& bytes) const { dir_.write(name, bytes); }
    const std::string& path() const { return dir_.path(); }

private:
    TempDir dir_;
    std::vector<std::string> previous_;
};

/// Reads a layout with a fresh reader on the shared library (or `library`).
Node* loadLayout(const std::string& name, Object* owner = nullptr, std::optional<Size> parentSize = std::nullopt);
Node* loadLayout(LoaderLibrary& library, const std::string& name, Object* owner = nullptr);

/// The first node of the subtree (the root included, children order,
/// depth first) that a layout bound under `member`; null when none.
Node* findMember(Node* root, const std::string& member);
/// Every such node, in the same order.
std::vector<Node*> findAllMembers(Node* root, const std::string& member);
/// The node reached from `root` along a path of steps separated by "/":
/// a number picks the child at that index (children order), a name picks
/// the child bound under that member name. Null as soon as a step fails.
Node* findByPath(Node* root, const std::string& path);
/// The first node of the subtree bound to the selector `selector` (a menu
/// item or a button).
Node* selectorNode(Node* root, const std::string& selector);
/// The first menu item of the subtree bound to `selector`, or null.
MenuItem* menuItemFor(Node* root, const std::string& selector);
/// Activates the menu item bound to `selector` as a finger lifted over it
/// would (nothing happens when it is disabled); false when the subtree has
/// no item bound to it.
bool fireSelector(Node* root, const std::string& selector);
/// The text of the label (any eng::Label) bound under `member`; "" when
/// there is none.
std::string labelText(Node* root, const std::string& member);

/// The subtree as text like eng::dumpTree, each line's class followed by
/// the member name the node is bound under ("Node _contentNode ...").
std::string dumpLayout(const Node* root);

class Harness;
/// Taps the world centre of the node bound under `member` through the
/// real touch dispatcher and steps the frames until the tap is delivered;
/// false (nothing tapped) when the subtree has no such node.
bool tapMember(Harness& h, Node* root, const std::string& member);

}  // namespace eng::test
