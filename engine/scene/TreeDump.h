#pragma once
#include <string>

namespace eng {

class Node;

/// The subtree as text, one node a line, indented two spaces a level, in
/// children order: the class name, then the node's describe() line.
std::string dumpTree(const Node* root);

}  // namespace eng
