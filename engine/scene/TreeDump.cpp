/*
 * Turns a node tree into indented text, depth first with each parent before its children; a null
 * root gives an empty string.
 */
#include "engine/scene/TreeDump.h"

#include <typeinfo>

#include "engine/core/TypeName.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

void dumpInto(const Node& node, int depth, std::string& out)
{
    // Depth 3 gives six spaces.
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += typeName(typeid(node));
    out += ' ';
    out += node.describe();
    out += '\n';
    for (const Node* child : node.children()) dumpInto(*child, depth + 1, out);
}

}  // namespace

std::string dumpTree(const Node* root)
{
    std::string out;
    if (root != nullptr) dumpInto(*root, 0, out);
    return out;
}

}  // namespace eng
