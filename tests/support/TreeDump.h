#pragma once
#include <initializer_list>
#include <string>

#include "engine/core/Geometry.h"

namespace eng {
class Node;
}

namespace eng::test {

/// The subtree as text, one node a line, indented two spaces a level, in
/// children order: "ClassName tag=.. z=.. pos=(..) size=(..) ...".
std::string dumpTree(const Node* root);
/// The node reached by taking, at each level, the child with the next tag;
/// null as soon as one is missing.
Node* findByTagPath(Node* root, std::initializer_list<int> tags);
/// The node's (0, 0, width, height) in world space, axis-aligned.
Rect worldRectOf(const Node* node);

}  // namespace eng::test
