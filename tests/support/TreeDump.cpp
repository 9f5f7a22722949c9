/*
 * Finds nodes by a chain of child tags, where an empty chain gives root itself, and computes a
 * node's rectangle in world space.
 */
#include "support/TreeDump.h"

#include "engine/scene/Node.h"

namespace eng::test {

Node* findByTagPath(Node* root, std::initializer_list<int> tags)
{
    Node* node = root;
    for (int tag : tags) {
        if (node == nullptr) return nullptr;
        node = node->childByTag(tag);
    }
    return node;
}

Rect worldRectOf(const Node* node)
{
    if (node == nullptr) return Rect();
    return node->toWorld().apply(Rect(Point(), node->contentSize()));
}

}  // namespace eng::test
