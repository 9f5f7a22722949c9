#pragma once
#include <initializer_list>

#include "engine/core/Geometry.h"
#include "engine/scene/TreeDump.h"

namespace eng {
class Node;
}

namespace eng::test {

/// The subtree as text (see eng::dumpTree).
using eng::dumpTree;
/// The node reached by taking, at each level, the child with the next tag;
/// null as soon as one is missing.
Node* findByTagPath(Node* root, std::initializer_list<int> tags);
/// The node's (0, 0, width, height) in world space, axis-aligned.
Rect worldRectOf(const Node* node);

}  // namespace eng::test
